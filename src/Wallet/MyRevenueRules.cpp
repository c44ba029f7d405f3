/*
 * Turns the "Data" map of the income reply into finished display texts. The amounts go through
 * Money, so the sums are made before any formatting and the reader of Texts has nothing left to
 * compute.
 */
#include "Wallet/MyRevenueRules.h"

#include "Common/Money.h"

namespace MyRevenueRules {

namespace {

Money amount(const QVariantMap &data, const char *key)
{
    return Money::fromVariant(data.value(QString::fromLatin1(key))).value_or(Money());
}

} // namespace

Texts texts(const QVariantMap &data)
{
    const Money usableRevenue = amount(data, "usableIncome");
    const Money usableSubsidy = amount(data, "usableCommission");
    const Money usable = usableRevenue + usableSubsidy;
    Texts t;
    // The test is on the sum, not on its parts: 0 and 3.50 give the text of 3.50, while 0 and 0
    // give the wording. The other figures have no such case and show a zero as an amount.
    t.usable = usable == Money() ? QStringLiteral("暂无收入") : usable.toString();
    t.cumulative = (amount(data, "cumulativeIncome") + amount(data, "cumulativeCommission")).toString();
    t.used = (amount(data, "usedIncome") + amount(data, "usedCommission")).toString();
    t.usableRevenue = usableRevenue.toString();
    t.settledRevenue = amount(data, "usedIncome").toString();
    t.unsettledRevenue = amount(data, "frozenIncome").toString();
    t.usableSubsidy = usableSubsidy.toString();
    t.settledSubsidy = amount(data, "usedCommission").toString();
    t.unsettledSubsidy = amount(data, "frozenCommission").toString();
    return t;
}

} // namespace MyRevenueRules
