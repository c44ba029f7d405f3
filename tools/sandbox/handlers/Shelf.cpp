// The merchants' shelves: the specs and suggested ranges of a goods, putting a mall goods on the
// shelf, re-pricing it, the shelf's list by position, recommending and ordering.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace Sandbox::Handlers {

namespace {

const QString kOutOfRange = QStringLiteral("零售价超出建议零售价范围");
// Also the answer for a goods on another seller's shelf and for an id sent twice, because shelfRow
// and ownGoods give their callers the same empty result for these cases.
const QString kNotOnShelf = QStringLiteral("商品不在您的店铺中");

// A list parameter, sent as a JSON list or as the text of one.
QJsonArray listParam(const Context &c, const QString &key)
{
    // A missing key gives an undefined value, which is neither a list nor a text, so the caller
    // gets an empty list.
    const QJsonValue value = c.params().value(key);
    if (value.isArray())
        return value.toArray();
    // Text that does not parse, or that holds something other than a list, also ends as an empty
    // list; callers cannot tell it from a list sent empty.
    if (value.isString())
        return QJsonDocument::fromJson(value.toString().toUtf8()).array();
    return {};
}

// A price sent as a number or a text, in fen, through the one money reader; nothing when it is
// not an amount with at most two decimals (13.5740003 is refused, not rounded), out of range
// (1e300) or below zero.
std::optional<qint64> priceFen(const QJsonValue &value)
{
    // Only a text is trimmed; a number goes to the reader as it came.
    const auto fen = fenValue(value.isString() ? QJsonValue(value.toString().trimmed()) : value);
    if (!fen || *fen < 0)
        return std::nullopt;
    return fen;
}

// Both ends belong to the range, in fen. Nothing here forces min to be at most max: a stored row
// is taken as it stands, which is why ruledPrice orders the ends before it clamps.
struct Range
{
    qint64 min = 0;
    qint64 max = 0;
};

// What the seller pays the mall for a product: its supply price, its price without one.
qint64 supplyFen(const QVariantMap &product)
{
    // The test is for null, not for zero: a supply price of 0 is a real price and does not fall
    // back to the cost price.
    const QVariant supply = product.value(QStringLiteral("supply_price"));
    return supply.isNull() ? product.value(QStringLiteral("cost_price")).toLongLong() : supply.toLongLong();
}

Range rangeOf(Store &store, const QVariantMap &product)
{
    // A stored row wins as a whole; the range is worked out from the product's own prices only
    // when there is no row.
    const QVariantMap row = store.one(
        QStringLiteral("SELECT price_min, price_max FROM product_ranges WHERE product_id = ?"),
        { product.value(QStringLiteral("id")) });
    if (!row.isEmpty())
        return { row.value(QStringLiteral("price_min")).toLongLong(),
                 row.value(QStringLiteral("price_max")).toLongLong() };
    const qint64 cost = supplyFen(product);
    const qint64 market = product.value(QStringLiteral("market_price")).toLongLong();
    // The market price is the upper end only when it lies above the cost; otherwise it is one and
    // a half times the cost. With a cost of 1000, a market price of 1800 gives 1000 to 1800, and
    // one of 900 gives 1000 to 1500. The halving drops an odd fen: 1001 gives 1501.
    return { cost, market > cost ? market : cost + cost / 2 };
}

// The order by id matters to shelfList, which shows the first product's price and profit as those
// of the goods.
QList<QVariantMap> productsOf(Store &store, qint64 goodsId)
{
    return store.all(QStringLiteral("SELECT * FROM goods_products WHERE goods_id = ? ORDER BY id"),
                     { goodsId });
}

// Id and seller must both match, so this lookup is also the ownership check: a goods on someone
// else's shelf gives the same empty row as one that does not exist. The row's copy_good_id leads
// to the mall goods whose products and prices apply.
QVariantMap shelfRow(Store &store, qint64 seller, qint64 shelfId)
{
    return store.one(QStringLiteral("SELECT * FROM shelf_goods WHERE id = ? AND seller_id = ?"),
                     { shelfId, seller });
}

// "规格:100g 包装:简装" from a product's spec_array.
QString specText(const QVariant &specArray)
{
    // Empty or unreadable text parses to an empty list and so gives an empty text. The order of
    // the parts is that of the stored list.
    QStringList parts;
    for (const QJsonValue &spec : QJsonDocument::fromJson(specArray.toString().toUtf8()).array()) {
        const QJsonObject o = spec.toObject();
        parts << o.value(QStringLiteral("name")).toString() + QLatin1Char(':')
                + o.value(QStringLiteral("value")).toString();
    }
    return parts.join(QLatin1Char(' '));
}

// The shop's sell price of a product of a shelf goods; the mall's price when it has none.
qint64 shelfPrice(Store &store, qint64 shelfId, const QVariantMap &product)
{
    // The shop's price is an optional override for each product. Without a row the mall's current
    // sell price shows through, so a later change of it reaches the shop as well; a stored 0
    // counts as a price.
    const QVariant price = store.value(
        QStringLiteral("SELECT sell_price FROM shelf_prices WHERE shelf_id = ? AND product_id = ?"),
        { shelfId, product.value(QStringLiteral("id")) });
    return price.isValid() && !price.isNull() ? price.toLongLong()
                                              : product.value(QStringLiteral("sell_price")).toLongLong();
}

// 40: the specs of a mall goods or of one of the sender's shelf goods.
Reply goodSpecs(Context &c)
{
    const auto id = c.integer(QStringLiteral("good_id"));
    if (!id)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    Store &store = c.store();
    qint64 goodsId = *id;
    // 0 means that the id named a mall goods; further down this decides whether the shop's or the
    // mall's sell price is shown.
    qint64 shelfId = 0;
    // The shelf is tried first, so an id that fits both a goods on the sender's shelf and a mall
    // goods is read as the shelf one. The good_type test applies only to the mall lookup.
    const QVariantMap shelf = shelfRow(store, c.sellerId(), *id);
    if (!shelf.isEmpty()) {
        shelfId = *id;
        goodsId = shelf.value(QStringLiteral("copy_good_id")).toLongLong();
    } else if (store.one(QStringLiteral("SELECT good_id FROM goods WHERE good_id = ? AND good_type = 0"), { goodsId })
                   .isEmpty()) {
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("商品不存在"));
    }
    QJsonArray specs;
    for (const QVariantMap &p : productsOf(store, goodsId)) {
        // The range sent here comes from the same rangeOf that checkedPrices tests against, so a
        // client that stays inside these two limits is not refused for the range.
        const Range range = rangeOf(store, p);
        const qint64 sell = shelfId ? shelfPrice(store, shelfId, p) : p.value(QStringLiteral("sell_price")).toLongLong();
        specs.append(QJsonObject {
            { QStringLiteral("product_id"), p.value(QStringLiteral("id")).toLongLong() },
            { QStringLiteral("product_no"), textOf(p.value(QStringLiteral("products_no"))) },
            { QStringLiteral("spec"), specText(p.value(QStringLiteral("spec_array"))) },
            { QStringLiteral("cost_price"), yuanJson(supplyFen(p)) },
            { QStringLiteral("sell_price"), yuanJson(sell) },
            { QStringLiteral("market_price"), yuanJson(p.value(QStringLiteral("market_price")).toLongLong()) },
            { QStringLiteral("good_store"), QString::number(p.value(QStringLiteral("store_nums")).toLongLong()) },
            { QStringLiteral("ztag_price_min"), yuanJson(range.min) },
            { QStringLiteral("ztag_price_max"), yuanJson(range.max) },
        });
    }
    return Reply::ok(specs);
}

// The sent prices by product, each inside its range; `why` says what is wrong otherwise.
std::optional<QHash<qint64, qint64>> checkedPrices(Store &store, qint64 goodsId, const QJsonArray &sent,
                                                   QString &why)
{
    // Only the products of this one goods are loaded, so a product id that belongs to another
    // goods is refused as unknown.
    QHash<qint64, QVariantMap> products;
    for (const QVariantMap &p : productsOf(store, goodsId))
        products.insert(p.value(QStringLiteral("id")).toLongLong(), p);
    QHash<qint64, qint64> prices;
    // The first bad entry ends the whole check, and nothing is written here, so the callers store
    // either the full set or nothing. An empty list passes and gives an empty hash. If a product
    // is sent twice, both prices are checked and the later one is kept.
    for (const QJsonValue &entry : sent) {
        const QJsonObject o = entry.toObject();
        const auto product = integerValue(o.value(QStringLiteral("products_id")));
        const auto fen = priceFen(o.value(QStringLiteral("price")));
        if (!product || !products.contains(*product)) {
            why = QStringLiteral("规格不存在");
            return std::nullopt;
        }
        if (!fen) {
            why = QStringLiteral("价格格式错误");
            return std::nullopt;
        }
        const Range range = rangeOf(store, products.value(*product));
        // Both limits are allowed: in a range of 1000 to 1500 fen, 1500 passes and 1501 is
        // refused.
        if (*fen < range.min || *fen > range.max) {
            why = kOutOfRange;
            return std::nullopt;
        }
        prices.insert(*product, *fen);
    }
    return prices;
}

// Writes only the products in the hash. A product left out keeps the shop price it had, or goes on
// showing the mall's price if it had none, so a request may re-price a single spec.
void storePrices(Store &store, qint64 shelfId, const QHash<qint64, qint64> &prices)
{
    for (auto it = prices.begin(); it != prices.end(); ++it)
        store.exec(QStringLiteral("INSERT OR REPLACE INTO shelf_prices (shelf_id, product_id, sell_price)"
                                  " VALUES (?, ?, ?)"),
                   { shelfId, it.key(), it.value() });
}

// 31: a mall goods joins the sender's shelf, first in the shop's order.
Reply addGoods(Context &c)
{
    Store &store = c.store();
    const qint64 seller = c.sellerId();
    if (isGuest(store, seller))
        return Reply::fail(QStringLiteral("1006"), QStringLiteral("游客账号不能进行此操作，请先登录"));
    const auto goodsId = c.integer(QStringLiteral("goods_id"));
    if (!goodsId
        || store.one(QStringLiteral("SELECT good_id FROM goods WHERE good_id = ? AND good_type = 0"), { *goodsId })
               .isEmpty())
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("商品不存在"));
    // A mall goods can be on a seller's shelf once; other sellers' copies of it do not count.
    if (!store.one(QStringLiteral("SELECT id FROM shelf_goods WHERE seller_id = ? AND copy_good_id = ?"),
                   { seller, *goodsId })
             .isEmpty())
        return Reply::fail(QStringLiteral("1005"), QStringLiteral("该商品已在您的店铺中"));
    QString why;
    // Checked before the first insert, so a refused price leaves no shelf row behind. Prices are
    // optional here: products that are not sent get no row, and shelfPrice falls back to the
    // mall's price for them.
    const auto prices = checkedPrices(store, *goodsId, listParam(c, QStringLiteral("products")), why);
    if (!prices)
        return Reply::fail(QStringLiteral("1001"), why);
    // Ids are numbered across all sellers. An empty table reads as 0, so the first id is 900001;
    // with 900005 as the highest, the next is 900006.
    const qint64 shelfId
        = qMax<qint64>(900000, store.value(QStringLiteral("SELECT MAX(id) FROM shelf_goods")).toLongLong()) + 1;
    // One below the shop's smallest position puts the new goods in front without moving the
    // others. An empty shelf reads as 1, so the first goods gets 0, the next -1, and so on; zero
    // and negative positions are normal until sortGoods numbers the shelf anew.
    const qint64 first
        = store.value(QStringLiteral("SELECT COALESCE(MIN(position), 1) FROM shelf_goods WHERE seller_id = ?"), { seller })
              .toLongLong();
    store.exec(QStringLiteral("INSERT INTO shelf_goods (id, seller_id, copy_good_id, position) VALUES (?, ?, ?, ?)"),
               { shelfId, seller, *goodsId, first - 1 });
    storePrices(store, shelfId, *prices);
    // The new shelf id goes back to the client, since setPrices, recommend's marking and sortGoods
    // know the goods by this id and not by the mall's.
    return Reply::ok(QString::number(shelfId));
}

// 30: new prices for a goods on the sender's shelf.
Reply setPrices(Context &c)
{
    Store &store = c.store();
    // The parameter has the same name as in addGoods but holds a shelf id here, not a mall goods
    // id.
    const auto shelfId = c.integer(QStringLiteral("goods_id"));
    // Without a usable id the row stays empty, so that case and a goods that is not on the shelf
    // share one answer. Past the check below, shelfId is therefore known to hold a value.
    const QVariantMap shelf = shelfId ? shelfRow(store, c.sellerId(), *shelfId) : QVariantMap();
    if (shelf.isEmpty())
        return Reply::fail(QStringLiteral("1004"), kNotOnShelf);
    QString why;
    // The products belong to the mall goods behind the shelf row, so the check uses copy_good_id,
    // while the prices are stored under the shelf id.
    const auto prices = checkedPrices(store, shelf.value(QStringLiteral("copy_good_id")).toLongLong(),
                                      listParam(c, QStringLiteral("products")), why);
    if (!prices)
        return Reply::fail(QStringLiteral("1001"), why);
    storePrices(store, *shelfId, *prices);
    return Reply::ok(QString());
}

// The sent goods ids, each on the sender's shelf; nothing when one is not.
std::optional<QList<qint64>> ownGoods(Context &c)
{
    QList<qint64> ids;
    for (const QJsonValue &value : listParam(c, QStringLiteral("goods"))) {
        const auto id = integerValue(value);
        // An id sent twice is refused too, and sortGoods relies on that: a repeated id would be
        // given two positions in turn. An empty list is returned as an empty list, not as nothing,
        // and it is up to the caller to accept it.
        if (!id || shelfRow(c.store(), c.sellerId(), *id).isEmpty() || ids.contains(*id))
            return std::nullopt;
        ids << *id;
    }
    return ids;
}

// The shelf price of a product under a put-on-shelf rule: its cost plus a percentage ("profit_type"
// 2) or an amount (1) in exact fen, held inside the product's suggested range.
qint64 ruledPrice(Store &store, const QVariantMap &product, bool percent, qint64 valueHundredths)
{
    const qint64 cost = supplyFen(product);
    // The rule's value has two decimals, so a percentage comes in hundredths of a percent and is
    // divided by 10000; adding 5000 first rounds half a fen up. A cost of 1333 at 12.5% (1250)
    // gives 1671250 / 10000 = 167, so a price of 1500. An amount is already in fen. The caller has
    // refused negative values.
    const qint64 profit = percent ? (cost * valueHundredths + 5000) / 10000 : valueHundredths;
    const Range range = rangeOf(store, product);
    // std::clamp is undefined when its upper limit is below the lower one, so the upper limit is
    // raised to min first; for such a range the price becomes min. In a range of 1333 to 1450, a
    // ruled price of 1500 is cut to 1450.
    return std::clamp(cost + profit, range.min, std::max(range.min, range.max));
}

// 32 with "state" "0": mall goods join the sender's shelf, all of them or, when one is unknown,
// none: the goods by id ("goods"), or every goods of a category ("parentid", with its
// sub-categories; 0 all). They take their own sell prices, or with a rule ("profit_type",
// "profit_value") the rule's prices. Goods on the shelf already stay as they are.
Reply putOnShelfAtOnce(Context &c)
{
    Store &store = c.store();
    const qint64 seller = c.sellerId();
    if (isGuest(store, seller))
        return Reply::fail(QStringLiteral("1006"), QStringLiteral("游客账号不能进行此操作，请先登录"));
    // The work runs in three stages: collect the ids, read the rule, then write. Each refusal
    // comes before the first insert, which is what makes a refused request leave the shelf
    // untouched; a new check belongs above the writing loop.
    QList<qint64> ids;
    // "goods" takes precedence: when both parameters are sent, "parentid" is not looked at.
    if (c.has(QStringLiteral("goods"))) {
        for (const QJsonValue &value : listParam(c, QStringLiteral("goods"))) {
            const auto id = integerValue(value);
            if (!id || store.one(QStringLiteral("SELECT good_id FROM goods WHERE good_id = ? AND good_type = 0"), { *id }).isEmpty())
                return Reply::fail(QStringLiteral("1004"), QStringLiteral("商品不存在"));
            // A repeated id is dropped here, not refused as in ownGoods.
            if (!ids.contains(*id))
                ids << *id;
        }
    } else if (c.has(QStringLiteral("parentid"))) {
        const auto parent = c.integer(QStringLiteral("parentid"));
        if (!parent)
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
        // A category reaches its direct children only, not deeper levels. It finds goods through
        // search_goods, so a goods without a row there is picked up only by the query for 0, which
        // has no parameters to bind. Should the join give a goods twice, the shelf check in the
        // writing loop skips the second one.
        const QString sql = *parent == 0
            ? QStringLiteral("SELECT good_id FROM goods WHERE good_type = 0 ORDER BY good_id")
            : QStringLiteral("SELECT g.good_id FROM goods g JOIN search_goods s ON s.good_id = g.good_id"
                             " WHERE g.good_type = 0 AND (s.category_id = ? OR s.category_id IN"
                             " (SELECT category_id FROM categories WHERE parent_id = ?)) ORDER BY g.good_id");
        for (const QVariantMap &row : store.all(sql, *parent == 0 ? QVariantList {} : QVariantList { *parent, *parent }))
            ids << row.value(QStringLiteral("good_id")).toLongLong();
    }
    // Reached when neither parameter is sent, when the list is empty or unreadable, and when the
    // category holds no goods.
    if (ids.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("请选择商品"));
    // Staying empty means that no rule was sent, and the products then take their own sell prices.
    std::optional<qint64> ruleValue;
    bool percent = false;
    if (c.has(QStringLiteral("profit_type"))) {
        const auto type = c.integer(QStringLiteral("profit_type"));
        ruleValue = c.fen(QStringLiteral("profit_value"));
        // An empty optional differs from both 1 and 2, so an unreadable type is refused by the
        // same test. A value of 0 is accepted and gives the cost itself, held inside the range.
        if ((type != 1 && type != 2) || !ruleValue || *ruleValue < 0)
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("利润设置有误"));
        percent = type == 2;
    }
    for (qint64 goodsId : ids) {
        // Skipped without an error, so a request whose goods are all on the shelf already still
        // answers ok, and prices set earlier are not overwritten.
        if (!store.one(QStringLiteral("SELECT id FROM shelf_goods WHERE seller_id = ? AND copy_good_id = ?"), { seller, goodsId })
                 .isEmpty())
            continue;
        // The highest id and the first position must be read again for each goods, since the
        // insert before has moved both. As each goods goes in front of the last, the order is
        // reversed: A then B on an empty shelf get 0 and -1, so B leads.
        const qint64 shelfId
            = qMax<qint64>(900000, store.value(QStringLiteral("SELECT MAX(id) FROM shelf_goods")).toLongLong()) + 1;
        const qint64 first
            = store.value(QStringLiteral("SELECT COALESCE(MIN(position), 1) FROM shelf_goods WHERE seller_id = ?"), { seller })
                  .toLongLong();
        store.exec(QStringLiteral("INSERT INTO shelf_goods (id, seller_id, copy_good_id, position) VALUES (?, ?, ?, ?)"),
                   { shelfId, seller, goodsId, first - 1 });
        QHash<qint64, qint64> prices;
        // Unlike addGoods, this stores a price for each product even without a rule, so later
        // changes of the mall's sell price do not reach these shelf goods.
        for (const QVariantMap &p : productsOf(store, goodsId))
            prices.insert(p.value(QStringLiteral("id")).toLongLong(),
                          ruleValue ? ruledPrice(store, p, percent, *ruleValue)
                                    : p.value(QStringLiteral("sell_price")).toLongLong());
        storePrices(store, shelfId, prices);
    }
    return Reply::ok(QString());
}

// 32 with "state" "99": marks 1 to 10 goods recommended ("0" puts goods on the shelf).
Reply recommend(Context &c)
{
    // The state also decides what the ids in "goods" mean: mall goods for "0", the sender's shelf
    // goods for "99".
    if (c.text(QStringLiteral("state")) == u"0")
        return putOnShelfAtOnce(c);
    if (c.text(QStringLiteral("state")) != u"99")
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    const auto ids = ownGoods(c);
    if (!ids)
        return Reply::fail(QStringLiteral("1004"), kNotOnShelf);
    if (ids->isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("请选择商品"));
    // The limit counts the goods of this request; marks set by earlier requests are neither
    // counted nor cleared here.
    if (ids->size() > 10)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("最多推荐十个商品"));
    // The update can go by id alone because ownGoods has matched each id with the sender.
    for (qint64 id : *ids)
        c.store().exec(QStringLiteral("UPDATE shelf_goods SET commend_id = 1 WHERE id = ?"), { id });
    return Reply::ok(QString());
}

// 47: the sent goods lead the shop's order in the sent order; the others keep theirs behind.
Reply sortGoods(Context &c)
{
    const auto ids = ownGoods(c);
    if (!ids)
        return Reply::fail(QStringLiteral("1004"), kNotOnShelf);
    Store &store = c.store();
    // The sent ids come first and the rest of the shelf follows in its present order. With A, B,
    // C, D on the shelf and C, A sent, the order becomes C, A, B, D. An empty list is accepted and
    // keeps the order.
    QList<qint64> order = *ids;
    for (const QVariantMap &row :
         store.all(QStringLiteral("SELECT id FROM shelf_goods WHERE seller_id = ? ORDER BY position, id"),
                   { c.sellerId() })) {
        const qint64 id = row.value(QStringLiteral("id")).toLongLong();
        if (!order.contains(id))
            order << id;
    }
    // The whole shelf is numbered from 1 again, which closes gaps and removes the zero and
    // negative positions left by goods put in front.
    for (int i = 0; i < order.size(); ++i)
        store.exec(QStringLiteral("UPDATE shelf_goods SET position = ? WHERE id = ?"), { i + 1, order.at(i) });
    return Reply::ok(QString());
}

// 25: the sender's shelf by position, a page of "dataLength" from page "dataFrom", names
// holding "keyword".
Reply shelfList(Context &c)
{
    Store &store = c.store();
    // The defaults stand in when no whole number can be read; a number outside the limits is
    // refused, not adjusted.
    const qint64 page = c.integer(QStringLiteral("dataFrom")).value_or(1);
    const qint64 length = c.integer(QStringLiteral("dataLength")).value_or(10);
    if (page < 1 || length < 1 || length > 100)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    const QString keyword = c.text(QStringLiteral("keyword"));
    // The keyword is to match literally, so the wildcards of LIKE are escaped. The backslash must
    // go first, or the ones added for % and _ would be doubled: "5%_" becomes "5\%\_". An empty
    // keyword gives "%%", which fits each name.
    QString pattern = keyword;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    // Pages count from 1: page 3 with a length of 10 skips 20 rows. The id breaks ties between
    // equal positions, so that a goods does not drift between pages. The join leaves out a shelf
    // row whose mall goods is gone.
    const QList<QVariantMap> rows = store.all(
        QStringLiteral("SELECT s.*, g.good_name, g.img_url, g.sell_num, g.good_no FROM shelf_goods s"
                       " JOIN goods g ON g.good_id = s.copy_good_id"
                       " WHERE s.seller_id = ? AND g.good_name LIKE ? ESCAPE '\\'"
                       " ORDER BY s.position, s.id LIMIT ? OFFSET ?"),
        { c.sellerId(), QString(QLatin1Char('%') + pattern + QLatin1Char('%')), length, (page - 1) * length });
    QJsonArray out;
    for (const QVariantMap &row : rows) {
        const qint64 shelfId = row.value(QStringLiteral("id")).toLongLong();
        // In minSell and minMarket, -1 means that no product has been seen yet; for a goods
        // without products it is still there after the loop and is sent as 0.
        qint64 minSell = -1, minMarket = -1, minProfit = -1, firstSell = 0, firstProfit = 0, stock = 0;
        const QList<QVariantMap> products = productsOf(store, row.value(QStringLiteral("copy_good_id")).toLongLong());
        for (int i = 0; i < products.size(); ++i) {
            const QVariantMap &p = products.at(i);
            const qint64 sell = shelfPrice(store, shelfId, p);
            const qint64 profit = sell - supplyFen(p);
            const qint64 market = p.value(QStringLiteral("market_price")).toLongLong();
            // The goods' own sell_price and profit are those of its first product by id, while
            // min_sell is taken over all its products, so the two can come from different specs.
            if (i == 0) {
                firstSell = sell;
                firstProfit = profit;
            }
            minSell = minSell < 0 ? sell : qMin(minSell, sell);
            minMarket = minMarket < 0 ? market : qMin(minMarket, market);
            minProfit = minProfit < 0 ? profit : qMin(minProfit, profit);
            stock += p.value(QStringLiteral("store_nums")).toLongLong();
        }
        const qint64 kind = row.value(QStringLiteral("zis_special_price")).toLongLong();
        // market_price carries the lowest market price, the same as min_market, and not that of
        // the first product as sell_price does.
        out.append(QJsonObject {
            { QStringLiteral("id"), shelfId },
            { QStringLiteral("name"), textOf(row.value(QStringLiteral("good_name"))) },
            { QStringLiteral("sell_price"), yuanJson(firstSell) },
            { QStringLiteral("market_price"), yuanText(qMax<qint64>(minMarket, 0)) },
            { QStringLiteral("min_sell"), yuanText(qMax<qint64>(minSell, 0)) },
            { QStringLiteral("min_market"), yuanText(qMax<qint64>(minMarket, 0)) },
            { QStringLiteral("img"), textOf(row.value(QStringLiteral("img_url"))) },
            { QStringLiteral("store_nums"), stock },
            { QStringLiteral("copy_good_id"), row.value(QStringLiteral("copy_good_id")).toLongLong() },
            { QStringLiteral("profit"), yuanJson(firstProfit) },
            { QStringLiteral("min_profit"), yuanText(products.isEmpty() ? 0 : minProfit) },
            { QStringLiteral("commend_id"), row.value(QStringLiteral("commend_id")).toLongLong() },
            { QStringLiteral("commend_txt"), row.value(QStringLiteral("commend_id")).toLongLong() ? QStringLiteral("推荐") : QString() },
            { QStringLiteral("sku"), textOf(row.value(QStringLiteral("good_no"))) },
            { QStringLiteral("sellnum"), row.value(QStringLiteral("sell_num")).toLongLong() },
            { QStringLiteral("zis_special_price"), kind },
            { QStringLiteral("zbegin_date"), serverDateText(row.value(QStringLiteral("zbegin_date"))) },
            { QStringLiteral("zend_date"), serverDateText(row.value(QStringLiteral("zend_date"))) },
        });
    }
    return Reply::ok(out);
}

} // namespace

// Opens the file-local price lookup to code outside this file, so that the rule of shop price
// first, then mall price, is kept in one place.
qint64 shelfSellPrice(Store &store, qint64 shelfId, const QVariantMap &product)
{
    return shelfPrice(store, shelfId, product);
}

qint64 shelfSupplyPrice(const QVariantMap &product)
{
    return supplyFen(product);
}

// goodsId must be the mall goods behind shelfId, its copy_good_id; this is not checked, and
// products of another goods would mostly just show their mall prices. A goods without products
// gives 0.
qint64 shelfLowestPrice(Store &store, qint64 shelfId, qint64 goodsId)
{
    qint64 lowest = -1;
    for (const QVariantMap &product : productsOf(store, goodsId)) {
        const qint64 price = shelfPrice(store, shelfId, product);
        lowest = lowest < 0 ? price : qMin(lowest, price);
    }
    return qMax<qint64>(lowest, 0);
}

// The six actions share one service and method, so the third name alone tells them apart.
// "one_key" serves both of recommend's states, marking goods and putting them on the shelf.
void registerShelf(Dispatcher &d)
{
    const QString service = QStringLiteral("GoodsWebService");
    const QString method = QStringLiteral("getMainShowGoods");
    d.add(service, method, QStringLiteral("getgood_specs"), Access::Seller, goodSpecs);
    d.add(service, method, QStringLiteral("addgood_seller"), Access::Seller, addGoods);
    d.add(service, method, QStringLiteral("setgood_pricestate"), Access::Seller, setPrices);
    d.add(service, method, QStringLiteral("getgood_seller"), Access::Seller, shelfList);
    d.add(service, method, QStringLiteral("one_key"), Access::Seller, recommend);
    d.add(service, method, QStringLiteral("goods_sort"), Access::Seller, sortGoods);
}

} // namespace Sandbox::Handlers
