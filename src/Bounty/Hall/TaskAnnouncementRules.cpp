/*
 * Maps raw task and participation values from the server to what the list draws and does. A state
 * passes through taskStateOf, which panelButtons, panelHeight, highlightsFigures and tapTarget
 * share, so they agree on what a missing state means. The title panelButtons picks comes back from
 * the tapped button and mainAction turns it into an action, so the title is the link between
 * drawing and acting. The functions keep no state of their own.
 */
#include "Bounty/Hall/TaskAnnouncementRules.h"

#include "Bounty/Hall/Models/TaskAnnouncementModel.h"
#include "Bounty/Hall/Models/TaskFigures.h"
#include "Common/Community/ShareMethod.h"

#include <QVariant>

namespace TaskAnnouncementRules {

namespace {

// A state as the list compares it; a missing or unreadable one matches no listed state.
int stateOf(const QVariant &taskState)
{
    if (!taskState.isValid() || taskState.isNull())
        return -1;
    bool ok = false;
    const int state = taskState.toString().trimmed().toInt(&ok);
    return ok ? state : -1;
}

// A task's state: a record without one reads as 0, under review.
int taskStateOf(const QVariant &taskState)
{
    // Only a missing state becomes 0. Unreadable text such as "abc" stays -1, so it gets the 160
    // high panel and no main title.
    return !taskState.isValid() || taskState.isNull() ? 0 : stateOf(taskState);
}

} // namespace

int joinTabState(int tab)
{
    static constexpr int states[] = { 0, 2, 4, 12, 5 };
    return tab >= 0 && tab < 5 ? states[tab] : 0;
}

PanelButtons panelButtons(const QVariant &taskState)
{
    PanelButtons buttons;
    switch (taskStateOf(taskState)) {
    case 0: buttons.mainTitle = QStringLiteral(" -  -"); buttons.mainHidden = true; break;
    case 1: buttons.mainTitle = QStringLiteral("审批任务"); break;
    case 2:
        buttons.mainTitle = QStringLiteral("托管赏金");
        buttons.mainFilled = true;
        buttons.cancelShown = true;
        break;
    case 3: buttons.mainTitle = QStringLiteral("重新编辑"); buttons.cancelShown = true; break;
    case 4: buttons.mainTitle = QStringLiteral("上线"); buttons.cancelShown = true; break;
    case 5:
    case 6: buttons.mainTitle = QStringLiteral("重新发起"); break;
    // An unlisted state keeps the defaults: an empty title, which mainAction answers with None,
    // and no cancel button.
    default: break;
    }
    return buttons;
}

double panelHeight(const QVariant &taskState)
{
    // A record without a state reads as 0, under review.
    return taskStateOf(taskState) == 0 ? 120 : 160;
}

bool highlightsFigures(const QVariant &taskState)
{
    return taskStateOf(taskState) == 1;
}

// State 5 is the one whose target depends on the way: its row opens Detail, the top of its panel
// Summary. States 0, 2, 4 and 6 lead to Summary either way.
Target tapTarget(const QVariant &taskState, Way way)
{
    const int state = taskStateOf(taskState);
    if (state == 1 || (state == 5 && way == Way::Row))
        return Target::Detail;
    return state == 3 ? Target::StepOne : Target::Summary;
}

// These strings must match the titles in panelButtons exactly; changing one side alone leaves the
// button doing nothing.
MainAction mainAction(const QString &title)
{
    if (title == u"重新发起")
        return MainAction::Republish;
    if (title == u"托管赏金")
        return MainAction::Pay;
    if (title == u"重新编辑")
        return MainAction::Reedit;
    if (title == u"上线")
        return MainAction::Release;
    if (title == u"审批任务")
        return MainAction::Review;
    return MainAction::None;
}

// 5 joined of 20 shares gives 0.25. The result is not capped at 1 here.
double sharesFraction(const TaskAnnouncementModel &task)
{
    const qint64 total = TaskFigures::count(task.task_number);
    return total > 0 ? double(TaskFigures::count(task.join_count)) / double(total) : 0.0;
}

// Both amounts are taken in whole fen, so only the final division is in floating point: 250 of
// 1000 fen gives 0.25.
double rewardFraction(const TaskAnnouncementModel &task)
{
    const Money total = TaskFigures::amount(task.task_amount);
    return total.fen() > 0 ? double(TaskFigures::earned(task).fen()) / double(total.fen()) : 0.0;
}

QString platformText(const QVariant &clientType)
{
    switch (stateOf(clientType)) {
    case 0: return QStringLiteral("仅限Android");
    case 1: return QStringLiteral("仅限iOS");
    case 10: return QStringLiteral("iOS和Android");
    default: return QString();
    }
}

// Uses stateOf directly, so a missing state gives no badge instead of counting as 0.
QString joinStateImage(const QVariant &state)
{
    switch (stateOf(state)) {
    case 2: return QStringLiteral("pic_daishenhe");
    case 4: return QStringLiteral("pic_bohui");
    case 5: return QStringLiteral("pic_yiwancheng");
    case 12: return QStringLiteral("pic_yichang");
    default: return QString();
    }
}

QString joinCountText(const QVariant &joinCount)
{
    return TaskFigures::count(joinCount) > 1 ? QStringLiteral("任务x%1").arg(joinCount.toString()) : QString();
}

QVariantMap reviewParams(bool pass, const QVariant &participation, const QString &reason)
{
    return { { QStringLiteral("state"), pass ? 3 : 4 },
             { QStringLiteral("d_id"), participation },
             { QStringLiteral("review_content"), pass ? QString() : ShareMethod::encodeToPercentEscapeString(reason) } };
}

} // namespace TaskAnnouncementRules
