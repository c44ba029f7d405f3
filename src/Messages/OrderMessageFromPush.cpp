/*
 * Flattens the different stored message classes into the one record the cards show. Each overload
 * passes its own title, action and content to base(), which copies the shared fields, and then
 * adds any fields particular to its class.
 */
#include "Messages/OrderMessageFromPush.h"

#include "Messages/AccountMessage.h"
#include "Messages/LinkedMessage.h"
#include "Messages/OrderMessage.h"

OrderMessageFromPush OrderMessageFromPush::base(const MessageBaseInfo &m,
                                                const QString &messageTitle,
                                                const QString &action, const QString &content)
{
    OrderMessageFromPush r;
    r.desc = m.desc;
    r.timestamp = m.timestamp;
    r.isRead = m.isread != 0;
    r.title = messageTitle;
    r.action = action;
    r.content = content;
    return r;
}

OrderMessageFromPush OrderMessageFromPush::fromMessage(const LinkedMessage &m)
{
    OrderMessageFromPush r = base(m, m.messageTitle, m.action, m.content);
    r.imgurl = m.imgurl;
    r.link = m.link;
    return r;
}

OrderMessageFromPush OrderMessageFromPush::fromMessage(const OrderMessage &m)
{
    OrderMessageFromPush r = base(m, m.messageTitle, m.action, m.content);
    r.orderNO = m.orderNO;
    r.state = m.state;
    return r;
}

OrderMessageFromPush OrderMessageFromPush::fromMessage(const AccountMessage &m)
{
    // Account messages add nothing, so link, image, order number and state stay null.
    return base(m, m.messageTitle, m.action, m.content);
}
