// The brand goods list ("get_goods_list" by "brand_id", sorted) and a shop's goods lists
// (request 181 "get_all_goods", and "get_goods" with "keywords"), each query logged in
// result_list_queries with its parameters as sent.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Reply.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace Sandbox::Handlers {

namespace {

// Stores the whole parameter object as compact JSON, so unknown or malformed parameters are kept
// too. Both list handlers call it before they check anything, which means a request that then
// fails still leaves a row.
void logResultListQuery(Context &c, const QString &action)
{
    c.store().insert(QStringLiteral("INSERT INTO result_list_queries (action, params, created_at) VALUES (?, ?, ?)"),
                     { action, QString::fromUtf8(QJsonDocument(c.params()).toJson(QJsonDocument::Compact)),
                       c.beijingText() });
}

Reply brandGoodsList(Context &c)
{
    logResultListQuery(c, QStringLiteral("get_goods_list"));
    // A missing brand becomes -1 instead of dropping the filter, so the request does not turn into
    // a list of all goods.
    const qint64 brand = c.integer(QStringLiteral("brand_id")).value_or(-1);
    const qint64 rows = std::clamp<qint64>(c.integer(QStringLiteral("rows")).value_or(10), 1, 100);
    const qint64 page = std::max<qint64>(c.integer(QStringLiteral("offset")).value_or(1), 1);
    // The sort code chooses the ORDER BY text through crossBorderOrder, because a column order
    // cannot be bound as a parameter; only the integer code from the request goes in. The trailing
    // good_id breaks ties, so that goods with equal sort values do not move between pages.
    const QString sql = QStringLiteral("SELECT g.* FROM goods g JOIN search_goods s ON s.good_id = g.good_id"
                                       " WHERE s.brand_id = ? ORDER BY %1, g.good_id ASC LIMIT ? OFFSET ?")
                            .arg(crossBorderOrder(c.integer(QStringLiteral("sort")).value_or(0)));
    QJsonArray goods;
    // Page 3 with 20 rows gives OFFSET 40; a page past the end gives an empty array, not a
    // failure.
    for (const QVariantMap &row : c.store().all(sql, { brand, rows, (page - 1) * rows }))
        goods.append(goodsSummary(row));
    return Reply::ok(goods);
}

// A shop's goods, "PageSize" a page from "CurPage" 1; "keywords" (when sent) in the name.
Reply shopGoods(Context &c, const QString &action)
{
    logResultListQuery(c, action);
    const qint64 vid = c.integer(QStringLiteral("vid")).value_or(-1);
    // A shop exists here only through its rows in shop_goods, so one without goods is answered as
    // unknown. A keyword that matches nothing still gets an ok reply with an empty list.
    if (c.store().one(QStringLiteral("SELECT vid FROM shop_goods WHERE vid = ? LIMIT 1"), { vid }).isEmpty())
        return Reply::fail(QStringLiteral("5001"), QStringLiteral("店铺不存在"));
    const qint64 size = std::clamp<qint64>(c.integer(QStringLiteral("PageSize")).value_or(10), 1, 100);
    const qint64 page = std::max<qint64>(c.integer(QStringLiteral("CurPage")).value_or(1), 1);
    const QString keyword = c.text(QStringLiteral("keywords"));
    QString sql = QStringLiteral("SELECT g.* FROM shop_goods s JOIN goods g ON g.good_id = s.goods_id WHERE s.vid = ?");
    QVariantList args { vid };
    // Only "get_goods" filters by name; "get_all_goods" ignores keywords even when they are sent,
    // though they still appear in the log.
    if (action == QLatin1String("get_goods") && !keyword.isEmpty()) {
        sql += QStringLiteral(" AND instr(g.good_name, ?) > 0");
        args << keyword;
    }
    sql += QStringLiteral(" ORDER BY s.position ASC, g.good_id ASC LIMIT ? OFFSET ?");
    // Page size and offset must be appended last, since their placeholders end the statement,
    // after the optional keyword.
    args << size << (page - 1) * size;
    QJsonArray goods;
    for (const QVariantMap &row : c.store().all(sql, args))
        goods.append(goodsSummary(row));
    return Reply::ok(goods);
}

} // namespace

void registerResultLists(Dispatcher &d)
{
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_goods_list"),
          Access::Public, brandGoodsList);
    // Two actions share one handler, and the lambda passes the name on because both the log and
    // the keyword filter depend on it. The name given here must match the registered one.
    d.add(QStringLiteral("SquareMainService"), QStringLiteral("MainPage"), QStringLiteral("get_all_goods"),
          Access::Public, [](Context &c) { return shopGoods(c, QStringLiteral("get_all_goods")); });
    d.add(QStringLiteral("SquareMainService"), QStringLiteral("MainPage"), QStringLiteral("get_goods"),
          Access::Public, [](Context &c) { return shopGoods(c, QStringLiteral("get_goods")); });
}

} // namespace Sandbox::Handlers
