// The sandbox's side of the Alipay transfer: the transfer information of an unpaid order, the
// buyer's report of the trade number (checked on the server too) and the back office's handling,
// which alone makes the order paid.
#include "../Sandbox/SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "sandbox/handlers/Handlers.h"

#include <QJsonDocument>
#include <QTimeZone>

using namespace SandboxTest;

namespace {

// Seeds one order straight into the store, bypassing the ordering services. The amounts are in fen
// and equal, so nothing is discounted, and the pay order number is the order number behind a "P":
// "240001" belongs to "P240001". A non-zero payStatus also moves status from 1 to 2, which keeps
// the two columns in step as handlingMarksTheOrderPaid() expects them after a payment. The fixed
// created_at is the order_time that infoOfAnUnpaidOrder() looks for.
void transferSandboxOrder(Fixture &f, const QString &orderNo, qint64 fen, qint64 seller = 1001, int payStatus = 0)
{
    f.server.store().exec(QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status,"
                                         " order_amount, payable_amount, accept_name, created_at)"
                                         " VALUES (?, ?, ?, ?, ?, ?, ?, '张三', '2016-05-01 10:00:00')"),
                          QVariantList{orderNo, QString(QStringLiteral("P") + orderNo), seller, payStatus ? 2 : 1,
                                       payStatus, fen, fen});
}

// Both buyer actions go to this one service method; the "AliTransferAction" parameter alone tells
// them apart.
Sandbox::SoapClient::Result transferSandboxCall(Fixture &f, const QJsonObject &params)
{
    return f.asSeller(QStringLiteral("AliTransferService"), QStringLiteral("AliTransferMain"), params);
}

// Names 1001 as the buyer whatever order is asked for, so an order seeded for 1002 plays the order
// of somebody else.
Sandbox::SoapClient::Result transferSandboxInfo(Fixture &f, const QString &orderNo)
{
    return transferSandboxCall(f, {{QStringLiteral("AliTransferAction"), QStringLiteral("get_alitransfer_info")},
                                   {QStringLiteral("seller_id"), 1001},
                                   {QStringLiteral("orderNo"), orderNo}});
}

// Passes the trade number on unchanged, without any check of its own, so malformed numbers reach
// the server's check.
Sandbox::SoapClient::Result transferSandboxSubmit(Fixture &f, const QString &orderNo, const QString &tradeNo)
{
    return transferSandboxCall(f, {{QStringLiteral("AliTransferAction"), QStringLiteral("set_alitransfer_order")},
                                   {QStringLiteral("seller_id"), 1001},
                                   {QStringLiteral("orderNo"), orderNo},
                                   {QStringLiteral("ali_tradeNo"), tradeNo}});
}

// Plays the back office: a plain JSON post that does not go through asSeller(). Only the HTTP
// status comes back. In these tests 200 means a waiting transfer was dealt with, which need not
// mean the order was paid, and 409 means there was none waiting.
int transferSandboxHandled(Fixture &f, const QString &orderNo)
{
    return f.client
        ->post(QStringLiteral("/sandbox/orders/transfer-handled"),
               QJsonDocument(QJsonObject{{QStringLiteral("order_no"), orderNo}}).toJson(), QByteArray(),
               "application/json")
        .status;
}

// The table name is put into the SQL text because a placeholder can stand for a value only; pass
// fixed names, as the callers here do. The order number is bound. An empty map is how the tests
// see that no row exists.
QVariantMap transferSandboxRow(Fixture &f, const QString &table, const QString &orderNo)
{
    return f.server.store().one(QStringLiteral("SELECT * FROM %1 WHERE order_no = ?").arg(table), {orderNo});
}

// Builds length - 1 times '2' and then the last character, so length must be at least 1: 28 gives
// 27 twos and an '8'. Equal arguments give equal numbers, which the tests use to report the same
// transfer twice, and another length gives a different number. A chosen last character spoils the
// content while the length stays right.
QString transferSandboxNumber(int length, QChar last = QChar(u'8'))
{
    return QString(length - 1, QChar(u'2')) + last;
}

} // namespace

// Each test builds its own Fixture with its own server and store, so order numbers can recur
// between tests and the table counts see only the rows of that test. The usual path is to seed an
// order, report a trade number, let the back office handle it, and then read orders,
// ali_transfers, order_pays and pay_notices directly, because the replies alone do not show what
// was stored.
class tst_AliTransferSandbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void infoOfAnUnpaidOrder();
    void infoRefused_data();
    void infoRefused();
    void reportIsCheckedAndKept_data();
    void reportIsCheckedAndKept();
    void secondReportReplacesWhileWaiting();
    void handlingMarksTheOrderPaid();
    void handlingKeepsATransferShortOfItsPayOrder();
    void oneTradeNumberClaimsOneOrder();
    void transferOfAnOrderPaidMeanwhileIsKeptForARefund();
};

void tst_AliTransferSandbox::infoOfAnUnpaidOrder()
{
    Fixture f;
    transferSandboxOrder(f, QStringLiteral("240001"), 2510);
    const auto result = transferSandboxInfo(f, QStringLiteral("240001"));
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QJsonObject data = result.reply().value(QStringLiteral("Data")).toObject();
    // The store counts in fen and the reply in yuan: 2510 / 100 = 25.1.
    QCOMPARE(data.value(QStringLiteral("transfer_amount")).toDouble(), 25.1);
    // Two separate lengths and not a range: reportIsCheckedAndKept() has 30 digits refused.
    QCOMPARE(data.value(QStringLiteral("trande_scope")).toArray(), (QJsonArray{28, 32}));
    QCOMPARE(data.value(QStringLiteral("handle_hours")).toInt(), 24);
    QCOMPARE(data.value(QStringLiteral("order_time")).toString(), QStringLiteral("2016-05-01 10:00:00"));
    // Only the presence of the account and the description is tested, so their wording can change
    // freely.
    QVERIFY(!data.value(QStringLiteral("ali_seller_email")).toString().isEmpty());
    QVERIFY(!data.value(QStringLiteral("goodDesc")).toString().isEmpty());
    // Nothing is reported yet. A missing key would read as an empty string too, so this shows only
    // that no number is given.
    QVERIFY(data.value(QStringLiteral("aliTrade")).toString().isEmpty());
    // Two entries before a report; an accepted report adds a third, see reportIsCheckedAndKept().
    QCOMPARE(data.value(QStringLiteral("operaters")).toArray().size(), 2);
    // The help page is served.
    const QString help = data.value(QStringLiteral("desc_url")).toString();
    // Must hold before the next step, which cuts the base address off by its length to get the
    // path for the client.
    QVERIFY(help.startsWith(f.server.baseUrl()));
    const auto page = f.client->get(help.mid(f.server.baseUrl().size()));
    QCOMPARE(page.status, 200);
    QVERIFY(QString::fromUtf8(page.body).contains(QStringLiteral("支付宝转账说明")));
}

void tst_AliTransferSandbox::infoRefused_data()
{
    QTest::addColumn<QString>("orderNo");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown order") << QString("249999") << QString("订单不存在");
    // The same message as for an unknown order, so the reply does not tell a buyer that the number
    // exists.
    QTest::newRow("another buyer's order") << QString("240002") << QString("订单不存在");
    QTest::newRow("paid order") << QString("240003") << QString("订单已支付");
}

// Runs both buyer actions against an order that may not be paid by transfer. "240002" belongs to
// seller 1002 and "240003" is already paid, while "249999" is never seeded.
void tst_AliTransferSandbox::infoRefused()
{
    QFETCH(QString, orderNo);
    QFETCH(QString, message);
    Fixture f;
    transferSandboxOrder(f, QStringLiteral("240002"), 100, 1002);
    transferSandboxOrder(f, QStringLiteral("240003"), 100, 1001, 1);
    // Both calls are made before the loop body first runs. The reported number has a valid length
    // and only digits, so the refusal has to come from the order and not from the number.
    for (const auto &result : {transferSandboxInfo(f, orderNo),
                               transferSandboxSubmit(f, orderNo, transferSandboxNumber(28))}) {
        QVERIFY(result.code() != QLatin1String("0000"));
        QCOMPARE(result.reply().value(QStringLiteral("Message")).toString(), message);
    }
    // Counts the whole table, so a refused report kept under any order number would be noticed.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM ali_transfers")).toInt(), 0);
}

void tst_AliTransferSandbox::reportIsCheckedAndKept_data()
{
    QTest::addColumn<QString>("tradeNo");
    QTest::addColumn<bool>("taken");
    QTest::newRow("28 digits") << transferSandboxNumber(28) << true;
    QTest::newRow("32 digits") << transferSandboxNumber(32) << true;
    // Lies between the two accepted lengths, so a check for "28 to 32" would fail here.
    QTest::newRow("30 digits") << transferSandboxNumber(30) << false;
    QTest::newRow("empty") << QString() << false;
    // From here on the length is right, 27 digits and one other character, so only a check of the
    // characters can refuse the number.
    QTest::newRow("a letter") << transferSandboxNumber(28, QLatin1Char('A')) << false;
    // The line break stands at the very end, where a check that trims the text or ignores a final
    // line break could miss it.
    QTest::newRow("a line break") << transferSandboxNumber(28, QLatin1Char('\n')) << false;
    // U+FF18 is the full-width eight. Unicode counts it as a decimal digit and QChar::isDigit()
    // accepts it, so the check has to be for '0' to '9'.
    QTest::newRow("a full-width digit") << transferSandboxNumber(28, QChar(0xFF18)) << false;
}

void tst_AliTransferSandbox::reportIsCheckedAndKept()
{
    QFETCH(QString, tradeNo);
    QFETCH(bool, taken);
    Fixture f;
    // Sets the server's clock before the report, as apply_time is taken from it: 01:30 UTC plus 8
    // hours is 09:30 in Beijing.
    f.server.setNow(QDateTime(QDate(2016, 5, 2), QTime(1, 30), QTimeZone::utc()));
    transferSandboxOrder(f, QStringLiteral("240001"), 2500);
    const auto result = transferSandboxSubmit(f, QStringLiteral("240001"), tradeNo);
    QCOMPARE(result.code() == QLatin1String("0000"), taken);
    const QVariantMap row = transferSandboxRow(f, QStringLiteral("ali_transfers"), QStringLiteral("240001"));
    // Checked for both outcomes: a taken number leaves a row and a refused one leaves none.
    QCOMPARE(row.isEmpty(), !taken);
    // The order stays unpaid either way.
    QCOMPARE(transferSandboxRow(f, QStringLiteral("orders"), QStringLiteral("240001")).value(QStringLiteral("pay_status")).toInt(), 0);
    if (!taken) {
        QCOMPARE(result.reply().value(QStringLiteral("Message")).toString(), QStringLiteral("转账订单号不正确"));
        return;
    }
    const QJsonObject data = result.reply().value(QStringLiteral("Data")).toObject();
    QCOMPARE(data.value(QStringLiteral("aliTrade")).toString(), tradeNo);
    QCOMPARE(data.value(QStringLiteral("apply_time")).toString(), QStringLiteral("2016-05-02 09:30:00")); // Beijing time
    // The two entries of an unreported order and one more for the report.
    QCOMPARE(data.value(QStringLiteral("operaters")).toArray().size(), 3);
    // The information now carries the report.
    QCOMPARE(transferSandboxInfo(f, QStringLiteral("240001")).reply().value(QStringLiteral("Data")).toObject()
                 .value(QStringLiteral("aliTrade")).toString(), tradeNo);
}

// Until the back office acts, a buyer can correct the number: the new report takes the place of
// the old one in the same row.
void tst_AliTransferSandbox::secondReportReplacesWhileWaiting()
{
    Fixture f;
    transferSandboxOrder(f, QStringLiteral("240001"), 2500);
    QCOMPARE(transferSandboxSubmit(f, QStringLiteral("240001"), transferSandboxNumber(28)).code(), QStringLiteral("0000"));
    // Another length gives another number, so the comparison below can tell which report was kept.
    QCOMPARE(transferSandboxSubmit(f, QStringLiteral("240001"), transferSandboxNumber(32)).code(), QStringLiteral("0000"));
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM ali_transfers")).toInt(), 1);
    QCOMPARE(transferSandboxRow(f, QStringLiteral("ali_transfers"), QStringLiteral("240001")).value(QStringLiteral("trade_no")).toString(),
             transferSandboxNumber(32));
    // Once handled the order is paid: no further report is taken.
    QCOMPARE(transferSandboxHandled(f, QStringLiteral("240001")), 200);
    // Reports the first number again, which differs from the stored one; if the late report were
    // taken, the last comparison would show 28 digits in place of 32.
    const auto late = transferSandboxSubmit(f, QStringLiteral("240001"), transferSandboxNumber(28));
    QCOMPARE(late.reply().value(QStringLiteral("Message")).toString(), QStringLiteral("订单已支付"));
    QCOMPARE(transferSandboxRow(f, QStringLiteral("ali_transfers"), QStringLiteral("240001")).value(QStringLiteral("trade_no")).toString(),
             transferSandboxNumber(32));
}

// Follows one order through the whole path: handling before a report, after it and a second time.
void tst_AliTransferSandbox::handlingMarksTheOrderPaid()
{
    Fixture f;
    transferSandboxOrder(f, QStringLiteral("240001"), 2500);
    // Stays untouched throughout and shows at the end that handling pays the named order only.
    transferSandboxOrder(f, QStringLiteral("240004"), 900);
    // Nothing reported: nothing to handle.
    QCOMPARE(transferSandboxHandled(f, QStringLiteral("240001")), 409);
    // The report alone turns the 409 above into the 200 below.
    QCOMPARE(transferSandboxSubmit(f, QStringLiteral("240001"), transferSandboxNumber(28)).code(), QStringLiteral("0000"));
    QCOMPARE(transferSandboxHandled(f, QStringLiteral("240001")), 200);
    const QVariantMap order = transferSandboxRow(f, QStringLiteral("orders"), QStringLiteral("240001"));
    QCOMPARE(order.value(QStringLiteral("pay_status")).toInt(), 1);
    // Status moves from 1 to 2 together with pay_status.
    QCOMPARE(order.value(QStringLiteral("status")).toInt(), 2);
    const QVariantMap pay = transferSandboxRow(f, QStringLiteral("order_pays"), QStringLiteral("240001"));
    // The payment is entered under id 20, the same id a transfer kept for a refund carries in
    // pay_notices.
    QCOMPARE(pay.value(QStringLiteral("payment_id")).toInt(), 20);
    // Stored in fen, unlike the yuan amount in the reply to the buyer.
    QCOMPARE(pay.value(QStringLiteral("amount")).toLongLong(), 2500);
    QVERIFY(!transferSandboxRow(f, QStringLiteral("ali_transfers"), QStringLiteral("240001")).value(QStringLiteral("handled_at")).toString().isEmpty());
    // A second handling changes nothing; the other order stays unpaid.
    QCOMPARE(transferSandboxHandled(f, QStringLiteral("240001")), 409);
    // The 409 alone would not prove it: a second row here would mean the payment was entered
    // twice.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM order_pays WHERE order_no = '240001'")).toInt(), 1);
    QCOMPARE(transferSandboxRow(f, QStringLiteral("orders"), QStringLiteral("240004")).value(QStringLiteral("pay_status")).toInt(), 0);
}

void tst_AliTransferSandbox::handlingKeepsATransferShortOfItsPayOrder()
{
    // Two unpaid orders under one pay order: the transfer of one covers only its own amount, so
    // it pays neither and is kept to give back.
    Fixture f;
    transferSandboxOrder(f, QStringLiteral("240005"), 1000);
    transferSandboxOrder(f, QStringLiteral("240006"), 2000);
    // Moves the second order under the first one's pay order, which then asks 1000 + 2000 = 3000
    // fen, while the transfer reported for "240005" brings 1000.
    f.server.store().exec(QStringLiteral("UPDATE orders SET pay_orderid = 'P240005' WHERE order_no = '240006'"));
    QCOMPARE(transferSandboxSubmit(f, QStringLiteral("240005"), transferSandboxNumber(28)).code(), QStringLiteral("0000"));
    // Answers 200 although no order gets paid: the transfer itself has been dealt with, by keeping
    // it for a refund.
    QCOMPARE(transferSandboxHandled(f, QStringLiteral("240005")), 200);
    for (const char *orderNo : {"240005", "240006"})
        QCOMPARE(transferSandboxRow(f, QStringLiteral("orders"), QString::fromLatin1(orderNo)).value(QStringLiteral("pay_status")).toInt(), 0);
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM order_pays WHERE order_no IN ('240005', '240006')")).toInt(), 0);
    const auto refunds = f.server.store().all(QStringLiteral("SELECT pay_orderid, amount FROM pay_notices WHERE refund = 1"));
    // Has to come before first(), which needs a non-empty list; a failed QCOMPARE leaves the test
    // here.
    QCOMPARE(refunds.size(), 1);
    QCOMPARE(refunds.first().value(QStringLiteral("pay_orderid")).toString(), QStringLiteral("P240005"));
    // The amount of the transfer, not the 3000 fen of the pay order.
    QCOMPARE(refunds.first().value(QStringLiteral("amount")).toLongLong(), 1000);
}

// A trade number belongs to the first order that reports it; otherwise one payment could settle
// two orders.
void tst_AliTransferSandbox::oneTradeNumberClaimsOneOrder()
{
    Fixture f;
    transferSandboxOrder(f, QStringLiteral("240001"), 2500);
    // Deliberately the same amount as the first order, so the amount cannot be what gives the
    // second report away.
    transferSandboxOrder(f, QStringLiteral("240004"), 2500);
    const QString number = transferSandboxNumber(28);
    QCOMPARE(transferSandboxSubmit(f, QStringLiteral("240001"), number).code(), QStringLiteral("0000"));
    // The same transfer reported for a second order of the same amount is refused.
    const auto second = transferSandboxSubmit(f, QStringLiteral("240004"), number);
    QVERIFY(second.code() != QLatin1String("0000"));
    QCOMPARE(second.reply().value(QStringLiteral("Message")).toString(), QStringLiteral("该转账订单号已用于其他订单"));
    QVERIFY(transferSandboxRow(f, QStringLiteral("ali_transfers"), QStringLiteral("240004")).isEmpty());
    // The refused report left no row, so there is nothing to handle for this order.
    QCOMPARE(transferSandboxHandled(f, QStringLiteral("240004")), 409);
    QCOMPARE(transferSandboxRow(f, QStringLiteral("orders"), QStringLiteral("240004")).value(QStringLiteral("pay_status")).toInt(), 0);
    // Its own order may report it again.
    QCOMPARE(transferSandboxSubmit(f, QStringLiteral("240001"), number).code(), QStringLiteral("0000"));
}

// Two payments meet on one order. The one that comes second must neither be entered as another
// payment nor get lost.
void tst_AliTransferSandbox::transferOfAnOrderPaidMeanwhileIsKeptForARefund()
{
    Fixture f;
    transferSandboxOrder(f, QStringLiteral("240001"), 2500);
    const QString number = transferSandboxNumber(32);
    QCOMPARE(transferSandboxSubmit(f, QStringLiteral("240001"), number).code(), QStringLiteral("0000"));
    // The buyer pays by Alipay as well before the back office comes to the transfer.
    QCOMPARE(Sandbox::Handlers::markPayOrderPaid(f.server.store(), QStringLiteral("P240001"), 2500, 7,
                                                 QStringLiteral("2016050121001004"))
                 .outcome,
             Sandbox::Handlers::PayMarking::Paid);
    // The transfer was still waiting, so handling succeeds, but the order is already paid and the
    // money goes to pay_notices.
    QCOMPARE(transferSandboxHandled(f, QStringLiteral("240001")), 200);
    // The one row is the payment made through markPayOrderPaid().
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM order_pays WHERE order_no = '240001'")).toInt(), 1);
    const QVariantMap refund = f.server.store().one(QStringLiteral("SELECT * FROM pay_notices WHERE refund = 1"));
    // Id and trade number are those of the transfer and not of the payment with id 7, so the later
    // payment is the one to give back.
    QCOMPARE(refund.value(QStringLiteral("payment_id")).toInt(), 20);
    QCOMPARE(refund.value(QStringLiteral("trade_no")).toString(), number);
    QCOMPARE(refund.value(QStringLiteral("amount")).toLongLong(), 2500);
}

// These tests use only the server and its store and open no page. The moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
MALL_TEST_GUILESS_MAIN(tst_AliTransferSandbox)
#include "tst_AliTransferSandbox.moc"
