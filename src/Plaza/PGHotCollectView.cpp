/*
 * Supplies what the base grid asks of this goods list: the request for one page of goods and the
 * height that a number of loaded goods needs.
 */
#include "Plaza/PGHotCollectView.h"

#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Network/X_Net.h"
#include "Plaza/PlazaPageRules.h"

PGHotCollectView::PGHotCollectView(const QRectF &frame, const Kit::CollectionViewFlowLayout &layout, int type)
    : GoodsGridView(frame, layout, type)
{
}

void PGHotCollectView::requestPage(X_Net *net, int page)
{
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    // Without a seller the id goes out as an invalid QVariant, so nothing null is dereferenced.
    net->RequestData(181, { { QStringLiteral("ActionName"), QStringLiteral("get_hot_goods_list") },
                            { QStringLiteral("seller_id"), seller ? seller->seller_id : QVariant() },
                            { QStringLiteral("CurPage"), page },
                            { QStringLiteral("PageSize"), 10 } });
}

double PGHotCollectView::heightForLoaded(int n, double W) const
{
    return PlazaPageRules::gridHeight(n, W);
}
