/*
 * Pure functions without state that turn sort taps and search terms into request values and
 * classify goods by parent category.
 */
#include "CrossBorder/SeaResultRules.h"

namespace SeaResultRules {

int sortCode(int index, bool priceUp)
{
    // Without this case, index 0 with the arrow down would give -1; price (2) gives 4 up and 3
    // down.
    if (index == 0)
        return 0;
    return priceUp ? 2 * index : 2 * index - 1;
}

QVariantMap pageParams(const QString &keyword, int page, int sort, const QVariant &parentId,
                       const QVariant &sellerId)
{
    QVariantMap params { { QStringLiteral("goodAction"), QStringLiteral("get_AllClassGoods") },
                         { QStringLiteral("offset"), page },
                         { QStringLiteral("rows"), QStringLiteral("10") },
                         { QStringLiteral("seller_id"), sellerId },
                         { QStringLiteral("keyword"), keyword },
                         { QStringLiteral("sort"), sort } };
    if (parentId.isValid() && !parentId.isNull())
        params.insert(QStringLiteral("parentid"), parentId);
    return params;
}

bool isCrossBorder(const PMInfo &goods)
{
    bool ok = false;
    // Text that is not a number leaves ok false, so such goods count as ordinary.
    const double parent = goods.parent_id.toDouble(&ok);
    return ok && parent == 138;
}

} // namespace SeaResultRules
