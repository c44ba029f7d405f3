#include "Messages/OrderMessageFromPush.h"

#include "Messages/AccountMessage.h"
#include "Messages/NewProductorMessage.h"
#include "Messages/OrderMessage.h"
#include "Messages/PlatformMessage.h"
#include "Messages/SalesColleageMessage.h"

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

namespace {

// The three kinds with a picture and a link hand on the same fields.
template<class M> OrderMessageFromPush withLink(OrderMessageFromPush r, const M &m)
{
    r.imgurl = m.imgurl;
    r.link = m.link;
    return r;
}

} // namespace

OrderMessageFromPush OrderMessageFromPush::fromMessage(const SalesColleageMessage &m)
{
    return withLink(base(m, m.messageTitle, m.action, m.content), m);
}

OrderMessageFromPush OrderMessageFromPush::fromMessage(const PlatformMessage &m)
{
    return withLink(base(m, m.messageTitle, m.action, m.content), m);
}

OrderMessageFromPush OrderMessageFromPush::fromMessage(const NewProductorMessage &m)
{
    return withLink(base(m, m.messageTitle, m.action, m.content), m);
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
    return base(m, m.messageTitle, m.action, m.content);
}
