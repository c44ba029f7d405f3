/*
 * Reads the won amount from a reply value, with zero for anything unreadable, and formats it with
 * the yuan sign.
 */
#include "Activities/Lottery/SpringCaseResultRules.h"

namespace SpringCaseResultRules {

Money amountWon(const QVariant &result)
{
    return Money::fromVariant(result).value_or(Money());
}

QString amountText(Money amount)
{
    return QStringLiteral("￥") + amount.toString();
}

} // namespace SpringCaseResultRules
