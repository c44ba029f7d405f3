// The sandbox's phone top-up: carriers and offers, the number check, top-up orders recomputed
// in fen with their deductions taken once, the caller's own records and detail, and a cancel
// giving the deductions back.
#include "SandboxHelpers.h"
#include "TestMain.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

using namespace SandboxTest;

namespace {

const QString topUpService = QStringLiteral("VexoRechargeService");
const QString topUpMain = QStringLiteral("VexoRechargeMain");

// The face is 30 and the price 29.85, so the pay details in pay and the rest in payAmount must add
// up to 29.85. payAmount is a QJsonValue so that a test can send a number or text such as "1.86".
// The phone has spaces on purpose: the records test expects it back as bare digits.
QJsonObject topUpOrder(const QJsonValue &payAmount, const QJsonObject &pay)
{
    return { { QStringLiteral("VexoRechargeAction"), QStringLiteral("set_vexorecharge_order") },
             { QStringLiteral("seller_id"), QStringLiteral("1001") },
             { QStringLiteral("mobilephone"), QStringLiteral("138 0013 8000") },
             { QStringLiteral("total_amount"), 30 },
             { QStringLiteral("real_amount"), 29.85 },
             { QStringLiteral("pay_amount"), payAmount },
             { QStringLiteral("pay"), pay } };
}

// Balance 10.00, pocket money 3.00, tickets 200002 whole (10.00) and 200001 in part (5.00):
// 1.85 left to pay.
QJsonObject mixedPay()
{
    // With the price of 29.85 this leaves 29.85 - 10 - 3 - (10 + 5) = 1.85. Tests that change one
    // part work out their pay_amount from the same sum, so a change here must be carried into
    // them. The coupon is empty and takes nothing off.
    return { { QStringLiteral("balance_amount"), 10 },
             { QStringLiteral("coupon"), QJsonObject() },
             { QStringLiteral("goldstamp"), QJsonArray { QJsonObject { { QStringLiteral("stamp_id"), 200002 }, { QStringLiteral("stamp_amount"), 10 } },
                                                         QJsonObject { { QStringLiteral("stamp_id"), 200001 }, { QStringLiteral("stamp_amount"), 5 } } } },
             { QStringLiteral("virtual_amount"), 3 } };
}

} // namespace

// Orders are placed through the public service and then checked in the reply and straight in the
// store, so a reply that claims success without the right rows still fails. Order statuses used
// here: 1 unpaid, 2 paid, 3 cancelled, 5 finished; type 2 is a top-up and 0 a goods order.
class tst_SandboxTopUp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // QTest runs init before each test function and again before each data row, so orders and
        // spent tickets from one row don't reach the next. The exact ticket amounts and order
        // counts below rely on that.
        f = std::make_unique<Fixture>();
        f->server.setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
    }
    // Dropping the fixture here ends the old server before the next init builds a new one.
    void cleanup() { f.reset(); }
    void carriersAndOffers_data();
    void carriersAndOffers();
    void checkByCarrierOffer_data();
    void checkByCarrierOffer();
    void orderTakesDeductionsOnce();
    void fullyDeductedOrderIsPaid();
    void completionFinishesOnlyPaidTopUps_data();
    void completionFinishesOnlyPaidTopUps();
    void refusedOrdersStoreNothing_data();
    void refusedOrdersStoreNothing();
    void recordsAndDetailAreTheCallersOwn();
    void cancelGivesDeductionsBack();

private:
    // The account decides who is signed in, not what the parameters say: topUpOrder always names
    // seller 1001. The default suits it; the records test passes another account to look from
    // outside.
    QJsonObject call(const QJsonObject &params, const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
    {
        return f->asSeller(topUpService, topUpMain, params, account).reply();
    }
    QString code(const QJsonObject &reply) { return reply.value(QStringLiteral("Code")).toString(); }
    // Reads seller 1001's wallet whichever account made the last call. A column name can't be a
    // bound value in SQL, so it is put into the text; pass a literal column name.
    qint64 walletFen(const char *column)
    {
        return f->server.store().value(QStringLiteral("SELECT %1 FROM wallets WHERE seller_id = 1001").arg(QLatin1String(column))).toLongLong();
    }
    // The inner join counts an order when it has both its orders row and its topup_orders row.
    // Other kinds of order in the store don't disturb the count.
    qint64 topUpOrders()
    {
        return f->server.store().value(QStringLiteral("SELECT COUNT(*) FROM orders o JOIN topup_orders t ON t.order_no = o.order_no")).toLongLong();
    }

    std::unique_ptr<Fixture> f;
};

// An empty carrier means that the lookup must be refused. The faces are the offers' total_amount
// values joined by commas, so their order counts too: "50,20" would not match "20,50".
void tst_SandboxTopUp::carriersAndOffers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("carrier");
    QTest::addColumn<QString>("faces"); // empty: no offers
    QTest::newRow("mobile") << "13800138000" << "广东移动" << "10,30,50,100";
    QTest::newRow("unicom") << "18600138000" << "北京联通" << "20,50";
    QTest::newRow("spaced") << "133 0013 8000" << "上海电信" << "100";
    QTest::newRow("unknown prefix") << "15000138000" << "" << "";
    QTest::newRow("no mobile") << "12345" << "" << "";
}

void tst_SandboxTopUp::carriersAndOffers()
{
    QFETCH(QString, number);
    QFETCH(QString, carrier);
    QFETCH(QString, faces);
    const QJsonObject found = call({ { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_mobilephone_service") },
                                     { QStringLiteral("mobilephone"), number } });
    // Both sides are booleans, so one line covers both kinds of row: a known number must answer
    // 0000 and an unknown one must not. On a refusal the missing carrier reads as empty text,
    // which is what the next comparison expects.
    QCOMPARE(code(found) == u"0000", !carrier.isEmpty());
    QCOMPARE(found.value(QStringLiteral("Data")).toObject().value(QStringLiteral("carrier")).toString(), carrier);
    // This action takes the number as "mobile", while the carrier lookup, the check and the order
    // take it as "mobilephone".
    const QJsonObject offers = call({ { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_vexorecharge_config") },
                                      { QStringLiteral("mobile"), number },
                                      { QStringLiteral("carrier"), carrier } });
    // QString::number writes 10.0 as "10", which gives the form used in the table. No offers leave
    // an empty list, and that joins to the empty text of the refused rows. An amount sent as text
    // would read as 0 and fail.
    QStringList got;
    for (const QJsonValue &offer : offers.value(QStringLiteral("Data")).toArray())
        got << QString::number(offer.toObject().value(QStringLiteral("total_amount")).toDouble());
    QCOMPARE(got.join(QLatin1Char(',')), faces);
    // Another carrier's name for the number gives nothing.
    const QJsonObject wrong = call({ { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_vexorecharge_config") },
                                     { QStringLiteral("mobile"), number },
                                     { QStringLiteral("carrier"), QStringLiteral("某某电信") } });
    QVERIFY(code(wrong) != u"0000");
}

// The amount column holds a QJsonValue because the check must take the number 30 and the text
// "30.00" alike, both leading to product 920102. The refused rows differ in cause: a face no offer
// has, a face another carrier has, and a number too short.
void tst_SandboxTopUp::checkByCarrierOffer_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QJsonValue>("amount");
    QTest::addColumn<qint64>("productId"); // 0: refused
    QTest::newRow("30 mobile") << "138 0013 8000" << QJsonValue(30) << qint64(920102);
    QTest::newRow("30 as text") << "13800138000" << QJsonValue(QStringLiteral("30.00")) << qint64(920102);
    QTest::newRow("300 not offered") << "13800138000" << QJsonValue(300) << qint64(0);
    QTest::newRow("30 not for unicom") << "18600138000" << QJsonValue(30) << qint64(0);
    QTest::newRow("no number") << "1380013" << QJsonValue(30) << qint64(0);
}

void tst_SandboxTopUp::checkByCarrierOffer()
{
    QFETCH(QString, number);
    QFETCH(QJsonValue, amount);
    QFETCH(qint64, productId);
    const QJsonObject reply = call({ { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_checknumrecharge") },
                                     { QStringLiteral("mobilephone"), number },
                                     { QStringLiteral("amount"), amount } });
    QCOMPARE(code(reply) == u"0000", productId != 0);
    // A refusal has no product to compare, but it must carry a text for the user. toInteger gives
    // 0 for a value that isn't a JSON number, so a productId sent as text would fail here.
    if (productId)
        QCOMPARE(reply.value(QStringLiteral("Data")).toObject().value(QStringLiteral("productId")).toInteger(), productId);
    else
        QVERIFY(!reply.value(QStringLiteral("Message")).toString().isEmpty());
}

void tst_SandboxTopUp::orderTakesDeductionsOnce()
{
    // Read before the order, so the checks below compare differences and don't depend on the
    // seeded balances.
    const qint64 balance = walletFen("balance_amount");
    const qint64 pocket = walletFen("virtual_amount");
    const QJsonObject reply = call(topUpOrder(1.85, mixedPay()));
    QCOMPARE(code(reply), QStringLiteral("0000"));
    const QJsonObject data = reply.value(QStringLiteral("Data")).toObject();
    const QString orderNo = data.value(QStringLiteral("orderNo")).toString();
    // The payment id is the order number with a "P" in front. Cancelling asks for this form, while
    // detail and the orders table use the bare number.
    QCOMPARE(data.value(QStringLiteral("pay_orderId")).toString(), QStringLiteral("P") + orderNo);
    const QVariantMap order = f->server.store().one(QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), { orderNo });
    QCOMPARE(order.value(QStringLiteral("type")).toInt(), 2);
    QCOMPARE(order.value(QStringLiteral("status")).toInt(), 1);
    // order_amount is what is left to pay, 1.85, not the price of 29.85. gold_used is the sum over
    // both tickets, 1000 + 500 fen.
    QCOMPARE(order.value(QStringLiteral("order_amount")).toLongLong(), 185);
    QCOMPARE(order.value(QStringLiteral("gold_used")).toLongLong(), 1500);
    QCOMPARE(walletFen("balance_amount"), balance - 1000);
    QCOMPARE(walletFen("virtual_amount"), pocket - 300);
    // Ticket 200001 starts at 3000 fen and keeps 2500 after giving 5.00, while 200002 gave its
    // whole 10.00 and is marked used. A ticket spent in part therefore stays open for later
    // orders.
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT amount FROM gold_tickets WHERE id = 200001")).toLongLong(), 2500);
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT used FROM gold_tickets WHERE id = 200002")).toLongLong(), 1);
    // The same tickets again: the one used up is refused, nothing more is taken.
    const QJsonObject again = call(topUpOrder(1.85, mixedPay()));
    // The order count of 1 and the unchanged balance show that the refusal comes before anything
    // is taken, although the second order's sums are as right as the first one's.
    QCOMPARE(code(again), QStringLiteral("1003"));
    QCOMPARE(walletFen("balance_amount"), balance - 1000);
    QCOMPARE(topUpOrders(), 1);
}

// When the balance covers the whole 29.85 there is nothing left for a payment page, so the order
// must be stored as paid at once: status 2 and pay_status 1, with no payment call in between.
void tst_SandboxTopUp::fullyDeductedOrderIsPaid()
{
    const QJsonObject pay { { QStringLiteral("balance_amount"), 29.85 }, { QStringLiteral("coupon"), QJsonObject() },
                            { QStringLiteral("goldstamp"), QJsonArray() }, { QStringLiteral("virtual_amount"), 0 } };
    const QJsonObject reply = call(topUpOrder(0, pay));
    QCOMPARE(code(reply), QStringLiteral("0000"));
    const QString orderNo = reply.value(QStringLiteral("Data")).toObject().value(QStringLiteral("orderNo")).toString();
    const QVariantMap order = f->server.store().one(QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), { orderNo });
    QCOMPARE(order.value(QStringLiteral("status")).toInt(), 2);
    QCOMPARE(order.value(QStringLiteral("pay_status")).toInt(), 1);
    QCOMPARE(order.value(QStringLiteral("order_amount")).toLongLong(), 0);
}

// Just a paid top-up may go on to 5. The other rows break one condition at a time, by status or by
// type, and expect 409 with the status left as it was.
void tst_SandboxTopUp::completionFinishesOnlyPaidTopUps_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status"); // of the control call
    QTest::addColumn<int>("after");
    QTest::newRow("paid top-up") << 2 << 2 << 200 << 5;
    QTest::newRow("unpaid top-up") << 1 << 2 << 409 << 1;
    QTest::newRow("cancelled top-up") << 3 << 2 << 409 << 3;
    QTest::newRow("finished top-up") << 5 << 2 << 409 << 5;
    QTest::newRow("paid goods order") << 2 << 0 << 409 << 2;
}

void tst_SandboxTopUp::completionFinishesOnlyPaidTopUps()
{
    QFETCH(int, state);
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(int, after);
    const QString orderNo = QStringLiteral("202612179700001");
    // pay_status is 1 in all rows, even the unpaid one, so the refusals must follow from status
    // and type. No topup_orders row is written, so completion has to work from the orders row
    // alone.
    f->server.store().exec(QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status, type,"
                                          " payable_amount, order_amount, created_at) VALUES (?, 'P1', 1001, ?, 1, ?, 2985,"
                                          " 2985, '2026-12-17T04:00:00Z')"),
                           { orderNo, state, type });
    const auto response = f->client->post(QStringLiteral("/sandbox/topup/complete"),
                                          QJsonDocument(QJsonObject { { QStringLiteral("order_no"), orderNo } }).toJson(),
                                          QByteArray(), "application/json");
    QCOMPARE(response.status, status);
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT status FROM orders WHERE order_no = ?"), { orderNo }).toInt(), after);
}

// "why" is a piece of text the refusal's message must contain. Without it a row could pass because
// some other check refused the order first, so each row keeps the rest of its values consistent
// where that matters.
void tst_SandboxTopUp::refusedOrdersStoreNothing_data()
{
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<QString>("why");
    QTest::newRow("pay one fen short") << topUpOrder(1.84, mixedPay()) << "pay_amount";
    QTest::newRow("pay one fen over") << topUpOrder(QStringLiteral("1.86"), mixedPay()) << "pay_amount";
    // pay_amount stays at 1.85, which is right for the true price of 29.85. The false price is the
    // one thing wrong, and the message must name real_amount.
    QJsonObject price = topUpOrder(1.85, mixedPay());
    price.insert(QStringLiteral("real_amount"), 29.84);
    QTest::newRow("price") << price << "real_amount";
    QJsonObject face = topUpOrder(1.85, mixedPay());
    face.insert(QStringLiteral("total_amount"), 300);
    QTest::newRow("face not offered") << face << "面额";
    // The pay amount follows the sum, 29.85 - 10 - 15 - 6 = -1.15, so it isn't a wrong sum that
    // gets reported. 3.00 of pocket money is accepted in other tests and 6.00 is not.
    QJsonObject pocketPay = mixedPay();
    pocketPay.insert(QStringLiteral("virtual_amount"), 6);
    QTest::newRow("pocket over cap") << topUpOrder(-1.15, pocketPay) << "virtual_amount";
    // Ticket 200001 holds 30.00, so 21 is within the ticket and must be stopped by the cap on gold
    // for the order. The 15.00 of mixedPay passes.
    QJsonObject goldPay = mixedPay();
    goldPay.insert(QStringLiteral("goldstamp"), QJsonArray { QJsonObject { { QStringLiteral("stamp_id"), 200001 }, { QStringLiteral("stamp_amount"), 21 } } });
    QTest::newRow("gold over cap") << topUpOrder(0, goldPay) << "goldstamp";
    // The sum is right again, 29.85 - 10 - 3 - 1 = 15.85, which leaves the ticket's owner as the
    // reason.
    QJsonObject stranger = mixedPay();
    stranger.insert(QStringLiteral("goldstamp"), QJsonArray { QJsonObject { { QStringLiteral("stamp_id"), 999999 }, { QStringLiteral("stamp_amount"), 1 } } });
    QTest::newRow("ticket not owned") << topUpOrder(15.85, stranger) << "金票";
    QJsonObject rich = mixedPay();
    rich.insert(QStringLiteral("balance_amount"), 500);
    QTest::newRow("balance over wallet") << topUpOrder(0, rich) << "余额";
    // Taking -1 from the price would raise the rest to 29.85 + 1 - 3 - 15 = 12.85. The sums agree,
    // so the sign itself has to be refused; otherwise such an order would add to the wallet.
    QJsonObject negative = mixedPay();
    negative.insert(QStringLiteral("balance_amount"), -1);
    QTest::newRow("negative balance") << topUpOrder(12.85, negative) << "balance_amount";
}

void tst_SandboxTopUp::refusedOrdersStoreNothing()
{
    QFETCH(QJsonObject, params);
    QFETCH(QString, why);
    const qint64 balance = walletFen("balance_amount");
    const qint64 pocket = walletFen("virtual_amount");
    const QJsonObject reply = call(params);
    QVERIFY(code(reply) != u"0000");
    QVERIFY2(reply.value(QStringLiteral("Message")).toString().contains(why), qPrintable(reply.value(QStringLiteral("Message")).toString()));
    // The checks on the count, both wallet columns and the ticket catch an order that takes one
    // deduction and then fails on a later one. 3000 is the ticket's seeded amount.
    QCOMPARE(topUpOrders(), 0);
    QCOMPARE(walletFen("balance_amount"), balance);
    QCOMPARE(walletFen("virtual_amount"), pocket);
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT amount FROM gold_tickets WHERE id = 200001")).toLongLong(), 3000);
}

void tst_SandboxTopUp::recordsAndDetailAreTheCallersOwn()
{
    const QString orderNo = call(topUpOrder(1.85, mixedPay())).value(QStringLiteral("Data")).toObject().value(QStringLiteral("orderNo")).toString();
    const QJsonObject list = call({ { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_vexorecharge_orders") },
                                    { QStringLiteral("dataFrom"), 1 } });
    const QJsonArray records = list.value(QStringLiteral("Data")).toArray();
    QCOMPARE(records.size(), 1);
    const QJsonObject record = records.first().toObject();
    QCOMPARE(record.value(QStringLiteral("order_no")).toString(), orderNo);
    QCOMPARE(record.value(QStringLiteral("state")).toInt(), 1);
    // Stored as digits alone, though topUpOrder sent it with spaces.
    QCOMPARE(record.value(QStringLiteral("good")).toObject().value(QStringLiteral("mobile")).toString(), QStringLiteral("13800138000"));
    const QJsonObject page2 = call({ { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_vexorecharge_orders") },
                                     { QStringLiteral("dataFrom"), 2 } });
    QCOMPARE(page2.value(QStringLiteral("Data")).toArray().size(), 0);

    const QJsonObject detail = call({ { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_vexorecharge_orderdetail") },
                                      { QStringLiteral("orderNo"), orderNo } });
    QCOMPARE(code(detail), QStringLiteral("0000"));
    const QJsonObject data = detail.value(QStringLiteral("Data")).toObject();
    QCOMPARE(data.value(QStringLiteral("orderInfo")).toObject().value(QStringLiteral("mobileservice")).toString(), QStringLiteral("广东移动"));
    QCOMPARE(data.value(QStringLiteral("_good")).toObject().value(QStringLiteral("goods_price")).toDouble(), 30.0);
    // Name and amount are joined so that one comparison covers the lines, their amounts and their
    // order. The two tickets appear as one line of 10 + 5 = 15, and the empty coupon has no line.
    QStringList lines;
    for (const QJsonValue &line : data.value(QStringLiteral("payInfo")).toArray())
        lines << line.toObject().value(QStringLiteral("name")).toString() + QLatin1Char(' ') + QString::number(line.toObject().value(QStringLiteral("amount")).toDouble());
    QCOMPARE(lines, QStringList({ QStringLiteral("余额抵扣 10"), QStringLiteral("私房钱抵扣 3"), QStringLiteral("金票抵扣 15") }));

    // Another seller sees neither.
    const QJsonObject strangers = call({ { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_vexorecharge_orders") },
                                         { QStringLiteral("dataFrom"), 1 } }, Sandbox::Seed::merchant);
    QCOMPARE(strangers.value(QStringLiteral("Data")).toArray().size(), 0);
    // The order number is a real one, so the refusal must come from the owner check and not from a
    // number that doesn't exist. The list above answers with no records instead of an error.
    const QJsonObject strangerDetail = call({ { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_vexorecharge_orderdetail") },
                                              { QStringLiteral("orderNo"), orderNo } }, Sandbox::Seed::merchant);
    QVERIFY(code(strangerDetail) != u"0000");
}

// Cancelling goes through the general order service, not the top-up one, and takes the payment id.
// The wallet is read before the order, so equal values afterwards mean that what was taken has
// come back in full.
void tst_SandboxTopUp::cancelGivesDeductionsBack()
{
    const qint64 balance = walletFen("balance_amount");
    const qint64 pocket = walletFen("virtual_amount");
    const QJsonObject data = call(topUpOrder(1.85, mixedPay())).value(QStringLiteral("Data")).toObject();
    const QJsonObject cancel = f->asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                           { { QStringLiteral("orderAction"), QStringLiteral("cancelorder_info") },
                                             { QStringLiteral("pay_orderid"), data.value(QStringLiteral("pay_orderId")) },
                                             { QStringLiteral("seller_id"), QStringLiteral("1001") } })
                                   .reply();
    // Going through QVariant reads both a number 0 and the text "0000" as 0. Status 3 on the
    // stored row, checked last, shows that there was an order and that it was cancelled.
    QCOMPARE(cancel.value(QStringLiteral("Code")).toVariant().toInt(), 0);
    QCOMPARE(walletFen("balance_amount"), balance);
    QCOMPARE(walletFen("virtual_amount"), pocket);
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT status FROM orders WHERE order_no = ?"), { data.value(QStringLiteral("orderNo")).toString() }).toInt(), 3);
}

// The .moc file has to be included after the class, because a class with Q_OBJECT declared in a
// .cpp file has no header from which its meta-object code could be built.
MALL_TEST_GUILESS_MAIN(tst_SandboxTopUp)
#include "tst_SandboxTopUp.moc"
