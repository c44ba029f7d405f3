// The sandbox's side of a payment: the cashier's channels, the signed pay fields of a channel and
// the providers' notices that mark a pay order paid.
#include "../Sandbox/SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/NoticeSignature.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QJsonDocument>
#include <QUrlQuery>

using namespace SandboxTest;

namespace {

// An unpaid order of seller 1001 with one pay order, amount in fen.
void sandboxPayOrder(Fixture &f, const QString &orderNo, qint64 fen, qint64 seller = 1001)
{
    // The pay order number is always "P" plus the order number, which the tests rely on: 220001 is
    // paid through P220001. Both amounts start equal, and status 1 with pay_status 0 means unpaid.
    f.server.store().exec(QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status,"
                                         " order_amount, payable_amount, accept_name, created_at)"
                                         " VALUES (?, ?, ?, 1, 0, ?, ?, '张三', '2016-05-01 10:00:00')"),
                          QVariantList{orderNo, QString(QStringLiteral("P") + orderNo), seller, fen, fen});
}

Sandbox::SoapClient::Result sandboxPayFields(Fixture &f, int paymentId, const QString &payOrderId)
{
    // The request always names seller 1001, so an order seeded for 1002 counts as somebody else's.
    return f.asSeller(QStringLiteral("OrderService"), QStringLiteral("PayOrderInfo"),
                      {{QStringLiteral("payment_id"), paymentId},
                       {QStringLiteral("pay_orderid"), payOrderId},
                       {QStringLiteral("app_type"), 1},
                       {QStringLiteral("seller_id"), 1001}});
}

QJsonObject sandboxDecodedFields(const Sandbox::SoapClient::Result &result)
{
    // Data is a string that itself holds JSON, so it is parsed a second time. Anything else gives
    // an empty object, whose fields read as empty strings and fail the checks that follow.
    return QJsonDocument::fromJson(result.reply().value(QStringLiteral("Data")).toString().toUtf8()).object();
}

QVariantMap sandboxOrderRow(Fixture &f, const QString &orderNo)
{
    return f.server.store().one(QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), {orderNo});
}

qint64 sandboxPayRows(Fixture &f, const QString &orderNo)
{
    // Counting the rows, not just finding one, shows when a repeated notice was booked twice.
    return f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM order_pays WHERE order_no = ?"), {orderNo})
        .toLongLong();
}

// Posts a notice form signed with the provider's key of the sandbox, as the provider sends it.
Sandbox::SoapClient::Result sandboxNotice(Fixture &f, const QString &path, const QByteArray &form)
{
    // The signature is made over the decoded pairs, while the form itself is posted just as the
    // caller wrote it.
    const QUrlQuery query(QString::fromUtf8(form));
    // Each provider has its own key, chosen by the path, so a new notice path without "alipay" in
    // it would be signed with the WeChat key.
    const QString key = f.server.store().setting(path.contains(QStringLiteral("alipay")) ? QStringLiteral("alipay_notify_key")
                                                                                        : QStringLiteral("wxpay_notify_key"));
    const QString sign = Sandbox::noticeSignature(query.queryItems(QUrl::FullyDecoded), key.toUtf8());
    // The sign is added after it was computed and is therefore not part of what it covers. Callers
    // pass forms without one.
    return f.client->post(path, form + "&sign=" + sign.toLatin1(), QByteArray(), "application/x-www-form-urlencoded");
}

} // namespace

// Every test makes its own local Fixture, so each data row has its own server and orders and no
// init() or cleanup() is needed.
class tst_SandboxPay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void channelsByOrderType_data();
    void channelsByOrderType();
    void alipayFieldsAreSignedAndPointAtTheSandbox();
    void payFieldsRefused_data();
    void payFieldsRefused();
    void alipayNotice_data();
    void alipayNotice();
    void weChatNotice_data();
    void weChatNotice();
};

void tst_SandboxPay::channelsByOrderType_data()
{
    // The lists are compared in order, so a row fixes the sequence of the channels as well as the
    // set. An empty list stands for a refused request.
    QTest::addColumn<int>("orderType");
    QTest::addColumn<QList<int>>("channels");
    QTest::newRow("goods order: every channel, an unknown one last") << 0 << QList<int>{7, 9, 16, 17, 20, 24, 3};
    QTest::newRow("phone top-up") << 4 << QList<int>{7, 9};
    QTest::newRow("unknown order type: none") << 99 << QList<int>{};
}

void tst_SandboxPay::channelsByOrderType()
{
    QFETCH(int, orderType);
    QFETCH(QList<int>, channels);
    Fixture f;
    const auto result = f.asSeller(QStringLiteral("AliTransferService"), QStringLiteral("AliTransferMain"),
                                   {{QStringLiteral("AliTransferAction"), QStringLiteral("get_paychannel_info")},
                                    {QStringLiteral("seller_id"), 1001},
                                    {QStringLiteral("ordertype"), orderType}});
    // A refusal carries no channels to read, so the row ends here; going on would take the first
    // element of an empty array.
    if (channels.isEmpty()) {
        QVERIFY(result.code() != QLatin1String("0000"));
        return;
    }
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QJsonObject data = result.reply().value(QStringLiteral("Data")).toObject();
    QVERIFY(!data.value(QStringLiteral("notice")).toString().isEmpty());
    QList<int> ids;
    for (const QJsonValue &channel : data.value(QStringLiteral("PayChannels")).toArray())
        ids << channel.toObject().value(QStringLiteral("payment_id")).toInt();
    QCOMPARE(ids, channels);
    // The recommended mark belongs on the first channel of the list.
    QCOMPARE(data.value(QStringLiteral("PayChannels")).toArray().first().toObject().value(QStringLiteral("isRecommend")).toInt(), 1);
}

void tst_SandboxPay::alipayFieldsAreSignedAndPointAtTheSandbox()
{
    Fixture f;
    sandboxPayOrder(f, QStringLiteral("220001"), 2500);
    const auto result = sandboxPayFields(f, 7, QStringLiteral("P220001"));
    QCOMPARE(result.reply().value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    // The pay fields must arrive as text; an object in this place would not be decoded by the
    // helper.
    QVERIFY(result.reply().value(QStringLiteral("Data")).isString());
    QJsonObject fields = sandboxDecodedFields(result);
    QCOMPARE(fields.value(QStringLiteral("out_trade_no")).toString(), QStringLiteral("P220001"));
    // The order holds 2500 fen, and the field must give yuan with two decimals: 25.00, not 25.
    QCOMPARE(fields.value(QStringLiteral("total_fee")).toString(), QStringLiteral("25.00"));
    QCOMPARE(fields.value(QStringLiteral("notify_url")).toString(), QString(f.server.baseUrl() + QStringLiteral("/pay/alipay/notify")));
    QCOMPARE(fields.value(QStringLiteral("sign_type")).toString(), QStringLiteral("MD5"));
    // The sign covers every other field in key order with the sandbox's key.
    const QString sign = fields.take(QStringLiteral("sign")).toString();
    // sign_type was checked above and is not covered by the sign, so it must go before the text is
    // built. take() has already removed the sign itself.
    fields.remove(QStringLiteral("sign_type"));
    QStringList keys = fields.keys();
    keys.sort();
    QStringList items;
    // Each field becomes key=value, the items are joined with ampersands, and the key follows the
    // last one with no separator. A field that is not a string would read as empty here and break
    // the comparison.
    for (const QString &key : std::as_const(keys))
        items << QString(key + QLatin1Char('=') + fields.value(key).toString());
    const QString key = f.server.store().setting(QStringLiteral("pay_sign_key"));
    // Without this check an unset key would go unnoticed, because both sides could then agree on a
    // digest of the fields alone.
    QVERIFY(!key.isEmpty());
    QCOMPARE(sign, Sandbox::md5Upper(QString(items.join(QLatin1Char('&')) + key).toUtf8()));
}

void tst_SandboxPay::payFieldsRefused_data()
{
    QTest::addColumn<int>("paymentId");
    QTest::addColumn<QString>("payOrderId");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown pay order") << 7 << QString("P229999") << QString("订单不存在");
    // Another seller's pay order gets the same message as one that does not exist, so the reply
    // does not reveal that it is there.
    QTest::newRow("another seller's pay order") << 7 << QString("P220003") << QString("订单不存在");
    QTest::newRow("paid already") << 9 << QString("P220002") << QString("订单已支付");
    // Channel 3 does appear in the list for goods orders, yet asking for its pay fields is
    // refused.
    QTest::newRow("unknown channel") << 3 << QString("P220001") << QString("不支持的支付方式");
}

void tst_SandboxPay::payFieldsRefused()
{
    QFETCH(int, paymentId);
    QFETCH(QString, payOrderId);
    QFETCH(QString, message);
    Fixture f;
    // All three orders exist in every row, so the row's arguments alone decide which refusal comes
    // back.
    sandboxPayOrder(f, QStringLiteral("220001"), 2500);
    sandboxPayOrder(f, QStringLiteral("220002"), 100);
    sandboxPayOrder(f, QStringLiteral("220003"), 100, 1002);
    // A paid order differs in two columns, so both are set, the same pair a successful notice
    // leaves behind.
    f.server.store().exec(QStringLiteral("UPDATE orders SET status = 2, pay_status = 1 WHERE order_no = '220002'"));
    const auto result = sandboxPayFields(f, paymentId, payOrderId);
    QCOMPARE(result.reply().value(QStringLiteral("Message")).toString(), message);
    QVERIFY(result.code() != QLatin1String("0000"));
    // A refused request must leave no prepay record. This matters most for the row with channel 9,
    // the one that issues prepay ids.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM wx_prepays")).toLongLong(), 0);
}

void tst_SandboxPay::alipayNotice_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<int>("notices");
    // Accepted means only that the notice got a 2xx reply; whether the order became paid is a
    // separate column, and the two differ in several rows.
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<int>("refunds"); // payments kept to give back
    QTest::newRow("the amount to the fen") << QByteArray("trade_no=2016050121001004&out_trade_no=P220001&total_fee=25.00&trade_status=TRADE_SUCCESS")
                                           << 1 << true << true << 0;
    QTest::newRow("repeated: one pay row") << QByteArray("trade_no=2016050121001004&out_trade_no=P220001&total_fee=25.00&trade_status=TRADE_SUCCESS")
                                           << 2 << true << true << 0;
    // The provider took another amount than is due: the notice is taken, the order stays unpaid
    // and the payment is kept to give back.
    QTest::newRow("one fen short") << QByteArray("trade_no=2016050121001004&out_trade_no=P220001&total_fee=24.99&trade_status=TRADE_SUCCESS")
                                   << 1 << true << false << 1;
    QTest::newRow("one fen over") << QByteArray("trade_no=2016050121001004&out_trade_no=P220001&total_fee=25.01&trade_status=TRADE_SUCCESS")
                                  << 1 << true << false << 1;
    // An amount that cannot be read is refused outright, unlike a wrong but readable one, and
    // leaves nothing to give back.
    QTest::newRow("no amount") << QByteArray("trade_no=2016050121001004&out_trade_no=P220001&total_fee=abc&trade_status=TRADE_SUCCESS")
                               << 1 << false << false << 0;
    QTest::newRow("unknown pay order") << QByteArray("trade_no=2016050121001004&out_trade_no=P229999&total_fee=25.00&trade_status=TRADE_SUCCESS")
                                       << 1 << false << false << 0;
    // The sum is right here, so only the trade status keeps the order unpaid. No money was taken,
    // so no refund is kept either.
    QTest::newRow("closed trade changes nothing") << QByteArray("trade_no=2016050121001004&out_trade_no=P220001&total_fee=25.00&trade_status=TRADE_CLOSED")
                                                  << 1 << true << false << 0;
}

void tst_SandboxPay::alipayNotice()
{
    QFETCH(QByteArray, form);
    QFETCH(int, notices);
    QFETCH(bool, accepted);
    QFETCH(bool, paid);
    QFETCH(int, refunds);
    Fixture f;
    sandboxPayOrder(f, QStringLiteral("220001"), 2500);
    Sandbox::SoapClient::Result result;
    // Only the last reply is kept, so in the repeated row the checks below judge the answer to the
    // second notice.
    for (int i = 0; i < notices; ++i)
        result = sandboxNotice(f, QStringLiteral("/pay/alipay/notify"), form);
    QVERIFY(result.finished);
    // The comparison works both ways: a notice that should be refused fails the test if it gets a
    // 2xx reply.
    QCOMPARE(result.status >= 200 && result.status < 300, accepted);
    const QVariantMap order = sandboxOrderRow(f, QStringLiteral("220001"));
    QCOMPARE(order.value(QStringLiteral("pay_status")).toInt(), paid ? 1 : 0);
    QCOMPARE(order.value(QStringLiteral("status")).toInt(), paid ? 2 : 1);
    // One row is expected even after two notices, which proves that the repeat was recognised and
    // not booked again.
    QCOMPARE(sandboxPayRows(f, QStringLiteral("220001")), paid ? 1 : 0);
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM pay_notices WHERE refund = 1")).toInt(), refunds);
}

void tst_SandboxPay::weChatNotice_data()
{
    QTest::addColumn<QString>("prepay"); // "issued" for the id request 5 gave
    QTest::addColumn<QByteArray>("resultCode");
    // The amount is changed between issuing the prepay id and the notice, so a row can make the
    // two disagree.
    QTest::addColumn<qint64>("amountAfter"); // the order's amount when the notice comes
    QTest::addColumn<bool>("paid");
    QTest::newRow("issued prepay id") << QString("issued") << QByteArray("SUCCESS") << qint64(2500) << true;
    QTest::newRow("failed payment") << QString("issued") << QByteArray("FAIL") << qint64(2500) << false;
    // The id was issued for 2500 fen and the order now stands at 2501, so the payment no longer
    // matches and the order stays unpaid.
    QTest::newRow("amount changed by one fen") << QString("issued") << QByteArray("SUCCESS") << qint64(2501) << false;
    // The made-up id contains the right pay order number, so it would pass if the server only
    // looked for that number inside it.
    QTest::newRow("unknown prepay id") << QString("wxP220001ffff") << QByteArray("SUCCESS") << qint64(2500) << false;
}

void tst_SandboxPay::weChatNotice()
{
    QFETCH(QString, prepay);
    QFETCH(QByteArray, resultCode);
    QFETCH(qint64, amountAfter);
    QFETCH(bool, paid);
    Fixture f;
    sandboxPayOrder(f, QStringLiteral("220001"), 2500);
    // Channel 9 issues the prepay id. This has to happen before the amount is changed, so that the
    // id belongs to the original 2500 fen.
    const QJsonObject fields = sandboxDecodedFields(sandboxPayFields(f, 9, QStringLiteral("P220001")));
    // toString() gives an empty string for a JSON number, so this also requires every field, the
    // timestamp included, to be sent as text.
    for (const char *key : {"appid", "noncestr", "package", "partnerid", "prepayid", "sign", "timestamp"})
        QVERIFY2(!fields.value(QLatin1String(key)).toString().isEmpty(), key);
    QVERIFY(fields.value(QStringLiteral("prepayid")).toString().contains(QStringLiteral("P220001")));
    // The real id is known only now, so the word "issued" in the row is replaced by it; any other
    // value is sent as it stands.
    if (prepay == QLatin1String("issued"))
        prepay = fields.value(QStringLiteral("prepayid")).toString();
    // In the rows with 2500 this writes the amount the order already has and changes nothing.
    f.server.store().exec(QStringLiteral("UPDATE orders SET order_amount = ? WHERE order_no = '220001'"), {amountAfter});
    // The form carries no amount, so a mismatch can be found only by comparing what the server
    // itself has stored.
    const auto result = sandboxNotice(f, QStringLiteral("/pay/wxpay/notify"),
                                      "prepay_id=" + prepay.toUtf8() + "&transaction_id=4200000001&result_code=" + resultCode);
    QVERIFY(result.finished);
    QCOMPARE(sandboxOrderRow(f, QStringLiteral("220001")).value(QStringLiteral("pay_status")).toInt(), paid ? 1 : 0);
    QCOMPARE(sandboxPayRows(f, QStringLiteral("220001")), paid ? 1 : 0);
    // The repeat must still be answered with 200 although it books nothing.
    if (paid) // a second notice of the same prepay id changes nothing
        QCOMPARE(sandboxNotice(f, QStringLiteral("/pay/wxpay/notify"), "prepay_id=" + prepay.toUtf8() + "&transaction_id=4200000001&result_code=SUCCESS").status, 200);
    // For a paid order this counts again after the second notice: the number must still be 1.
    QCOMPARE(sandboxPayRows(f, QStringLiteral("220001")), paid ? 1 : 0);
}

// These tests use only the server, its store and a client, with no widgets, so they run without a
// GUI application.
MALL_TEST_GUILESS_MAIN(tst_SandboxPay)
#include "tst_SandboxPay.moc"
