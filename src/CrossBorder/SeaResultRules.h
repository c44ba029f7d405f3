#pragma once

#include "Common/Models/PMInfo.h"

#include <QVariantMap>

// The rules of the cross-border search results: the sort code of a sort-bar tap, the request of
// one page, and which goods are cross-border (parent category 138) and open the cross-border
// goods page and buy sheet instead of the ordinary ones.
namespace SeaResultRules {

// The bar reports (index, price up): 0 overall, 1 sales, 2 price, 3 profit. Overall is 0; the
// others 2 × index with the price arrow up, else 2 × index − 1.
int sortCode(int index, bool priceUp);

// Request 44 for one page; "parentid" only when there is one.
QVariantMap pageParams(const QString &keyword, int page, int sort, const QVariant &parentId,
                       const QVariant &sellerId);

bool isCrossBorder(const PMInfo &goods);

} // namespace SeaResultRules
