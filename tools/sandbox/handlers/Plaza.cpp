// Shop fronts and the native plaza page: a shop's floors and its hot goods, paged; the plaza's
// shop sections and its hot goods. Replies carry their lists at the top
// level beside "Code".
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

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

// Page "CurPage" (from 1) of "PageSize" goods grid items of `from` (a query part naming the
// hot-goods table as h, joined with goods g, and its order), with `binds` first; a page past the
// end is empty. Answers nothing for a page or size out of range.
std::optional<QJsonArray> plazaGoodsPage(Context &c, const QString &from, QVariantList binds)
{
    const auto page = c.integer(QStringLiteral("CurPage"));
    const auto size = c.integer(QStringLiteral("PageSize"));
    if (!page || !size || *page < 1 || *size < 1 || *size > 100)
        return std::nullopt;
    binds << *size << (*page - 1) * *size;
    QJsonArray goods;
    const auto rows = c.store().all(QStringLiteral("SELECT h.Id AS Id, g.* ") + from + QStringLiteral(" LIMIT ? OFFSET ?"),
                                    binds);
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
    return goods;
}

// Page "CurPage" (from 1) of "PageSize" hot goods of shop "vid", each a goods grid item; the
// banner "TITLE" comes with every page. A page past the end has an empty "DATA".
Reply shopsHotGoodsList(Context &c)
{
    const auto vid = c.integer(QStringLiteral("vid"));
    const auto goods = vid ? plazaGoodsPage(c,
                                            QStringLiteral("FROM shop_hot_goods h JOIN goods g ON g.good_id = h.goods_id"
                                                           " WHERE h.vid = ? ORDER BY h.position, h.Id"),
                                            { *vid })
                           : std::nullopt;
    if (!goods)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    return topLevelReply({ { QStringLiteral("TITLE"), plazaItems(c.store(), *vid, "TITLE") },
                        { QStringLiteral("DATA"), *goods } });
}

// The native plaza page's shop sections, each shop's object as seeded ("vid", "name", "logo"
// and its rows of "type" and "Data"), in display order.
Reply squareTopList(Context &c)
{
    QJsonArray shops;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT data FROM plaza_sections ORDER BY position, Id")))
        shops.append(jsonFromText(row.value(QStringLiteral("data"))));
    return topLevelReply({ { QStringLiteral("DATA"), shops } });
}

// Page "CurPage" of "PageSize" of the plaza's hot goods (every shop's), under its "TITLE"
// pictures on every page.
Reply hotGoodsList(Context &c)
{
    const auto goods = plazaGoodsPage(
        c, QStringLiteral("FROM plaza_hot_goods h JOIN goods g ON g.good_id = h.goods_id ORDER BY h.position, h.Id"), {});
    if (!goods)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    QJsonArray titles;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT data FROM plaza_titles ORDER BY position, Id")))
        titles.append(jsonFromText(row.value(QStringLiteral("data"))));
    return topLevelReply({ { QStringLiteral("TITLE"), titles }, { QStringLiteral("DATA"), *goods } });
}

} // namespace

void registerPlaza(Dispatcher &d)
{
    const QString service = QStringLiteral("SquareMainService");
    const QString method = QStringLiteral("MainPage");
    d.add(service, method, QStringLiteral("get_shops_page_list"), Access::Seller, shopsPageList);
    d.add(service, method, QStringLiteral("get_shops_hot_goods_list"), Access::Seller, shopsHotGoodsList);
    d.add(service, method, QStringLiteral("get_square_top_list"), Access::Seller, squareTopList);
    d.add(service, method, QStringLiteral("get_hot_goods_list"), Access::Seller, hotGoodsList);
}

} // namespace Sandbox::Handlers
