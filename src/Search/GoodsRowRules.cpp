/*
 * Works out a goods row's mark, price texts and label layout from plain values, without touching a
 * view.
 */
#include "Search/GoodsRowRules.h"

#include "Common/Money.h"

namespace GoodsRowRules {

QString markImage(const PMInfo &info)
{
    bool ok = false;
    // Text that is no number counts as no stock, and so does 0.5. Sold-out is tested first and
    // therefore hides the new mark.
    double stock = info.store_nums.toDouble(&ok);
    if (!ok)
        stock = 0;
    if (stock < 1)
        return QStringLiteral("Goodspic_sold-out");
    bool newOk = false;
    if (info.is_new.toInt(&newOk) == 1 && newOk)
        return QStringLiteral("Goodspic_new-arrial");
    return {};
}

QString priceText(const QString &yuan)
{
    const auto money = Money::fromText(yuan);
    return money ? QStringLiteral("￥") + money->toString() : QString();
}

QString marketPriceText(const QString &yuan)
{
    const auto money = Money::fromText(yuan);
    return money ? QStringLiteral("市场价￥") + money->toString() : QString();
}

QRectF listLabelFrame(int index)
{
    return QRectF(35.0 * index, 0, 30, 15);
}

QRectF gridLabelFrame(int index)
{
    return QRectF(31.0 * index, 0, 26, 13);
}

int gridLabelCount(double holderWidth, int records)
{
    int count = 0;
    // A holder 120 wide takes three labels: 5, 62 and 119 fit, 176 does not.
    while (count < records && 5.0 + 57.0 * count <= holderWidth)
        ++count;
    return count;
}

} // namespace GoodsRowRules
