#include "GoodsDetail/BuyView.h"

#include "App/PlaceholderBody.h"

BuyView::BuyView(const QRectF &frame, std::shared_ptr<PMInfo> info, int type)
    : ShareView(frame, 1)
    , Info(std::move(info))
    , Type(type)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("BuyView"),
                          QStringLiteral("good_id: %1, type: %2").arg(Info ? Info->good_id : 0).arg(type));
}

void BuyView::loadAndRefreshData()
{
    loadRequested = true;
}
