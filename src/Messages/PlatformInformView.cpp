/*
 * Lists the stored messages of type 2 as content cards and opens the link of a tapped one. Both
 * the card and the tap read the stored record into a fresh PlatformMessage, so nothing parsed is
 * kept between them.
 */
#include "Messages/PlatformInformView.h"

#include "Messages/PlatformMessage.h"

namespace {

StoredMessageListView::Kind platformKind()
{
    StoredMessageListView::Kind kind;
    kind.type = 2;
    kind.card = StoredMessageListRules::Card::Content;
    kind.headerBackground = QColor(240, 240, 240);
    // Captures nothing, so it stays valid after this function returns.
    kind.cardOf = [](const MessageBaseInfo &record) {
        PlatformMessage message;
        message.initMessage(record);
        return OrderMessageFromPush::fromMessage(message);
    };
    return kind;
}

} // namespace

PlatformInformView::PlatformInformView(const QRectF &frame, qint64 showType)
    : StoredMessageListView(frame, showType, platformKind())
{
}

void PlatformInformView::openMessage(const MessageBaseInfo &record)
{
    PlatformMessage message;
    message.initMessage(record);
    openLink(message.link, message.messageTitle);
}
