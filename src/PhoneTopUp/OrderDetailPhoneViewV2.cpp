#include "PhoneTopUp/OrderDetailPhoneViewV2.h"

#include "Common/PlaceholderBody.h"

OrderDetailPhoneViewV2::OrderDetailPhoneViewV2(const QRectF &frame, qint64 showType,
                                               const QString &number)
    : ShareView(frame, showType)
    , orderNo(number)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("OrderDetailPhoneViewV2"),
                          QStringLiteral("showType: %1, orderNo: %2").arg(showType).arg(orderNo));
}
