// Order creation: the sandbox recomputes every amount in fen from its own prices, postage terms,
// tax, plans and the account, accepts an order that matches to the fen, refuses one that does
// not (naming the field) without storing anything, and takes the deductions when it accepts.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Handlers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;

namespace {

// What the account and the order tables hold, to show a refusal changed nothing.
QString checkoutStateOf(Fixture &f)
{
    Sandbox::Store &store = f.server.store();
    QStringList parts;
    for (const char *sql : { "SELECT COUNT(*) FROM orders", "SELECT COUNT(*) FROM order_goods", "SELECT COUNT(*) FROM order_pays",
                             "SELECT COUNT(*) FROM bought_pieces", "SELECT balance_amount FROM wallets WHERE seller_id = 1001",
                             "SELECT virtual_amount FROM wallets WHERE seller_id = 1001",
                             "SELECT COUNT(*) FROM gold_tickets WHERE used = 1", "SELECT COUNT(*) FROM coupons WHERE is_use = 1",
                             "SELECT score FROM sellers WHERE seller_id = 1001", "SELECT SUM(store_nums) FROM goods_products" })
        parts << store.value(QString::fromLatin1(sql)).toString();
    return parts.join(QLatin1Char('/'));
}

// What an order takes and its cancellation gives back: the wallet, gold tickets, coupons,
// points, stock and the pieces counted towards purchase limits.
QString checkoutHoldingsOf(Fixture &f)
{
    Sandbox::Store &store = f.server.store();
    QStringList parts;
    for (const char *sql : { "SELECT balance_amount || ',' || virtual_amount || ',' || gold_amount || ',' || gold_count"
                             " FROM wallets WHERE seller_id = 1001",
                             "SELECT COUNT(*) FROM gold_tickets WHERE used = 1", "SELECT COUNT(*) FROM coupons WHERE is_use = 1",
                             "SELECT score FROM sellers WHERE seller_id = 1001", "SELECT SUM(store_nums) FROM goods_products",
                             "SELECT SUM(store_nums) FROM goods", "SELECT COALESCE(SUM(nums), 0) FROM bought_pieces" })
        parts << store.value(QString::fromLatin1(sql)).toString();
    return parts.join(QLatin1Char('/'));
}

QJsonArray checkoutTickets(std::initializer_list<QPair<qint64, QString>> tickets)
{
    QJsonArray out;
    for (const auto &t : tickets)
        out.append(QJsonObject { { QStringLiteral("gid"), t.first }, { QStringLiteral("amount"), t.second.toDouble() } });
    return out;
}

} // namespace

class tst_SandboxCheckout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Orders whose amounts match to the fen are created, with their lines, payment parts and the
    // deductions taken from the account; cancelling one still to pay, or the back office's
    // return of a paid one, gives all of it back.
    void acceptsMatchingOrders_data();
    void acceptsMatchingOrders();
    // One fen off in any amount is refused with the field named, and nothing is stored.
    void refusesOneFen_data();
    void refusesOneFen();
    // What the account, address, goods and deductions do not allow is refused, storing nothing.
    void refusesWhatTheAccountCannot_data();
    void refusesWhatTheAccountCannot();
    // A body without its parts or with unreadable numbers is refused as such.
    void refusesMalformedBodies_data();
    void refusesMalformedBodies();
    // A created order is listed to pay, or to ship when nothing was left to pay.
    void createdOrdersAreListed();
    // The same order sent twice is two orders, and both count towards the purchase limit.
    void twoSubmissionsAreTwoOrders();
    // Request 12: what the confirmation may deduct, read from the account and the order's products.
    void orderAccount_data();
    void orderAccount();
};

void tst_SandboxCheckout::acceptsMatchingOrders_data()
{
    QTest::addColumn<CheckoutLines>("lines");
    QTest::addColumn<int>("payKind");
    QTest::addColumn<int>("shareId");
    QTest::addColumn<QJsonObject>("pay");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("freight");
    QTest::addColumn<QString>("toPay");
    QTest::addColumn<qint64>("taxFen");
    QTest::addColumn<qint64>("chargeFen");
    QTest::addColumn<QString>("walletAfter"); // balance/pocket money/gold amount of 1001 afterwards

    const QString walletSeed = QStringLiteral("12850/1234/5000");
    // 12.50 × 2 + 3.33 of shop 1 and 19.90 × 3 of shop 2, each below 99.00: 10.00 each.
    QTest::newRow("two shops, freight each") << CheckoutLines { { 170001, 2 }, { 170002, 1 }, { 170003, 3 } } << 0 << 0
                                            << QJsonObject() << "88.03" << "20.00" << "108.03" << qint64(0) << qint64(0)
                                            << walletSeed;
    QTest::newRow("free postage at the threshold") << CheckoutLines { { 170001, 8 } } << 0 << 0 << QJsonObject() << "100.00"
                                                  << "0.00" << "100.00" << qint64(0) << qint64(0) << walletSeed;
    // 200003 is shop 1 too, with postage 8.00 from 99.00: a group of its own.
    QTest::newRow("free postage exactly at the threshold") << CheckoutLines { { 200003, 3 } } << 0 << 0 << QJsonObject()
                                                          << "99.00" << "0.00" << "99.00" << qint64(0) << qint64(0)
                                                          << walletSeed;
    QTest::newRow("one shop, two postage terms") << CheckoutLines { { 170001, 2 }, { 200003, 2 } } << 0 << 0 << QJsonObject()
                                                << "91.00" << "18.00" << "109.00" << qint64(0) << qint64(0) << walletSeed;
    QTest::newRow("tax above 50.00") << CheckoutLines { { 200002, 1 } } << 0 << 0 << QJsonObject() << "300.00" << "0.00"
                                     << "350.01" << qint64(5001) << qint64(0) << walletSeed;
    QTest::newRow("tax of 50.00 is free") << CheckoutLines { { 200001, 2 } } << 0 << 0 << QJsonObject() << "200.00" << "0.00"
                                          << "200.00" << qint64(0) << qint64(0) << walletSeed;
    QTest::newRow("balance") << CheckoutLines { { 170001, 2 } } << 0 << 0
                             << QJsonObject { { QStringLiteral("new_balance"), QStringLiteral("20.00") } } << "25.00"
                             << "10.00" << "15.00" << qint64(0) << qint64(0) << QStringLiteral("10850/1234/5000");
    // All the usable pocket money: 11.34 of 12.34, the 1.00 not yet exchanged stays.
    QTest::newRow("pocket money within the goods' allowance")
        << CheckoutLines { { 160301, 1 } } << 0 << 0
        << QJsonObject { { QStringLiteral("virtual_amount"), QStringLiteral("11.34") } } << "33.30" << "0.00" << "21.96"
        << qint64(0) << qint64(0) << QStringLiteral("12850/100/5000");
    QTest::newRow("coupon") << CheckoutLines { { 170001, 2 } } << 0 << 0
                            << QJsonObject { { QStringLiteral("coupon_id"), QStringLiteral("180002") } } << "25.00" << "10.00"
                            << "25.10" << qint64(0) << qint64(0) << walletSeed;
    QTest::newRow("coupon capped at what the balance leaves")
        << CheckoutLines { { 170001, 2 } } << 0 << 0
        << QJsonObject { { QStringLiteral("coupon_id"), QStringLiteral("180002") },
                         { QStringLiteral("new_balance"), QStringLiteral("30.00") } }
        << "25.00" << "10.00" << "0.00" << qint64(0) << qint64(0) << QStringLiteral("9850/1234/5000");
    QTest::newRow("gold tickets, the last one cut to what is left")
        << CheckoutLines { { 170001, 2 } } << 0 << 0
        << QJsonObject { { QStringLiteral("golden_ticket"), checkoutTickets({ { 200001, "30" }, { 200002, "5" } }) } }
        << "25.00" << "10.00" << "0.00" << qint64(0) << qint64(0) << QStringLiteral("12850/1234/1500");
    QTest::newRow("a gold ticket and the rest to pay")
        << CheckoutLines { { 170001, 2 } } << 0 << 0
        << QJsonObject { { QStringLiteral("golden_ticket"), checkoutTickets({ { 200001, "30" } }) } }
        << "25.00" << "10.00" << "5.00" << qint64(0) << qint64(0) << QStringLiteral("12850/1234/2000");
    // 699.00 with 3% over six periods: 20.97 of charge.
    QTest::newRow("installments") << CheckoutLines { { 120101, 1 } } << 0 << 2 << QJsonObject() << "699.00" << "0.00"
                                  << "719.97" << qint64(0) << qint64(2097) << walletSeed;
    // Points goods 100200, cash plus points: 20.00 and 500 points.
    QTest::newRow("cash plus points") << CheckoutLines { { 100200, 1 } } << 2 << 0 << QJsonObject() << "20.00" << "0.00"
                                      << "20.00" << qint64(0) << qint64(0) << walletSeed;
}

void tst_SandboxCheckout::acceptsMatchingOrders()
{
    QFETCH(CheckoutLines, lines);
    QFETCH(int, payKind);
    QFETCH(int, shareId);
    QFETCH(QJsonObject, pay);
    QFETCH(QString, goods);
    QFETCH(QString, freight);
    QFETCH(QString, toPay);
    QFETCH(qint64, taxFen);
    QFETCH(qint64, chargeFen);
    QFETCH(QString, walletAfter);

    Fixture f;
    checkoutPrepare(f);
    Sandbox::Store &store = f.server.store();
    QJsonObject order = checkoutOrder(goods, freight, toPay);
    order.insert(QStringLiteral("integral_type"), payKind);
    order.insert(QStringLiteral("share_id"), shareId);
    if (pay.contains(QStringLiteral("virtual_amount")))
        order.insert(QStringLiteral("virtual_amount"), pay.value(QStringLiteral("virtual_amount")).toString().toDouble());
    QString unitPrice;
    if (payKind == 2)
        unitPrice = QStringLiteral("20.00");
    const qint64 scoreBefore = store.value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = 1001")).toLongLong();
    const QString holdingsBefore = checkoutHoldingsOf(f);

    const QJsonObject reply = checkoutSend(f, checkoutBody(f, lines, order, pay, unitPrice));
    QCOMPARE(reply.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    const QJsonObject data = reply.value(QStringLiteral("Data")).toObject();
    const QString orderNo = data.value(QStringLiteral("orderNo")).toString();
    QVERIFY(!orderNo.isEmpty());
    QCOMPARE(data.value(QStringLiteral("pay_orderId")).toString(), QStringLiteral("P") + orderNo);

    const QVariantMap row = store.one(QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), { orderNo });
    QCOMPARE(row.value(QStringLiteral("order_id")).toLongLong(), data.value(QStringLiteral("orderId")).toInteger());
    QCOMPARE(row.value(QStringLiteral("seller_id")).toLongLong(), qint64(1001));
    QCOMPARE(Sandbox::yuanText(row.value(QStringLiteral("payable_amount")).toLongLong()), goods);
    QCOMPARE(Sandbox::yuanText(row.value(QStringLiteral("payable_freight")).toLongLong()), freight);
    QCOMPARE(Sandbox::yuanText(row.value(QStringLiteral("order_amount")).toLongLong()), toPay);
    QCOMPARE(row.value(QStringLiteral("tax_amount")).toLongLong(), taxFen);
    QCOMPARE(row.value(QStringLiteral("stages_free")).toLongLong(), chargeFen);
    QCOMPARE(row.value(QStringLiteral("is_stages")).toInt(), shareId != 0 ? 1 : 0);
    // Nothing left to pay: paid at once.
    const bool paid = toPay == QStringLiteral("0.00");
    QCOMPARE(row.value(QStringLiteral("status")).toInt(), paid ? 2 : 1);
    QCOMPARE(row.value(QStringLiteral("pay_status")).toInt(), paid ? 1 : 0);
    QCOMPARE(row.value(QStringLiteral("accept_name")).toString(), QStringLiteral("李四"));
    // The detail reply adds up to what is paid: goods, freight, tax and the installment fee, less
    // the deductions (the points part counts points, not yuan).
    const QJsonObject detail = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("GetOrderInfo"),
                                          { { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("order_no"), orderNo } })
                                   .reply().value(QStringLiteral("Data")).toArray().at(0).toObject();
    const auto fen = [](const QJsonValue &value) { return qRound64(value.toDouble() * 100); };
    qint64 rows = fen(detail.value(QStringLiteral("zgoods_cost_amount"))) + fen(detail.value(QStringLiteral("payable_freight")))
        + fen(detail.value(QStringLiteral("tax_amount"))) + fen(detail.value(QStringLiteral("stages_free")));
    for (const QJsonValue &part : detail.value(QStringLiteral("pay")).toArray())
        if (!part.toObject().value(QStringLiteral("is_show")).toBool() && part.toObject().value(QStringLiteral("payment_id")).toInt() != 15)
            rows -= fen(part.toObject().value(QStringLiteral("amount")));
    QCOMPARE(rows, fen(detail.value(QStringLiteral("order_amount"))));
    QCOMPARE(fen(detail.value(QStringLiteral("tax_amount"))), taxFen);

    qint64 pieces = 0;
    for (const auto &line : lines)
        pieces += line.second;
    QCOMPARE(store.value(QStringLiteral("SELECT SUM(goods_nums) FROM order_goods WHERE order_no = ?"), { orderNo }).toLongLong(),
             pieces);
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM order_goods WHERE order_no = ?"), { orderNo }).toInt(),
             int(lines.size()));

    // The deductions taken from the account.
    const QVariantMap wallet = store.one(QStringLiteral("SELECT * FROM wallets WHERE seller_id = 1001"));
    QCOMPARE(QStringLiteral("%1/%2/%3")
                 .arg(wallet.value(QStringLiteral("balance_amount")).toLongLong())
                 .arg(wallet.value(QStringLiteral("virtual_amount")).toLongLong())
                 .arg(wallet.value(QStringLiteral("gold_amount")).toLongLong()),
             walletAfter);
    if (pay.contains(QStringLiteral("coupon_id")))
        QCOMPARE(store.value(QStringLiteral("SELECT is_use FROM coupons WHERE Id = 180002")).toInt(), 1);
    if (pay.contains(QStringLiteral("golden_ticket"))) {
        const int tickets = int(pay.value(QStringLiteral("golden_ticket")).toArray().size());
        // A ticket gives only the part the order takes: 30.00 of 200001 uses it up, 5.00 of
        // 200002 (10.00) leaves 5.00 on it.
        QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM gold_tickets WHERE id IN (200001, 200002) AND used = 1")).toInt(),
                 1);
        QCOMPARE(store.value(QStringLiteral("SELECT amount FROM gold_tickets WHERE id = 200002")).toLongLong(),
                 tickets == 2 ? 500 : 1000);
        QCOMPARE(store.value(QStringLiteral("SELECT amount FROM order_pays WHERE order_no = ? AND payment_id = 8"), { orderNo })
                     .toLongLong(),
                 tickets == 2 ? 3500 : 3000);
    }
    if (payKind == 2) {
        QCOMPARE(store.value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = 1001")).toLongLong(), scoreBefore - 500);
        QCOMPARE(row.value(QStringLiteral("points")).toLongLong(), qint64(500));
    }
    // The shop that needed an invoice keeps its title.
    if (lines.contains(QPair<qint64, qint64>(170003, 3)))
        QCOMPARE(store.value(QStringLiteral("SELECT invoice_title FROM order_invoices WHERE order_no = ? AND vendor_id = 2"),
                             { orderNo }).toString(),
                 QStringLiteral("某某科技有限公司"));
    // The pieces count towards purchase limits.
    QCOMPARE(store.value(QStringLiteral("SELECT SUM(nums) FROM bought_pieces WHERE user_id = 1001 AND goods_id = ?"),
                         { QString::number(checkoutGoodsOf(store, lines.first().first)) }).toLongLong() >= lines.first().second,
             true);

    // Returned by the back office once paid: everything the order took is back, once.
    const auto returned = [&](const QString &number) {
        if (store.value(QStringLiteral("SELECT status FROM orders WHERE order_no = ?"), { number }).toInt() == 1) {
            const qint64 due = store.value(QStringLiteral("SELECT order_amount FROM orders WHERE order_no = ?"), { number }).toLongLong();
            QCOMPARE(Sandbox::Handlers::markPayOrderPaid(store, QStringLiteral("P") + number, due, 7, QStringLiteral("CR") + number)
                         .outcome,
                     Sandbox::Handlers::PayMarking::Paid);
        }
        const QByteArray body = QJsonDocument(QJsonObject { { QStringLiteral("order_no"), number } }).toJson();
        QCOMPARE(f.client->post(QStringLiteral("/sandbox/orders/return"), body, QByteArray(), "application/json").status, 200);
        QCOMPARE(checkoutHoldingsOf(f), holdingsBefore);
        QCOMPARE(f.client->post(QStringLiteral("/sandbox/orders/return"), body, QByteArray(), "application/json").status, 409);
        QCOMPARE(checkoutHoldingsOf(f), holdingsBefore);
    };
    if (paid) {
        returned(orderNo);
        return;
    }
    // Cancelled before paying: everything the order took is back, once.
    const QJsonObject cancelled = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                             QJsonObject { { QStringLiteral("orderAction"), QStringLiteral("cancelorder_info") },
                                                           { QStringLiteral("pay_orderid"), QString(QStringLiteral("P") + orderNo) },
                                                           { QStringLiteral("seller_id"), 1001 } })
                                      .reply();
    QCOMPARE(cancelled.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(checkoutHoldingsOf(f), holdingsBefore);
    // The same order again, its rest paid through the provider, then returned.
    const QJsonObject again = checkoutSend(f, checkoutBody(f, lines, order, pay, unitPrice));
    QCOMPARE(again.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    QVERIFY(checkoutHoldingsOf(f) != holdingsBefore);
    returned(again.value(QStringLiteral("Data")).toObject().value(QStringLiteral("orderNo")).toString());
}

void tst_SandboxCheckout::refusesOneFen_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("freight");
    QTest::addColumn<QString>("toPay");
    QTest::addColumn<QString>("unitPrice");

    // The right amounts: 88.03, 20.00, 108.03.
    QTest::newRow("goods amount") << "payable_amount" << "88.04" << "20.00" << "108.03" << QString();
    QTest::newRow("freight") << "payable_freight" << "88.03" << "19.99" << "108.03" << QString();
    QTest::newRow("amount to pay") << "order_amount" << "88.03" << "20.00" << "108.02" << QString();
    QTest::newRow("unit price") << "goods_price" << "88.03" << "20.00" << "108.03" << "12.49";
    // Single-precision noise is no amount of two decimals.
    QTest::newRow("float noise") << "payable_amount" << "88.02999877929688" << "20.00" << "108.03" << QString();
}

void tst_SandboxCheckout::refusesOneFen()
{
    QFETCH(QString, field);
    QFETCH(QString, goods);
    QFETCH(QString, freight);
    QFETCH(QString, toPay);
    QFETCH(QString, unitPrice);

    Fixture f;
    checkoutPrepare(f);
    const QString before = checkoutStateOf(f);
    QJsonObject body = checkoutBody(f, { { 170001, 2 }, { 170002, 1 }, { 170003, 3 } },
                                    checkoutOrder(goods, freight, toPay), QJsonObject());
    if (!unitPrice.isEmpty()) {
        QJsonArray lines = body.value(QStringLiteral("goods")).toArray();
        QJsonObject first = lines.at(0).toObject();
        first.insert(QStringLiteral("goods_price"), unitPrice);
        lines.replace(0, first);
        body.insert(QStringLiteral("goods"), lines);
    }
    const QJsonObject reply = checkoutSend(f, body);
    const QString message = reply.value(QStringLiteral("Message")).toString();
    QVERIFY2(message.contains(field), qPrintable(message));
    QVERIFY(reply.value(QStringLiteral("Code")).toString() != QStringLiteral("0000"));
    QCOMPARE(checkoutStateOf(f), before);
}

void tst_SandboxCheckout::refusesWhatTheAccountCannot_data()
{
    QTest::addColumn<CheckoutLines>("lines");
    QTest::addColumn<QJsonObject>("orderChanges");
    QTest::addColumn<QJsonObject>("pay");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("freight");
    QTest::addColumn<QString>("toPay");
    QTest::addColumn<QString>("message");

    const CheckoutLines two { { 170001, 2 } };
    QTest::newRow("another seller's order") << two << QJsonObject { { QStringLiteral("user_id"), 1002 } } << QJsonObject()
                                            << "25.00" << "10.00" << "35.00" << "无权操作该账号";
    QTest::newRow("no address") << two << QJsonObject { { QStringLiteral("address"), QString() } } << QJsonObject() << "25.00"
                                << "10.00" << "35.00" << "请选择收货地址";
    QTest::newRow("an address not the account's")
        << two << QJsonObject { { QStringLiteral("address"), QStringLiteral("别处 9 号") } } << QJsonObject() << "25.00" << "10.00"
        << "35.00" << "收货地址不存在";
    QTest::newRow("beyond stock") << CheckoutLines { { 170003, 6 } } << QJsonObject() << QJsonObject() << "119.40" << "0.00"
                                  << "119.40" << "库存不足";
    QTest::newRow("special price not started") << CheckoutLines { { 120201, 1 } } << QJsonObject() << QJsonObject() << "599.99"
                                               << "0.00" << "599.99" << "活动已结束";
    QTest::newRow("balance above the account's")
        << two << QJsonObject() << QJsonObject { { QStringLiteral("new_balance"), QStringLiteral("128.51") } } << "25.00"
        << "10.00" << "0.00" << "余额不足";
    QTest::newRow("pocket money the goods do not allow")
        << two << QJsonObject { { QStringLiteral("virtual_amount"), 5 } }
        << QJsonObject { { QStringLiteral("virtual_amount"), QStringLiteral("5.00") } } << "25.00" << "10.00" << "30.00"
        << "virtual_amount";
    // 12.34 gathered, 1.00 of it not yet exchanged.
    QTest::newRow("pocket money not yet exchanged")
        << CheckoutLines { { 160301, 1 } } << QJsonObject { { QStringLiteral("virtual_amount"), 12.34 } }
        << QJsonObject { { QStringLiteral("virtual_amount"), QStringLiteral("12.34") } } << "33.30" << "0.00" << "20.96"
        << "私房钱不足";
    QTest::newRow("all pocket money with too little")
        << CheckoutLines { { 120401, 1 } } << QJsonObject { { QStringLiteral("virtual_amount"), 11.34 } }
        << QJsonObject { { QStringLiteral("virtual_amount"), QStringLiteral("11.34") } } << "88.00" << "0.00" << "0.00"
        << "virtual_amount";
    QTest::newRow("a used gold ticket")
        << two << QJsonObject() << QJsonObject { { QStringLiteral("golden_ticket"), checkoutTickets({ { 200006, "8" } }) } }
        << "25.00" << "10.00" << "27.00" << "金票不可用";
    QTest::newRow("another seller's gold ticket")
        << two << QJsonObject() << QJsonObject { { QStringLiteral("golden_ticket"), checkoutTickets({ { 200007, "20" } }) } }
        << "25.00" << "10.00" << "15.00" << "金票不可用";
    QTest::newRow("a used coupon") << two << QJsonObject()
                                   << QJsonObject { { QStringLiteral("coupon_id"), QStringLiteral("180005") } } << "25.00"
                                   << "10.00" << "30.00" << "优惠券不可用";
    QTest::newRow("a coupon on a special price")
        << CheckoutLines { { 170005, 1 } } << QJsonObject()
        << QJsonObject { { QStringLiteral("coupon_id"), QStringLiteral("180002") } } << "66.00" << "15.00" << "71.10"
        << "特价/促销商品暂不可使用优惠券";
    QTest::newRow("points beyond the account's")
        << CheckoutLines { { 100200, 1 } } << QJsonObject { { QStringLiteral("integral_type"), 1 } } << QJsonObject() << "0.00"
        << "0.00" << "0.00" << "积分不足";
    QTest::newRow("mall goods as points goods")
        << two << QJsonObject { { QStringLiteral("integral_type"), 1 } } << QJsonObject() << "25.00" << "10.00" << "35.00"
        << "integral_type";
    QTest::newRow("points goods without points") << CheckoutLines { { 100200, 1 } } << QJsonObject() << QJsonObject() << "0.00"
                                                 << "0.00" << "0.00" << "integral_type";
    QTest::newRow("installments on two pieces")
        << CheckoutLines { { 120101, 2 } } << QJsonObject { { QStringLiteral("share_id"), 1 } } << QJsonObject() << "1398.00"
        << "0.00" << "1398.00" << "该订单不支持分期";
}

void tst_SandboxCheckout::refusesWhatTheAccountCannot()
{
    QFETCH(CheckoutLines, lines);
    QFETCH(QJsonObject, orderChanges);
    QFETCH(QJsonObject, pay);
    QFETCH(QString, goods);
    QFETCH(QString, freight);
    QFETCH(QString, toPay);
    QFETCH(QString, message);

    Fixture f;
    checkoutPrepare(f);
    const QString before = checkoutStateOf(f);
    QJsonObject order = checkoutOrder(goods, freight, toPay);
    for (auto it = orderChanges.begin(); it != orderChanges.end(); ++it)
        order.insert(it.key(), it.value());
    const QJsonObject reply = checkoutSend(f, checkoutBody(f, lines, order, pay));
    const QString said = reply.value(QStringLiteral("Message")).toString();
    QVERIFY2(said.contains(message), qPrintable(said));
    QVERIFY(reply.value(QStringLiteral("Code")).toString() != QStringLiteral("0000"));
    QCOMPARE(checkoutStateOf(f), before);
}

void tst_SandboxCheckout::refusesMalformedBodies_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");

    QTest::newRow("no order") << "order" << QJsonValue();
    QTest::newRow("order not an object") << "order" << QJsonValue(QStringLiteral("{}"));
    QTest::newRow("no goods") << "goods" << QJsonValue(QJsonArray());
    QTest::newRow("goods not a list") << "goods" << QJsonValue(QJsonObject());
    QTest::newRow("quantity not a number")
        << "goods"
        << QJsonValue(QJsonArray { QJsonObject { { QStringLiteral("product_id"), QStringLiteral("170001") },
                                                 { QStringLiteral("goods_id"), QStringLiteral("170001") },
                                                 { QStringLiteral("goods_price"), QStringLiteral("12.50") },
                                                 { QStringLiteral("real_price"), QStringLiteral("12.50") },
                                                 { QStringLiteral("goods_nums"), QStringLiteral("两件") } } });
    QTest::newRow("pay not an object") << "pay" << QJsonValue(QJsonArray());
}

void tst_SandboxCheckout::refusesMalformedBodies()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);

    Fixture f;
    checkoutPrepare(f);
    const QString before = checkoutStateOf(f);
    QJsonObject body = checkoutBody(f, { { 170001, 2 } },
                                    checkoutOrder(QStringLiteral("25.00"), QStringLiteral("10.00"), QStringLiteral("35.00")),
                                    QJsonObject());
    if (value.isUndefined())
        body.remove(key);
    else
        body.insert(key, value);
    const QJsonObject reply = checkoutSend(f, body);
    QCOMPARE(reply.value(QStringLiteral("Message")).toString(), QStringLiteral("参数错误"));
    QCOMPARE(checkoutStateOf(f), before);
}

void tst_SandboxCheckout::createdOrdersAreListed()
{
    Fixture f;
    checkoutPrepare(f);
    const auto listed = [&f](int state) {
        QStringList numbers;
        const auto result = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("GetOrderInfo"),
                                       { { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("state"), state },
                                         { QStringLiteral("dataFrom"), 1 }, { QStringLiteral("dataLength"), 0 } });
        for (const QJsonValue &order : result.reply().value(QStringLiteral("Data")).toArray())
            numbers << order.toObject().value(QStringLiteral("order_no")).toString();
        return numbers;
    };
    const QJsonObject unpaid = checkoutSend(
        f, checkoutBody(f, { { 170001, 2 } },
                        checkoutOrder(QStringLiteral("25.00"), QStringLiteral("10.00"), QStringLiteral("35.00")), QJsonObject()));
    const QJsonObject paid = checkoutSend(
        f, checkoutBody(f, { { 170001, 2 } },
                        checkoutOrder(QStringLiteral("25.00"), QStringLiteral("10.00"), QStringLiteral("0.00")),
                        QJsonObject { { QStringLiteral("new_balance"), QStringLiteral("35.00") } }));
    const QString unpaidNo = unpaid.value(QStringLiteral("Data")).toObject().value(QStringLiteral("orderNo")).toString();
    const QString paidNo = paid.value(QStringLiteral("Data")).toObject().value(QStringLiteral("orderNo")).toString();
    QVERIFY(listed(1).contains(unpaidNo));
    QVERIFY(!listed(1).contains(paidNo));
    QVERIFY(listed(2).contains(paidNo));

    // The order in full: amounts, lines and the balance part.
    const auto detail = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("GetOrderInfo"),
                                   { { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("order_no"), paidNo } });
    const QJsonObject order = detail.reply().value(QStringLiteral("Data")).toArray().at(0).toObject();
    QCOMPARE(order.value(QStringLiteral("payable_amount")).toDouble(), 25.0);
    QCOMPARE(order.value(QStringLiteral("payable_freight")).toDouble(), 10.0);
    QCOMPARE(order.value(QStringLiteral("order_amount")).toDouble(), 0.0);
    QCOMPARE(order.value(QStringLiteral("zpay_orderid")).toString(), QStringLiteral("P") + paidNo);
    const QJsonObject line = order.value(QStringLiteral("goods")).toArray().at(0).toObject();
    QCOMPARE(line.value(QStringLiteral("goods_nums")).toInt(), 2);
    QCOMPARE(line.value(QStringLiteral("real_price")).toDouble(), 12.5);
    QCOMPARE(line.value(QStringLiteral("name")).toString(), QStringLiteral("竹语 手工茶匙"));
    const QJsonObject part = order.value(QStringLiteral("pay")).toArray().at(0).toObject();
    QCOMPARE(part.value(QStringLiteral("name")).toString(), QStringLiteral("余额抵扣"));
    QCOMPARE(part.value(QStringLiteral("amount")).toDouble(), 35.0);
}

void tst_SandboxCheckout::twoSubmissionsAreTwoOrders()
{
    Fixture f;
    checkoutPrepare(f);
    // 170004 allows five pieces; seller 1002 holds two already. Give 1002 the seed address.
    const QJsonObject body = [&] {
        QJsonObject order = checkoutOrder(QStringLiteral("58.00"), QStringLiteral("0.00"), QStringLiteral("58.00"));
        const QVariantMap address = f.server.store().one(QStringLiteral("SELECT * FROM addresses WHERE id = 180001"));
        order.insert(QStringLiteral("user_id"), 1002);
        order.insert(QStringLiteral("zseller_id"), 1002);
        for (const char *key : { "accept_name", "mobile", "address" })
            order.insert(QString::fromLatin1(key), address.value(QString::fromLatin1(key)).toString());
        return checkoutBody(f, { { 170004, 1 } }, order, QJsonObject());
    }();
    const QJsonObject first = checkoutSend(f, body, Seed::merchant);
    const QJsonObject second = checkoutSend(f, body, Seed::merchant);
    QCOMPARE(first.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    QCOMPARE(second.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    QVERIFY(first.value(QStringLiteral("Data")).toObject().value(QStringLiteral("orderNo"))
            != second.value(QStringLiteral("Data")).toObject().value(QStringLiteral("orderNo")));

    // Four pieces bought now: the buy panel's count says so, and a second piece more is refused.
    const auto quota = f.asSeller(QStringLiteral("UploadService"), QStringLiteral("UploadSellerFile"),
                                  { { QStringLiteral("UploadAction"), QStringLiteral("get_quota_num") },
                                    { QStringLiteral("goods_id"), QStringLiteral("170004") } },
                                  Seed::merchant);
    QCOMPARE(quota.resultText, QStringLiteral("4"));
    QJsonObject twoMore = body;
    QJsonArray goods = twoMore.value(QStringLiteral("goods")).toArray();
    QJsonObject line = goods.at(0).toObject();
    line.insert(QStringLiteral("goods_nums"), QStringLiteral("2"));
    goods.replace(0, line);
    twoMore.insert(QStringLiteral("goods"), goods);
    QJsonObject order = twoMore.value(QStringLiteral("order")).toObject();
    for (const char *key : { "payable_amount", "real_amount", "order_amount" })
        order.insert(QString::fromLatin1(key), 116.0);
    twoMore.insert(QStringLiteral("order"), order);
    QVERIFY(checkoutSend(f, twoMore, Seed::merchant).value(QStringLiteral("Message")).toString().contains(QStringLiteral("限购")));
}

void tst_SandboxCheckout::orderAccount_data()
{
    QTest::addColumn<QJsonValue>("amount");
    QTest::addColumn<QJsonArray>("products");
    QTest::addColumn<int>("usableCoupons");
    QTest::addColumn<QString>("vendors");

    // 180002 fits any order, 180001 from 99.50, 180003 from 499.00 for 120101 only.
    QTest::newRow("below every threshold") << QJsonValue(88.03) << QJsonArray { 170001, 170002 } << 1 << "";
    // The client's single-precision 108.03 reads as 108.03, above 99.50.
    QTest::newRow("single-precision amount") << QJsonValue(double(108.03f)) << QJsonArray { 170001, 170003 } << 2 << "2";
    QTest::newRow("amount as text")
        << QJsonValue(QStringLiteral("699.00")) << QJsonArray { 120101, 170003, 200001 } << 3 << "2";
}

void tst_SandboxCheckout::orderAccount()
{
    QFETCH(QJsonValue, amount);
    QFETCH(QJsonArray, products);
    QFETCH(int, usableCoupons);
    QFETCH(QString, vendors);

    Fixture f;
    checkoutPrepare(f);
    const auto ask = [&] {
        return f.asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                          { { QStringLiteral("orderAction"), QStringLiteral("get_order_account") },
                            { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("amount"), amount },
                            { QStringLiteral("product_list"), products } })
            .reply()
            .value(QStringLiteral("Data"))
            .toObject();
    };
    const QJsonObject data = ask();
    QCOMPARE(data.value(QStringLiteral("coupons_count")).toInt(), usableCoupons);
    QCOMPARE(data.value(QStringLiteral("coupons_no_count")).toInt(), 3 - usableCoupons);
    QCOMPARE(data.value(QStringLiteral("new_balance")).toDouble(), 128.5);
    // What can be deducted: the usable pocket money, not the 1.00 not yet exchanged.
    QCOMPARE(data.value(QStringLiteral("virtual_amount")).toDouble(), 11.34);
    QCOMPARE(data.value(QStringLiteral("gold_count")).toInt(), 5);
    QCOMPARE(data.value(QStringLiteral("vendor_id")).toString(), vendors);

    // An order that spends a ticket and some balance is seen in the next answer.
    const QJsonObject order = checkoutOrder(QStringLiteral("25.00"), QStringLiteral("10.00"), QStringLiteral("0.00"));
    const QJsonObject pay { { QStringLiteral("new_balance"), QStringLiteral("5.00") },
                            { QStringLiteral("golden_ticket"), checkoutTickets({ { 200001, "30" } }) } };
    QCOMPARE(checkoutSend(f, checkoutBody(f, { { 170001, 2 } }, order, pay)).value(QStringLiteral("Message")).toString(),
             QStringLiteral("成功"));
    const QJsonObject after = ask();
    QCOMPARE(after.value(QStringLiteral("new_balance")).toDouble(), 123.5);
    QCOMPARE(after.value(QStringLiteral("gold_count")).toInt(), 4);
}

MALL_TEST_GUILESS_MAIN(tst_SandboxCheckout)
#include "tst_SandboxCheckout.moc"
