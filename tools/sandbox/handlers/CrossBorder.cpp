// Cross-border goods lists: the shelf list of one category and the search results, paged and
// sorted, each query logged so that a test can read what a page asked for.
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

void logCrossBorderQuery(Context &c, const QString &action)
{
    c.store().insert(QStringLiteral("INSERT INTO cross_border_queries (action, seller_id, params, created_at)"
                                    " VALUES (?, ?, ?, ?)"),
                     { action, c.params().value(QStringLiteral("seller_id")).toVariant(),
                       QString::fromUtf8(QJsonDocument(c.params()).toJson(QJsonDocument::Compact)), c.beijingText() });
}

} // namespace

QString crossBorderOrder(qint64 sort)
{
    switch (sort) {
    case 1: return QStringLiteral("g.sell_num DESC");
    case 3: return QStringLiteral("g.sell_price DESC");
    case 4: return QStringLiteral("g.sell_price ASC");
    case 5: return QStringLiteral("g.avg_profits DESC");
    default: return QStringLiteral("s.rank ASC");
    }
}

namespace {

// One page of goods: an optional category ("parentid", with its children) and keyword (in the
// goods' name or its category's), "offset" the page from 1, "rows" the page size.
Reply crossBorderPage(Context &c, const QString &action)
{
    logCrossBorderQuery(c, action);
    QStringList where { QStringLiteral("g.good_type = 0") };
    QVariantList args;
    if (c.has(QStringLiteral("parentid"))) {
        const qint64 parent = c.integer(QStringLiteral("parentid")).value_or(-1);
        where << QStringLiteral("(s.category_id = ? OR s.category_id IN (SELECT category_id FROM categories"
                                " WHERE parent_id = ?))");
        args << parent << parent;
    }
    const QString keyword = c.text(QStringLiteral("keyword")).trimmed();
    if (!keyword.isEmpty()) {
        where << QStringLiteral("(instr(g.good_name, ?) > 0 OR s.category_id IN (SELECT category_id FROM categories"
                                " WHERE instr(name, ?) > 0))");
        args << keyword << keyword;
    }
    const qint64 rows = std::clamp<qint64>(c.integer(QStringLiteral("rows")).value_or(10), 1, 100);
    const qint64 page = std::max<qint64>(c.integer(QStringLiteral("offset")).value_or(1), 1);
    args << rows << (page - 1) * rows;
    const QString sql = QStringLiteral("SELECT g.*, s.category_id AS listed_category, (SELECT parent_id FROM categories"
                                       " WHERE category_id = s.category_id) AS listed_parent"
                                       " FROM goods g JOIN search_goods s ON s.good_id = g.good_id WHERE %1"
                                       " ORDER BY %2, g.good_id ASC LIMIT ? OFFSET ?")
                            .arg(where.join(QStringLiteral(" AND ")),
                                 crossBorderOrder(c.integer(QStringLiteral("sort")).value_or(0)));
    QJsonArray goods;
    for (const QVariantMap &row : c.store().all(sql, args)) {
        QJsonObject summary = goodsSummary(row);
        // The parent category the pages route by: the cross-border channel's goods carry 138,
        // other goods their top category.
        const qint64 listed = row.value(QStringLiteral("listed_category")).toLongLong();
        const qint64 parent = row.value(QStringLiteral("listed_parent")).toLongLong();
        if (listed == 138)
            summary.insert(QStringLiteral("parent_id"), 138);
        else if (summary.value(QStringLiteral("parent_id")).isNull())
            summary.insert(QStringLiteral("parent_id"), parent == 0 ? listed : parent);
        goods.append(summary);
    }
    return Reply::ok(goods);
}

} // namespace

void registerCrossBorder(Dispatcher &d)
{
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_OverseasGoods"),
          Access::Public, [](Context &c) { return crossBorderPage(c, QStringLiteral("get_OverseasGoods")); });
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_AllClassGoods"),
          Access::Public, [](Context &c) { return crossBorderPage(c, QStringLiteral("get_AllClassGoods")); });
}

} // namespace Sandbox::Handlers
