#pragma once

#include "Messages/MessageBaseInfo.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class OrderMessageFromPush;

// The marketing list's reply and rows, without any widget. Marketing messages are read anew at
// every load and never stored.
class MarketingMessageRules
{
public:
    // One entry per element of the reply's list: the message, or null when its "content" is
    // no readable object (an empty section then).
    using Entries = QList<std::shared_ptr<MessageBaseInfo>>;

    // The entries that replace the list; none when the reply has no non-empty "Data" list (the
    // rows stay). "Code" is not looked at.
    static std::optional<Entries> readReply(const QVariant &reply);
    // One element: "content" read as JSON; its "timestamp" as timestampOf() gives it.
    static std::shared_ptr<MessageBaseInfo> entryOf(const QVariant &element);
    // The body's "timestamp" is already Beijing time: kept as sent, whatever the device's zone,
    // as the push intake keeps it; none when it is not "yyyy-MM-dd HH:mm:ss".
    static QString timestampOf(const QString &text);

    // The card of an entry, as the list hands it to its message card.
    static OrderMessageFromPush cardOf(const MessageBaseInfo &entry);

    // A row: 0 for an empty entry; otherwise 66, plus half of (width − 10) with a picture, plus
    // the content's fitted height with content.
    static double rowHeight(const OrderMessageFromPush *card, double screenWidth, double contentHeight);
};
