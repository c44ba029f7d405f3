#include "Checkout/SubmitOrderView.h"

#include "App/PlaceholderBody.h"
#include "Kit/Label.h"

SubmitOrderView::SubmitOrderView(const QRectF &frame, int type, const QString &payOrder,
                                 const QString &number, int kind)
    : ShareView(frame, 1)
    , Type(type)
    , payOrderId(payOrder)
    , orderNo(number)
    , orderType(kind)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("收银台"));
    setIsBackBtn(true);
    dataLabel = PlaceholderBody::fill(this, QStringLiteral("SubmitOrderView"), QString());
    describe();
}

void SubmitOrderView::setOrder_ID(const QString &orderId)
{
    Order_ID = orderId;
    describe();
}

void SubmitOrderView::setPrepay_id(const QString &prepayId)
{
    Prepay_id = prepayId;
    describe();
}

void SubmitOrderView::setOrderNo(const QString &number)
{
    orderNo = number;
    describe();
}

void SubmitOrderView::describe()
{
    dataLabel->setText(QStringLiteral("type: %1, payOrderId: %2, orderNo: %3, orderType: %4")
                           .arg(Type)
                           .arg(payOrderId, orderNo)
                           .arg(orderType));
}
