// A customer buys from a seller's shop: the shop's goods page with its own name and prices and a
// buy form, the customer order the form places, and the seller's profit on it in the ledger.
#include "sandbox/handlers/ShopSales.h"

#include "sandbox/handlers/Common.h"
#include "sandbox/handlers/Handlers.h"
#include "sandbox/handlers/WalletMoney.h"

#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace Sandbox::Handlers {

namespace {

// The card pay page of the sandbox's pay stand-in takes a customer's payment.
constexpr int shopSalesPayChannel = 16;
// Customers without an account of the mall get ids of their own, apart from the accounts'.
constexpr qint64 shopSalesFirstCustomer = 3000000;
// The upper bound is inclusive: 99 pieces pass the check in buy, 100 are refused. The refusal text
// is built from the same constant, so the two can't drift apart.
constexpr qint64 shopSalesMostPieces = 99;

// What shopGoods read for one offer. Whoever holds one can rely on shop and shelf being filled,
// but products may be empty. Prices aren't kept here: goodsPage and buy work them out from the
// shelf id and a product row.
struct ShopGoods
{
    QVariantMap shop;  // the shops row
    QVariantMap shelf; // the shelf_goods row joined with its goods' name and picture
    QList<QVariantMap> products;
};

// Gives nothing unless both the shop and its shelf entry exist, so the page and the purchase share
// one rule for what can be sold. An id that isn't a number arrives as 0 and is simply looked up as
// such.
std::optional<ShopGoods> shopGoods(Store &store, qint64 sellerId, qint64 shelfId)
{
    ShopGoods found;
    found.shop = store.one(QStringLiteral("SELECT * FROM shops WHERE seller_id = ?"), { sellerId });
    // The shelf id alone isn't enough: the seller must match too, or one shop's page could show
    // another shop's goods under its own name. Goods whose good_type isn't 0 count as not found.
    found.shelf = store.one(QStringLiteral("SELECT s.*, g.good_name, g.img_url FROM shelf_goods s"
                                           " JOIN goods g ON g.good_id = s.copy_good_id"
                                           " WHERE s.id = ? AND s.seller_id = ? AND g.good_type = 0"),
                            { shelfId, sellerId });
    if (found.shop.isEmpty() || found.shelf.isEmpty())
        return std::nullopt;
    // The order by id is what makes "the first product in stock" in shopSalesPage a stable choice,
    // and it is also the order of the options in the form. Goods without products still give a
    // page, but buy then refuses for want of a chosen product.
    found.products = store.all(QStringLiteral("SELECT * FROM goods_products WHERE goods_id = ? ORDER BY id"),
                               { found.shelf.value(QStringLiteral("copy_good_id")) });
    return found;
}

// "包装:礼盒 规格:大" of a product.
QString shopSalesSpecText(const QVariant &specArray)
{
    QStringList parts;
    // Text that isn't a JSON array parses to an empty one, so such a product gets an empty spec
    // text rather than an error.
    for (const QJsonValue &spec : QJsonDocument::fromJson(specArray.toString().toUtf8()).array())
        parts << spec.toObject().value(QStringLiteral("name")).toString() + QLatin1Char(':')
                + spec.toObject().value(QStringLiteral("value")).toString();
    return parts.join(QLatin1Char(' '));
}

// What the customer typed, kept when the form comes back with a refusal.
struct BuyForm
{
    // Stays 0 when no product is chosen; goodsPage marks an option as selected only when its id
    // equals this.
    qint64 productId = 0;
    // Kept as text, not as a number, so that an entry such as "abc" goes back into the form just
    // as it was typed.
    QString quantity = QStringLiteral("1");
    QString receiver;
    QString mobile;
    QString address;
};

// Serves both the first view and a refused purchase: an empty refusal gives status 200, any other
// gives 400 with the message above the form and the typed values still in it. Names, the picture
// address, spec texts, typed values and the refusal are escaped before they enter the markup.
HttpResponse goodsPage(Store &store, const ShopGoods &goods, const QString &base, const BuyForm &form,
                       const QString &refusal)
{
    const qint64 sellerId = goods.shop.value(QStringLiteral("seller_id")).toLongLong();
    const qint64 shelfId = goods.shelf.value(QStringLiteral("id")).toLongLong();
    const QString name = goods.shelf.value(QStringLiteral("good_name")).toString();
    const QString shopName = goods.shop.value(QStringLiteral("zshop_name")).toString();
    QString body = QStringLiteral("<style>form label{display:block;margin:10px 0 4px;color:#666;font-size:14px}"
                                  "form input,form select{width:100%;box-sizing:border-box;padding:8px;font-size:16px}"
                                  "form button{width:100%;margin:16px 0;padding:12px;border:0;background:#ff3d00;"
                                  "color:#fff;font-size:17px}.refusal{color:#d50000}</style>");
    body += QStringLiteral("<a class=\"plain\" id=\"shop\" href=\"/shop.html?seller_id=%1\">%2</a>")
                .arg(sellerId)
                .arg(shopName.toHtmlEscaped());
    // Both texts go in through one arg call, which fills the places in a single pass. With two
    // chained calls, a "%20" or "%2" inside the picture address could be taken for a place to
    // fill. The "{base}" mark is replaced before escaping, so the base is escaped along with the
    // rest.
    body += QStringLiteral("<img id=\"picture\" src=\"%1\" alt=\"\"><h1 id=\"name\">%2</h1>")
                .arg(goods.shelf.value(QStringLiteral("img_url")).toString().replace(QStringLiteral("{base}"), base).toHtmlEscaped(),
                     name.toHtmlEscaped());
    // The headline shows the shelf's lowest price, while each option below shows the
    // shelfSellPrice of its own product, which is the call buy charges by.
    body += QStringLiteral("<p class=\"price\" id=\"price\">￥%1</p>").arg(yuanText(shelfLowestPrice(
        store, shelfId, goods.shelf.value(QStringLiteral("copy_good_id")).toLongLong())));
    if (!refusal.isEmpty())
        body += QStringLiteral("<p class=\"refusal\" id=\"refusal\">%1</p>").arg(refusal.toHtmlEscaped());
    // The hidden shop and id fields are how buy finds the same offer again; it reads everything
    // else about the goods, prices included, from the store and not from the form.
    body += QStringLiteral("<form id=\"buy\" method=\"post\" action=\"/shop/buy\">"
                           "<input type=\"hidden\" name=\"shop\" value=\"%1\">"
                           "<input type=\"hidden\" name=\"id\" value=\"%2\">"
                           "<label for=\"product_id\">规格</label><select id=\"product_id\" name=\"product_id\">")
                .arg(sellerId)
                .arg(shelfId);
    for (const QVariantMap &product : goods.products) {
        const qint64 productId = product.value(QStringLiteral("id")).toLongLong();
        // A product without stock stays listed but can't be picked. buy compares the stock again,
        // since it may have shrunk after the page was served.
        const bool inStock = product.value(QStringLiteral("store_nums")).toLongLong() > 0;
        body += QStringLiteral("<option value=\"%1\"%2%3>%4 ￥%5%6</option>")
                    .arg(productId)
                    .arg(productId == form.productId ? QStringLiteral(" selected") : QString(),
                         inStock ? QString() : QStringLiteral(" disabled"),
                         shopSalesSpecText(product.value(QStringLiteral("spec_array"))).toHtmlEscaped(),
                         yuanText(shelfSellPrice(store, shelfId, product)),
                         inStock ? QString() : QStringLiteral("（无货）"));
    }
    // The typed value is filled in last, after all the fixed parts, so a "%4" typed by the
    // customer stays plain text and isn't replaced by the length.
    const auto field = [](const char *id, const QString &label, const char *type, const QString &value, int length) {
        return QStringLiteral("<label for=\"%1\">%2</label><input id=\"%1\" name=\"%1\" type=\"%3\" maxlength=\"%4\" value=\"%5\">")
            .arg(QLatin1String(id), label, QLatin1String(type))
            .arg(length)
            .arg(value.toHtmlEscaped());
    };
    body += QStringLiteral("</select>") + field("quantity", QStringLiteral("数量"), "number", form.quantity, 2)
        + field("accept_name", QStringLiteral("收货人"), "text", form.receiver, 20)
        + field("mobile", QStringLiteral("手机号码"), "tel", form.mobile, 11)
        + field("address", QStringLiteral("收货地址"), "text", form.address, 100)
        + QStringLiteral("<button id=\"submit\" type=\"submit\">立即购买</button></form>");
    HttpResponse response = mallWebPage(refusal.isEmpty() ? 200 : 400, name, body);
    return response;
}

// The one answer for an unknown shop, an unknown shelf entry, another seller's entry and goods of
// another type, for viewing and buying alike.
HttpResponse missingGoods()
{
    return mallWebPage(404, QStringLiteral("商品详情"), QStringLiteral("<p id=\"missing\">该商品不存在或已下架</p>"));
}

// The customer of a shop by the mobile typed: the shop's own customer of that number, one of
// another shop, an account of the mall, or a new customer.
qint64 customerFor(Store &store, qint64 sellerId, const QString &mobile)
{
    // The lookups run in order of preference and the first id found wins. The shop's own customer
    // comes first so that a returning buyer keeps the same row there; a number known only to
    // another shop brings its id along, the lowest rowid first. Guest accounts are passed over.
    for (const auto &[sql, args] :
         { std::pair { QStringLiteral("SELECT custom_id FROM shop_customers WHERE shop_seller_id = ? AND mobile = ?"),
                       QVariantList { sellerId, mobile } },
           { QStringLiteral("SELECT custom_id FROM shop_customers WHERE mobile = ? ORDER BY rowid"), QVariantList { mobile } },
           { QStringLiteral("SELECT id FROM accounts WHERE mobile = ? AND is_guest = 0"), QVariantList { mobile } } }) {
        const QVariant id = store.value(sql, args);
        if (id.isValid() && !id.isNull())
            return id.toLongLong();
    }
    // The floor keeps new ids above 3000000 even when the table is empty or holds only small
    // account ids: a maximum of 57 gives 3000001, a maximum of 3000004 gives 3000005. The id is
    // taken only once buy inserts the shop_customers row, so both must stay in one transaction.
    return qMax(shopSalesFirstCustomer,
                store.value(QStringLiteral("SELECT MAX(custom_id) FROM shop_customers")).toLongLong())
        + 1;
}

// Status 303 makes the browser fetch the target with GET, so reloading the pay page doesn't post
// the form and place the order again.
HttpResponse redirect(const QString &location)
{
    HttpResponse response;
    response.status = 303;
    response.contentType = "text/plain; charset=utf-8";
    response.headers << qMakePair(QByteArray("Location"), location.toUtf8());
    return response;
}

// POST /shop/buy: the customer order of the form, then its pay page.
HttpResponse buy(Store &store, const HttpRequest &request, const QString &base, const QDateTime &now)
{
    // A form's spaces come as "+", a "+" itself as "%2B".
    QByteArray encoded = request.body;
    // This has to happen before decoding, while a typed plus is still "%2B": "A+B%2B1" becomes
    // "A%20B%2B1" and then "A B+1". QUrlQuery itself leaves a "+" as it is.
    encoded.replace('+', "%20");
    const QUrlQuery query(QString::fromUtf8(encoded));
    // Trimming makes a field of nothing but spaces count as empty in the checks below. A missing
    // field gives an empty text, which reads as 0 where a number is wanted.
    const auto item = [&query](const char *key) {
        return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded).trimmed();
    };
    const qint64 sellerId = item("shop").toLongLong();
    const auto goods = shopGoods(store, sellerId, item("id").toLongLong());
    if (!goods)
        return missingGoods();
    BuyForm form { item("product_id").toLongLong(), item("quantity"), item("accept_name"), item("mobile"), item("address") };
    // The search runs only over the products of these goods, so the id of some other goods'
    // product is refused as if none were chosen.
    const auto product = std::find_if(goods->products.begin(), goods->products.end(), [&form](const QVariantMap &p) {
        return p.value(QStringLiteral("id")).toLongLong() == form.productId;
    });
    bool whole = false;
    const qint64 pieces = form.quantity.toLongLong(&whole);
    // The first failing check sets the message. The product check must stay first, because later
    // branches read through the iterator. "2.5" or "abc" leaves whole false and is refused as a
    // quantity. A limit in xgnum of 0 or less means no limit; with 5 in stock and a limit of 3,
    // asking for 4 fails on the limit. The length bounds of 20 and 100 match those of the form
    // fields.
    QString refusal;
    if (product == goods->products.end())
        refusal = QStringLiteral("请选择规格");
    else if (!whole || pieces < 1 || pieces > shopSalesMostPieces)
        refusal = QStringLiteral("购买数量为1到%1件").arg(shopSalesMostPieces);
    else if (pieces > product->value(QStringLiteral("store_nums")).toLongLong())
        refusal = QStringLiteral("库存不足");
    else if (const qint64 limit = product->value(QStringLiteral("xgnum")).toLongLong(); limit > 0 && pieces > limit)
        refusal = QStringLiteral("该商品每单限购%1件").arg(limit);
    else if (form.receiver.isEmpty() || form.receiver.size() > 20)
        refusal = QStringLiteral("请填写收货人");
    else if (!isPhoneNumber(form.mobile))
        refusal = QStringLiteral("手机号码不正确");
    else if (form.address.isEmpty() || form.address.size() > 100)
        refusal = QStringLiteral("请填写收货地址");
    else if (accountIdByMobile(store, form.mobile) == sellerId)
        refusal = QStringLiteral("不能购买自己店铺的商品");
    // Nothing has been written up to here, so a refusal leaves no trace in the store.
    if (!refusal.isEmpty())
        return goodsPage(store, *goods, base, form, refusal);

    const qint64 shelfId = goods->shelf.value(QStringLiteral("id")).toLongLong();
    const qint64 goodsId = goods->shelf.value(QStringLiteral("copy_good_id")).toLongLong();
    const qint64 priceFen = shelfSellPrice(store, shelfId, *product);
    // Amounts are whole fen. Two pieces at 1500 make 3000; with a free_amount of 5000 and postage
    // of 800 the order comes to 3800. Four pieces make 6000 and ship free, as would goods of
    // exactly 5000.
    const qint64 goodsFen = priceFen * pieces;
    // The shop's postage terms as an order of the mall has them.
    const qint64 freightFen = goodsFen < product->value(QStringLiteral("free_amount")).toLongLong()
        ? product->value(QStringLiteral("postage_amount")).toLongLong()
        : 0;
    // Postage plays no part in the profit: a price of 1500 over a supply price of 1100 gives 400 a
    // piece, 800 for two. The result can be zero or below, and recordShopEarning then books
    // nothing.
    const qint64 profitFen = (priceFen - shelfSupplyPrice(*product)) * pieces;
    const QString at = beijingText(now);
    // Order, goods line, stock, bought pieces and customer row stand or fall together. The new
    // customer id and order number come from the current maximum, so they are read inside the
    // transaction that uses them.
    store.transaction();
    try {
        const qint64 customer = customerFor(store, sellerId, form.mobile);
        const qint64 next = store.value(QStringLiteral("SELECT COALESCE(MAX(order_id), 0) + 1 FROM orders")).toLongLong();
        // The day is that of UTC+8, so an order at 17:00 UTC already carries the next day. The
        // count follows order_id and doesn't restart daily: 42 is written as 000042 after the
        // date. Six digits is a minimum width, so a longer number isn't cut.
        const QString orderNo = now.toOffsetFromUtc(8 * 3600).toString(QStringLiteral("yyyyMMdd"))
            + QStringLiteral("%1").arg(next, 6, 10, QLatin1Char('0'));
        const QString payOrderId = QStringLiteral("P") + orderNo;
        // Mind the columns: seller_id holds the customer who buys, shop_seller_id the shop that
        // sells. The latter, with zusertype 1, is what customerOrder looks for later. The order
        // starts with pay_status 0, and its profit is fixed here, so later price changes don't
        // touch what recordShopEarning books.
        store.insert(QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, shop_seller_id, zusertype, status,"
                                    " pay_status, vendor_id, payable_amount, payable_freight, order_amount, zorder_profits,"
                                    " accept_name, mobile, telephone, address, true_name, buyertel, receivetel, postscript,"
                                    " note, created_at) VALUES (?, ?, ?, ?, 1, 1, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', ?)"),
                     { orderNo, payOrderId, customer, sellerId, product->value(QStringLiteral("vendor_id")), goodsFen,
                       freightFen, goodsFen + freightFen, profitFen, form.receiver, form.mobile, form.mobile, form.address,
                       form.receiver, form.mobile, form.mobile, at });
        // Name, picture, spec and unit price are copied into the line, so it keeps what was sold
        // even if the goods change. recordShopEarning takes its note from the name stored here.
        store.insert(QStringLiteral("INSERT INTO order_goods (order_no, goods_id, products_id, name, img, goods_array,"
                                    " real_price, goods_nums, vendor_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     { orderNo, goodsId, product->value(QStringLiteral("id")), goods->shelf.value(QStringLiteral("good_name")),
                       goods->shelf.value(QStringLiteral("img_url")), product->value(QStringLiteral("spec_array")), priceFen,
                       pieces, product->value(QStringLiteral("vendor_id")) });
        // The pieces leave the stock; a cancel puts them back.
        store.exec(QStringLiteral("UPDATE goods_products SET store_nums = store_nums - ? WHERE id = ?"),
                   { pieces, product->value(QStringLiteral("id")) });
        // Goods and product ids are bound as text here, unlike in order_goods above.
        store.insert(QStringLiteral("INSERT INTO bought_pieces (user_id, goods_id, products_id, nums, order_no)"
                                    " VALUES (?, ?, ?, ?, ?)"),
                     { customer, QString::number(goodsId), product->value(QStringLiteral("id")).toString(), pieces, orderNo });
        // The shop knows its customer by the name, number and address of the latest order; its
        // own note stays.
        store.exec(QStringLiteral("INSERT INTO shop_customers (shop_seller_id, custom_id, note, username, mobile, address)"
                                  " VALUES (?, ?, '', ?, ?, ?) ON CONFLICT (shop_seller_id, custom_id) DO UPDATE SET"
                                  " username = excluded.username, mobile = excluded.mobile, address = excluded.address,"
                                  " province = NULL, city = NULL, area = NULL"),
                   { sellerId, customer, form.receiver, form.mobile, form.address });
        // The commit comes before the redirect, so the order is in the store by the time the
        // customer is sent to pay for it.
        store.commit();
        return redirect(QStringLiteral("%1/pay/web/%2?pay_orderid=%3").arg(base).arg(shopSalesPayChannel).arg(payOrderId));
    } catch (...) {
        // A failure at any step, the commit included, undoes the stock change along with the
        // order; the error then goes on to the caller.
        store.rollback();
        throw;
    }
}

// Gives an empty row for an unknown number and for orders that aren't a shop customer's. The three
// earning functions below test for that, so they can be called with any order number and do
// nothing for the rest.
QVariantMap customerOrder(Store &store, const QString &orderNo)
{
    return store.one(QStringLiteral("SELECT * FROM orders WHERE order_no = ? AND zusertype = 1 AND shop_seller_id > 0"),
                     { orderNo });
}

} // namespace

// shopSalesPage relies on this test having passed: it doesn't look at the path again and takes
// whatever isn't a POST for the goods page.
bool isShopSalesPage(const HttpRequest &request)
{
    return ((request.method == "GET" || request.method == "HEAD") && request.path == QLatin1String("/shop/goods.html"))
        || (request.method == "POST" && request.path == QLatin1String("/shop/buy"));
}

HttpResponse shopSalesPage(Store &store, const HttpRequest &request, const QString &base, const QDateTime &now)
{
    if (request.method == "POST")
        return buy(store, request, base, now);
    const QUrlQuery query(QString::fromUtf8(request.query));
    const auto goods = shopGoods(store, query.queryItemValue(QStringLiteral("shop")).toLongLong(),
                                 query.queryItemValue(QStringLiteral("id")).toLongLong());
    if (!goods)
        return missingGoods();
    BuyForm form;
    // Preselects the first product that can be bought. When all are out of stock, productId stays
    // 0 and no option is marked.
    for (const QVariantMap &product : goods->products) {
        if (product.value(QStringLiteral("store_nums")).toLongLong() > 0) {
            form.productId = product.value(QStringLiteral("id")).toLongLong();
            break;
        }
    }
    return goodsPage(store, *goods, base, form, QString());
}

// Books the order's profit as a pending line on the shop's revenue account. From there
// settleShopEarning closes it, or takeBackShopEarning cancels it out.
void recordShopEarning(Store &store, const QString &orderNo, const QDateTime &now)
{
    const QVariantMap order = customerOrder(store, orderNo);
    // Reading this before the test for an empty order does no harm: a missing value reads as 0,
    // and the function returns just below.
    const qint64 profit = order.value(QStringLiteral("zorder_profits")).toLongLong();
    if (order.isEmpty() || profit <= 0)
        return;
    const qint64 seller = order.value(QStringLiteral("shop_seller_id")).toLongLong();
    // Once per order, however often its payment is noticed.
    if (store.value(QStringLiteral("SELECT COUNT(*) FROM money_flows WHERE seller_id = ? AND order_no = ?"
                                   " AND account = 'revenue' AND kind = 'earning'"),
                    { seller, orderNo })
            .toLongLong()
        > 0)
        return;
    QStringList names;
    for (const QVariantMap &line : store.all(QStringLiteral("SELECT name FROM order_goods WHERE order_no = ? ORDER BY rowid"),
                                             { orderNo }))
        names << line.value(QStringLiteral("name")).toString();
    // moveMoney gives back the ids of the lines it wrote; they are needed because note and party,
    // the goods' names and the buyer's name, are set on those lines afterwards.
    for (const qint64 line : moveMoney(store, now, { { seller, QStringLiteral("revenue"), profit, QStringLiteral("earning"),
                                                       QStringLiteral("pending"), orderNo } }))
        store.exec(QStringLiteral("UPDATE money_flows SET note = ?, party = ? WHERE id = ?"),
                   { names.join(QLatin1Char(' ')), textOf(order.value(QStringLiteral("true_name"))), line });
}

// Moves no money and adds no line, which is why it needs no time. A second call, or one for an
// order without a pending earning, changes nothing.
void settleShopEarning(Store &store, const QString &orderNo)
{
    const QVariantMap order = customerOrder(store, orderNo);
    if (order.isEmpty())
        return;
    // The unsettled line itself becomes settled: the statement keeps one entry per sale.
    store.exec(QStringLiteral("UPDATE money_flows SET state = 'done' WHERE seller_id = ? AND order_no = ?"
                              " AND account = 'revenue' AND kind = 'earning' AND state = 'pending'"),
               { order.value(QStringLiteral("shop_seller_id")), orderNo });
}

// Only a pending earning can be taken back; one that settleShopEarning has closed is left alone. A
// repeated call finds nothing pending and does nothing. recordShopEarning counts lines in any
// state, so it won't book the order anew afterwards.
void takeBackShopEarning(Store &store, const QString &orderNo, const QDateTime &now)
{
    const QVariantMap order = customerOrder(store, orderNo);
    if (order.isEmpty())
        return;
    const qint64 seller = order.value(QStringLiteral("shop_seller_id")).toLongLong();
    const auto lines = store.all(QStringLiteral("SELECT id, fen, note, party FROM money_flows WHERE seller_id = ? AND order_no = ?"
                                                " AND account = 'revenue' AND kind = 'earning' AND state = 'pending'"),
                                 { seller, orderNo });
    for (const QVariantMap &line : lines) {
        // The unsettled earning closes with a line that takes it back: both stay on the
        // statement, and every figure stays the ledger's sum.
        store.exec(QStringLiteral("UPDATE money_flows SET state = 'done' WHERE id = ?"), { line.value(QStringLiteral("id")) });
        // A pending 800 becomes done and is joined by a line of -800, so the two add up to 0. The
        // new line is written as done from the start; as pending it would be picked up by the next
        // settling or taking back. It carries over the first line's party, and its note with a
        // prefix.
        for (const qint64 back : moveMoney(store, now, { { seller, QStringLiteral("revenue"), -line.value(QStringLiteral("fen")).toLongLong(),
                                                           QStringLiteral("earning"), QStringLiteral("done"), orderNo } }))
            store.exec(QStringLiteral("UPDATE money_flows SET note = ?, party = ? WHERE id = ?"),
                       { QStringLiteral("订单关闭退回：%1").arg(textOf(line.value(QStringLiteral("note")))),
                         line.value(QStringLiteral("party")), back });
    }
}

} // namespace Sandbox::Handlers
