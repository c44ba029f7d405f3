#include "Messages/ShopMarketCenterView.h"

#include "Common/PlaceholderBody.h"

ShopMarketCenterView::ShopMarketCenterView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("ShopMarketCenterView"), QStringLiteral("showType: %1").arg(showType));
}
