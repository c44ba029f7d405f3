/*
 * Turns loosely typed values into amount texts and whole counts, falling back to zero for
 * unreadable input.
 */
#include "Account/MineAmountText.h"

#include "Common/Money.h"

#include <cmath>

QString MineAmountText::plain(const QVariant &amount)
{
    return Money::fromVariant(amount).value_or(Money()).toString();
}

QString MineAmountText::yuan(const QVariant &amount)
{
    return QStringLiteral("￥") + plain(amount);
}

qint64 MineAmountText::whole(const QVariant &value)
{
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    // "12.9" gives 12; the bound keeps the cast to qint64 defined.
    if (!ok || !std::isfinite(number) || std::fabs(number) > 9e15)
        return 0;
    return qint64(std::trunc(number));
}
