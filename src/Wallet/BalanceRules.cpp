/*
 * Turns the balance reply into Money figures and derives the wallet page's texts, sources and
 * chart angles from them. fromData fills the object, and the other methods just read it.
 */
#include "Wallet/BalanceRules.h"

namespace {

Money balanceField(const QVariantMap &data, const char *key)
{
    // A missing or unreadable field becomes the default Money value, so one bad key does not spoil
    // the rest.
    return Money::fromVariant(data.value(QString::fromLatin1(key))).value_or(Money());
}

} // namespace

BalanceRules BalanceRules::fromData(const QVariantMap &data)
{
    BalanceRules rules;
    rules.balance = balanceField(data, "balance_amount");
    rules.revenue = balanceField(data, "revenue_amount");
    rules.subsidy = balanceField(data, "subsidies_amount");
    rules.giving = balanceField(data, "giving_amount");
    rules.red = balanceField(data, "red_amount");
    rules.unsettled = balanceField(data, "no_ettlement");
    rules.used = balanceField(data, "used_balance");
    return rules;
}

QList<BalanceRules::Source> BalanceRules::sources() const
{
    const auto usable = [](Money amount) -> QString { return QStringLiteral("可使用￥") + amount.toString(); };
    return { { QStringLiteral("营收"), QColor(255, 152, 19), usable(revenue), revenue },
             { QStringLiteral("补贴"), QColor(37, 145, 245), usable(subsidy), subsidy },
             { QStringLiteral("赠送账户"), QColor(9, 221, 154), usable(giving), giving },
             { QStringLiteral("红包"), QColor(255, 61, 0), QStringLiteral("可用余额￥") + red.toString(), red } };
}

QList<double> BalanceRules::sliceDegrees() const
{
    // The order matches sources(), so that a slice and its name and colour share an index.
    return sliceDegrees({ revenue, subsidy, giving, red }, balance);
}

QList<double> BalanceRules::sliceDegrees(const QList<Money> &amounts, Money balance)
{
    QList<double> degrees;
    // A zero balance gives an empty list, which also avoids dividing by zero below.
    if (balance.isZero())
        return degrees;
    // For a balance of 200.00 and a revenue of 50.00 this is 5000 * 360 / 20000 = 90 degrees. The
    // slices close the circle when the amounts add up to the balance.
    for (const Money amount : amounts)
        degrees.append(double(amount.fen()) * 360.0 / double(balance.fen()));
    return degrees;
}

QString BalanceRules::canUseText() const
{
    return QStringLiteral("可用余额（元）\n") + balance.toString();
}

QString BalanceRules::unsettledText() const
{
    return QStringLiteral("未结算（元）：") + unsettled.toString();
}

QString BalanceRules::usedText() const
{
    return QStringLiteral("已使用（元）：") + used.toString();
}
