// The sandbox's orders as the order pages read and change them: lists by state, one order in
// full, search, a merchant's orders of one customer, cancel, confirm receipt and the shop's note.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "sandbox/handlers/Handlers.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;

namespace {

// The service name that the calls in this file go to, whichever action they ask for.
const QString ordersService = QStringLiteral("OrderService");

// Takes the order list out of a reply. When Data is missing or is not an array, toArray gives an
// empty array, so a refused call and an empty list look the same here. Tests that care about the
// difference compare the result's code instead.
QJsonArray ordersOf(const Sandbox::SoapClient::Result &result)
{
    return result.reply().value(QStringLiteral("Data")).toArray();
}

// Keeps the order of the reply, so comparing the result with a fixed list checks the sorting as
// well as the set of orders. An entry without order_no would show up as an empty string rather
// than be skipped.
QStringList orderNumbers(const QJsonArray &orders)
{
    QStringList numbers;
    for (const QJsonValue &order : orders)
        numbers.append(order.toObject().value(QStringLiteral("order_no")).toString());
    return numbers;
}

// Asks GetOrderInfo as seller 1001. Without an order number it is a list request, where from is a
// page number counted from 1 and length the page size: from 2 with length 2 means the third and
// fourth order. With an order number the tests pass 0 for both and still expect the one order.
Sandbox::SoapClient::Result ordersList(Fixture &f, int state, int from = 1, int length = 10,
                                       const QString &orderNo = QString())
{
    return f.asSeller(ordersService, QStringLiteral("GetOrderInfo"),
                      {{QStringLiteral("seller_id"), 1001},
                       {QStringLiteral("state"), state},
                       {QStringLiteral("order_no"), orderNo},
                       {QStringLiteral("dataFrom"), from},
                       {QStringLiteral("dataLength"), length}});
}

// Runs an OrderActionMain action on one order of seller 1001. It takes the payment number, which
// in the seed is the order number with a P in front, not the order number itself.
Sandbox::SoapClient::Result orderAction(Fixture &f, const QString &action, const QString &payOrderId)
{
    return f.asSeller(ordersService, QStringLiteral("OrderActionMain"),
                      {{QStringLiteral("orderAction"), action},
                       {QStringLiteral("pay_orderid"), payOrderId},
                       {QStringLiteral("seller_id"), 1001}});
}

} // namespace

// Each test builds its own Fixture, talks to its server through the helpers above and, where the
// reply is not enough, reads the store behind it. The tests rely on a Fixture starting from the
// seeded rows: cancelAndConfirm changes orders that listsByState expects untouched, and
// shopOwnerRights inserts the same order number for every data row.
class tst_SandboxOrders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsByState_data();
    void listsByState();
    void oneOrderInFull();
    void searchAndCustomerOrders();
    void cancelAndConfirm();
    void promoterOrdersOverEveryState_data();
    void promoterOrdersOverEveryState();
    void shipAndReturnMoveTheOrder();
    void cancelGivesBackTheDeductions();
    void shopOwnerRights_data();
    void shopOwnerRights();
};

// The states from 1 to 5 split the full list without overlap: 2 + 0 + 1 + 2 + 2 orders make the 7
// of state 0. A seeded order added for seller 1001 therefore has to be entered twice, in the first
// row and in the row of its state. The position of 780001 matters too: a descending sort of the
// numbers as text would put it first, not last.
void tst_SandboxOrders::listsByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("all, newest first") << 0
                                       << QStringList{"201603020001", "201603010002", "201603010001", "201602150001",
                                                      "201602100001", "201602050001", "780001"};
    QTest::newRow("to pay") << 1 << QStringList{"201603010002", "201603010001"};
    QTest::newRow("to ship") << 2 << QStringList{};
    QTest::newRow("to receive") << 3 << QStringList{"201603020001"};
    QTest::newRow("completed") << 4 << QStringList{"201602150001", "780001"};
    QTest::newRow("closed: cancelled and returned") << 5 << QStringList{"201602100001", "201602050001"};
}

// Runs once per row. The first comparison fetches everything in a single page, as the default
// length of 10 is more than the 7 orders of the longest row.
void tst_SandboxOrders::listsByState()
{
    QFETCH(int, state);
    QFETCH(QStringList, numbers);
    Fixture f;
    QCOMPARE(orderNumbers(ordersOf(ordersList(f, state))), numbers);
    if (numbers.size() > 2) {
        // Pages of two follow each other without a gap or a repeat.
        QStringList paged;
        // Only the row with all orders has more than two numbers and gets here. Its 7 orders come
        // as pages of 2, 2, 2 and 1, so four pages are just enough; with more than 8 orders the
        // loop would stop too early and the comparison would fail.
        for (int page = 1; page <= 4; ++page)
            paged += orderNumbers(ordersOf(ordersList(f, state, page, 2)));
        QCOMPARE(paged, numbers);
    }
}

// Reads a shipped order with its nested goods and payment rows, then checks that the same request
// does not give out an order of another buyer.
void tst_SandboxOrders::oneOrderInFull()
{
    Fixture f;
    // The zeros for page and length must not be taken as an empty page when an order number is
    // given.
    const QJsonArray orders = ordersOf(ordersList(f, 0, 0, 0, QStringLiteral("201603020001")));
    QCOMPARE(orders.size(), 1);
    const QJsonObject order = orders.first().toObject();
    // Status 2 with distribution status 1 is the paid and shipped order that the list by state
    // files under 3, to receive. The raw columns and the state asked for are different numberings.
    QCOMPARE(order.value(QStringLiteral("status")).toInt(), 2);
    QCOMPARE(order.value(QStringLiteral("distribution_status")).toInt(), 1);
    QCOMPARE(order.value(QStringLiteral("zpay_orderid")).toString(), QStringLiteral("P201603020001"));
    // Amounts travel as decimal yuan in the reply, while the store keeps whole fen. QCOMPARE
    // compares doubles with a tolerance, so the conversion need not be bit-exact.
    QCOMPARE(order.value(QStringLiteral("order_amount")).toDouble(), 155.22);
    QVERIFY(order.value(QStringLiteral("create_time")).toString().startsWith(QStringLiteral("/Date(")));
    const QJsonArray goods = order.value(QStringLiteral("goods")).toArray();
    QCOMPARE(goods.size(), 2);
    QCOMPARE(goods.at(1).toObject().value(QStringLiteral("real_price")).toDouble(), 49.21);
    QCOMPARE(goods.at(1).toObject().value(QStringLiteral("goods_nums")).toInt(), 2);
    const QJsonArray pays = order.value(QStringLiteral("pay")).toArray();
    QCOMPARE(pays.size(), 2);
    QCOMPARE(pays.at(0).toObject().value(QStringLiteral("is_show")).toBool(), true);
    // The second payment row is the balance deduction, so a deduction is listed beside the payment
    // instead of only lowering the amount.
    QCOMPARE(pays.at(1).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("余额抵扣"));
    QCOMPARE(order.value(QStringLiteral("freight_name")).toString(), QStringLiteral("顺丰速运"));

    // Another buyer's order is not answered.
    QVERIFY(ordersOf(ordersList(f, 0, 0, 0, QStringLiteral("201603040001"))).isEmpty());
}

// Covers two searches: a buyer's own orders by keyword, and a merchant's view of the orders one
// customer placed.
void tst_SandboxOrders::searchAndCustomerOrders()
{
    Fixture f;
    auto search = [&f](const QString &keyword) {
        // The page length goes out as a string here and as a number in the customer search below,
        // so the action has to accept both forms.
        QJsonObject params{{QStringLiteral("orderAction"), QStringLiteral("search_order")},
                           {QStringLiteral("seller_id"), 1001},
                           {QStringLiteral("dataFrom"), 1},
                           {QStringLiteral("dataLength"), QStringLiteral("10")}};
        // An empty keyword is left out of the request altogether. The last search below depends on
        // this: no keyword means no filter, and all 7 orders of the seller come back.
        if (!keyword.isEmpty())
            params.insert(QStringLiteral("keyword"), keyword);
        return orderNumbers(ordersOf(f.asSeller(ordersService, QStringLiteral("OrderActionMain"), params)));
    };
    // The keyword is not part of any of these order numbers, so the match comes from other text of
    // the order. The next search shows that a part of an order number is enough: 20160215 finds
    // 201602150001. The extra parentheses keep the commas of the list from splitting the macro's
    // arguments.
    QCOMPARE(search(QStringLiteral("龙井")), (QStringList{"201603020001", "201603010002", "201602100001"}));
    QCOMPARE(search(QStringLiteral("20160215")), QStringList{"201602150001"});
    QCOMPARE(search(QString()).size(), 7);

    // Here seller_id is the merchant who asks and user_id the customer whose orders are wanted, so
    // the call has to be signed in as the merchant.
    const auto customer = f.asSeller(ordersService, QStringLiteral("OrderActionMain"),
                                     {{QStringLiteral("orderAction"), QStringLiteral("search_order_user")},
                                      {QStringLiteral("seller_id"), 1002},
                                      {QStringLiteral("user_id"), 1005},
                                      {QStringLiteral("dataFrom"), 1},
                                      {QStringLiteral("dataLength"), 10}},
                                     Seed::merchant);
    const QJsonArray orders = ordersOf(customer);
    QCOMPARE(orderNumbers(orders), (QStringList{"201603070002", "201603070001"}));
    QCOMPARE(orders.first().toObject().value(QStringLiteral("zusertype")).toInt(), 1);
    QCOMPARE(orders.first().toObject().value(QStringLiteral("true_name")).toString(), QStringLiteral("阿香"));
}

// The steps share one Fixture and build on each other: the cancelled order leaves the list to pay,
// the confirmed one moves from to receive to completed, and the counts at the end reflect both.
// Changing the order of the calls changes the expected numbers.
void tst_SandboxOrders::cancelAndConfirm()
{
    Fixture f;
    // A shipped order cannot be cancelled, an unpaid one can, once.
    QCOMPARE(orderAction(f, QStringLiteral("cancelorder_info"), QStringLiteral("P201603020001")).code(),
             QStringLiteral("1002"));
    QCOMPARE(orderAction(f, QStringLiteral("cancelorder_info"), QStringLiteral("P201603010001")).code(),
             QStringLiteral("0000"));
    QCOMPARE(orderAction(f, QStringLiteral("cancelorder_info"), QStringLiteral("P201603010001")).code(),
             QStringLiteral("1002"));
    // Another buyer's order is unknown to this one.
    QCOMPARE(orderAction(f, QStringLiteral("cancelorder_info"), QStringLiteral("P201603040001")).code(),
             QStringLiteral("1001"));
    QCOMPARE(orderNumbers(ordersOf(ordersList(f, 1))), QStringList{"201603010002"});

    // Confirms receipt by payment number and returns only the reply code.
    auto confirm = [&f](const QString &payOrderId) {
        return f.asSeller(ordersService, QStringLiteral("CompleteOrderInfo"),
                          {{QStringLiteral("pay_orderid"), payOrderId}, {QStringLiteral("seller_id"), 1001}})
            .code();
    };
    QCOMPARE(confirm(QStringLiteral("P201603010002")), QStringLiteral("1003")); // not shipped
    QCOMPARE(confirm(QStringLiteral("P201603020001")), QStringLiteral("0000"));
    QVERIFY(ordersOf(ordersList(f, 3)).isEmpty());
    // Two completed orders are seeded for this seller; the one just confirmed makes three.
    QCOMPARE(ordersOf(ordersList(f, 4)).size(), 3);

    const auto counts = f.asSeller(ordersService, QStringLiteral("OrderActionMain"),
                                   {{QStringLiteral("orderAction"), QStringLiteral("get_order_num")},
                                    {QStringLiteral("seller_id"), 1001}});
    const QJsonObject data = counts.reply().value(QStringLiteral("Data")).toObject();
    // Of the two unpaid orders one was cancelled, which leaves 1. The only shipped order was
    // confirmed, which leaves 0.
    QCOMPARE(data.value(QStringLiteral("pay_num")).toInt(), 1);
    QCOMPARE(data.value(QStringLiteral("shipped_num")).toInt(), 0);
}

// Promoter 1003 has enough orders to need several pages of 10. The counts of the five states add
// up to the first row: 5 + 6 + 5 + 5 + 5 = 26.
void tst_SandboxOrders::promoterOrdersOverEveryState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("count");
    QTest::newRow("all") << 0 << 26;
    QTest::newRow("to pay") << 1 << 5;
    QTest::newRow("to ship, with the shop's order") << 2 << 6;
    QTest::newRow("to receive") << 3 << 5;
    QTest::newRow("completed") << 4 << 5;
    QTest::newRow("closed") << 5 << 5;
}

// Fetches the list once as a single page and once in pages of 10, and expects the same orders in
// the same sequence.
void tst_SandboxOrders::promoterOrdersOverEveryState()
{
    QFETCH(int, state);
    QFETCH(int, count);
    Fixture f;
    auto list = [&f, state](int from, int length) {
        return ordersOf(f.asSeller(ordersService, QStringLiteral("GetOrderInfo"),
                                   {{QStringLiteral("seller_id"), 1003},
                                    {QStringLiteral("state"), state},
                                    {QStringLiteral("order_no"), QString()},
                                    {QStringLiteral("dataFrom"), from},
                                    {QStringLiteral("dataLength"), length}},
                                   Seed::promoter));
    };
    // The length of 100 has to stay above the largest count, because this one page also serves as
    // the reference for the paged result.
    QCOMPARE(list(1, 100).size(), count);
    QStringList paged;
    // With 26 orders the pages hold 10, 10 and 6. For the shorter states the later pages are past
    // the end and must come back empty, not repeat earlier orders.
    for (int page = 1; page <= 3; ++page)
        paged += orderNumbers(list(page, 10));
    QCOMPARE(paged, orderNumbers(list(1, 100)));
}

// Calls the handlers directly on the store instead of through a service. They return an empty
// string when the change was made and a message when it was refused, hence the negated isEmpty for
// the refusals.
void tst_SandboxOrders::shipAndReturnMoveTheOrder()
{
    Fixture f;
    Sandbox::Store &store = f.server.store();
    // Only a paid order waiting for shipment ships.
    QVERIFY(!Sandbox::Handlers::shipOrder(store, QStringLiteral("201604010001"), "顺丰速运", "shunfeng", "SF1", f.server.now()).isEmpty());
    QCOMPARE(Sandbox::Handlers::shipOrder(store, QStringLiteral("201604010006"), "顺丰速运", "shunfeng", "SF9", f.server.now()),
             QString());
    // The order_states rows use the numbering of the list states, so shipping shows as 3, to
    // receive, and a return further down as 5, closed.
    const QVariantMap shipped = store.one(QStringLiteral("SELECT * FROM order_states WHERE order_no = '201604010006'"));
    QCOMPARE(shipped.value(QStringLiteral("state")).toInt(), 3);
    QCOMPARE(shipped.value(QStringLiteral("delivery_code")).toString(), QStringLiteral("SF9"));
    // The order has left the state that can be shipped, so a second shipment is refused.
    QVERIFY(!Sandbox::Handlers::shipOrder(store, QStringLiteral("201604010006"), "x", "y", "z", f.server.now()).isEmpty());
    // The personal centre's counts follow.
    const QJsonObject counts = f.asSeller(ordersService, QStringLiteral("OrderActionMain"),
                                          {{QStringLiteral("orderAction"), QStringLiteral("get_order_num")},
                                           {QStringLiteral("seller_id"), 1003}},
                                          Seed::promoter)
                                   .reply()
                                   .value(QStringLiteral("Data"))
                                   .toObject();
    // Shipping touches no unpaid order, so this stays at the 5 of the list to pay, while
    // shipped_num grows from 5 to 6. send_num is not the length of the list to ship: that list
    // starts with 6 orders, the shop's order among them, and after one shipment the count is 4,
    // not 5.
    QCOMPARE(counts.value(QStringLiteral("pay_num")).toInt(), 5);
    QCOMPARE(counts.value(QStringLiteral("send_num")).toInt(), 4);
    QCOMPARE(counts.value(QStringLiteral("shipped_num")).toInt(), 6);
    // A paid or completed order is returned; an unpaid one is not.
    QVERIFY(!Sandbox::Handlers::returnOrder(store, QStringLiteral("201604010001"), f.server.now()).isEmpty());
    QCOMPARE(Sandbox::Handlers::returnOrder(store, QStringLiteral("201604010016"), f.server.now()), QString());
    QCOMPARE(store.value(QStringLiteral("SELECT state FROM order_states WHERE order_no = '201604010016'")).toInt(), 5);
}

// Gives an unpaid order deductions of three kinds, cancels it and compares the wallet before and
// after. The amounts differ, 500, 200 and 100 fen, so a refund booked to the wrong account would
// be noticed.
void tst_SandboxOrders::cancelGivesBackTheDeductions()
{
    Fixture f;
    Sandbox::Store &store = f.server.store();
    store.exec(QStringLiteral("UPDATE orders SET balance_used = 500, virtual_used = 200, gold_used = 100"
                              " WHERE order_no = '201603010001'"));
    // What the order took is in the ledger: 5.00 of red packets and 2.00 of pocket money.
    store.exec(QStringLiteral("INSERT INTO money_flows (seller_id, account, kind, state, fen, order_no, created_at) VALUES"
                              " (1001, 'red', 'spend', 'done', -500, '201603010001', '2016-03-01 12:00:00'),"
                              " (1001, 'virtual', 'spend', 'done', -200, '201603010001', '2016-03-01 12:00:00')"));
    // The 1.00 of gold came from ticket 200001; the wallet's gold follows the tickets.
    store.exec(QStringLiteral("UPDATE gold_tickets SET amount = amount - 100 WHERE id = 200001"));
    // Records which ticket the gold was taken from, matching the 100 fen removed from that ticket
    // just above. Both changes belong together: one without the other would describe gold that was
    // spent but never left a ticket, or the reverse.
    store.exec(QStringLiteral("INSERT INTO gold_ticket_spends (order_no, ticket_id, amount) VALUES ('201603010001', 200001, 100)"));
    // Has to be read after the preparation. The ticket was already lowered by 100, so a reading
    // taken earlier would hide the gold that the cancel returns: down 100 and up 100 gives a
    // difference of 0.
    const QVariantMap before = store.one(QStringLiteral("SELECT * FROM wallets WHERE seller_id = 1001"));
    QCOMPARE(orderAction(f, QStringLiteral("cancelorder_info"), QStringLiteral("P201603010001")).code(),
             QStringLiteral("0000"));
    const QVariantMap after = store.one(QStringLiteral("SELECT * FROM wallets WHERE seller_id = 1001"));
    QCOMPARE(after.value("balance_amount").toLongLong() - before.value("balance_amount").toLongLong(), 500);
    QCOMPARE(after.value("virtual_amount").toLongLong() - before.value("virtual_amount").toLongLong(), 200);
    QCOMPARE(after.value("gold_amount").toLongLong() - before.value("gold_amount").toLongLong(), 100);
    // A refused second cancel gives nothing back twice.
    QCOMPARE(orderAction(f, QStringLiteral("cancelorder_info"), QStringLiteral("P201603010001")).code(),
             QStringLiteral("1002"));
    // The balance must equal the reading after the first cancel, not merely be 500 above the
    // start.
    QCOMPARE(store.value(QStringLiteral("SELECT balance_amount FROM wallets WHERE seller_id = 1001")).toLongLong(),
             after.value("balance_amount").toLongLong());
}

// Crosses who calls with the kind of order. With zusertype 1, a store order, the shop's owner may
// fetch the pay fields but not confirm receipt; with 2, a customer's order, the owner may do both.
// A stranger gets the same answer as for an order that does not exist. The messages are compared
// word for word.
void tst_SandboxOrders::shopOwnerRights_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("zusertype");
    QTest::addColumn<QString>("caller"); // "owner" the shop (1002), "buyer" (1005), "stranger" (1003)
    QTest::addColumn<QString>("message");
    // Confirming receipt of a shipped order placed in the shop.
    QTest::newRow("owner confirms a store order: only its buyer may")
        << QString("confirm") << 1 << QString("owner") << QString("门店订单需由买家确认签收");
    QTest::newRow("buyer confirms the store order") << QString("confirm") << 1 << QString("buyer") << QString("成功");
    QTest::newRow("owner confirms a customer's order") << QString("confirm") << 2 << QString("owner") << QString("成功");
    QTest::newRow("stranger confirms") << QString("confirm") << 2 << QString("stranger") << QString("订单不存在");
    // The pay fields of an unpaid order placed in the shop.
    QTest::newRow("owner pays a customer's order") << QString("pay") << 2 << QString("owner") << QString("成功");
    QTest::newRow("owner pays a store order") << QString("pay") << 1 << QString("owner") << QString("成功");
    QTest::newRow("buyer pays the order") << QString("pay") << 1 << QString("buyer") << QString("成功");
    QTest::newRow("stranger pays") << QString("pay") << 2 << QString("stranger") << QString("订单不存在");
}

// Inserts one order of buyer 1005 in shop 1002, lets the chosen account confirm or pay it, then
// checks the message, the code and what the store holds afterwards.
void tst_SandboxOrders::shopOwnerRights()
{
    QFETCH(QString, action);
    QFETCH(int, zusertype);
    QFETCH(QString, caller);
    QFETCH(QString, message);
    Fixture f;
    // Also picks the values bound to the insert. After zusertype come status, pay_status and
    // distribution_status: 2, 1, 1 for a shipped order and 1, 0, 0 for an unpaid one.
    const bool confirm = action == QLatin1String("confirm");
    // Shipped for a confirmation, unpaid for a payment.
    f.server.store().exec(QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, shop_seller_id, zusertype,"
                                         " status, pay_status, distribution_status, order_amount, payable_amount,"
                                         " accept_name, created_at)"
                                         " VALUES ('190051', 'P190051', 1005, 1002, ?, ?, ?, ?, 3000, 3000, '阿香',"
                                         " '2016-05-01 10:00:00')"),
                          {zusertype, confirm ? 2 : 1, confirm ? 1 : 0, confirm ? 1 : 0});
    // A caller name other than owner or buyer falls through to the promoter, so a misspelt name in
    // a data row would silently test the stranger.
    const Sandbox::SeedAccount account = caller == QLatin1String("owner")   ? Seed::merchant
                                       : caller == QLatin1String("buyer") ? Seed::hongKong
                                                                          : Seed::promoter;
    Sandbox::SoapClient::Result result;
    if (confirm) {
        result = f.asSeller(ordersService, QStringLiteral("CompleteOrderInfo"),
                            {{QStringLiteral("pay_orderid"), QStringLiteral("P190051")},
                             {QStringLiteral("seller_id"), account.sellerId}},
                            account);
    } else {
        result = f.asSeller(ordersService, QStringLiteral("PayOrderInfo"),
                            {{QStringLiteral("payment_id"), 7},
                             {QStringLiteral("pay_orderid"), QStringLiteral("P190051")},
                             {QStringLiteral("app_type"), 1},
                             {QStringLiteral("seller_id"), account.sellerId}},
                            account);
    }
    QCOMPARE(result.reply().value(QStringLiteral("Message")).toString(), message);
    // The expected message decides the rest: with the success text the code must be 0000 and the
    // order may change, with another text neither may happen.
    const bool taken = message == QStringLiteral("成功");
    QCOMPARE(result.code() == QLatin1String("0000"), taken);
    const QVariantMap order = f.server.store().one(QStringLiteral("SELECT * FROM orders WHERE order_no = '190051'"));
    if (confirm) {
        // A confirmed receipt moves the status from 2 to 5. After a refusal it must still be the 2
        // that was inserted.
        QCOMPARE(order.value(QStringLiteral("status")).toInt(), taken ? 5 : 2);
    } else {
        QCOMPARE(order.value(QStringLiteral("pay_status")).toInt(), 0); // the fields alone pay nothing
        if (taken) {
            // Data is a string that itself contains JSON here, not a nested object, so it is
            // parsed a second time. The payment number comes back as out_trade_no, and the 3000
            // fen of the order as the text 30.00.
            const QJsonObject fields = QJsonDocument::fromJson(result.reply().value(QStringLiteral("Data")).toString().toUtf8()).object();
            QCOMPARE(fields.value(QStringLiteral("out_trade_no")).toString(), QStringLiteral("P190051"));
            QCOMPARE(fields.value(QStringLiteral("total_fee")).toString(), QStringLiteral("30.00"));
        }
    }
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
MALL_TEST_GUILESS_MAIN(tst_SandboxOrders)
#include "tst_SandboxOrders.moc"
