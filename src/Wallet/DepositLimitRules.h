#pragma once

#include <QString>
#include <QVariant>

class DepositLimitModel;

// A withdrawal quota pack's row: its button by state, its amount and validity lines, and the
// month it is listed under.
namespace DepositLimitRules {

// The button of a pack: 0 can be received, 1 received, 2 used; any other state shows no button.
enum class ButtonLook { Receive, Received, Used, None };
struct PackButton
{
    ButtonLook look = ButtonLook::None;
    QString title;
    bool tappable = false;
};
PackButton button(const QVariant &state);

// "提现额度：%.2f元" of the quota, exact in fen; 0.00 for no amount.
QString amountText(const QVariant &amount);
// The day of a server date text, "yyyy-MM-dd" in the device's zone; "" without a millisecond count.
QString GetHBUseDate(const QString &endDate);
// "领取有效期：yyyy-MM-dd", the day on which the last moment falls in the device's zone; the
// bare caption for a text without a millisecond count.
QString validityText(const QString &endDate);
// The month number a pack is listed under; 0 (no section) when missing or not a number.
qint64 monthNumber(const DepositLimitModel &pack);

} // namespace DepositLimitRules
