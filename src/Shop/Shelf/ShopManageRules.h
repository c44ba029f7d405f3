#pragma once

#include "Shop/Shelf/Models/ShopInfo.h"

#include <QPair>
#include <QVariantList>
#include <optional>

// The edit mode of the shop goods list: checks of the batch actions, moving selected goods to
// the top and dragging. The selection holds goods, not row numbers, so that it follows them
// when the list is reordered.
class ShopManageRules
{
public:
    static constexpr int maxRecommended = 10;

    // What a recommend or a move to the top answers instead of acting, checked in this order:
    // the select-all toggle, nothing selected, and (recommend) more than ten goods.
    static std::optional<QString> recommendRefusal(bool allToggle, qsizetype selected);
    static std::optional<QString> moveToTopRefusal(bool allToggle, qsizetype selected);

    // Puts the selected goods first, in their order in the list; the others keep their order
    // behind them. Answers the row moves as the table makes them, one after another.
    static QList<QPair<int, int>> moveToTop(ShopInfoList &list, const ShopInfoList &selected);
    // A drag: the goods at `from` taken out and put in at `to`.
    static void move(ShopInfoList &list, int from, int to);
    // The goods' ids as numbers, in order: what the recommend and the order requests send.
    static QVariantList goodsIds(const ShopInfoList &goods);
};
