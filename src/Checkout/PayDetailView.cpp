#include "Checkout/PayDetailView.h"

#include "App/PlaceholderBody.h"
#include "Kit/Label.h"

PayDetailView::PayDetailView(const QRectF &frame, qint64 type)
    : ShareView(frame, type)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    dataLabel = PlaceholderBody::fill(this, QStringLiteral("PayDetailView"), QString());
    describe();
}

void PayDetailView::setOrderNo(const QString &orderNo)
{
    OrderNo = orderNo;
    describe();
}

void PayDetailView::setPayType(int payType)
{
    PayType = payType;
    describe();
}

void PayDetailView::setPayState(int payState)
{
    PayState = payState;
    describe();
}

void PayDetailView::loadAndRefreshData()
{
    Loaded = true;
    describe();
}

void PayDetailView::describe()
{
    dataLabel->setText(PlaceholderBody::describe(QVariantMap { { QStringLiteral("orderNo"), OrderNo },
                                                               { QStringLiteral("PayType"), PayType },
                                                               { QStringLiteral("PayState"), PayState },
                                                               { QStringLiteral("loaded"), Loaded } }));
}
