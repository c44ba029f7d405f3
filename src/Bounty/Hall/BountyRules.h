#pragma once

#include "Common/Money.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <memory>

class MoneyRewardModel;

// The rules of the bounty hall's rows and detail pages, free of widgets.
namespace BountyRules {

// A reward line cut at its marks: head "<" key ">" tail. Without a "<" followed later by a ">"
// there is no key and the whole text is the head, shown as it is.
struct RewardLine
{
    QString head;
    QString key;
    QString tail;
    QString shown() const { return head + key + tail; }
};
RewardLine splitRewardLine(const QString &rewardStr);

// The state badge of a row or a detail header ("" for none).
QString badgeImage(const QVariant &taskState);

// The label beside the reward line: the promoter mark, the repeat count or nothing.
enum class RowLabel { None, Promoter, Repeat };
RowLabel rowLabel(const MoneyRewardModel &model);
QString rowLabelText(const MoneyRewardModel &model);

// How many 30-point avatars the strip shows of `entries`.
int avatarCount(double stripWidth, int entries);

// The lit width of the 90-point stars for a heat (clamped to 0–5; unreadable is 0).
double starWidth(double heat, double fullWidth = 90);
// The filled width of a bar: an empty bar for a total of 0 (or less), a full one past it.
double progressWidth(double total, double part, double trackWidth);

// What the state button of a detail page shows and opens.
enum class StateTarget { Nothing, Submit, Review, Finished };
struct StateButton
{
    QString text;
    QColor background; // invalid: none
    bool enabled = true;
    StateTarget target = StateTarget::Nothing;
};
// `repeatablePage`: the repeatable-task page, which from a task list also refuses ended tasks.
StateButton stateButton(const QVariant &tType, int joinType, const QVariant &taskState,
                        const QVariant &joinState, bool repeatablePage);

// The task records of a list reply's "Data": one per object, in order; anything that is not a
// list gives none, and a list's elements that are no objects are left out.
QList<std::shared_ptr<MoneyRewardModel>> taskRecords(const QVariant &data);

// "累计奖金:%.2f元" and its amount text, read exactly.
QString totalRewardText(const Money &total);

// The participant badge "已参与x%@", or "" when it is not shown (fewer than two takes).
QString joinCountBadge(const QVariant &joinCount);

} // namespace BountyRules
