#pragma once

#include "GoodsDetail/GoodsGridView.h"

// The plaza's hot goods at the foot of the native plaza page: pages of request 181
// "get_hot_goods_list" of all shops under a title picture that takes no tap. Kind 1 shows the
// empty-cart strip above the title while the cart is empty.
class PGHotCollectView : public GoodsGridView
{
    Q_OBJECT

public:
    PGHotCollectView(const QRectF &frame, const Kit::CollectionViewFlowLayout &layout, int type);

protected:
    void requestPage(X_Net *net, int page) override;
    double heightForLoaded(int n, double W) const override;
};
