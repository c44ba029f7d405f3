/*
 * Decides which page is asked next and which replies still count, and sorts shop goods replies
 * into kinds. restart and more hand out tickets; each ticket comes back through arrived, failed or
 * exhausted, which ignore it once restart has raised the generation.
 */
#include "Search/ResultListRules.h"

#include <algorithm>
#include <QVariantMap>

namespace ResultListRules {

Ticket PagedLoad::restart()
{
    ++m_generation;
    m_offset = 1;
    m_lastArrived = 0;
    m_noMoreData = false;
    return { m_generation, 1 };
}

Ticket PagedLoad::more()
{
    m_offset += 1;
    return { m_generation, m_offset };
}

void PagedLoad::arrived(const Ticket &ticket)
{
    if (!current(ticket))
        return;
    // Taking the maximum means a late page 2 cannot undo page 3.
    m_lastArrived = std::max(m_lastArrived, ticket.page);
}

void PagedLoad::failed(const Ticket &ticket)
{
    if (!current(ticket))
        return;
    // If page 3 fails after page 2 arrived, the offset returns to 2 and more() gives 3 again; a
    // failed first page gives 0, then 1.
    m_offset = m_lastArrived;
}

void PagedLoad::exhausted(const Ticket &ticket)
{
    if (current(ticket))
        m_noMoreData = true;
}

ShopGoodsReply readShopGoodsReply(const QVariant &reply)
{
    ShopGoodsReply out;
    const QVariantMap map = reply.toMap();
    // A reply that is not a map also converts to an empty one and stays Nothing.
    if (map.isEmpty())
        return out;
    const QString code = map.value(QStringLiteral("Code")).toString();
    if (code != QLatin1String("0000")) {
        out.kind = ShopGoodsReply::Refused;
        out.message = map.value(QStringLiteral("Message")).toString();
        return out;
    }
    const QVariant data = map.value(QStringLiteral("Data"));
    if (data.typeId() == QMetaType::QVariantList) {
        for (const QVariant &entry : data.toList()) {
            // Entries that are no objects are no goods.
            if (entry.typeId() == QMetaType::QVariantMap)
                out.goods << entry;
        }
    }
    out.kind = out.goods.isEmpty() ? ShopGoodsReply::NoMoreData : ShopGoodsReply::Goods;
    return out;
}

qint64 groupIdNumber(const QVariant &groupId)
{
    if (groupId.typeId() == QMetaType::Double || groupId.typeId() == QMetaType::LongLong
        || groupId.typeId() == QMetaType::Int)
        return groupId.toLongLong();
    bool ok = false;
    // Text such as " 12 " gives 12, while "12a" fails to parse and gives 0.
    const qint64 value = groupId.toString().trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace ResultListRules
