#pragma once

#include <QColor>
#include <QString>

// The novice-task page's rules, free of widgets: how a step's row looks by its
// (is_finished, is_closed) pair and which rows claim a reward.
namespace NoviceTaskRules {

struct RowState
{
    // false for a pair outside the table (closed but not finished): the row shows the toast
    // "系统错误" and a blank grey button, so that a reused cell never shows another step's
    // "领取奖励" on a step that cannot be claimed.
    bool known = false;
    QString title;
    QColor titleColor;
    QColor background;
    bool buttonTakesTouches = false;
    bool hintShown = false;
};

RowState rowState(int isFinished, int isClosed);

// A finished step whose reward is not collected yet.
bool claims(int isFinished, int isClosed);

} // namespace NoviceTaskRules
