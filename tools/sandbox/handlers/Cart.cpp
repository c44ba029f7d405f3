// The server cart: adding a product, the cart by shop group with its postage, the older flat
// cart, quantity changes and deletions. A line keeps only the account, the product and the
// quantity; everything else is read from the goods, product and vendor tables when answered.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"
#include "sandbox/handlers/ProductTerms.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <optional>

namespace Sandbox::Handlers {

namespace {

// Shared start of the cart reads; callers append their own WHERE, which must begin with a space.
// The inner join on goods means a line whose goods row is gone is missing from the results, while
// the left joins keep a line with products_id 0 or without a details row and leave those columns
// null. The line_vendor and price columns read below come from productTermsColumns(). That call
// runs during static initialisation, so it must not depend on namespace-scope objects of another
// source file.
const QString cartLineQuery = QStringLiteral("SELECT l.Id, l.seller_id, l.goods_id, l.products_id, l.number, l.updatetime, ")
    + productTermsColumns()
    + QStringLiteral(" FROM cart_lines l JOIN goods g ON g.good_id = l.goods_id"
                     " LEFT JOIN goods_products p ON p.id = l.products_id AND p.goods_id = l.goods_id"
                     " LEFT JOIN goods_details d ON d.good_id = l.goods_id");

// Ordering by line id gives both cart answers a fixed starting order, which their stable sorts
// then keep within a shop.
QList<QVariantMap> cartLinesOf(Store &store, qint64 seller)
{
    return store.all(cartLineQuery + QStringLiteral(" WHERE l.seller_id = ? ORDER BY l.Id"), { seller });
}

// A line object of the cart by shop group (the cart line record's fields).
QJsonObject cartLineJson(const QVariantMap &line)
{
    // Hands termsValue the product's column and the goods' column for the same price, then turns
    // the resulting amount in fen into the yuan value of the answer.
    const auto money = [&](const QString &productKey, const QString &goodsKey) {
        return yuanJson(termsValue(line, productKey, goodsKey).toLongLong());
    };
    // The constant zeros and empty strings are fields the answer carries but the query has no
    // column for. The price the quantity is charged at comes from termsPriceFen, not from the
    // money helper, so a change to one does not reach the other.
    return QJsonObject {
        { QStringLiteral("Id"), line.value(QStringLiteral("Id")).toLongLong() },
        { QStringLiteral("userid"), line.value(QStringLiteral("seller_id")).toLongLong() },
        { QStringLiteral("usertype"), 0 },
        { QStringLiteral("goods_id"), line.value(QStringLiteral("goods_id")).toLongLong() },
        { QStringLiteral("products_id"), line.value(QStringLiteral("products_id")).toLongLong() },
        { QStringLiteral("number"), line.value(QStringLiteral("number")).toLongLong() },
        { QStringLiteral("vendor_id"), line.value(QStringLiteral("line_vendor")).toLongLong() },
        { QStringLiteral("updatetime"), textOf(line.value(QStringLiteral("updatetime"))) },
        { QStringLiteral("products_no"), textOf(line.value(QStringLiteral("products_no"))) },
        { QStringLiteral("zpostage_type"), 0 },
        { QStringLiteral("market_price"), money(QStringLiteral("market_price"), QStringLiteral("goods_market_price")) },
        { QStringLiteral("sell_price"), money(QStringLiteral("sell_price"), QStringLiteral("goods_sell_price")) },
        { QStringLiteral("store_nums"), termsStock(line) },
        { QStringLiteral("cost_price"), yuanJson(termsPriceFen(line)) },
        { QStringLiteral("spec_array"), textOf(line.value(QStringLiteral("spec_array"))) },
        { QStringLiteral("zis_special_price"), line.value(QStringLiteral("zis_special_price")).toLongLong() },
        { QStringLiteral("zbegin_date"), serverDateText(line.value(QStringLiteral("zbegin_date"))) },
        { QStringLiteral("zend_date"), serverDateText(line.value(QStringLiteral("zend_date"))) },
        { QStringLiteral("xgnum"), line.value(QStringLiteral("xgnum")).toLongLong() },
        { QStringLiteral("is_xg"), line.value(QStringLiteral("is_xg")).toLongLong() },
        { QStringLiteral("xg_begindate"), textOf(line.value(QStringLiteral("xg_begindate"))) },
        { QStringLiteral("xg_enddate"), textOf(line.value(QStringLiteral("xg_enddate"))) },
        { QStringLiteral("name"), textOf(line.value(QStringLiteral("good_name"))) },
        { QStringLiteral("img"), textOf(line.value(QStringLiteral("img_url"))) },
        { QStringLiteral("logo"), QString() },
        { QStringLiteral("nick_name"), QString() },
        { QStringLiteral("virtual_amount"), yuanJson(line.value(QStringLiteral("virtual_amount")).toLongLong()) },
        { QStringLiteral("product_postage"), yuanJson(line.value(QStringLiteral("postage_amount")).toLongLong()) },
        { QStringLiteral("Rate_Amount"), 0 },
        { QStringLiteral("is_virtual"), line.value(QStringLiteral("is_virtual")).toLongLong() },
        { QStringLiteral("Integral_Amount"), 0 },
    };
}

// The shop's postage object of a group: the vendor and the postage terms of its products.
QJsonObject cartShopPostageJson(Store &store, const QVariantMap &line)
{
    // The line passed in is the first of its group. Any other line of the group would give the
    // same result, because vendor, postage and free amount are exactly what the group is keyed on.
    const qint64 vendor = line.value(QStringLiteral("line_vendor")).toLongLong();
    // A vendor without a row gives an empty map, so the object is still built, with the texts
    // derived from missing values.
    const QVariantMap row = store.one(QStringLiteral("SELECT * FROM goods_vendors WHERE Id = ?"), { vendor });
    const qint64 postage = line.value(QStringLiteral("postage_amount")).toLongLong();
    const qint64 free = line.value(QStringLiteral("free_amount")).toLongLong();
    QString desc = textOf(row.value(QStringLiteral("post_text")));
    // The vendor's own text wins. Without one the text is made from the postage alone: 0 gives the
    // free-postage wording, and 1000 fen gives the wording with ten yuan. The free amount does not
    // appear in this fallback, only in free_postage.
    if (desc.isEmpty())
        desc = postage == 0 ? QStringLiteral("包邮") : QStringLiteral("运费%1元").arg(yuanText(postage));
    return QJsonObject {
        { QStringLiteral("vendor_id"), vendor },
        { QStringLiteral("vendor_name"), textOf(row.value(QStringLiteral("name"))) },
        { QStringLiteral("vendor_logo"), textOf(row.value(QStringLiteral("logo"))) },
        { QStringLiteral("postage_desc"), desc },
        { QStringLiteral("vendor_postage"), yuanJson(postage) },
        { QStringLiteral("free_postage"), yuanJson(free) },
        { QStringLiteral("IsSelect"), 0 },
    };
}

// The cart by shop group (request 8 "getcart_prostage_info"): a group per shop and postage
// terms, so one shop may head two groups; shops in id order, lines in the order they came.
Reply cartByShop(Context &c)
{
    // The three numbers are the group's key. postageInfo is built once, when the group is opened,
    // and lines grows as further matching lines arrive.
    struct Group
    {
        qint64 vendor;
        qint64 postage;
        qint64 free;
        QJsonObject postageInfo;
        QJsonArray lines;
    };
    QList<Group> groups;
    for (const QVariantMap &line : cartLinesOf(c.store(), c.sellerId())) {
        const qint64 vendor = line.value(QStringLiteral("line_vendor")).toLongLong();
        const qint64 postage = line.value(QStringLiteral("postage_amount")).toLongLong();
        const qint64 free = line.value(QStringLiteral("free_amount")).toLongLong();
        // All three values must match. For one shop with three lines of postage 0, 1000 and 0 and
        // equal free amounts, the first and third share a group and the second opens its own.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group &g) {
            return g.vendor == vendor && g.postage == postage && g.free == free;
        });
        if (it == groups.end()) {
            groups.append(Group { vendor, postage, free, cartShopPostageJson(c.store(), line), {} });
            // Appending can move the list's storage, which invalidates the iterator from the
            // search, so it is taken again from the new end before use.
            it = groups.end() - 1;
        }
        it->lines.append(cartLineJson(line));
    }
    // Sorting compares the vendor only, so it has to be stable: two groups of one shop then stay
    // in the order in which their first lines came.
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return a.vendor < b.vendor; });
    QJsonArray data;
    for (const Group &g : groups) {
        data.append(QJsonObject { { QStringLiteral("ProductCartInfo"), g.lines },
                                  { QStringLiteral("PostageInfo"), g.postageInfo } });
    }
    return Reply::ok(data);
}

// The older flat cart (request 8 "getcart_info"): a list per shop of line objects; the
// personal centre's badge sums their "number".
Reply cartOlderInfo(Context &c)
{
    QJsonArray groups;
    QJsonArray group;
    // Only a starting value. The first line cannot close a group whatever its vendor is, because
    // the group is still empty then.
    qint64 vendor = -1;
    QList<QVariantMap> lines = cartLinesOf(c.store(), c.sellerId());
    // The loop below compares each line only with the one before it, so a shop's lines must be
    // adjacent. Vendors 7, 3, 7 become 3, 7, 7 and give two lists; unsorted they would give three.
    // Stability keeps the id order within a shop.
    std::stable_sort(lines.begin(), lines.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(QStringLiteral("line_vendor")).toLongLong() < b.value(QStringLiteral("line_vendor")).toLongLong();
    });
    for (const QVariantMap &line : lines) {
        const qint64 lineVendor = line.value(QStringLiteral("line_vendor")).toLongLong();
        // A change of vendor closes the list collected so far. Postage plays no part here, so
        // unlike in cartByShop a shop has exactly one list.
        if (lineVendor != vendor && !group.isEmpty()) {
            groups.append(group);
            group = QJsonArray();
        }
        vendor = lineVendor;
        group.append(QJsonObject {
            { QStringLiteral("Id"), line.value(QStringLiteral("Id")).toLongLong() },
            { QStringLiteral("goods_id"), line.value(QStringLiteral("goods_id")).toLongLong() },
            { QStringLiteral("products_id"), line.value(QStringLiteral("products_id")).toLongLong() },
            { QStringLiteral("number"), line.value(QStringLiteral("number")).toLongLong() },
            { QStringLiteral("userid"), line.value(QStringLiteral("seller_id")).toLongLong() },
            { QStringLiteral("vendor_id"), lineVendor },
            { QStringLiteral("name"), textOf(line.value(QStringLiteral("good_name"))) },
            { QStringLiteral("img"), textOf(line.value(QStringLiteral("img_url"))) },
            { QStringLiteral("cost_price"), yuanJson(termsPriceFen(line)) },
            { QStringLiteral("store_nums"), termsStock(line) },
            { QStringLiteral("zis_special_price"), line.value(QStringLiteral("zis_special_price")).toLongLong() },
            { QStringLiteral("zbegin_date"), serverDateText(line.value(QStringLiteral("zbegin_date"))) },
            { QStringLiteral("zend_date"), serverDateText(line.value(QStringLiteral("zend_date"))) },
            { QStringLiteral("is_xg"), line.value(QStringLiteral("is_xg")).toLongLong() },
            { QStringLiteral("xg_begindate"), serverDateText(line.value(QStringLiteral("xg_begindate"))) },
            { QStringLiteral("xg_enddate"), serverDateText(line.value(QStringLiteral("xg_enddate"))) },
            { QStringLiteral("xgnum"), line.value(QStringLiteral("xgnum")).toLongLong() },
            { QStringLiteral("spec_array"), textOf(line.value(QStringLiteral("spec_array"))) },
        });
    }
    // The loop closes a list only when another shop follows, so the last one is added here. The
    // check makes an empty cart answer an empty list instead of a list holding an empty one.
    if (!group.isEmpty())
        groups.append(group);
    return Reply::ok(groups);
}

// Adds a product to the account's cart (request 7); a product already there gains the quantity.
Reply cartAdd(Context &c)
{
    const qint64 seller = c.sellerId();
    if (isGuest(c.store(), seller))
        return Reply::fail(QStringLiteral("1006"), QStringLiteral("游客账号不能进行此操作，请先登录"));
    const auto goods = c.integer(QStringLiteral("goods_id"));
    // 0 stands for goods taken without a particular product. It is stored in the line as it is and
    // skips the product check below.
    const qint64 product = c.integer(QStringLiteral("products_id")).value_or(0);
    auto count = c.integer(QStringLiteral("goods_nums"));
    // The quantity is accepted under either name; goods_nums takes precedence when both are sent.
    if (!count)
        count = c.integer(QStringLiteral("number"));
    if (!goods || !count)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    const QVariantMap goodsRow = c.store().one(QStringLiteral("SELECT good_id, is_addcart FROM goods WHERE good_id = ?"), { *goods });
    if (goodsRow.isEmpty())
        return Reply::fail(QStringLiteral("3001"), QStringLiteral("商品不存在或已下架"));
    // A null flag converts to 0 and is refused too; only the value 1 lets goods into the cart.
    if (goodsRow.value(QStringLiteral("is_addcart")).toLongLong() != 1)
        return Reply::fail(QStringLiteral("3002"), QStringLiteral("该商品不能加入购物车"));
    // The product must belong to these goods, not merely exist. The join in cartLineQuery matches
    // on both ids, so a mismatched pair would be listed without its product's values.
    if (product != 0
        && !c.store().value(QStringLiteral("SELECT 1 FROM goods_products WHERE id = ? AND goods_id = ?"), { product, *goods }).isValid())
        return Reply::fail(QStringLiteral("3003"), QStringLiteral("商品规格不存在"));

    // Account, goods and product together identify a line, which is why a repeated add updates it
    // instead of inserting a second one.
    const QVariantMap existing = c.store().one(
        QStringLiteral("SELECT Id, number FROM cart_lines WHERE seller_id = ? AND goods_id = ? AND products_id = ?"),
        { seller, *goods, product });
    // With no existing line the missing number converts to 0, so the total is just the added
    // count. With 3 in the cart and 2 added, the total is 5, and 5 is what the terms are checked
    // against.
    const qint64 total = existing.value(QStringLiteral("number")).toLongLong() + *count;
    // Checked against the terms of the line as it would be.
    const QVariantMap probe = productTerms(c.store(), *goods, product);
    // Looks at the added count itself, since the total can hide a bad one: adding -2 to a line of
    // 5 would give an acceptable-looking 3.
    if (*count < 1)
        return Reply::fail(QStringLiteral("4001"), QStringLiteral("购买数量不能小于1"));
    if (const auto refused = termsQuantityRefused(c, seller, probe, total))
        return *refused;
    if (existing.isEmpty()) {
        c.store().insert(QStringLiteral("INSERT INTO cart_lines (seller_id, goods_id, products_id, number, updatetime)"
                                        " VALUES (?, ?, ?, ?, ?)"),
                         { seller, *goods, product, total, c.beijingText() });
    } else {
        // Writes the total that was checked above, not an increment, so the stored number is the
        // one the terms were applied to.
        c.store().exec(QStringLiteral("UPDATE cart_lines SET number = ?, updatetime = ? WHERE Id = ?"),
                       { total, c.beijingText(), existing.value(QStringLiteral("Id")) });
    }
    return Reply::ok();
}

// The line ids of a request: a list of ids or a single id; nothing when one is not a number.
std::optional<QList<qint64>> cartLineIds(const QJsonValue &value)
{
    QList<qint64> ids;
    // A single value is wrapped into a list of one so that both forms take the same path. An empty
    // list yields an empty result, which is distinct from the nothing returned for a bad id;
    // cartDelete answers the two differently.
    const QJsonArray list = value.isArray() ? value.toArray() : QJsonArray { value };
    for (const QJsonValue &v : list) {
        const auto id = integerValue(v);
        if (!id)
            return std::nullopt;
        ids.append(*id);
    }
    return ids;
}

// The account is part of the condition, so a line of another account looks the same as one that
// does not exist: an empty map. The row carries the product terms, so cartUpdate can hand it
// straight to termsQuantityRefused.
QVariantMap cartOwnLine(Context &c, qint64 id)
{
    return c.store().one(cartLineQuery + QStringLiteral(" WHERE l.Id = ? AND l.seller_id = ?"), { id, c.sellerId() });
}

// Quantity changes (request 10): "car" a list of {"id", "num"}; all or nothing.
Reply cartUpdate(Context &c)
{
    const QJsonValue car = c.params().value(QStringLiteral("car"));
    if (!car.isArray() || car.toArray().isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    QList<QPair<qint64, qint64>> changes;
    // The first pass only checks. Any refusal returns from here before a single line has been
    // written, which is what makes the request all or nothing, so no write may be moved into this
    // loop.
    for (const QJsonValue &entry : car.toArray()) {
        // An entry that is not an object becomes an empty one, and then fails the check for id and
        // num.
        const QJsonObject o = entry.toObject();
        const auto id = integerValue(o.value(QStringLiteral("id")));
        const auto num = integerValue(o.value(QStringLiteral("num")));
        if (!id || !num)
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
        const QVariantMap line = cartOwnLine(c, *id);
        if (line.isEmpty())
            return Reply::fail(QStringLiteral("4004"), QStringLiteral("购物车商品不存在"));
        // num is the line's new quantity, not an amount to add, so it is checked as it stands,
        // whereas cartAdd checks the sum.
        if (const auto refused = termsQuantityRefused(c, c.sellerId(), line, *num))
            return *refused;
        changes.append({ *id, *num });
    }
    // Changes are applied in request order. If an id appears twice, both entries have passed the
    // check and the later quantity remains.
    for (const auto &change : changes) {
        c.store().exec(QStringLiteral("UPDATE cart_lines SET number = ?, updatetime = ? WHERE Id = ? AND seller_id = ?"),
                       { change.second, c.beijingText(), change.first, c.sellerId() });
    }
    return Reply::ok();
}

// Deletes lines (request 9): every id must be a line of the account, or nothing is deleted.
Reply cartDelete(Context &c)
{
    const auto ids = cartLineIds(c.params().value(QStringLiteral("id")));
    if (!ids)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    if (ids->isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("请选择要删除的商品"));
    // Checks every id before the first delete. It asks cart_lines directly, without the goods
    // join, so a line that the cart no longer lists because its goods row is gone can still be
    // deleted.
    for (qint64 id : *ids) {
        if (!c.store().value(QStringLiteral("SELECT 1 FROM cart_lines WHERE Id = ? AND seller_id = ?"), { id, c.sellerId() }).isValid())
            return Reply::fail(QStringLiteral("4004"), QStringLiteral("购物车商品不存在"));
    }
    // An id given twice passes the check both times, and its second delete simply matches no row.
    for (qint64 id : *ids)
        c.store().exec(QStringLiteral("DELETE FROM cart_lines WHERE Id = ? AND seller_id = ?"), { id, c.sellerId() });
    return Reply::ok();
}


// The older order confirmation's invoice types (request 16) and freight (request 17). Both are
// configuration values ("invoice_types": a JSON list of {"context", "id"}; "logistics_freight":
// yuan), with the mall's defaults when unset; a test sets "0" for free freight.
QString olderCheckoutConfig(Context &c, const QString &key, const QString &fallback)
{
    // The fallback applies only when the query yields no valid value; a stored empty text counts
    // as set and is returned.
    const QVariant value = c.store().value(QStringLiteral("SELECT value FROM config WHERE key = ?"), { key });
    return value.isValid() ? value.toString() : fallback;
}

Reply olderInvoiceTypes(Context &c)
{
    // Text that does not parse as JSON, or whose top level is not a list, ends as an empty list in
    // a successful answer, not as a failure.
    const QJsonDocument types = QJsonDocument::fromJson(
        olderCheckoutConfig(c, QStringLiteral("invoice_types"),
                            QStringLiteral(R"([{"context":"明细","id":1},{"context":"办公用品","id":2},{"context":"电脑配件","id":3}])"))
            .toUtf8());
    return Reply::ok(types.isArray() ? QJsonValue(types.array()) : QJsonValue(QJsonArray()));
}

Reply olderFreight(Context &c)
{
    // 1 is the only id answered; a missing id counts as 0 and is refused.
    if (c.integer(QStringLiteral("id")).value_or(0) != 1)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    // The configured text is yuan and is converted to fen and back for the answer: the default
    // "10.00" becomes 1000 fen, then ten yuan. Text that gives no amount is answered as 0.
    const auto fen = fenFromYuanText(olderCheckoutConfig(c, QStringLiteral("logistics_freight"), QStringLiteral("10.00")));
    return Reply::ok(yuanJson(fen.value_or(0)));
}
} // namespace

void registerCart(Dispatcher &d)
{
    // The five cart requests share this service and method and are told apart by the third name
    // alone, so those names must stay distinct. The two checkout requests use the same service
    // under another method. All seven are registered with seller access, and cartAdd makes its own
    // guest check on top of that.
    const QString service = QStringLiteral("OrderService");
    const QString method = QStringLiteral("ShoppingCartInfo");
    d.add(service, method, QStringLiteral("addcart_info"), Access::Seller, cartAdd);
    d.add(service, method, QStringLiteral("getcart_info"), Access::Seller, cartOlderInfo);
    d.add(service, method, QStringLiteral("getcart_prostage_info"), Access::Seller, cartByShop);
    d.add(service, method, QStringLiteral("update_cart"), Access::Seller, cartUpdate);
    d.add(service, method, QStringLiteral("delcart_info"), Access::Seller, cartDelete);
    d.add(service, QStringLiteral("OrderActionMain"), QStringLiteral("search_invoice"), Access::Seller, olderInvoiceTypes);
    d.add(service, QStringLiteral("OrderActionMain"), QStringLiteral("search_logistics"), Access::Seller, olderFreight);
}

} // namespace Sandbox::Handlers
