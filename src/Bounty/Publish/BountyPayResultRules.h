#pragma once

#include "Common/Money.h"

#include <QString>
#include <QVariant>

// The publishing summary's bar and the fee payment's outcome, without a window: which buttons
// the bar offers by the task's state, the total in exact fen, the strip, and what an outcome of
// a pay client means for the result page and for the task being written.
namespace BountyPayResultRules {

// What the bar's main button does.
enum class Action { None, Submit, PayNow, Publish };

struct Bar
{
    // The white bar with the total on the left and a button on the right quarter.
    bool totalBar = false;
    // "取消任务" on the left third.
    bool cancel = false;
    QString title;
    Action action = Action::None;
    // False for "审核中……" (inert) and "已取消" (disabled).
    bool enabled = true;
};
// By `task_state`: none or unknown the total bar with "托管赏金"; 0 under review; 2 pay; 3
// submit again; 4 publish; 6 cancelled.
Bar barFor(const QVariant &taskState);

// Whole shares times the reward per share, in fen; nothing when the reward is unreadable.
// The shares count by their leading digits, as the record holds them ("3" and "3x" are 3).
Money total(const QString &taskNumber, const QString &amount);

// The state strip's image: cancelled and paid "pic_faburenwubeibohui", passed review
// "pic_shenhewancheng", anything else "pic_querenxuqiu".
QString stripImage(const QVariant &taskState, const QVariant &payStatus);

// Pay types of the result page: 1 WeChat, 2 Alipay, 3 card web page.
bool isPay(int payType, int state);
// The text of an outcome; empty for a pair the clients never give.
QString stateText(int payType, int state);
// "任务赏金：%.2f元" and the figure that stands out in it.
QString amountText(Money amount);
QString amountFigure(Money amount);

// "查看任务" writes these into the task: paid 0/1, otherwise 2/0.
struct Recorded
{
    int taskState;
    int payStatus;
};
Recorded recordedAfter(bool paid);
// While the mall has not yet confirmed a payment the pay client reported: 0/0, the task waits as
// under review, not marked paid, and its summary offers no second payment of the same order.
Recorded recordedWhileWaiting();

} // namespace BountyPayResultRules
