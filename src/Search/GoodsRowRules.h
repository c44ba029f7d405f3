#pragma once

#include "Common/Models/PMInfo.h"

#include <QRectF>

// What the goods rows show of a goods: the mark, the price texts and where label images go.
namespace GoodsRowRules {

// "Goodspic_sold-out" below one piece in stock (an absent or unreadable stock counts as 0),
// otherwise "Goodspic_new-arrial" for new goods, otherwise empty.
QString markImage(const PMInfo &info);
// "￥19.90" from the exact amount of the text; empty when the text is no amount.
QString priceText(const QString &yuan);
// "市场价￥29.00"; empty when the text is no amount.
QString marketPriceText(const QString &yuan);
// Label image i of a list row: (35 i, 0, 30, 15).
QRectF listLabelFrame(int index);
// Label image i of a grid card: (31 i, 0, 26, 13).
QRectF gridLabelFrame(int index);
// How many of `records` label images a grid card's holder of that width shows: i = 0, 1, ...
// while 5 + 57 i is not greater than the width.
int gridLabelCount(double holderWidth, int records);

} // namespace GoodsRowRules
