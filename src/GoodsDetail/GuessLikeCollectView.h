#pragma once

#include "GoodsDetail/GoodsGridView.h"

// The guess-you-like grid: pages of request 180 "get_guess_like_list". Type 0 closes the home
// tab; type 1 fills the cart, with an empty-cart strip while the cart is empty.
class GuessLikeCollectView : public GoodsGridView
{
    Q_OBJECT

public:
    GuessLikeCollectView(const QRectF &frame, const Kit::CollectionViewFlowLayout &layout, int type);

    // The height that holds n goods at screen width W, header included.
    static double heightForCount(int n, double W);

protected:
    void requestPage(X_Net *net, int page) override;
    double heightForLoaded(int n, double W) const override { return heightForCount(n, W); }
};
