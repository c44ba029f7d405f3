/*
 * Lists the stored messages of type 4 and opens the order behind a tapped one. The base class gets
 * the type and a function that turns a stored record into card fields. A tap reads the record
 * again for its order number, asks the server for that order and presents the first one in the
 * reply.
 */
#include "Messages/OrderDetaillView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Screen.h"
#include "Messages/OrderMessage.h"
#include "Messages/OrderMessageListRules.h"
#include "Network/X_Net.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/OrderDetailView.h"

namespace {

StoredMessageListView::Kind orderKind()
{
    return StoredMessageListView::orderCardKind(4, QStringLiteral("orderdetail"), [](const MessageBaseInfo &record) {
        OrderMessage message;
        message.initMessage(record);
        return OrderMessageFromPush::fromMessage(message);
    });
}

} // namespace

OrderDetaillView::OrderDetaillView(const QRectF &frame, qint64 showType)
    : StoredMessageListView(frame, showType, orderKind())
{
}

void OrderDetaillView::openMessage(const MessageBaseInfo &record)
{
    OrderMessage message;
    message.initMessage(record);
    // Without an order number there is nothing to look up: the seller's orders would answer.
    const std::optional<QVariantMap> query =
        OrderMessageListRules::orderQuery(Singleton::shareInstance()->sellerId(), message.orderNO);
    if (!query)
        return;
    auto *net = new X_Net(this);
    // Set before the request starts. It captures nothing of this page, and a failed, empty or null
    // reply leaves the user where they are.
    net->completion = [](const QVariant &data, bool succ, bool) {
        const OrderInfoList orders = data.value<OrderInfoList>();
        if (!succ || orders.isEmpty() || !orders.first())
            return;
        (new OrderDetailView(Kit::Screen::bounds(), orders.first()))->present(ShareMethod::getRootView());
    };
    net->RequestData(0, *query);
}
