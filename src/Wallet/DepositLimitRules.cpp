/*
 * Stateless functions turn a pack's raw server values into texts, a button and a month number;
 * numbers arrive as number or text through wholeNumber, and each caller picks its own fallback for
 * a value that does not parse.
 */
#include "Wallet/DepositLimitRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"
#include "Wallet/Models/DepositLimitModel.h"


namespace DepositLimitRules {

namespace {

// A whole number of the server (number or text); nothing for anything else.
std::optional<qint64> wholeNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // NaN is the one value unequal to itself, and text such as "nan" parses to it; casting it to
    // an integer would be undefined.
    if (!ok || number != number)
        return std::nullopt;
    // The cast cuts toward zero, so "1.9" counts as 1.
    return qint64(number);
}

} // namespace

PackButton button(const QVariant &state)
{
    // A missing or unreadable state becomes -1 and so lands in the default branch.
    switch (wholeNumber(state).value_or(-1)) {
    case 0:
        return { ButtonLook::Receive, QStringLiteral("立即领取"), true };
    case 1:
        return { ButtonLook::Received, QStringLiteral("已领取"), false };
    case 2:
        return { ButtonLook::Used, QStringLiteral("已使用"), false };
    default:
        return {};
    }
}

QString amountText(const QVariant &amount)
{
    return QStringLiteral("提现额度：%1元").arg(Money::fromVariant(amount).value_or(Money()).toString());
}

QString GetHBUseDate(const QString &endDate)
{
    return ShareMethod::GetHBUseDate(endDate, QStringLiteral("yyyy-MM-dd"), QStringLiteral("zh-cn"));
}

QString validityText(const QString &endDate)
{
    return QStringLiteral("领取有效期：") + GetHBUseDate(endDate);
}

qint64 monthNumber(const DepositLimitModel &pack)
{
    return wholeNumber(pack.month).value_or(0);
}

} // namespace DepositLimitRules
