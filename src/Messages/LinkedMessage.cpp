/*
 * Copies the stored record, then unpacks its JSON body into separate fields. The base call has to
 * come first, because it sets the message text that body() parses.
 */
#include "Messages/LinkedMessage.h"

#include "Messages/MessageBodyRules.h"

void LinkedMessage::initMessage(const MessageBaseInfo &record)
{
    MessageBaseInfo::initMessage(record);
    const QVariantMap b = MessageBodyRules::body(message);
    imgurl = MessageBodyRules::text(b, QStringLiteral("imgurl"));
    action = MessageBodyRules::text(b, QStringLiteral("action"));
    content = MessageBodyRules::text(b, QStringLiteral("content"));
    // A null content stays null and skips the clean-up.
    if (!content.isNull())
        content = MessageBodyRules::withoutNbps(content);
    messageTitle = MessageBodyRules::text(b, QStringLiteral("title"));
    link = MessageBodyRules::text(b, QStringLiteral("link"));
}
