/*
 * Fills a message from its base record, then splits the body of `message` into picture, action,
 * text, title and link.
 */
#include "Messages/PlatformMessage.h"

#include "Messages/MessageBodyRules.h"

void PlatformMessage::initMessage(const MessageBaseInfo &record)
{
    MessageBaseInfo::initMessage(record);
    const MessageBodyRules::Linked l = MessageBodyRules::linked(MessageBodyRules::body(message));
    imgurl = l.imgurl;
    action = l.action;
    content = l.content;
    messageTitle = l.messageTitle;
    link = l.link;
}
