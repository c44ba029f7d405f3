// The sandbox's one-yuan draw orders: the pay fields of the caller's unpaid order for Alipay and
// WeChat Pay, what it refuses, and the notices' marking that pays an order once, to the fen.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/handlers/Handlers.h"

#include <QJsonDocument>

using namespace SandboxTest;

namespace {

// Returns the whole result because the tests read the code and the message of refusals as well as
// the fields. The account is used both for the seller_id and for the caller, so an order of
// someone else is asked for by its number alone.
Sandbox::SoapClient::Result oneYuanPayFields(Fixture &f, qint64 order, int paymentId,
                                             const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
{
    return f.asSeller(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                      {{QStringLiteral("ActivityAction"), QStringLiteral("Get_GoldSpPay_InfoByJson")},
                       {QStringLiteral("seller_id"), qint64(account.sellerId)},
                       {QStringLiteral("goldwinOrderId"), order},
                       {QStringLiteral("payment_id"), paymentId}},
                      account);
}

// Data is a text that contains JSON, so it is parsed a second time. A refusal without such a text
// gives an empty object.
QJsonObject oneYuanFields(const Sandbox::SoapClient::Result &result)
{
    return QJsonDocument::fromJson(result.reply().value(QStringLiteral("Data")).toString().toUtf8()).object();
}

// Reads the table anew on each call, so calls before and after a marking show the change.
QVariantMap oneYuanRow(Fixture &f, qint64 order)
{
    return f.server.store().one(QStringLiteral("SELECT * FROM one_yuan_orders WHERE id = ?"), {order});
}

} // namespace

// The tests rely on four seeded orders: 880001, unpaid at 100 fen; 880002, unpaid at 500 fen;
// 880003, already paid; and 880004, which belongs to another buyer. Changing one of them in the
// seed data moves the expected values here.
class tst_SandboxOneYuan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void payFieldsOfTheCallersOrder_data();
    void payFieldsOfTheCallersOrder();
    void refusals_data();
    void refusals();
    void noticesPayOnceToTheFen_data();
    void noticesPayOnceToTheFen();
    void resultPageReadsTheOrdersState();
};

void tst_SandboxOneYuan::payFieldsOfTheCallersOrder_data()
{
    QTest::addColumn<int>("paymentId");
    QTest::newRow("Alipay") << 7;
    QTest::newRow("WeChat Pay") << 9;
}

void tst_SandboxOneYuan::payFieldsOfTheCallersOrder()
{
    QFETCH(int, paymentId);
    Fixture f;
    const auto result = oneYuanPayFields(f, 880002, paymentId);
    QCOMPARE(result.code(), QStringLiteral("0000"));
    QCOMPARE(result.reply().value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    const QJsonObject fields = oneYuanFields(result);
    QVERIFY(!fields.value(QStringLiteral("sign")).toString().isEmpty());
    // The two channels show the order differently. Alipay's fields name it and its price directly,
    // with 500 fen written as 5.00.
    if (paymentId == 7) {
        QCOMPARE(fields.value(QStringLiteral("out_trade_no")).toString(), QStringLiteral("YY880002"));
        QCOMPARE(fields.value(QStringLiteral("total_fee")).toString(), QStringLiteral("5.00"));
        QCOMPARE(fields.value(QStringLiteral("sign_type")).toString(), QStringLiteral("MD5"));
    } else {
        // The WeChat Pay fields are followed through their prepayid to the stored row, which must
        // name the same order and hold the same price, here in fen.
        const QString prepay = fields.value(QStringLiteral("prepayid")).toString();
        const QVariantMap row = f.server.store().one(QStringLiteral("SELECT * FROM wx_prepays WHERE prepay_id = ?"), {prepay});
        QCOMPARE(row.value(QStringLiteral("pay_orderid")).toString(), QStringLiteral("YY880002"));
        QCOMPARE(row.value(QStringLiteral("amount")).toLongLong(), 500);
    }
    // Asking changes nothing.
    QCOMPARE(oneYuanRow(f, 880002).value(QStringLiteral("paid")).toInt(), 0);
}

void tst_SandboxOneYuan::refusals_data()
{
    QTest::addColumn<qint64>("order");
    QTest::addColumn<int>("paymentId");
    QTest::addColumn<QString>("message");
    QTest::newRow("paid") << qint64(880003) << 7 << "订单已支付";
    // Answered with the same message as an unknown order, so the reply does not reveal that the
    // number exists.
    QTest::newRow("another buyer's") << qint64(880004) << 7 << "订单不存在";
    QTest::newRow("unknown") << qint64(1) << 9 << "订单不存在";
    // 880001 is the caller's own unpaid order, so here and in the next row only the payment id can
    // be the reason for the refusal.
    QTest::newRow("bank card") << qint64(880001) << 16 << "不支持的支付方式";
    QTest::newRow("no channel") << qint64(880001) << 0 << "不支持的支付方式";
}

void tst_SandboxOneYuan::refusals()
{
    QFETCH(qint64, order);
    QFETCH(int, paymentId);
    Fixture f;
    const auto result = oneYuanPayFields(f, order, paymentId);
    QVERIFY(result.code() != QStringLiteral("0000"));
    // QTEST takes the expected value from the column named, which is why message is not fetched
    // above.
    QTEST(result.reply().value(QStringLiteral("Message")).toString(), "message");
    // A refusal must come before a prepay is stored. This matters most for the unknown order,
    // which is asked for with WeChat Pay.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM wx_prepays")).toLongLong(), 0);
}

void tst_SandboxOneYuan::noticesPayOnceToTheFen_data()
{
    QTest::addColumn<qint64>("fen");
    QTest::addColumn<int>("outcome"); // of the first notice
    QTest::addColumn<bool>("paid");
    using M = Sandbox::Handlers::PayMarking;
    // 880001 costs 1.00, so exactly 100 fen pays it.
    QTest::newRow("the amount") << qint64(100) << int(M::Paid) << true;
    // Paid by the provider all the same: kept to refund, the order unpaid.
    QTest::newRow("a fen short") << qint64(99) << int(M::LatePayment) << false;
    // Too much is treated like too little: the amounts must be equal, and reaching the price is
    // not enough.
    QTest::newRow("a fen over") << qint64(101) << int(M::LatePayment) << false;
}

void tst_SandboxOneYuan::noticesPayOnceToTheFen()
{
    QFETCH(qint64, fen);
    QFETCH(bool, paid);
    using M = Sandbox::Handlers::PayMarking;
    Fixture f;
    Sandbox::Store &store = f.server.store();
    const QString at = QStringLiteral("2026-12-18 10:00:00");
    const QString trade = QStringLiteral("2026121821001880001");
    // The marking is called directly on the store, so the test controls the amount, the trade
    // number and the time of the notice.
    const auto first = Sandbox::Handlers::markPayOrderPaid(store, QStringLiteral("YY880001"), fen, 7, trade, at);
    QTEST(int(first.outcome), "outcome");
    QCOMPARE(oneYuanRow(f, 880001).value(QStringLiteral("paid")).toInt() == 1, paid);
    // No goods order or other draw order was touched.
    QCOMPARE(oneYuanRow(f, 880002).value(QStringLiteral("paid")).toInt(), 0);
    // The steps below need a paid order, so the rows with a wrong amount end here.
    if (!paid)
        return;
    QCOMPARE(oneYuanRow(f, 880001).value(QStringLiteral("payment_id")).toInt(), 7);
    QCOMPARE(oneYuanRow(f, 880001).value(QStringLiteral("paid_at")).toString(), at);
    // The same trade noticed again changes nothing; another trade is kept to refund.
    QCOMPARE(int(Sandbox::Handlers::markPayOrderPaid(store, QStringLiteral("YY880001"), fen, 7, trade, at).outcome),
             int(M::Repeated));
    // Another channel and another trade number for an order already paid: the money is a second
    // payment, not a repeat of the first notice.
    QCOMPARE(int(Sandbox::Handlers::markPayOrderPaid(store, QStringLiteral("YY880001"), fen, 9, QStringLiteral("W2"), at).outcome),
             int(M::DoublePayment));
    // Three notices were handed in, and only the second payment is to be refunded; the repeated
    // one must not add another row.
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM pay_notices WHERE pay_orderid = 'YY880001' AND refund = 1")).toInt(), 1);
    // The second payment came over channel 9, and the order must keep the 7 that paid it.
    QCOMPARE(oneYuanRow(f, 880001).value(QStringLiteral("payment_id")).toInt(), 7);
    // Paid, the order gets no more pay fields.
    QCOMPARE(oneYuanPayFields(f, 880001, 9).reply().value(QStringLiteral("Message")).toString(), QStringLiteral("订单已支付"));
}

void tst_SandboxOneYuan::resultPageReadsTheOrdersState()
{
    Fixture f;
    // Fetches the state anew each time, so the answers before and after the marking can be
    // compared.
    const auto state = [&f](const QString &id) { return f.client->get(QStringLiteral("/b_baby/pay_state/") + id); };
    QCOMPARE(QJsonDocument::fromJson(state(QStringLiteral("880002")).body).object().value(QStringLiteral("paid")).toInt(), 0);
    // 500 fen is the full price of 880002; a different amount would leave it unpaid and the state
    // unchanged.
    QVERIFY(Sandbox::Handlers::markPayOrderPaid(f.server.store(), QStringLiteral("YY880002"), 500, 7, QStringLiteral("T1")).outcome == Sandbox::Handlers::PayMarking::Paid);
    QCOMPARE(QJsonDocument::fromJson(state(QStringLiteral("880002")).body).object().value(QStringLiteral("paid")).toInt(), 1);
    QCOMPARE(state(QStringLiteral("999999")).status, 404);
    // An id that is not a number is answered like an unknown order, with 404.
    QCOMPARE(state(QStringLiteral("x")).status, 404);
}

MALL_TEST_GUILESS_MAIN(tst_SandboxOneYuan)
#include "tst_SandboxOneYuan.moc"
