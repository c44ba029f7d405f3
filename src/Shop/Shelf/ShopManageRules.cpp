/*
 * Decides whether a batch action may run and reorders the goods list, reporting each row move so
 * that a table can repeat it. The methods keep no state, so the caller has to apply the moves to
 * its table in the order given.
 */
#include "Shop/Shelf/ShopManageRules.h"

#include <algorithm>

std::optional<QString> ShopManageRules::recommendRefusal(bool allToggle, qsizetype selected)
{
    // Tested before the count because the page's toggle does not fill the selection, which may
    // still be empty.
    if (allToggle)
        return QStringLiteral("最多推荐十个商品");
    if (selected == 0)
        return QStringLiteral("请选择商品");
    if (selected > maxRecommended)
        return QStringLiteral("最多推荐十个商品");
    return std::nullopt;
}

std::optional<QString> ShopManageRules::moveToTopRefusal(bool allToggle, qsizetype selected)
{
    if (allToggle)
        return QStringLiteral("置顶不可全选");
    if (selected == 0)
        return QStringLiteral("请选择商品");
    return std::nullopt;
}

QList<QPair<int, int>> ShopManageRules::moveToTop(ShopInfoList &list, const ShopInfoList &selected)
{
    QList<int> positions;
    // Goods no longer in the list and repeated ones are skipped.
    for (const auto &goods : selected) {
        const int at = int(list.indexOf(goods));
        if (at >= 0 && !positions.contains(at))
            positions << at;
    }
    std::sort(positions.begin(), positions.end());
    // With A B C D and B, D selected, the moves are 1 to 0 and 3 to 1, giving B A C D and then B D
    // A C.
    QList<QPair<int, int>> moves;
    for (int k = 0; k < positions.size(); ++k) {
        // Rows above a moved one only ever come from above it, so its position stays valid.
        move(list, positions.at(k), k);
        moves.append({ positions.at(k), k });
    }
    return moves;
}

void ShopManageRules::move(ShopInfoList &list, int from, int to)
{
    if (from < 0 || from >= list.size() || to < 0 || to >= list.size() || from == to)
        return;
    list.move(from, to);
}

QVariantList ShopManageRules::goodsIds(const ShopInfoList &goods)
{
    QVariantList ids;
    ids.reserve(goods.size());
    for (const auto &info : goods)
        ids << (info ? info->m_id : 0);
    return ids;
}
