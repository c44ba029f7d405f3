/*
 * Decides where links and message targets lead, without opening anything itself. classify() looks
 * at a link's text, readTarget() checks a server reply and maps it to a target, and jumpOf() turns
 * that target into a jump carrying the one value its page needs. orderLookup() builds the
 * parameters to look up an order by its number. Input that does not qualify leaves the result at
 * its default instead of raising an error.
 */
#include "Messages/MessageLinkRules.h"

#include "App/AppURLRoute.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"
#include "Kit/WebAddress.h"
#include "Network/ReplyValue.h"

#include <cmath>

MessageLinkRules::Link MessageLinkRules::classify(const QString &link)
{
    Link out;
    if (!link.contains(QStringLiteral("gid=")))
        return out;
    // A "gid=" alone is enough to clear `load`; the message reference is filled only when "type="
    // is there too.
    out.load = false;
    // Both go out as texts, an empty one included.
    auto digits = [&link](const QString &key) {
        // A null result is turned into an empty but non-null text, because the two are different
        // values once they are sent as parameters.
        const QString found = AppURLRoute::GetKeyWorkInStr(link, key);
        return found.isNull() ? QString(QLatin1String("")) : found;
    };
    if (link.contains(QStringLiteral("type=")))
        out.message = MessageRef { digits(QStringLiteral("gid=")), digits(QStringLiteral("type=")) };
    return out;
}

MessageLinkRules::TargetReply MessageLinkRules::readTarget(const QVariant &reply)
{
    TargetReply out;
    if (ShareMethod::isEmpty(reply) || !ReplyValue::isMap(reply))
        return out;
    const QVariantMap map = reply.toMap();
    if (map.value(QStringLiteral("Code")).toString() != u"0000") {
        out.kind = TargetReply::Refused;
        out.message = ReplyValue::text(map.value(QStringLiteral("Message")));
        return out;
    }
    const QVariant data = map.value(QStringLiteral("Data"));
    if (ShareMethod::isEmpty(data) || !ReplyValue::isMap(data))
        return out;
    out.target = Kit::mapRecord<MyMessageListModel>(data);
    if (!out.target)
        return out;
    // A kind written as text is no kind (the mapping would read it as a number).
    if (!ReplyValue::isNumber(data.toMap().value(QStringLiteral("stype"))))
        out.target->stype = QVariant();
    out.kind = TargetReply::Target;
    return out;
}

MessageLinkRules::Jump MessageLinkRules::jumpOf(const MyMessageListModel &target)
{
    Jump out;
    if (!ReplyValue::isNumber(target.stype))
        return out;
    // Compared as a double without rounding, so a kind such as 1.5 matches no branch. Kinds 1 to 3
    // also need a usable value of their own; kind 4 needs none.
    const double stype = target.stype.toDouble();
    if (stype == 1 && Kit::WebAddress::isWebAddress(target.link_url)) {
        out.kind = Jump::WebPage;
        out.link = target.link_url;
    } else if (stype == 2 && ReplyValue::isNumber(target.goods_id)) {
        // A goods id is a whole positive number that fits.
        const double id = target.goods_id.toDouble();
        // A double holds whole numbers exactly up to 2^53, about 9.007e15, so below 9e15 the cast
        // to qint64 loses nothing. 0, -3 and 12.5 are all refused.
        if (id >= 1 && id < 9e15 && std::floor(id) == id) {
            out.kind = Jump::Goods;
            out.goodsId = qint64(id);
        }
    } else if (stype == 3 && !target.order_no.trimmed().isEmpty()) {
        out.kind = Jump::Order;
        // Trimming serves only to refuse a blank number; the order number itself is passed on
        // unchanged.
        out.orderNo = target.order_no;
    } else if (stype == 4) {
        out.kind = Jump::Wallet;
    }
    return out;
}

QVariantMap MessageLinkRules::orderLookup(const QVariant &sellerId, const QString &orderNo)
{
    // In order, ending at the first absent value; the empty state is a value of its own.
    QVariantMap params;
    if (ReplyValue::isNull(sellerId))
        return params;
    params.insert(QStringLiteral("seller_id"), sellerId);
    params.insert(QStringLiteral("state"), QString(QLatin1String("")));
    // Only a null order number ends the list here, leaving "seller_id" and "state"; an empty
    // non-null one goes on and gives all five parameters.
    if (orderNo.isNull())
        return params;
    params.insert(QStringLiteral("order_no"), orderNo);
    params.insert(QStringLiteral("dataFrom"), 1);
    params.insert(QStringLiteral("dataLength"), 1);
    return params;
}
