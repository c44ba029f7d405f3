// Goods search: the hot words, the sales policies of the filter and the goods list pages.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

// The result text put in for this action, when there is one.
std::optional<Reply> searchReplyAsItStands(Context &c, const QString &action)
{
    // A missing row and a row whose body is NULL both mean there is no prepared text, and the
    // handler goes on to build its normal reply.
    const QVariant body = c.store().value(QStringLiteral("SELECT body FROM search_replies WHERE action = ?"), { action });
    if (!body.isValid() || body.isNull())
        return std::nullopt;
    // The stored text is sent as it is, without the JSON envelope that Reply::ok gives, so a row
    // can make an action answer with any text at all.
    return Reply::plainText(body.toString());
}

// Answers the prepared text when there is one, and otherwise the hot words as pairs of names. The
// id in the ordering keeps words with the same sort_order in a fixed sequence.
Reply keyWords(Context &c)
{
    if (auto odd = searchReplyAsItStands(c, QStringLiteral("get_key_words")))
        return *odd;
    QJsonArray words;
    for (const QVariantMap &row :
         c.store().all(QStringLiteral("SELECT name1, name2 FROM hot_words ORDER BY sort_order, id")))
        words.append(QJsonObject { { QStringLiteral("name1"), textOf(row.value(QStringLiteral("name1"))) },
                                   { QStringLiteral("name2"), textOf(row.value(QStringLiteral("name2"))) } });
    return Reply::ok(words);
}

// Lists the sales policies a client can filter by. The ids are the ones goodsListAll takes in
// "screen_id" and classGoods in "comid", both matched against goods_screen.
Reply screenList(Context &c)
{
    if (auto odd = searchReplyAsItStands(c, QStringLiteral("get_screen_list")))
        return *odd;
    QJsonArray policies;
    for (const QVariantMap &row :
         c.store().all(QStringLiteral("SELECT Id, name FROM screen_policies ORDER BY sort_order, Id")))
        policies.append(QJsonObject { { QStringLiteral("Id"), numberJson(row.value(QStringLiteral("Id"))) },
                                      { QStringLiteral("name"), textOf(row.value(QStringLiteral("name"))) } });
    return Reply::ok(policies);
}

// A price bound in fen; a bound of more digits than any price counts as none for a maximum
// and as beyond every price for a minimum. Texts that are no amount are ignored.
std::optional<qint64> searchPriceBound(const QString &text, bool isMax, bool *ignored)
{
    *ignored = false;
    const QString t = text.trimmed();
    // An empty bound is marked as ignored and returned as no value, so the caller adds no
    // condition for it.
    if (t.isEmpty()) {
        *ignored = true;
        return std::nullopt;
    }
    bool digits = !t.isEmpty();
    for (const QChar ch : t)
        digits = digits && ch.isDigit();
    // This must come before the conversion to fen, so that very long numbers never reach it. With
    // 13 digits such as 9999999999999, a maximum returns no value and limits nothing, while a
    // minimum returns the largest qint64, which no ordinary price reaches, so the list comes out
    // empty. Only pure digit texts take this path; one with a decimal point goes on to
    // fenFromYuanText.
    if (digits && t.size() > 12)
        return isMax ? std::nullopt : std::optional<qint64>(std::numeric_limits<qint64>::max());
    const auto fen = fenFromYuanText(t);
    // No value has two meanings, and the flag tells them apart: it is set for an empty text or one
    // that is no amount, and stays false for a maximum too large to limit anything.
    if (!fen)
        *ignored = true;
    return fen;
}

// One page of goods: a keyword in the name, or a brand or category id; the chosen sales
// policies (any of them); a price range; one of the orders; "offset" the page from 1 and
// "rows" the page size.
Reply goodsListAll(Context &c)
{
    // The query is logged before the prepared reply is looked up, so requests answered with that
    // text are logged as well. The seller_id is stored as sent, without being checked.
    c.store().insert(QStringLiteral("INSERT INTO goods_list_queries (seller_id, params, created_at) VALUES (?, ?, ?)"),
                     { c.params().value(QStringLiteral("seller_id")).toVariant(),
                       QString::fromUtf8(QJsonDocument(c.params()).toJson(QJsonDocument::Compact)), c.beijingText() });
    if (auto odd = searchReplyAsItStands(c, QStringLiteral("get_goods_list_all")))
        return *odd;

    // The conditions are collected here and joined with AND later; this fixed first one keeps the
    // WHERE clause from being empty. Each condition with placeholders must add its values to args
    // at the same point, because they are bound by position.
    QStringList where { QStringLiteral("g.good_type = 0") };
    QVariantList args;
    // The presence of brand_id decides the branch: when it is sent, the keyword is not read at
    // all.
    if (c.has(QStringLiteral("brand_id"))) {
        // A brand, a category, or a top category with the goods of all its children.
        where << QStringLiteral("(s.brand_id = ? OR s.category_id = ? OR s.category_id IN"
                                " (SELECT category_id FROM categories WHERE parent_id = ? AND parent_id <> 0))");
        const QString id = c.text(QStringLiteral("brand_id"));
        // The same id is bound three times, as brand, as category and as parent category. The
        // parent_id <> 0 test keeps an id of 0 from matching every top category as a child.
        args << id << id << id;
    } else {
        const QString keyword = c.text(QStringLiteral("keyword")).trimmed();
        // instr looks for the keyword literally, so % and _ are ordinary characters here, unlike
        // in LIKE. A blank keyword adds no condition, and the page then shows all goods that pass
        // the other filters.
        if (!keyword.isEmpty()) {
            // The goods' name, or the name of its category or of that category's parent.
            where << QStringLiteral("(instr(g.good_name, ?) > 0 OR s.category_id IN (SELECT c.category_id FROM categories c"
                                    " LEFT JOIN categories p ON p.category_id = c.parent_id"
                                    " WHERE instr(c.name, ?) > 0 OR instr(COALESCE(p.name, ''), ?) > 0))");
            // One value each for the goods' name, the category's name and the parent's name;
            // COALESCE covers categories that have no parent row.
            args << keyword << keyword << keyword;
        }
    }
    QStringList policies;
    // Parts that are no integer are skipped. For "3, x,7" the ids 3 and 7 are bound and the
    // placeholder list becomes "?,?".
    for (const QString &part : c.text(QStringLiteral("screen_id")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok) {
            policies << QStringLiteral("?");
            args << id;
        }
    }
    // With no usable id the filter is left out entirely, so a screen_id of only bad parts lists
    // goods of every policy. classGoods handles that case differently and answers an empty page.
    if (!policies.isEmpty())
        where << QStringLiteral("g.good_id IN (SELECT good_id FROM goods_screen WHERE screen_id IN (%1))")
                     .arg(policies.join(QLatin1Char(',')));
    bool ignored = false;
    // Both bounds are inclusive and compared in fen with sell_price. When the minimum is above the
    // maximum, both conditions still apply and the page is empty.
    if (const auto min = searchPriceBound(c.text(QStringLiteral("min_price")), false, &ignored)) {
        where << QStringLiteral("g.sell_price >= ?");
        args << *min;
    }
    if (const auto max = searchPriceBound(c.text(QStringLiteral("max_price")), true, &ignored)) {
        where << QStringLiteral("g.sell_price <= ?");
        args << *max;
    }

    QString order;
    // Codes without a case of their own, and a missing sort, use the search rank. Only these fixed
    // texts get into the ORDER BY clause.
    switch (c.integer(QStringLiteral("sort")).value_or(0)) {
    case 1: order = QStringLiteral("g.sell_num DESC"); break;
    case 3: order = QStringLiteral("g.sell_price DESC"); break;
    case 4: order = QStringLiteral("g.sell_price ASC"); break;
    case 7: order = QStringLiteral("g.is_new DESC, g.good_id DESC"); break;
    // The comparison yields 1 or 0, so DESC puts goods with a special price first, whatever the
    // price is; within both groups the rank decides.
    case 8: order = QStringLiteral("(g.zis_special_price > 0) DESC, s.rank ASC"); break;
    default: order = QStringLiteral("s.rank ASC"); break;
    }
    // The page size is held between 1 and 100 and the page number to at least 1, so zero or
    // negative values cannot produce a negative LIMIT or OFFSET. Rows 0 becomes 1, rows 500
    // becomes 100.
    const qint64 rows = std::clamp<qint64>(c.integer(QStringLiteral("rows")).value_or(10), 1, 100);
    const qint64 page = std::max<qint64>(c.integer(QStringLiteral("offset")).value_or(1), 1);
    args << rows << (page - 1) * rows;

    // The inner join leaves out goods that have no search_goods row. Both texts go into one arg
    // call, which replaces them in a single pass, so nothing inside the conditions is taken for a
    // marker.
    const QString sql = QStringLiteral("SELECT g.* FROM goods g JOIN search_goods s ON s.good_id = g.good_id WHERE %1 "
                                       "ORDER BY %2, g.good_id ASC LIMIT ? OFFSET ?")
                            .arg(where.join(QStringLiteral(" AND ")), order);
    QJsonArray goods;
    for (const QVariantMap &row : c.store().all(sql, args))
        goods.append(goodsSummary(row));
    return Reply::ok(goods);
}


// The top categories, in their order.
Reply categoriesAll(Context &c)
{
    // A parent_id of 0 marks a top category. topCategories runs the same query but names the key
    // "id" instead of "category_id".
    QJsonArray out;
    for (const QVariantMap &row : c.store().all(
             QStringLiteral("SELECT category_id, name FROM categories WHERE parent_id = 0 ORDER BY sort_order, category_id")))
        out.append(QJsonObject { { QStringLiteral("category_id"), numberJson(row.value(QStringLiteral("category_id"))) },
                                 { QStringLiteral("name"), textOf(row.value(QStringLiteral("name"))) } });
    return Reply::ok(out);
}

// The children of one top category ("pid"), with their logos.
Reply categoryChildren(Context &c)
{
    const auto pid = c.integer(QStringLiteral("pid"));
    // Only a missing or unreadable pid fails. A pid without children gets an ok reply with an
    // empty array, and a pid of 0 returns the top categories themselves.
    if (!pid)
        return Reply::fail(QStringLiteral("0001"), QStringLiteral("参数错误"));
    QJsonArray out;
    // The reply renames two columns: category_id goes out as "id" and sort_order as "sort".
    for (const QVariantMap &row : c.store().all(
             QStringLiteral("SELECT category_id, name, logo, sort_order, url FROM categories WHERE parent_id = ? "
                            "ORDER BY sort_order, category_id"),
             { *pid }))
        out.append(QJsonObject { { QStringLiteral("id"), numberJson(row.value(QStringLiteral("category_id"))) },
                                 { QStringLiteral("name"), textOf(row.value(QStringLiteral("name"))) },
                                 { QStringLiteral("logo"), textOf(row.value(QStringLiteral("logo"))) },
                                 { QStringLiteral("sort"), numberJson(row.value(QStringLiteral("sort_order"))) },
                                 { QStringLiteral("url"), textOf(row.value(QStringLiteral("url"))) } });
    return Reply::ok(out);
}

// The ads of one top category; type 3 carries its goods as "model" (null when the goods is gone).
Reply categoryAds(Context &c)
{
    const auto pid = c.integer(QStringLiteral("pid"));
    // As with the children, an unreadable pid is an error, while a category without ads is an
    // empty list.
    if (!pid)
        return Reply::fail(QStringLiteral("0001"), QStringLiteral("参数错误"));
    QJsonArray out;
    for (const QVariantMap &row : c.store().all(
             QStringLiteral("SELECT * FROM category_ads WHERE category_id = ? ORDER BY order_no, imgid"), { *pid })) {
        // "model" starts as null so that the key is present in every ad, whatever its type.
        QJsonObject ad { { QStringLiteral("imgid"), numberJson(row.value(QStringLiteral("imgid"))) },
                         { QStringLiteral("img_url"), textOf(row.value(QStringLiteral("img_url"))) },
                         { QStringLiteral("type"), numberJson(row.value(QStringLiteral("type"))) },
                         { QStringLiteral("url_address"), textOf(row.value(QStringLiteral("url_address"))) },
                         { QStringLiteral("order_no"), numberJson(row.value(QStringLiteral("order_no"))) },
                         { QStringLiteral("model"), QJsonValue::Null } };
        // Only a type 3 ad with a good_id is looked up. When the goods row no longer exists the ad
        // is still sent, with its null model left in place.
        if (row.value(QStringLiteral("type")).toInt() == 3 && !row.value(QStringLiteral("good_id")).isNull()) {
            const auto goods = c.store().all(QStringLiteral("SELECT * FROM goods WHERE good_id = ?"),
                                             { row.value(QStringLiteral("good_id")) });
            if (!goods.isEmpty())
                ad.insert(QStringLiteral("model"), goodsSummary(goods.first()));
        }
        out.append(ad);
    }
    return Reply::ok(out);
}

// The order of a "sort" code of the catalogue (0 to 6, as a number or a text): sales, price or
// profit, high or low first; anything else the goods' own order.
QString classGoodsOrder(std::optional<qint64> sort)
{
    // Each order ends in good_id, because classGoods adds no tie-breaker of its own; without it,
    // goods with the same price could repeat on one page and be missing from the next. The codes
    // differ from those of goodsListAll: 2 sorts by sales ascending here, but falls back to the
    // rank there.
    switch (sort.value_or(0)) {
    case 1: return QStringLiteral("g.sell_num DESC, g.good_id");
    case 2: return QStringLiteral("g.sell_num ASC, g.good_id");
    case 3: return QStringLiteral("g.sell_price DESC, g.good_id");
    case 4: return QStringLiteral("g.sell_price ASC, g.good_id");
    case 5: return QStringLiteral("g.avg_profits DESC, g.good_id");
    case 6: return QStringLiteral("g.avg_profits ASC, g.good_id");
    default: return QStringLiteral("g.good_id");
    }
}

// One page of mall goods for the goods search page and the catalogue: an optional keyword in the
// name, a category "parentid" (with its sub-categories; 0 all), sales policies "comid" (ids) and
// a "sort" code; "offset" the page from 1 and "rows" the page size. "onseller" is 1 for goods on
// the caller's shelf.
Reply classGoods(Context &c)
{
    // Logged first, so requests that end early with an empty page are recorded too.
    c.store().insert(QStringLiteral("INSERT INTO class_goods_queries (seller_id, params, created_at) VALUES (?, ?, ?)"),
                     { c.params().value(QStringLiteral("seller_id")).toVariant(),
                       QString::fromUtf8(QJsonDocument(c.params()).toJson(QJsonDocument::Compact)), c.beijingText() });
    // Built as one growing text instead of a list of conditions. The order of the blocks below is
    // also the order of the bound values: keyword, category twice, policy ids, then page size and
    // offset.
    QString where = QStringLiteral("g.good_type = 0");
    QVariantList args;
    const QString keyword = c.text(QStringLiteral("keyword")).trimmed();
    // Matches the goods' name only, whereas goodsListAll also searches the category names.
    if (!keyword.isEmpty()) {
        where += QStringLiteral(" AND instr(g.good_name, ?) > 0");
        args << keyword;
    }
    // A missing, unreadable or zero parentid means all categories. Any other id matches goods
    // filed directly under it or under one of its direct children; deeper levels are not followed.
    if (const qint64 parent = c.integer(QStringLiteral("parentid")).value_or(0); parent != 0) {
        where += QStringLiteral(" AND (s.category_id = ? OR s.category_id IN (SELECT category_id FROM categories"
                                " WHERE parent_id = ?))");
        args << parent << parent;
    }
    if (c.has(QStringLiteral("comid"))) {
        QStringList marks;
        const QJsonValue ids = c.params().value(QStringLiteral("comid"));
        // The ids come either as a JSON array or as a text holding one, such as "[3,5]". A text
        // that does not parse to an array yields no ids, and entries that are no integer are
        // skipped.
        for (const QJsonValue &id : ids.isArray() ? ids.toArray() : QJsonDocument::fromJson(ids.toString().toUtf8()).array()) {
            if (const auto n = integerValue(id)) {
                marks << QStringLiteral("?");
                args << *n;
            }
        }
        // A comid that was sent but holds no usable id selects nothing. Going on would build an
        // empty IN list or, without the condition, list all goods.
        if (marks.isEmpty())
            return Reply::ok(QJsonArray());
        where += QStringLiteral(" AND g.good_id IN (SELECT good_id FROM goods_screen WHERE screen_id IN (%1))")
                     .arg(marks.join(QLatin1Char(',')));
    }
    const qint64 rows = std::clamp<qint64>(c.integer(QStringLiteral("rows")).value_or(10), 1, 100);
    const qint64 page = std::max<qint64>(c.integer(QStringLiteral("offset")).value_or(1), 1);
    args << rows << (page - 1) * rows;
    // Without a seller_id the shelf is looked up for seller 0. The id affects only "onseller", not
    // which goods are listed.
    const qint64 seller = c.integer(QStringLiteral("seller_id")).value_or(0);
    QJsonArray goods;
    // The left join keeps goods without a search_goods row in the list, but a category filter
    // drops them, because their category_id is then NULL.
    for (const QVariantMap &row : c.store().all(
             QStringLiteral("SELECT g.* FROM goods g LEFT JOIN search_goods s ON s.good_id = g.good_id WHERE %1"
                            " ORDER BY %2 LIMIT ? OFFSET ?")
                 .arg(where, classGoodsOrder(c.integer(QStringLiteral("sort")))),
             args)) {
        QJsonObject summary = goodsSummary(row);
        // One lookup per listed goods, so at most 100 for a page. A shelf row refers to the mall
        // goods by copy_good_id, not by its own id.
        const bool shelved = !c.store()
                                  .one(QStringLiteral("SELECT id FROM shelf_goods WHERE seller_id = ? AND copy_good_id = ?"),
                                       { seller, row.value(QStringLiteral("good_id")) })
                                  .isEmpty();
        summary.insert(QStringLiteral("onseller"), shelved ? 1 : 0);
        goods.append(summary);
    }
    return Reply::ok(goods);
}

} // namespace

// "get_category" with "is_choose" 43: the top categories of the catalogue ("id", "name").
Reply topCategories(Context &c)
{
    // Defined outside the unnamed namespace and not registered below, so that code in other files
    // can call it.
    QJsonArray out;
    for (const QVariantMap &row : c.store().all(
             QStringLiteral("SELECT category_id, name FROM categories WHERE parent_id = 0 ORDER BY sort_order, category_id")))
        out.append(QJsonObject { { QStringLiteral("id"), numberJson(row.value(QStringLiteral("category_id"))) },
                                 { QStringLiteral("name"), textOf(row.value(QStringLiteral("name"))) } });
    return Reply::ok(out);
}

// All seven actions share one service and method, so the action name alone tells them apart. They
// are public: none of the handlers uses a signed-in seller, and a seller_id they read is just a
// parameter.
void registerSearch(Dispatcher &d)
{
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_key_words"),
          Access::Public, keyWords);
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_screen_list"),
          Access::Public, screenList);
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_goods_list_all"),
          Access::Public, goodsListAll);
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_category_all"),
          Access::Public, categoriesAll);
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"),
          QStringLiteral("get_category_children_all"), Access::Public, categoryChildren);
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"),
          QStringLiteral("get_category_advertisement"), Access::Public, categoryAds);
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_classgoods"),
          Access::Public, classGoods);
}

} // namespace Sandbox::Handlers
