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
    // Without a block the page stays; with one, the opener takes over and the page goes at once.
    if (!PayBackBlock)
        return;
    const auto block = PayBackBlock;
    block(result);
    removeFromSuperview();
}
