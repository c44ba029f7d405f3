/*
 * Shows one of two stored message lists through a shared base view. The list value picks the
 * message type and the converter that makes card data from a stored record, and the same value
 * later decides how a message opens. The converters keep nothing, so openMessage parses the record
 * again.
 */
#include "Messages/newProductView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/PMInfo.h"
#include "GoodsDetail/GoodsManageView.h"
#include "Kit/Screen.h"
#include "Kit/WebAddress.h"
#include "Messages/NewProductorMessage.h"
#include "Messages/SalesColleageMessage.h"

namespace {

// Takes the list as an argument because it runs while the base class is being constructed, before
// m_list is set.
StoredMessageListView::Kind linkedKind(newProductView::List list)
{
    StoredMessageListView::Kind kind;
    kind.card = StoredMessageListRules::Card::Content;
    kind.headerBackground = QColor(240, 240, 240);
    if (list == newProductView::NewGoods) {
        kind.type = 3;
        kind.cardOf = [](const MessageBaseInfo &record) {
            NewProductorMessage message;
            message.initMessage(record);
            return OrderMessageFromPush::fromMessage(message);
        };
    } else {
        kind.type = 1;
        kind.cardOf = [](const MessageBaseInfo &record) {
            SalesColleageMessage message;
            message.initMessage(record);
            return OrderMessageFromPush::fromMessage(message);
        };
    }
    return kind;
}

} // namespace

newProductView::newProductView(const QRectF &frame, qint64 showType, List list)
    : StoredMessageListView(frame, showType, linkedKind(list))
    , m_list(list)
{
}

void newProductView::openMessage(const MessageBaseInfo &record)
{
    if (m_list == MarketCentre) {
        SalesColleageMessage message;
        message.initMessage(record);
        openLink(message.link, message.messageTitle);
        return;
    }
    NewProductorMessage message;
    message.initMessage(record);
    if (message.flag != 0) {
        // The goods id is joined with "=" alone: a link ending in "?id" and good_id 42 give
        // "?id=42". A flagged message without goods, or whose link is no web address, opens
        // nothing.
        const std::shared_ptr<PMInfo> goods = message.getgoodsInfo();
        if (!goods || !Kit::WebAddress::isWebAddress(message.link))
            return;
        // One arg() call: an escape such as "%2F" in the link is no place marker.
        const QString url = QStringLiteral("%1=%2").arg(message.link, QString::number(goods->good_id));
        (new GoodsManageView(Kit::Screen::bounds(), url, goods))->present(ShareMethod::getRootView());
        return;
    }
    openLink(message.link, message.messageTitle);
}
