// A customer buys from a seller's shop: the shelf's cost is the catalogue's supply price, the
// shop's goods page sells at the shop's price with a buy form whose refusals write nothing, the
// paid order is a customer order of the shop with its customer, and the seller's profit on it is
// unsettled until the order completes (receipt or back office), then withdrawable; a return
// before that takes it back, after that leaves it.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Values.h"


using namespace SandboxTest;
namespace Seed = Sandbox::Seed;

namespace {

// Ids are sent and looked up as qint64. The comparisons against stored amounts below use fen, so
// 118.00 is 11800 there, while replies and pages are compared as yuan text.
constexpr qint64 teaBox = 110001;        // 高山云雾茶礼盒: 128.50, supply price 118.00, market 168.00
constexpr qint64 teaBoxProduct = 11000101;

// An amount of a reply, sent as a number or a text, with its two decimals.
QString yuanOf(const QJsonValue &value)
{
    // Going through fen gives an amount one written form, so a check doesn't depend on whether the
    // reply sent a number or a text. An amount that can't be read becomes a text equal to no
    // expected figure, so the comparison fails and shows why.
    const auto fen = Sandbox::fenFromYuanText(Sandbox::textValue(value));
    return fen ? Sandbox::yuanText(*fen) : QStringLiteral("no amount");
}

// Sends one getMainShowGoods request, where goodAction picks the operation. `params` is taken by
// value because the action and seller id are added to it here. The id comes from the same account
// that is handed to asSeller, so the two can't disagree.
Sandbox::SoapClient::Result shelfAsk(Fixture &f, const QString &action, QJsonObject params,
                                     const Sandbox::SeedAccount &account = Seed::seller)
{
    params.insert(QStringLiteral("goodAction"), action);
    params.insert(QStringLiteral("seller_id"), account.sellerId);
    return f.asSeller(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), params, account);
}

// Puts the tea box on seller 1001's shelf at `price`; answers its shelf id (0 when refused).
qint64 stockTeaBox(Fixture &f, const QString &price)
{
    // The price goes out as a JSON number, made from the text the test rows use.
    const QJsonArray products { QJsonObject { { QStringLiteral("products_id"), teaBoxProduct },
                                              { QStringLiteral("price"), price.toDouble() } } };
    const auto reply = shelfAsk(f, QStringLiteral("addgood_seller"),
                                { { QStringLiteral("goods_id"), teaBox }, { QStringLiteral("com_id"), 1 },
                                  { QStringLiteral("products"), products } });
    // Data is read as a text on purpose: QJsonValue::toString() gives an empty string for a
    // number, which would turn into 0 and look like a refusal.
    return reply.code() == u"0000" ? reply.reply().value(QStringLiteral("Data")).toString().toLongLong() : 0;
}

// Drives an order from the back office: `what` is the last part of the path (ship, complete,
// return). Answers the HTTP status, which the tests read as 200 when the step was taken and 409
// when the order's state doesn't allow it.
int control(Fixture &f, const QString &what, const QString &orderNo)
{
    QJsonObject body { { QStringLiteral("order_no"), orderNo } };
    // Shipping replaces the whole body, because it names the carrier and the parcel number as
    // well; the order number has to be repeated in it.
    if (what == u"ship")
        body = QJsonObject { { QStringLiteral("order_no"), orderNo }, { QStringLiteral("freight_name"), QStringLiteral("顺丰速运") },
                             { QStringLiteral("freight_code"), QStringLiteral("shunfeng") },
                             { QStringLiteral("delivery_code"), QStringLiteral("SF100200300") } };
    return f.client->post(QStringLiteral("/sandbox/orders/") + what, QJsonDocument(body).toJson(), QByteArray(), "application/json")
        .status;
}

// Reads one balance of a seller's wallet, in fen. The column name is put into the SQL text because
// a placeholder can bind a value but not a name, so pass a literal column name here.
qint64 figure(Fixture &f, const char *column, qint64 seller = 1001)
{
    return f.server.store()
        .value(QStringLiteral("SELECT %1 FROM wallets WHERE seller_id = ?").arg(QLatin1String(column)), { seller })
        .toLongLong();
}

// Finds the order by its payment number, which is what buying answers. The back office and the
// statement go by order_no, so the tests use this row to get from one number to the other.
QVariantMap orderOf(Fixture &f, const QString &payOrderId)
{
    return f.server.store().one(QStringLiteral("SELECT * FROM orders WHERE pay_orderid = ?"), { payOrderId });
}

// The revenue statement's entries of an order: "money state goods".
QStringList statementOf(Fixture &f, const QString &orderNo)
{
    // Keeps the entries in the order of the reply; the return test compares the whole list and so
    // depends on that order. The request is fixed to seller 1001 and the start of the statement.
    QStringList out;
    const auto reply = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                  { { QStringLiteral("sellerAction"), QStringLiteral("seller_get_earning") },
                                    { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("offset_id"), 0 } });
    for (const QJsonValue &entry : reply.reply().value(QStringLiteral("Data")).toArray()) {
        const QJsonObject e = entry.toObject();
        // Entries of other orders are left out, so a test can demand an exact list for its own
        // order whatever else the statement holds.
        if (e.value(QStringLiteral("order_no")).toString() == orderNo)
            out << QStringLiteral("%1 %2 %3").arg(yuanOf(e.value(QStringLiteral("zorder_profits"))),
                                                  e.value(QStringLiteral("statetxt")).toString(),
                                                  e.value(QStringLiteral("goods_array")).toString());
    }
    return out;
}

} // namespace

// Each test builds its own Fixture, and Qt Test calls a test with a _data partner once per row, so
// a row never continues from the row before. Balances are compared with figures read earlier in
// the same test, so the wallet's starting amounts don't matter.
class tst_SandboxShopSales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shelfCostIsTheSupplyPrice();
    void shelfPriceRange_data();
    void shelfPriceRange();
    void shopPageLeadsToTheShopsGoods();
    void buyPlacesACustomerOrder();
    void refusedFormWritesNothing_data();
    void refusedFormWritesNothing();
    void profitSettlesWhenTheOrderCompletes_data();
    void profitSettlesWhenTheOrderCompletes();
    void returnTakesBackOnlyTheUnsettledProfit_data();
    void returnTakesBackOnlyTheUnsettledProfit();
    void cancelledOrderEarnsNothing();
    void firstPaidOrderFinishesTheNoviceStep();
};

// The catalogue's "¥118.00 建议加价 ¥10.50" is what the shelf counts: at the mall's price the
// profit is the markup.
void tst_SandboxShopSales::shelfCostIsTheSupplyPrice()
{
    Fixture f;
    const auto specs = shelfAsk(f, QStringLiteral("getgood_specs"), { { QStringLiteral("good_id"), teaBox } })
                           .reply().value(QStringLiteral("Data")).toArray();
    // Guards the first() below: QCOMPARE leaves the test when it fails, so an empty reply never
    // reaches it.
    QCOMPARE(specs.size(), 1);
    const QJsonObject spec = specs.first().toObject();
    QCOMPARE(yuanOf(spec.value(QStringLiteral("cost_price"))), QStringLiteral("118.00"));
    QCOMPARE(yuanOf(spec.value(QStringLiteral("sell_price"))), QStringLiteral("128.50"));
    QCOMPARE(yuanOf(spec.value(QStringLiteral("ztag_price_min"))), QStringLiteral("118.00"));
    QCOMPARE(yuanOf(spec.value(QStringLiteral("ztag_price_max"))), QStringLiteral("168.00"));
    // The same figures in the store, in fen: the supply price 118.00 is 11800, and the suggested
    // markup is 12850 − 11800 = 1050.
    const QVariantMap goods = f.server.store().one(QStringLiteral("SELECT shops_price, avg_profits FROM goods WHERE good_id = ?"),
                                                   { teaBox });
    QCOMPARE(goods.value(QStringLiteral("shops_price")).toLongLong(), 11800);
    QCOMPARE(goods.value(QStringLiteral("avg_profits")).toLongLong(), 1050);
    // A goods whose catalogue row names only its supply price gets its markup as the suggestion.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT avg_profits FROM goods WHERE good_id = 130001")).toLongLong(),
             4921 - 4183);

    // Put on at the mall's own price, so the profit the shelf reports must be 128.50 − 118.00 =
    // 10.50.
    const qint64 shelfId = stockTeaBox(f, QStringLiteral("128.50"));
    QVERIFY(shelfId > 0);
    const auto list = shelfAsk(f, QStringLiteral("getgood_seller"),
                               { { QStringLiteral("dataFrom"), 1 }, { QStringLiteral("dataLength"), 10 } })
                          .reply().value(QStringLiteral("Data")).toArray();
    // Without this flag the loop would pass when the new entry is missing from the list, since its
    // checks would never run.
    bool seen = false;
    for (const QJsonValue &row : list) {
        if (row.toObject().value(QStringLiteral("id")).toInteger() != shelfId)
            continue;
        seen = true;
        QCOMPARE(yuanOf(row.toObject().value(QStringLiteral("profit"))), QStringLiteral("10.50"));
        QCOMPARE(yuanOf(row.toObject().value(QStringLiteral("min_profit"))), QStringLiteral("10.50"));
    }
    QVERIFY(seen);
    // The one-key rule prices from the same cost: 10 % over 118.00 is 129.80.
    const auto ruled = shelfAsk(f, QStringLiteral("one_key"),
                                { { QStringLiteral("state"), QStringLiteral("0") }, { QStringLiteral("goods"), QJsonArray { teaBox } },
                                  { QStringLiteral("profit_type"), 2 }, { QStringLiteral("profit_value"), 10 } },
                                Seed::promoter);
    // The accepted code alone doesn't show the price, so the next check reads it from the
    // promoter's shelf (seller 1003), found through copy_good_id, the catalogue's goods id. In
    // fen, 11800 × 1.10 = 12980; a rule that started from the selling price 128.50 would give
    // 14135 instead.
    QCOMPARE(ruled.code(), QStringLiteral("0000"));
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT p.sell_price FROM shelf_prices p JOIN shelf_goods s ON s.id = p.shelf_id"
                                                   " WHERE s.seller_id = 1003 AND s.copy_good_id = ?"),
                                    { teaBox }).toLongLong(),
             12980);
}

void tst_SandboxShopSales::shelfPriceRange_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("taken");
    // Both ends of the range are tried together with the price one fen outside, so turning either
    // comparison from inclusive to exclusive, or the reverse, fails a row.
    QTest::newRow("the supply price") << "118.00" << true;
    QTest::newRow("a fen under it") << "117.99" << false;
    QTest::newRow("the market price") << "168.00" << true;
    QTest::newRow("a fen over it") << "168.01" << false;
}

// Putting on the shelf and re-pricing take any price from the cost to the market price.
void tst_SandboxShopSales::shelfPriceRange()
{
    QFETCH(QString, price);
    QFETCH(bool, taken);
    Fixture f;
    // stockTeaBox answers 0 when refused, so "greater than 0" has to agree with the row's
    // expectation.
    QCOMPARE(stockTeaBox(f, price) > 0, taken);
    // Re-pricing needs an entry on the shelf in every row. A taken price has just made one, whose
    // id is read from the store; after a refused price the box is put on at 133.00 first. For
    // 117.99: refused, stocked at 133.00, then re-priced to 117.99 and refused again.
    const qint64 shelfId = taken ? f.server.store().value(QStringLiteral("SELECT id FROM shelf_goods WHERE seller_id = 1001"
                                                                         " AND copy_good_id = ?"), { teaBox }).toLongLong()
                                 : stockTeaBox(f, QStringLiteral("133.00"));
    QVERIFY(shelfId > 0);
    // goods_id is the shelf id here, while addgood_seller takes the catalogue's goods id under the
    // same name. The product id is sent as a text this time and as a number in stockTeaBox.
    const auto repriced = shelfAsk(f, QStringLiteral("setgood_pricestate"),
                                   { { QStringLiteral("goods_id"), shelfId }, { QStringLiteral("state"), QString() },
                                     { QStringLiteral("com_id"), QString() },
                                     { QStringLiteral("products"), QJsonArray { QJsonObject {
                                           { QStringLiteral("products_id"), QString::number(teaBoxProduct) },
                                           { QStringLiteral("price"), price.toDouble() } } } } });
    QCOMPARE(repriced.code() == u"0000", taken);
}

// The shop's page leads each goods to the shop's own goods page: the shop's name and price and a
// buy form; a goods of another shop's shelf, or none, is not found.
void tst_SandboxShopSales::shopPageLeadsToTheShopsGoods()
{
    Fixture f;
    const qint64 shelfId = stockTeaBox(f, QStringLiteral("133.00"));
    QVERIFY(shelfId > 0);
    const QString base = f.server.baseUrl();
    const WebAnswer shop = webSend(base + QStringLiteral("/shop.html?seller_id=1001&logo=0"));
    // The link is searched as it stands in the HTML source, where & is written &amp;. The request
    // further down uses the plain &.
    const QString link = QStringLiteral("/shop/goods.html?shop=1001&amp;id=%1").arg(shelfId);
    QVERIFY2(shop.body.contains(link), qPrintable(shop.body));
    const WebAnswer goods = webSend(base + QStringLiteral("/shop/goods.html?shop=1001&id=%1").arg(shelfId));
    QCOMPARE(goods.status, 200);
    // `from` moves past each text found, so the texts must appear in this order and one match
    // can't serve twice: the ￥133.00 of the heading part doesn't count as the one beside 包装:礼盒.
    qsizetype from = 0;
    for (const QString &text : { QStringLiteral("小李优选"), QStringLiteral("高山云雾茶礼盒"), QStringLiteral("￥133.00"),
                                 QStringLiteral("action=\"/shop/buy\""), QStringLiteral("包装:礼盒 ￥133.00"),
                                 QStringLiteral("name=\"quantity\""), QStringLiteral("name=\"accept_name\""),
                                 QStringLiteral("name=\"mobile\""), QStringLiteral("name=\"address\""), QStringLiteral("立即购买") }) {
        const qsizetype at = goods.body.indexOf(text, from);
        QVERIFY2(at >= 0, qPrintable(text));
        from = at + text.size();
    }
    // 128.50 is the mall's price for the same box; on the shop's page it would show the customer a
    // second price beside 133.00.
    QVERIFY(!goods.body.contains(QStringLiteral("128.50")));
    QVERIFY(!goods.body.contains(QStringLiteral("茗香旗舰店"))); // the supplier's shop stays behind
    // Three ways to miss: a real shelf id asked for under another shop, an id that isn't on the
    // shelf, and no parameters at all. They get the same status and text.
    for (const QString &path : { QStringLiteral("/shop/goods.html?shop=1002&id=%1").arg(shelfId),
                                 QStringLiteral("/shop/goods.html?shop=1001&id=900001"), QStringLiteral("/shop/goods.html") }) {
        const WebAnswer missing = webSend(base + path);
        QCOMPARE(missing.status, 404);
        QVERIFY(missing.body.contains(QStringLiteral("该商品不存在或已下架")));
    }
}

// The form's order is a customer order of the shop at the shop's price, to pay on the card page;
// its buyer becomes the shop's customer, listed with the order and its profit.
void tst_SandboxShopSales::buyPlacesACustomerOrder()
{
    Fixture f;
    const qint64 shelfId = stockTeaBox(f, QStringLiteral("133.00"));
    // Stock and unsettled revenue are read before buying, because the checks below are on the
    // change: two pieces fewer, and no revenue yet.
    const qint64 stock = f.server.store().value(QStringLiteral("SELECT store_nums FROM goods_products WHERE id = ?"),
                                                { teaBoxProduct }).toLongLong();
    const qint64 pending = figure(f, "no_settlement_amount");
    const WebAnswer answer = webSend(f.server.baseUrl() + QStringLiteral("/shop/buy"), buyForm(shelfId, Buyer()), true);
    // 303 makes the browser fetch the payment page with GET, so reloading that page doesn't send
    // the form again.
    QCOMPARE(answer.status, 303);
    QVERIFY2(answer.location.startsWith(f.server.baseUrl() + QStringLiteral("/pay/web/16?pay_orderid=P")), qPrintable(answer.location));
    // The payment number exists only in the redirect's address, and it is the key to the stored
    // order.
    const QString payOrderId = QUrlQuery(QUrl(answer.location).query()).queryItemValue(QStringLiteral("pay_orderid"));
    const QVariantMap order = orderOf(f, payOrderId);
    QCOMPARE(order.value(QStringLiteral("zusertype")).toInt(), 1);
    QCOMPARE(order.value(QStringLiteral("shop_seller_id")).toLongLong(), 1001);
    // Status 1 is the order waiting for payment; the tests below see it go to 2 when paid and 5
    // when completed.
    QCOMPARE(order.value(QStringLiteral("status")).toInt(), 1);
    // In fen, for the two pieces of the default Buyer: 2 × 13300 = 26600. With no postage added,
    // order_amount must be the same figure.
    QCOMPARE(order.value(QStringLiteral("payable_amount")).toLongLong(), 26600);
    QCOMPARE(order.value(QStringLiteral("payable_freight")).toLongLong(), 0); // over 99.00: free postage
    QCOMPARE(order.value(QStringLiteral("order_amount")).toLongLong(), 26600);
    QCOMPARE(order.value(QStringLiteral("zorder_profits")).toLongLong(), 3000); // (133.00 − 118.00) × 2
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT store_nums FROM goods_products WHERE id = ?"), { teaBoxProduct }).toLongLong(),
             stock - 2);
    // In a customer order seller_id holds the buyer's id and shop_seller_id the shop's. Mixing
    // them up would look for the shop among its own customers.
    const qint64 customer = order.value(QStringLiteral("seller_id")).toLongLong();
    const QVariantMap known = f.server.store().one(QStringLiteral("SELECT * FROM shop_customers WHERE shop_seller_id = 1001"
                                                                  " AND custom_id = ?"), { customer });
    QCOMPARE(known.value(QStringLiteral("username")).toString(), QStringLiteral("赵六"));
    QCOMPARE(known.value(QStringLiteral("mobile")).toString(), QStringLiteral("13900000066"));
    QCOMPARE(known.value(QStringLiteral("address")).toString(), QStringLiteral("杭州市西湖区文二路 8 号"));
    // Unpaid, the order earns nothing yet.
    QCOMPARE(figure(f, "no_settlement_amount"), pending);

    // The shop's lists: its customer with the order's amount and profit, and the order with its badge.
    const auto customers = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("GetUserInfo"),
                                      { { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("keyword"), QString() },
                                        { QStringLiteral("dataFrom"), 1 }, { QStringLiteral("dataLength"), 10 } })
                               .reply().value(QStringLiteral("Data")).toArray();
    // Exactly one row also says that the purchase didn't add the customer twice, and it makes
    // first() valid.
    QCOMPARE(customers.size(), 1);
    const QJsonObject row = customers.first().toObject();
    QCOMPARE(row.value(QStringLiteral("id")).toInteger(), customer);
    QCOMPARE(row.value(QStringLiteral("order_count")).toInt(), 1);
    QCOMPARE(yuanOf(row.value(QStringLiteral("order_amount"))), QStringLiteral("266.00"));
    QCOMPARE(yuanOf(row.value(QStringLiteral("zorder_profits"))), QStringLiteral("30.00"));
    const auto orders = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("GetOrderInfo"),
                                   { { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("state"), 0 },
                                     { QStringLiteral("dataFrom"), 1 }, { QStringLiteral("dataLength"), 50 } })
                            .reply().value(QStringLiteral("Data")).toArray();
    const auto listed = std::find_if(orders.begin(), orders.end(), [&](const QJsonValue &o) {
        return o.toObject().value(QStringLiteral("order_no")).toString() == order.value(QStringLiteral("order_no")).toString();
    });
    // Must come before the lines that dereference `listed`, which may be the end iterator.
    QVERIFY(listed != orders.end());
    QCOMPARE(listed->toObject().value(QStringLiteral("zusertype")).toInt(), 1);
    QCOMPARE(listed->toObject().value(QStringLiteral("true_name")).toString(), QStringLiteral("赵六"));

    // The same number buying again is the same customer, with two orders.
    QVERIFY(!buyAt(f, shelfId).isEmpty());
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM shop_customers WHERE shop_seller_id = 1001")).toInt(), 1);
    // Counted by the customer id of the first order, so a second order booked under a new id would
    // leave this at 1.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM orders WHERE shop_seller_id = 1001 AND seller_id = ?"),
                                    { customer }).toInt(), 2);
}

void tst_SandboxShopSales::refusedFormWritesNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusal");
    // 0 and 100 are the nearest values outside the range of 1 to 99, and 2x checks that a number
    // with a tail isn't read as 2.
    QTest::newRow("no pieces") << "quantity" << "0" << "购买数量为1到99件";
    QTest::newRow("a hundred pieces") << "quantity" << "100" << "购买数量为1到99件";
    QTest::newRow("pieces no number") << "quantity" << "2x" << "购买数量为1到99件";
    // 99 is a valid quantity for the form but more than the 5 pieces the test leaves in stock. It
    // is over the limit of 3 as well, so this row also fixes that the stock is answered first.
    QTest::newRow("more than the stock") << "quantity" << "99" << "库存不足";
    // 4 is within the stock of 5 and over the limit of 3, so the limit alone can refuse it.
    QTest::newRow("more than the limit") << "quantity" << "4" << "该商品每单限购3件";
    // Two spaces: a name of nothing but blanks counts as missing.
    QTest::newRow("no receiver") << "name" << "  " << "请填写收货人";
    QTest::newRow("no phone number") << "mobile" << "1380000" << "手机号码不正确";
    QTest::newRow("no address") << "address" << "" << "请填写收货地址";
    QTest::newRow("the shop's own number") << "mobile" << "13800000001" << "不能购买自己店铺的商品";
    QTest::newRow("a product of another goods") << "product" << "13000101" << "请选择规格";
}

void tst_SandboxShopSales::refusedFormWritesNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    Fixture f;
    const qint64 shelfId = stockTeaBox(f, QStringLiteral("133.00"));
    // The quantity rows rest on these two numbers: 5 in stock and at most 3 per order. Raising the
    // limit to 4 or cutting the stock below 4 would change which refusal the row with 4 pieces
    // gets.
    f.server.store().exec(QStringLiteral("UPDATE goods_products SET store_nums = 5, xgnum = 3 WHERE id = ?"), { teaBoxProduct });
    Buyer buyer;
    // A name with markup in it, so the page that brings the form back has something to escape. The
    // "no receiver" row replaces it.
    buyer.name = QStringLiteral("<b>赵六</b>");
    // One field is changed and the others keep their values, so the refusal can be put down to
    // that field. A field name not listed here falls through to the product.
    if (field == u"quantity")
        buyer.quantity = value;
    else if (field == u"name")
        buyer.name = value;
    else if (field == u"mobile")
        buyer.mobile = value;
    else if (field == u"address")
        buyer.address = value;
    else
        buyer.product = value.toLongLong();
    // Puts the number of orders, the number of customers and the total stock into one text, so a
    // single comparison notices an order or customer left behind or pieces taken by a refused
    // form.
    const auto tables = [&f] {
        return f.server.store().value(QStringLiteral("SELECT (SELECT COUNT(*) FROM orders) || '/' || (SELECT COUNT(*) FROM"
                                                     " shop_customers) || '/' || (SELECT SUM(store_nums) FROM goods_products)"))
            .toString();
    };
    // Taken after the shelf entry is made and the stock is set to 5, since that update itself
    // changes the total.
    const QString before = tables();
    const WebAnswer answer = webSend(f.server.baseUrl() + QStringLiteral("/shop/buy"), buyForm(shelfId, buyer), true);
    QCOMPARE(answer.status, 400);
    // The text is matched together with the end of the refusal element's tag, so the message must
    // open that element and not merely occur somewhere on the page.
    QVERIFY2(answer.body.contains(QStringLiteral("id=\"refusal\">") + refusal), qPrintable(answer.body));
    // The form comes back as typed, its text as text.
    QVERIFY(answer.body.contains(QStringLiteral("value=\"%1\"").arg(buyer.address.toHtmlEscaped())));
    QVERIFY(!answer.body.contains(QStringLiteral("<b>赵六")));
    QCOMPARE(tables(), before);
}

void tst_SandboxShopSales::profitSettlesWhenTheOrderCompletes_data()
{
    QTest::addColumn<bool>("byReceipt");
    QTest::newRow("the back office completes") << false;
    QTest::newRow("the buyer confirms receipt") << true;
}

// Paid: the profit is unsettled revenue, once however often the payment is noticed. Completed:
// settled, withdrawable, one statement entry that names the goods.
void tst_SandboxShopSales::profitSettlesWhenTheOrderCompletes()
{
    QFETCH(bool, byReceipt);
    Fixture f;
    const qint64 shelfId = stockTeaBox(f, QStringLiteral("133.00"));
    Buyer buyer;
    // The receipt is confirmed through asSeller with the buyer's account, so this row needs a
    // buyer that has one.
    if (byReceipt) // the merchant 1002 buys in 1001's shop with the number of its account
        buyer.mobile = QString(Seed::merchant.mobile);
    const QString payOrderId = buyAt(f, shelfId, buyer);
    QVERIFY(!payOrderId.isEmpty());
    const QString orderNo = orderOf(f, payOrderId).value(QStringLiteral("order_no")).toString();
    // The base figures are read after the order is placed and before it is paid, so the
    // differences below come from the payment and the completion alone.
    const qint64 revenue = figure(f, "revenue_amount");
    const qint64 withdrawable = figure(f, "can_total_amount");
    const qint64 earned = figure(f, "allIncome");
    const qint64 pending = figure(f, "no_settlement_amount");
    const qint64 pendingIncome = figure(f, "frozen_income");
    QVERIFY(payAt(f, payOrderId));
    QVERIFY(!payAt(f, payOrderId)); // paid already: the page refuses
    QCOMPARE(orderOf(f, payOrderId).value(QStringLiteral("status")).toInt(), 2);
    // 3000 fen is (133.00 − 118.00) × 2. The check stands after the second payment attempt, so a
    // profit booked twice would show as 6000.
    QCOMPARE(figure(f, "no_settlement_amount"), pending + 3000);
    QCOMPARE(figure(f, "frozen_income"), pendingIncome + 3000);
    QCOMPARE(figure(f, "revenue_amount"), revenue);
    QCOMPARE(figure(f, "can_total_amount"), withdrawable);
    // allIncome takes the profit in at payment, while revenue_amount and can_total_amount wait for
    // completion.
    QCOMPARE(figure(f, "allIncome"), earned + 3000);
    QCOMPARE(statementOf(f, orderNo), QStringList { QStringLiteral("30.00 未结算 高山云雾茶礼盒") });

    // Not shipped yet: neither the back office nor the buyer completes it.
    QCOMPARE(control(f, QStringLiteral("complete"), orderNo), 409);
    QCOMPARE(control(f, QStringLiteral("ship"), orderNo), 200);
    if (byReceipt) {
        // Only the buyer confirms a customer order's receipt, not the shop.
        const QJsonObject asShop { { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("pay_orderid"), payOrderId } };
        // The shop sends the right payment number but is refused with 1004, and the next line
        // makes sure that the refusal has moved no money.
        QCOMPARE(f.asSeller(QStringLiteral("OrderService"), QStringLiteral("CompleteOrderInfo"), asShop).code(), QStringLiteral("1004"));
        QCOMPARE(figure(f, "no_settlement_amount"), pending + 3000);
        const QJsonObject asBuyer { { QStringLiteral("seller_id"), 1002 }, { QStringLiteral("pay_orderid"), payOrderId } };
        QCOMPARE(f.asSeller(QStringLiteral("OrderService"), QStringLiteral("CompleteOrderInfo"), asBuyer, Seed::merchant).code(),
                 QStringLiteral("0000"));
    } else {
        QCOMPARE(control(f, QStringLiteral("complete"), orderNo), 200);
    }
    QCOMPARE(orderOf(f, payOrderId).value(QStringLiteral("status")).toInt(), 5);
    // Completion moves the 3000 out of the unsettled balance into revenue and the withdrawable
    // amount. allIncome stays at earned + 3000, because the profit was counted there when the
    // order was paid.
    QCOMPARE(figure(f, "no_settlement_amount"), pending);
    QCOMPARE(figure(f, "revenue_amount"), revenue + 3000);
    QCOMPARE(figure(f, "can_total_amount"), withdrawable + 3000);
    QCOMPARE(figure(f, "allIncome"), earned + 3000);
    // Still one entry: the one from the payment changes its state from 未结算 to 已结算, and no second
    // one is added.
    QCOMPARE(statementOf(f, orderNo), QStringList { QStringLiteral("30.00 已结算 高山云雾茶礼盒") });
    QCOMPARE(control(f, QStringLiteral("complete"), orderNo), 409); // once
    QCOMPARE(figure(f, "revenue_amount"), revenue + 3000);
}

void tst_SandboxShopSales::returnTakesBackOnlyTheUnsettledProfit_data()
{
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<bool>("completed");
    // There is no row for completed without shipped, because an unshipped order can't be
    // completed: the back office answers 409.
    QTest::newRow("paid") << false << false;
    QTest::newRow("shipped") << true << false;
    QTest::newRow("completed") << true << true;
}

void tst_SandboxShopSales::returnTakesBackOnlyTheUnsettledProfit()
{
    QFETCH(bool, shipped);
    QFETCH(bool, completed);
    Fixture f;
    const qint64 shelfId = stockTeaBox(f, QStringLiteral("133.00"));
    // Read before the order exists. Whatever the row, the unsettled balance must end here again,
    // either because the return took the profit out or because completion had already moved it to
    // revenue.
    const qint64 pending = figure(f, "no_settlement_amount");
    const QString payOrderId = buyAt(f, shelfId);
    QVERIFY(payAt(f, payOrderId));
    const QString orderNo = orderOf(f, payOrderId).value(QStringLiteral("order_no")).toString();
    if (shipped)
        QCOMPARE(control(f, QStringLiteral("ship"), orderNo), 200);
    if (completed)
        QCOMPARE(control(f, QStringLiteral("complete"), orderNo), 200);
    // Read just before the return, so both figures already hold what the row's earlier steps
    // booked. In the completed row revenue includes the 3000 that the return must leave alone.
    const qint64 revenue = figure(f, "revenue_amount");
    const qint64 earned = figure(f, "allIncome");
    QCOMPARE(control(f, QStringLiteral("return"), orderNo), 200);
    QCOMPARE(figure(f, "no_settlement_amount"), pending);
    if (completed) {
        // Settled before the return: the seller keeps it.
        QCOMPARE(figure(f, "revenue_amount"), revenue);
        QCOMPARE(figure(f, "allIncome"), earned);
        QCOMPARE(statementOf(f, orderNo), QStringList { QStringLiteral("30.00 已结算 高山云雾茶礼盒") });
    } else {
        QCOMPARE(figure(f, "revenue_amount"), revenue);
        // The 3000 was counted in allIncome at payment, so taking it back brings the figure to
        // earned − 3000. Revenue doesn't move, because the profit never got there.
        QCOMPARE(figure(f, "allIncome"), earned - 3000);
        // The take-back is an entry of its own, listed ahead of the first one, and the two add up
        // to 0; both read 已结算, so nothing stays open. The extra parentheses are needed: braces
        // don't shield a comma from the preprocessor, and QCOMPARE would see too many arguments.
        QCOMPARE(statementOf(f, orderNo), (QStringList { QStringLiteral("-30.00 已结算 订单关闭退回：高山云雾茶礼盒"),
                                                         QStringLiteral("30.00 已结算 高山云雾茶礼盒") }));
    }
    // Completing a returned order settles nothing.
    QCOMPARE(control(f, QStringLiteral("complete"), orderNo), 409);
    QCOMPARE(figure(f, "revenue_amount"), revenue);
}

// An order cancelled before its payment earned nothing, and a payment that comes after the
// cancel earns nothing either (it is kept for a refund).
void tst_SandboxShopSales::cancelledOrderEarnsNothing()
{
    Fixture f;
    const qint64 shelfId = stockTeaBox(f, QStringLiteral("133.00"));
    const qint64 pending = figure(f, "no_settlement_amount");
    const QString payOrderId = buyAt(f, shelfId);
    // Read after buying, so the two pieces are already gone and the cancel must bring the stock to
    // this figure plus 2.
    const qint64 stock = f.server.store().value(QStringLiteral("SELECT store_nums FROM goods_products WHERE id = ?"),
                                                { teaBoxProduct }).toLongLong();
    // The shop cancels here, under its own seller id, and not the customer who placed the order.
    const auto cancel = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                   { { QStringLiteral("orderAction"), QStringLiteral("cancelorder_info") },
                                     { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("pay_orderid"), payOrderId } });
    QCOMPARE(cancel.code(), QStringLiteral("0000"));
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT store_nums FROM goods_products WHERE id = ?"), { teaBoxProduct }).toLongLong(),
             stock + 2);
    QVERIFY(!payAt(f, payOrderId));
    // The balance alone could hide a booking and its reversal, so the order must also have no
    // money_flows row at all.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM money_flows WHERE order_no = ?"),
                                    { orderOf(f, payOrderId).value(QStringLiteral("order_no")) }).toInt(), 0);
    QCOMPARE(figure(f, "no_settlement_amount"), pending);
}

// "完成第一笔订单" is finished by the shop's first paid customer order, not by an unpaid one; its
// 200 points are collected once.
void tst_SandboxShopSales::firstPaidOrderFinishesTheNoviceStep()
{
    Fixture f;
    Sandbox::Store &store = f.server.store();
    // Removes the step's stored progress first, so the test starts from an unfinished step
    // whatever the fixture holds for this seller.
    store.exec(QStringLiteral("DELETE FROM novice_progress WHERE seller_id = 1001 AND detail_id = 740103"));
    // Answers the step as two digits, is_finished and then is_closed: 00 is open, 10 finished with
    // the points still to collect, 11 collected. A step absent from the list gives "missing",
    // which equals none of these and fails the comparison.
    const auto step = [&f] {
        const auto reply = f.asSeller(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                                      { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_detail_task") },
                                        { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("wealthTask_id"), 2 } });
        for (const QJsonValue &entry : reply.reply().value(QStringLiteral("Data")).toArray())
            if (entry.toObject().value(QStringLiteral("Id")).toInteger() == 740103)
                return QStringLiteral("%1%2").arg(entry.toObject().value(QStringLiteral("is_finished")).toInt())
                    .arg(entry.toObject().value(QStringLiteral("is_closed")).toInt());
        return QStringLiteral("missing");
    };
    // Collects the step's points by closing it, and answers the reply code so that the first and
    // the second attempt can be told apart.
    const auto claim = [&f] {
        return f.asSeller(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                          { { QStringLiteral("ActivityAction"), QStringLiteral("set_wealth_task_closed") },
                            { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("n_task_id"), 740103 } })
            .code();
    };
    const auto score = [&store] { return store.value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = 1001")).toLongLong(); };
    QCOMPARE(step(), QStringLiteral("00"));
    const QString payOrderId = buyAt(f, stockTeaBox(f, QStringLiteral("133.00")));
    QCOMPARE(step(), QStringLiteral("00"));
    QVERIFY(payAt(f, payOrderId));
    QCOMPARE(step(), QStringLiteral("10"));
    // Read once the step is finished and before the points are collected. With the second claim
    // refused the score must be up by 200; a claim that counted twice would make it 400.
    const qint64 before = score();
    QCOMPARE(claim(), QStringLiteral("0000"));
    QVERIFY(claim() != QStringLiteral("0000"));
    QCOMPARE(score(), before + 200);
    // A return later leaves the step as it is.
    QCOMPARE(control(f, QStringLiteral("return"), orderOf(f, payOrderId).value(QStringLiteral("order_no")).toString()), 200);
    QCOMPARE(step(), QStringLiteral("11"));
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included after it;
// without that include the class's meta-object code is missing at link time.
MALL_TEST_GUILESS_MAIN(tst_SandboxShopSales)
#include "tst_SandboxShopSales.moc"
