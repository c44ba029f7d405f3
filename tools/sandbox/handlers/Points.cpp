// The points mall: its categories, its goods by category and page, a points goods' specs and
// products with their four prices, and the entry buttons of a page.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace Sandbox::Handlers {

namespace {

// The points root: its goods list holds every points goods.
constexpr qint64 kPointsRoot = 1;
constexpr qint64 kPointsCategoryKind = 47;

// Takes an amount in fen and lets yuanJson turn it into yuan. A NULL column leaves early as the
// number 0, so a price key is still sent with a value when the table holds none.
QJsonValue pointsMoney(const QVariant &fen)
{
    return fen.isNull() ? QJsonValue(0) : yuanJson(fen.toLongLong());
}

// "get_category" with "is_choose" 47: the points categories.
Reply pointsCategories(Context &c)
{
    // One method name serves two lists, and "is_choose" picks between them. The value 43 is tested
    // first because the check below refuses whatever is not the points kind. A missing parameter
    // is an empty optional, which does not equal 43, so it goes on to that check.
    if (c.integer(QStringLiteral("is_choose")) == 43)
        return topCategories(c); // the catalogue's categories
    // A missing "is_choose" counts as 0 here and is refused with 1001, just like an unknown kind.
    if (c.integer(QStringLiteral("is_choose")).value_or(0) != kPointsCategoryKind)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"), QJsonValue(QJsonValue::Null));
    QJsonArray list;
    // The id breaks ties between categories of equal sort_order, so the order stays the same from
    // call to call.
    for (const QVariantMap &row :
         c.store().all(QStringLiteral("SELECT id, name FROM points_categories ORDER BY sort_order, id"))) {
        list.append(QJsonObject { { QStringLiteral("id"), numberJson(row.value(QStringLiteral("id"))) },
                                  { QStringLiteral("name"), textOf(row.value(QStringLiteral("name"))) } });
    }
    // With no categories in the table the reply is still a success, with an empty array.
    return Reply::ok(list);
}

// "get_IntegralGoods": the points goods of a category ("parent_id"; the root lists them all),
// page "offset" (from 1) of "rows".
Reply integralGoods(Context &c)
{
    // A request without "parent_id" falls back to the root and therefore lists the goods of all
    // categories.
    const qint64 parent = c.integer(QStringLiteral("parent_id")).value_or(kPointsRoot);
    // An offset of 0 or below becomes page 1, which keeps the OFFSET computed further down from
    // going negative.
    const qint64 page = std::max<qint64>(1, c.integer(QStringLiteral("offset")).value_or(1));
    // The page size is 10 when not given and is held between 1 and 100: 0 becomes 1 and 500
    // becomes 100.
    const qint64 rows = std::clamp<qint64>(c.integer(QStringLiteral("rows")).value_or(10), 1, 100);
    // Records the query before the goods are read, so a page that turns out empty is recorded too.
    // The row holds the values in effect after defaults and clamping, not the raw request: offset
    // 0 with rows 500 is stored as page 1, rows 100.
    c.store().insert(QStringLiteral("INSERT INTO points_goods_queries (seller_id, parent_id, page, rows) VALUES (?, ?, ?, ?)"),
                     { c.text(QStringLiteral("seller_id")), parent, page, rows });
    // The root's condition has no placeholder and the other one has exactly one. The argument list
    // below must make the same choice, or LIMIT and OFFSET would be bound to the wrong values.
    const QString where = parent == kPointsRoot ? QStringLiteral("good_type = 1")
                                                : QStringLiteral("good_type = 1 AND p_parent_id = ?");
    // Arguments follow the order of the placeholders: the parent if there is one, then LIMIT, then
    // OFFSET. Parent 5, page 3 and 20 rows give "5", 20, 40, so the page starts after the first 40
    // goods.
    QVariantList args;
    if (parent != kPointsRoot)
        args << QString::number(parent);
    args << rows << (page - 1) * rows;
    QJsonArray list;
    // Only the fixed condition text is joined into the SQL; the request's values are bound.
    // Ordering by good_id gives the pages a fixed sequence, without which a goods could show up on
    // two pages or on none.
    for (const QVariantMap &row : c.store().all(
             QStringLiteral("SELECT * FROM goods WHERE ") + where + QStringLiteral(" ORDER BY good_id LIMIT ? OFFSET ?"),
             args)) {
        // Only zmoney and zmoney_integral are fen amounts that go through pointsMoney. zintegral
        // and zintegral_money are sent as the plain numbers stored, in spite of the second one's
        // name.
        list.append(QJsonObject {
            { QStringLiteral("good_id"), numberJson(row.value(QStringLiteral("good_id"))) },
            { QStringLiteral("good_no"), textOf(row.value(QStringLiteral("good_no"))) },
            { QStringLiteral("good_name"), textOf(row.value(QStringLiteral("good_name"))) },
            { QStringLiteral("img_url"), textOf(row.value(QStringLiteral("img_url"))) },
            { QStringLiteral("good_store"), textOf(row.value(QStringLiteral("good_store"))) },
            { QStringLiteral("zmoney"), pointsMoney(row.value(QStringLiteral("zmoney"))) },
            { QStringLiteral("zmoney_integral"), pointsMoney(row.value(QStringLiteral("zmoney_integral"))) },
            { QStringLiteral("zintegral"), numberJson(row.value(QStringLiteral("zintegral"))) },
            { QStringLiteral("zintegral_money"), numberJson(row.value(QStringLiteral("zintegral_money"))) },
            { QStringLiteral("p_parent_id"), textOf(row.value(QStringLiteral("p_parent_id"))) },
        });
    }
    // A page past the last goods is a success with an empty list, which tells a caller that the
    // listing has ended.
    return Reply::ok(list);
}

// "get_integralgoods_spec": a points goods with the caller's points, its spec description
// ("show", a JSON text; empty for a goods without one) and its products with their prices.
Reply integralGoodsSpec(Context &c)
{
    const qint64 goodId = c.integer(QStringLiteral("goodid")).value_or(0);
    // The good_type condition keeps ordinary goods out: their ids are answered with 3001, the same
    // as ids that do not exist.
    const QVariantMap goods
        = c.store().one(QStringLiteral("SELECT * FROM goods WHERE good_id = ? AND good_type = 1"), { goodId });
    if (goods.isEmpty())
        return Reply::fail(QStringLiteral("3001"), QStringLiteral("商品不存在或已下架"), QJsonValue(QJsonValue::Null));
    const qint64 seller = c.integer(QStringLiteral("seller_id")).value_or(c.sellerId());
    // This stays null when the seller has no row or no score; the reply below then sends 0.
    const QVariant score = c.store().value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = ?"), { seller });
    QJsonArray products;
    // The LEFT JOIN keeps products whose vendor is missing; their vendor columns are simply NULL.
    // An inner join would drop such products from the reply.
    for (const QVariantMap &row : c.store().all(
             QStringLiteral("SELECT p.*, v.name AS vendor_name, v.logo AS vendor_logo, v.post_text AS postage_desc,"
                            " v.sales_service AS sales_service FROM goods_products p"
                            " LEFT JOIN goods_vendors v ON v.Id = p.vendor_id WHERE p.goods_id = ? ORDER BY p.id"),
             { goodId })) {
        // Both helpers hold the current row by reference, so they are made anew in each pass and
        // must not outlive it.
        auto text = [&row](const char *column) { return textOf(row.value(QString::fromLatin1(column))); };
        // A product without prices of its own sells at the goods' prices.
        auto price = [&row, &goods](const char *column) {
            // The fallback works column by column, not for the product as a whole. A product with
            // zintegral 50 and a NULL zmoney sends its own 50 with the goods' zmoney. A stored 0
            // is not NULL, so it counts as the product's own price.
            const QString key = QString::fromLatin1(column);
            return row.value(key).isNull() ? goods.value(key) : row.value(key);
        };
        // The four prices fall back to the goods. virtual_amount, postage_amount and free_amount
        // come from the product row alone, and pointsMoney sends 0 where they are NULL.
        products.append(QJsonObject {
            { QStringLiteral("id"), numberJson(row.value(QStringLiteral("id"))) },
            { QStringLiteral("goods_id"), goodId },
            { QStringLiteral("products_no"), text("products_no") },
            { QStringLiteral("spec_array"), text("spec_array") },
            { QStringLiteral("store_nums"), numberJson(row.value(QStringLiteral("store_nums"))) },
            { QStringLiteral("zintegral"), numberJson(price("zintegral")) },
            { QStringLiteral("zintegral_money"), numberJson(price("zintegral_money")) },
            { QStringLiteral("zmoney_integral"), pointsMoney(price("zmoney_integral")) },
            { QStringLiteral("zmoney"), pointsMoney(price("zmoney")) },
            { QStringLiteral("virtual_amount"), pointsMoney(row.value(QStringLiteral("virtual_amount"))) },
            { QStringLiteral("vendor_id"), numberJson(row.value(QStringLiteral("vendor_id"))) },
            { QStringLiteral("postage_amount"), pointsMoney(row.value(QStringLiteral("postage_amount"))) },
            { QStringLiteral("free_amount"), pointsMoney(row.value(QStringLiteral("free_amount"))) },
            { QStringLiteral("postage_desc"), text("postage_desc") },
            { QStringLiteral("vendor_name"), text("vendor_name") },
            { QStringLiteral("vendor_logo"), text("vendor_logo") },
            { QStringLiteral("sales_service"), text("sales_service") },
        });
    }
    // The same columns go out under other keys than in the goods list: goodid, goods_no and img
    // here, good_id, good_no and img_url there. The two shapes are not interchangeable.
    const QJsonObject good { { QStringLiteral("goodid"), goodId },
                             { QStringLiteral("name"), textOf(goods.value(QStringLiteral("good_name"))) },
                             { QStringLiteral("goods_no"), textOf(goods.value(QStringLiteral("good_no"))) },
                             { QStringLiteral("img"), textOf(goods.value(QStringLiteral("img_url"))) },
                             { QStringLiteral("store_nums"), numberJson(goods.value(QStringLiteral("store_nums"))) } };
    const QVariant show
        = c.store().value(QStringLiteral("SELECT show FROM points_goods_shows WHERE good_id = ?"), { goodId });
    // "products" is an empty array for a goods without product rows, while "good" still carries
    // the goods' own stock.
    return Reply::ok(QJsonObject { { QStringLiteral("good"), good },
                                   { QStringLiteral("integral_num"), numberJson(score.isNull() ? QVariant(0) : score) },
                                   { QStringLiteral("show"), textOf(show) },
                                   { QStringLiteral("products"), products } });
}

// "get_diy_button": the entry buttons of a page by "location".
Reply diyButtons(Context &c)
{
    QJsonArray list;
    // A missing "location" is looked up as 0, and a location without buttons gives an empty list
    // rather than a failure.
    for (const QVariantMap &row :
         c.store().all(QStringLiteral("SELECT * FROM diy_buttons WHERE location = ? ORDER BY sort_order, id"),
                       { c.integer(QStringLiteral("location")).value_or(0) })) {
        list.append(QJsonObject { { QStringLiteral("id"), numberJson(row.value(QStringLiteral("id"))) },
                                  { QStringLiteral("name"), textOf(row.value(QStringLiteral("name"))) },
                                  { QStringLiteral("img"), textOf(row.value(QStringLiteral("img"))) },
                                  { QStringLiteral("type"), numberJson(row.value(QStringLiteral("type"))) } });
    }
    return Reply::ok(list);
}

} // namespace

// Three of the handlers share one service and method and differ only in the third name, so that
// name has to stay unique within the pair. The spec call is the one registered for sellers, as its
// reply includes a points balance; the others are public.
void registerPoints(Dispatcher &d)
{
    const QString goods = QStringLiteral("GoodsWebService");
    const QString goodsMethod = QStringLiteral("getMainShowGoods");
    d.add(goods, goodsMethod, QStringLiteral("get_category"), Access::Public, pointsCategories);
    d.add(goods, goodsMethod, QStringLiteral("get_IntegralGoods"), Access::Public, integralGoods);
    d.add(goods, goodsMethod, QStringLiteral("get_integralgoods_spec"), Access::Seller, integralGoodsSpec);
    d.add(QStringLiteral("AddressService"), QStringLiteral("MainAddress"), QStringLiteral("get_diy_button"),
          Access::Public, diyButtons);
}

} // namespace Sandbox::Handlers
