/*
 * Turns loosely typed reply values into Money, display texts, bar widths and ratios, keeping no
 * state between calls. Figures to be summed or divided pass through amount(), so an unreadable one
 * counts as zero; numberText() bypasses it and shows the value unrounded to fen.
 */
#include "Wallet/MyEarnMoneyRules.h"

namespace MyEarnMoneyRules {

Money amount(const QVariant &value)
{
    return Money::fromVariant(value).value_or(Money());
}

QString twoDecimals(const QVariant &value)
{
    return amount(value).toString(2);
}

QString whole(const QVariant &value)
{
    return QString::number(amount(value).wholeYuan(Money::Rounding::HalfUp));
}

QString numberText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads "0.3", not
    // "0.30000000000000004".
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

double fillWidth(const QVariant &value, const QVariant &maximum, double trackWidth)
{
    const Money top = amount(maximum);
    if (top.fen() <= 0)
        return 0;
    // A negative value draws an empty bar. 50.00 of 200.00 on a track of 300 gives 5000 / 20000 *
    // 300 = 75.
    const qint64 part = std::max<qint64>(0, amount(value).fen());
    return double(part) / double(top.fen()) * trackWidth;
}

double valueLabelWidth(double fill)
{
    return std::max(fill, 40.0);
}

LineData lineData(const QVariantList &rows)
{
    LineData data;
    for (const QVariant &item : rows) {
        // An item that is no map still adds one empty entry to each list, so the three lists keep
        // equal length.
        const QVariantMap row = item.toMap();
        data.labels.append(numberText(row.value(QStringLiteral("dates"))));
        data.sales.append(numberText(row.value(QStringLiteral("sales_com"))));
        data.invites.append(numberText(row.value(QStringLiteral("invite_com"))));
        data.inviteSum += amount(row.value(QStringLiteral("invite_com")));
        data.salesSum += amount(row.value(QStringLiteral("sales_com")));
    }
    return data;
}

Shares shares(const QVariant &inviteCom, const QVariant &salesCom)
{
    Shares result;
    const Money invite = amount(inviteCom);
    const Money sales = amount(salesCom);
    result.income = invite + sales;
    // Guards the divisions below; 5 and -5 also end here.
    if (result.income.isZero())
        return result;
    result.invite = double(invite.fen()) / double(result.income.fen());
    result.sales = double(sales.fen()) / double(result.income.fen());
    return result;
}

QString BackPercent(double ratio)
{
    return QString::asprintf("%.2f%%", ratio * 100);
}

} // namespace MyEarnMoneyRules
