/*
 * Turns the server's message list into display rows and decides what a tap on a row does.
 * readList() checks the reply, dresses the rows by their type and adds a customer-service row at
 * the end. The type read by typeOf() is the value that tapOf() and pageTitle() expect. All
 * functions are free of state, so the unread count and the chat data must be passed in.
 */
#include "Messages/MessageCentreRules.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"
#include "Network/ReplyValue.h"

MessageCentreRules::ListReply MessageCentreRules::readList(const QVariant &reply, int systemUnread,
                                                           Kit::Bundle::Edition edition,
                                                           const ServiceRow &service)
{
    // The kind starts as Unchanged, so each early return that sets no other kind leaves the shown
    // rows alone.
    ListReply out;
    if (ShareMethod::isEmpty(reply) || !ReplyValue::isMap(reply))
        return out;
    const QVariantMap map = reply.toMap();
    if (map.value(QStringLiteral("Code")).toString() != u"0000") {
        out.kind = ListReply::Refused;
        out.message = ReplyValue::text(map.value(QStringLiteral("Message")));
        return out;
    }
    const QVariant data = map.value(QStringLiteral("Data"));
    // A "0000" reply without rows stops here too, so the list is not replaced by the service row
    // alone.
    if (!ReplyValue::isList(data) || data.toList().isEmpty())
        return out;
    for (const QVariant &element : data.toList()) {
        // An element that is no object still takes its place, as a row without fields.
        auto row = Kit::mapRecord<MyMessageModel>(element);
        if (!row)
            row = std::make_shared<MyMessageModel>();
        switch (typeOf(*row)) {
        case 3:
            row->Name = QStringLiteral("系统消息");
            row->img_url = QStringLiteral("system-massage");
            // The server's count is overwritten for this type only; types 4 and 5 keep the
            // `mcount` that came with the reply.
            row->mcount = systemUnread;
            break;
        case 4:
            row->Name = QStringLiteral("订单消息");
            row->img_url = QStringLiteral("list-massage");
            break;
        case 5:
            row->Name = QStringLiteral("账户消息");
            row->img_url = QStringLiteral("bank-massage");
            break;
        default:
            break;
        }
        out.rows.append(row);
    }
    // No type is set on this row, so typeOf() reads it as 0 and tapOf() leads to the customer
    // service.
    auto serviceRow = std::make_shared<MyMessageModel>();
    serviceRow->img_url = QStringLiteral("service-massage");
    serviceRow->Name = serviceName(edition);
    serviceRow->title = service.latestContent;
    serviceRow->Rdate = service.latestTime;
    serviceRow->mcount = service.unread;
    out.rows.append(serviceRow);
    // Set only once the rows are complete, since this kind tells the caller to replace its list.
    out.kind = ListReply::Rows;
    return out;
}

QString MessageCentreRules::serviceName(Kit::Bundle::Edition edition)
{
    const QString name = Kit::Bundle::nameForEdition(edition);
    return name.isEmpty() ? QString() : name + QStringLiteral("客服");
}

int MessageCentreRules::typeOf(const MyMessageModel &row)
{
    // The null test comes first, so the 0 of an absent type does not depend on how the conversion
    // treats null.
    return ReplyValue::isNull(row.type) ? 0 : ReplyValue::intValue(row.type);
}

int MessageCentreRules::badgeCount(const QVariant &mcount)
{
    return ReplyValue::intValue(mcount);
}

MessageCentreRules::Tap MessageCentreRules::tapOf(int type)
{
    switch (type) {
    case 0:
        return Tap::CustomerService;
    case 3:
        return Tap::OpenAtOnce;
    case 4:
    case 5:
        return Tap::ReadThenOpen;
    default:
        return Tap::Nothing;
    }
}

QString MessageCentreRules::pageTitle(int type)
{
    // The same three titles are written out as row names in readList(); a change to one place must
    // be repeated in the other.
    switch (type) {
    case 3:
        return QStringLiteral("系统消息");
    case 4:
        return QStringLiteral("订单消息");
    case 5:
        return QStringLiteral("账户消息");
    default:
        return QString();
    }
}
