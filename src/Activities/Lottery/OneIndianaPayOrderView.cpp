#include "Activities/Lottery/OneIndianaPayOrderView.h"

#include "Common/PlaceholderBody.h"

OneIndianaPayOrderView::OneIndianaPayOrderView(const QRectF &frame, qint64 showType, qint64 orderId)
    : ShareView(frame, showType)
    , OrderId(orderId)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("支付订单"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("OneIndianaPayOrderView"),
                          QStringLiteral("payId: %1").arg(orderId));
}

void OneIndianaPayOrderView::payBack(const QString &result)
{
    if (PayBackBlock)
        PayBackBlock(result);
}
