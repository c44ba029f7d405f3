/*
 * Turns the gift account's reply data into finished texts: fromData fills one struct, taking the
 * amounts through donateYuan and the pack count through packCount.
 */
#include "Wallet/DonateAccountRules.h"

#include "Common/Money.h"

#include <cmath>
#include <limits>

namespace {

QString donateYuan(const QVariantMap &data, const char *key)
{
    return Money::fromVariant(data.value(QLatin1String(key))).value_or(Money()).toString();
}

} // namespace

DonateAccountRules DonateAccountRules::fromData(const QVariantMap &data)
{
    DonateAccountRules rules;
    rules.balanceText = QStringLiteral("￥") + donateYuan(data, "giving_amount");
    rules.canDepositText = QStringLiteral("可用提现额度（元）\n") + donateYuan(data, "used_limit");
    rules.usedText = QStringLiteral("使用（元）\n") + donateYuan(data, "used_amount");
    rules.allText = QStringLiteral("累计获赠（元）\n") + donateYuan(data, "cumulative_amount");
    const QVariant text = data.value(QStringLiteral("giving_text"));
    if (text.isValid() && !text.isNull())
        rules.notice = text.toString();
    rules.packCountText = packCount(data.value(QStringLiteral("limit_count")));
    return rules;
}

// Reads the count as a double because an integer conversion would reject a text such as "3.9";
// here it gives "3个", and -2.7 gives "-2个".
QString DonateAccountRules::packCount(const QVariant &count)
{
    bool ok = false;
    const double number = count.isValid() && !count.isNull() ? count.toDouble(&ok) : 0;
    // Out of the whole-number range (or not a number) counts as none rather than overflowing.
    const bool readable = ok && std::isfinite(number) && std::abs(number) < double(std::numeric_limits<int>::max());
    // The cast runs only after the range check, since converting a double that does not fit an int
    // is undefined behaviour.
    return QStringLiteral("%1个").arg(readable ? int(std::trunc(number)) : 0);
}
