/*
 * Pure functions that turn task and payment codes into what the pages show and store, without
 * keeping any state. Loosely typed task states pass through one reader, so a number and its text
 * lead to the same bar and strip. The records written after a payment feed back into the bar: the
 * state chosen there decides which button the summary offers next. Payment outcomes are judged by
 * pay type and state together.
 */
#include "Bounty/Publish/BountyPayResultRules.h"

namespace BountyPayResultRules {

namespace {

// A state read as the record holds it: a number or its text; unset or unreadable gives none.
std::optional<int> stateOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    // Going through text makes the number 6 and the text " 6 " both give 6, while an empty text or
    // "6a" gives none.
    const int state = value.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(state) : std::nullopt;
}

} // namespace

Bar barFor(const QVariant &taskState)
{
    const auto state = stateOf(taskState);
    const QString escrow = QStringLiteral("托管赏金");
    switch (state.value_or(-1)) {
    case 0:
        return { false, false, QStringLiteral("审核中……"), Action::None, false };
    case 2:
        return { false, true, escrow, Action::PayNow, true };
    case 3:
        return { false, true, QStringLiteral("再次提交审核"), Action::Submit, true };
    case 4:
        return { false, true, QStringLiteral("发布任务"), Action::Publish, true };
    case 6:
        return { true, false, QStringLiteral("已取消"), Action::None, false };
    default:
        return { true, false, escrow, Action::Submit, true };
    }
}

Money total(const QString &taskNumber, const QString &amount)
{
    // The leading whole number of the shares, as a text's integer value reads it.
    const QString trimmed = taskNumber.trimmed();
    // One sign and the digits after it are taken: "3x" stops at end = 1 and gives 3. With no
    // leading digits, as in "x3", the text left to convert is empty and the shares count as 0.
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    const qint64 shares = trimmed.left(end).toLongLong();
    const auto reward = Money::fromText(amount);
    if (!reward)
        return Money();
    return *reward * shares;
}

QString stripImage(const QVariant &taskState, const QVariant &payStatus)
{
    const auto state = stateOf(taskState);
    // An empty optional equals no number, so an unreadable state or pay status fails these tests
    // and falls through to the last image. A cancelled task that is not paid ends there too.
    if (state == 6 && stateOf(payStatus) == 1)
        return QStringLiteral("pic_faburenwubeibohui");
    if (state == 4)
        return QStringLiteral("pic_shenhewancheng");
    return QStringLiteral("pic_querenxuqiu");
}

// The same number means different things by pay type: 0 is success for type 1 only, and 1 for type
// 3 only. The success cases in stateText must be kept in step with this test.
bool isPay(int payType, int state)
{
    return (payType == 1 && state == 0) || (payType == 2 && state == 9000) || (payType == 3 && state == 1);
}

QString stateText(int payType, int state)
{
    const QString reviewing = QStringLiteral("支付成功!\n任务正在审核，请耐心等待！");
    const QString failed = QStringLiteral("支付失败！");
    const QString cancelled = QStringLiteral("用户取消支付！");
    if (payType == 1) {
        switch (state) {
        case 0: return reviewing;
        case -1: return failed;
        case -2: return cancelled;
        case -3: return QStringLiteral("发送失败");
        case -4: return QStringLiteral("授权失败");
        case -5: return QStringLiteral("微信不支持");
        default: return {};
        }
    }
    if (payType == 2) {
        switch (state) {
        case 9000: return reviewing;
        case 8000: return QStringLiteral("正在处理中，请稍等");
        case 4000: return failed;
        case 6001: return cancelled;
        case 6002: return QStringLiteral("网络连接出错");
        default: return {};
        }
    }
    if (payType == 3) {
        switch (state) {
        case 1: return QStringLiteral("支付成功，等待任务上线！");
        case 2: return failed;
        case 3: return cancelled;
        default: return {};
        }
    }
    return {};
}

// amountText inserts this same figure, so the page can find it in the sentence and highlight it.
QString amountFigure(Money amount)
{
    return amount.toString();
}

QString amountText(Money amount)
{
    return QStringLiteral("任务赏金：%1元").arg(amountFigure(amount));
}

// State 2 makes barFor offer PayNow again, while state 0 gives the bar with no action.
Recorded recordedAfter(bool paid)
{
    return paid ? Recorded { 0, 1 } : Recorded { 2, 0 };
}

// State 0 gives the same bar as a confirmed payment; only the pay status differs from that record.
Recorded recordedWhileWaiting()
{
    return { 0, 0 };
}

} // namespace BountyPayResultRules
