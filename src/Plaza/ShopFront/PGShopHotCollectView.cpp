/*
 * Fetches a shop's hot goods in pages of ten for the base grid, which asks for pages, heights and
 * the banner's tap action through the three overrides.
 */
#include "Plaza/ShopFront/PGShopHotCollectView.h"

#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Network/X_Net.h"
#include "Plaza/ShopFront/ShopFrontRules.h"

#include <QPointer>

PGShopHotCollectView::PGShopHotCollectView(const QRectF &frame, const Kit::CollectionViewFlowLayout &layout,
                                           int type, const QVariant &vid)
    : GoodsGridView(frame, layout, type)
    , Vid(vid)
{
}

void PGShopHotCollectView::requestPage(X_Net *net, int page)
{
    // Without a seller record an invalid QVariant goes out as "seller_id"; the request is still
    // sent.
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    net->RequestData(181, { { QStringLiteral("ActionName"), QStringLiteral("get_shops_hot_goods_list") },
                            { QStringLiteral("seller_id"), seller ? seller->seller_id : QVariant() },
                            { QStringLiteral("CurPage"), page },
                            { QStringLiteral("PageSize"), 10 },
                            { QStringLiteral("vid"), Vid } });
}

double PGShopHotCollectView::heightForLoaded(int n, double W) const
{
    return ShopFrontRules::gridHeight(n, W);
}

std::function<void()> PGShopHotCollectView::titleAction()
{
    // The returned action may outlive the view, so it holds a QPointer and does nothing once the
    // view is gone or ClickMoreGoods is unset.
    QPointer<PGShopHotCollectView> self(this);
    return [self] {
        if (self && self->ClickMoreGoods)
            self->ClickMoreGoods(1);
    };
}
