#pragma once

#include "GoodsDetail/GoodsGridView.h"

// A shop's hot goods under its banner, below the floors of its front page: pages of request
// 181 "get_shops_hot_goods_list". Kind 0 (the shop front) opens the shop's goods list from a tap
// on the banner; kind 1 shows the empty-cart strip while the cart is empty.
class PGShopHotCollectView : public GoodsGridView
{
    Q_OBJECT

public:
    PGShopHotCollectView(const QRectF &frame, const Kit::CollectionViewFlowLayout &layout, int type,
                         const QVariant &vid);

    QVariant Vid;
    // A tap on the banner (kind 0), with the number 1.
    std::function<void(const QVariant &)> ClickMoreGoods;

protected:
    void requestPage(X_Net *net, int page) override;
    double heightForLoaded(int n, double W) const override;
    std::function<void()> titleAction() override;
};
