/*
 * Fills the account fields from the JSON body of a stored record.
 */
#include "Messages/AccountMessage.h"

#include "Messages/MessageBodyRules.h"

void AccountMessage::initMessage(const MessageBaseInfo &record)
{
    // The base goes first, since the body is parsed from the inherited message text.
    MessageBaseInfo::initMessage(record);
    const QVariantMap body = MessageBodyRules::body(message);
    flag = MessageBodyRules::flag(body, QStringLiteral("flag"));
    action = MessageBodyRules::text(body, QStringLiteral("action"));
    content = MessageBodyRules::text(body, QStringLiteral("content"));
    // A null text stays null; an empty one is still converted.
    if (!content.isNull())
        content = MessageBodyRules::accountContent(content);
    messageTitle = MessageBodyRules::text(body, QStringLiteral("title"));
}
