#include "Orders/OrderSearchView.h"

#include "App/PlaceholderBody.h"

OrderSearchView::OrderSearchView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("OrderSearchView"),
                          QStringLiteral("showType: %1").arg(showType));
}
