/*
 * Fills an order message from its stored record; the base class must run first, because the body
 * is parsed from the `message` text it sets.
 */
#include "Messages/OrderMessage.h"

#include "Messages/MessageBodyRules.h"

void OrderMessage::initMessage(const MessageBaseInfo &record)
{
    MessageBaseInfo::initMessage(record);
    const QVariantMap body = MessageBodyRules::body(message);
    state = MessageBodyRules::text(body, QStringLiteral("state"));
    orderNO = MessageBodyRules::text(body, QStringLiteral("id"));
    action = MessageBodyRules::text(body, QStringLiteral("action"));
    content = MessageBodyRules::text(body, QStringLiteral("content"));
    // A null content stays null instead of going through the clean-up.
    if (!content.isNull())
        content = MessageBodyRules::withoutNbps(content);
    messageTitle = MessageBodyRules::text(body, QStringLiteral("title"));
}
