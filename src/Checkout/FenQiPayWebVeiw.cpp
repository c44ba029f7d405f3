#include "Checkout/FenQiPayWebVeiw.h"

#include "App/PlaceholderBody.h"

FenQiPayWebVeiw::FenQiPayWebVeiw(const QRectF &frame, const QString &payOrder,
                                 const QString &number)
    : ShareView(frame, 1)
    , payOrderId(payOrder)
    , orderNo(number)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("FenQiPayWebVeiw"),
                          QStringLiteral("payOrderId: %1, orderNo: %2").arg(payOrderId, orderNo));
}
