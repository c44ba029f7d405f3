#pragma once

#include "Common/ShareView.h"
#include "Shop/Shelf/Models/ShopInfo.h"

#include <functional>

namespace Kit {
class Button;
class View;
} // namespace Kit
class ShopGoodsListPart;

// 店铺商品: the goods on sale in the seller's shop, page by page. A tap re-prices a goods, a
// row's tip shares it; the edit mode selects goods, recommends up to ten, moves selected goods
// to the top, drags them and saves the order ("完成").
class ShopManageView : public ShareView
{
    Q_OBJECT

public:
    ShopManageView(const QRectF &frame, qint64 showType);

    void loadAndRefreshData() override;
    void refreshViewBeginRefreshing(bool pullDown);
    void AddOrPXGoods(Kit::Button *button);
    void SeleCtAll(Kit::Button *toggle);
    // "完成": leaves the edit mode and, after any change, sends the order; `saved` runs when
    // the order's reply came (not at all when nothing is sent).
    void Save(std::function<void()> saved = {});
    void Search();
    // "+": the mall's catalogue, where goods go on the shelf; the list loads again when it closes.
    void AddGoods();

    ShopGoodsListPart *list = nullptr;
    ShopInfoList SelectData;
    bool IsHaveChange = false;
    int state = 0;
    Kit::Button *Editbtn = nullptr;
    Kit::Button *SaveBtn = nullptr;
    Kit::Button *SearchBtn = nullptr;
    Kit::Button *AddBtn = nullptr;
    Kit::View *EditView = nullptr;
    Kit::Button *TopAll = nullptr;
    Kit::Button *CommendBtn = nullptr;
    Kit::Button *GoTopBtn = nullptr;

private:
    void enterEditing();
    void recommend();
    void moveToTop();
    void showSelection();
    void layoutTable(bool editing);
};
