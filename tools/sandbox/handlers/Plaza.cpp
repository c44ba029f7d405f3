// Shop fronts: a shop's floors and its hot goods, paged. Replies carry their lists at the top
// level beside "Code".
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

QList<QVariantMap> plazaFloorRows(Store &store, qint64 vid, const char *floor)
{
    return store.all(QStringLiteral("SELECT type, data FROM shop_floors WHERE vid = ? AND floor = ? ORDER BY position, Id"),
                     { vid, QString::fromLatin1(floor) });
}

// One item per row.
QJsonArray plazaItems(Store &store, qint64 vid, const char *floor)
{
    QJsonArray items;
    for (const QVariantMap &row : plazaFloorRows(store, vid, floor))
        items.append(jsonFromText(row.value(QStringLiteral("data"))));
    return items;
}

// A shop's floors by "vid": "F1" the shop header (an empty text for a shop without one), "F2",
// "F3TITLE" and "F4" item lists, "F3" sections of "type" and "Data". A shop without floors
// answers every floor empty.
Reply shopsPageList(Context &c)
{
    const auto vid = c.integer(QStringLiteral("vid"));
    if (!vid)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    Store &s = c.store();
    const QList<QVariantMap> header = plazaFloorRows(s, *vid, "F1");
    QJsonArray sections;
    for (const QVariantMap &row : plazaFloorRows(s, *vid, "F3"))
        sections.append(QJsonObject { { QStringLiteral("type"), textOf(row.value(QStringLiteral("type"))) },
                                      { QStringLiteral("Data"), jsonFromText(row.value(QStringLiteral("data"))) } });
    return topLevelReply({ { QStringLiteral("F1"), header.isEmpty() ? QJsonValue(QString())
                                                                  : jsonFromText(header.first().value(QStringLiteral("data"))) },
                        { QStringLiteral("F2"), plazaItems(s, *vid, "F2") },
                        { QStringLiteral("F3TITLE"), plazaItems(s, *vid, "F3TITLE") },
                        { QStringLiteral("F3"), sections },
                        { QStringLiteral("F4"), plazaItems(s, *vid, "F4") } });
}

// Page "CurPage" (from 1) of "PageSize" hot goods of shop "vid", each a goods grid item; the
// banner "TITLE" comes with every page. A page past the end has an empty "DATA".
Reply shopsHotGoodsList(Context &c)
{
    const auto vid = c.integer(QStringLiteral("vid"));
    const auto page = c.integer(QStringLiteral("CurPage"));
    const auto size = c.integer(QStringLiteral("PageSize"));
    if (!vid || !page || !size || *page < 1 || *size < 1 || *size > 100)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    QJsonArray goods;
    const auto rows = c.store().all(
        QStringLiteral("SELECT h.Id AS Id, g.* FROM shop_hot_goods h JOIN goods g ON g.good_id = h.goods_id"
                       " WHERE h.vid = ? ORDER BY h.position, h.Id LIMIT ? OFFSET ?"),
        { *vid, *size, (*page - 1) * *size });
    for (const QVariantMap &row : rows) {
        const bool points = row.value(QStringLiteral("good_type")).toInt() == 1;
        goods.append(QJsonObject {
            { QStringLiteral("Id"), numberJson(row.value(QStringLiteral("Id"))) },
            { QStringLiteral("goods_id"), numberJson(row.value(QStringLiteral("good_id"))) },
            { QStringLiteral("name"), textOf(row.value(QStringLiteral("good_name"))) },
            { QStringLiteral("title"), textOf(row.value(QStringLiteral("good_name"))) },
            { QStringLiteral("img"), textOf(row.value(QStringLiteral("img_url"))) },
            { QStringLiteral("cost_price"),
              yuanJson(row.value(points ? QStringLiteral("zmoney") : QStringLiteral("sell_price")).toLongLong()) },
            { QStringLiteral("state"), 1 },
        });
    }
    return topLevelReply({ { QStringLiteral("TITLE"), plazaItems(c.store(), *vid, "TITLE") },
                        { QStringLiteral("DATA"), goods } });
}

} // namespace

void registerPlaza(Dispatcher &d)
{
    const QString service = QStringLiteral("SquareMainService");
    const QString method = QStringLiteral("MainPage");
    d.add(service, method, QStringLiteral("get_shops_page_list"), Access::Seller, shopsPageList);
    d.add(service, method, QStringLiteral("get_shops_hot_goods_list"), Access::Seller, shopsHotGoodsList);
}

} // namespace Sandbox::Handlers
