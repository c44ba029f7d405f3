/*
 * Turns the marketing reply into message records and prepares their cards and row heights.
 * readReply() checks the outer shape and passes each element to entryOf(), which parses the JSON
 * text nested in "content". cardOf() then converts a record for display, and rowHeight() gives
 * empty entries no height.
 */
#include "Messages/MarketingMessageRules.h"

#include "Common/Community/ShareMethod.h"
#include "Messages/MessageCardRules.h"
#include "Messages/OrderMessageFromPush.h"
#include "Messages/SalesColleageMessage.h"
#include "Network/ReplyValue.h"

#include <QDate>
#include <QStringList>
#include <QTime>

std::optional<MarketingMessageRules::Entries> MarketingMessageRules::readReply(const QVariant &reply)
{
    if (!ReplyValue::isMap(reply))
        return std::nullopt;
    // No value means that the reply is unusable, so a returned list has at least one entry.
    const QVariant data = reply.toMap().value(QStringLiteral("Data"));
    if (!ReplyValue::isList(data) || data.toList().isEmpty())
        return std::nullopt;
    Entries entries;
    // Null entries are kept, so that positions match the reply: three elements with an unreadable
    // second one give message, null, message.
    for (const QVariant &element : data.toList())
        entries.append(entryOf(element));
    return entries;
}

std::shared_ptr<MessageBaseInfo> MarketingMessageRules::entryOf(const QVariant &element)
{
    if (!ReplyValue::isMap(element))
        return nullptr;
    const QVariantMap item = element.toMap();
    // "content" is itself JSON text and needs a parse of its own. The id and the receiver come
    // from the outer element, the other texts from this inner body.
    const QVariant body = ShareMethod::getArrayOrDic(ReplyValue::text(item.value(QStringLiteral("content"))));
    if (!ReplyValue::isMap(body) || body.toMap().isEmpty())
        return nullptr;
    const QVariantMap b = body.toMap();
    auto record = std::make_shared<MessageBaseInfo>();
    record->messgeID = ReplyValue::text(item.value(QStringLiteral("gid")));
    record->title = ReplyValue::text(b.value(QStringLiteral("title")));
    record->type = ReplyValue::intValue(b.value(QStringLiteral("type")));
    record->desc = ReplyValue::text(b.value(QStringLiteral("desc")));
    record->timestamp = timestampOf(ReplyValue::text(b.value(QStringLiteral("timestamp"))));
    record->icon = ReplyValue::text(b.value(QStringLiteral("icon")));
    record->message = ReplyValue::text(b.value(QStringLiteral("message")));
    record->account = ReplyValue::text(item.value(QStringLiteral("receiver")));
    record->isread = 0;
    return record;
}

QString MarketingMessageRules::timestampOf(const QString &text)
{
    // Read as a wall-clock text, in no zone: a time the device's zone skips stays valid too.
    const QStringList parts = text.split(QLatin1Char(' '));
    // Just one space is accepted: "2024-05-01 08:30:00" splits into two parts, but a second space
    // between them adds an empty part and the text is refused.
    if (parts.size() != 2)
        return QString();
    const QDate date = QDate::fromString(parts.at(0), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(parts.at(1), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return QString();
    // The parsed date and time serve only as a check; the text goes back unchanged.
    return text;
}

OrderMessageFromPush MarketingMessageRules::cardOf(const MessageBaseInfo &entry)
{
    SalesColleageMessage message;
    // The typed message has to be filled from the entry before the card is made from it.
    message.initMessage(entry);
    return OrderMessageFromPush::fromMessage(message);
}

double MarketingMessageRules::rowHeight(const OrderMessageFromPush *card, double screenWidth, double contentHeight)
{
    // A null card stands for an entry whose content could not be read.
    if (!card)
        return 0;
    return MessageCardRules::cardHeight(*card, screenWidth, contentHeight);
}
