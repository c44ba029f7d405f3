/*
 * Checks the helpers that stand between the checkout and the two payment providers, mostly by
 * passing a value in and comparing what comes out. Server data is decoded into fields, which
 * become either a signed Alipay string or a WeChat request, and status codes become messages. Only
 * the last test starts a payment: it installs a test Alipay client as the process-wide service and
 * answers by hand. That service is shared state, so it is cleared after every test.
 */
#include "TestMain.h"

#include "Checkout/CWAlipayDelegate.h"
#include "Checkout/CWPaymentHelper.h"
#include "Checkout/Models/Order.h"
#include "Platform/AlipayClient.h"
#include "Platform/TestAlipayClient.h"
#include "TestSupport.h"

#include <QTest>

namespace {

// Keeps every result it is given, so a test can count deliveries as well as read them.
class GlueAlipayReceiver : public QObject, public CWAlipayDelegate
{
public:
    void alipayCompleteCallback(const QVariantMap &resultDic) override { results.append(resultDic); }
    QList<QVariantMap> results;
};

Platform::TestAlipayClient *glueTestAlipay()
{
    auto client = std::make_unique<Platform::TestAlipayClient>();
    // The raw pointer is taken before the move, because the service owns the client afterwards. It
    // must not be used once cleanup() has replaced the service.
    auto *raw = client.get();
    Platform::AlipayClient::setDefaultService(std::move(client));
    return raw;
}

} // namespace

class tst_PaymentGlue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after failed tests too, so an installed client does not reach the next test.
    void cleanup() { Platform::AlipayClient::setDefaultService(nullptr); }
    void orderText_data();
    void orderText();
    void resultMessages_data();
    void resultMessages();
    void payFieldsDecoding_data();
    void payFieldsDecoding();
    void signedOrderString();
    void weChatRequest_data();
    void weChatRequest();
    void alipayResultReachesTheLivingPageOnly();
};

void tst_PaymentGlue::orderText_data()
{
    QTest::addColumn<QStringList>("fields"); // name=value pairs to set
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing set") << QStringList{} << QString("");
    QTest::newRow("charset and partner") << QStringList{"inputCharset=utf-8", "partner=P"}
                                         << QString("_input_charset=utf-8&partner=P");
    // Every field except the charset brings its own leading ampersand, so without a charset the
    // text begins with one.
    QTest::newRow("no charset keeps the first ampersand") << QStringList{"productDescription=茶", "amount=9.90"}
                                                          << QString("&body=茶&total_fee=9.90");
    // The extras keep the order in which they were added: k1 stays before k0 and nothing is
    // sorted.
    QTest::newRow("fixed tail and extras") << QStringList{"service=s", "itBPay=30m", "appID=A", "extra=k1:v1", "extra=k0:v0"}
                                           << QString("&service=s&it_b_pay=30m&app_id=A&k1=v1&k0=v0");
    QTest::newRow("values as they stand") << QStringList{"productName=a&b=\"c\""} << QString("&subject=a&b=\"c\"");
}

void tst_PaymentGlue::orderText()
{
    QFETCH(QStringList, fields);
    Order order;
    for (const QString &field : std::as_const(fields)) {
        const QString name = field.section(QLatin1Char('='), 0, 0);
        // Taking everything from the second section on keeps later equals signs:
        // productName=a&b="c" gives the value a&b="c".
        const QString value = field.section(QLatin1Char('='), 1);
        // A name without a branch here is silently skipped, so a row that sets another field needs
        // a branch of its own.
        if (name == QLatin1String("extra"))
            order.extraParams.append({value.section(QLatin1Char(':'), 0, 0), value.section(QLatin1Char(':'), 1)});
        else if (name == QLatin1String("inputCharset"))
            order.inputCharset = value;
        else if (name == QLatin1String("partner"))
            order.partner = value;
        else if (name == QLatin1String("productDescription"))
            order.productDescription = value;
        else if (name == QLatin1String("amount"))
            order.amount = value;
        else if (name == QLatin1String("service"))
            order.service = value;
        else if (name == QLatin1String("itBPay"))
            order.itBPay = value;
        else if (name == QLatin1String("appID"))
            order.appID = value;
        else if (name == QLatin1String("productName"))
            order.productName = value;
    }
    QTEST(order.description(), "text");
}

void tst_PaymentGlue::resultMessages_data()
{
    // The column is a QVariant because the status may come as text or as a number, and both must
    // give a message.
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("9000") << QVariant("9000") << "订单支付成功";
    QTest::newRow("8000 number") << QVariant(8000) << "正在处理中";
    QTest::newRow("4000") << QVariant("4000") << "订单支付失败";
    QTest::newRow("6001") << QVariant("6001") << "用户取消支付";
    QTest::newRow("6002") << QVariant("6002") << "网络连接错误";
    QTest::newRow("unknown") << QVariant("1234") << QString();
    QTest::newRow("not a number") << QVariant("abc") << QString();
}

void tst_PaymentGlue::resultMessages()
{
    QFETCH(QVariant, status);
    QFETCH(QString, message);
    const QString got = CWPaymentHelper::messageFromResultStatus(status);
    QCOMPARE(got, message);
    // QCOMPARE treats a null and an empty QString as equal, so this second check is what proves
    // that an unknown status gives a null string.
    QCOMPARE(got.isNull(), message.isNull());
}

void tst_PaymentGlue::payFieldsDecoding_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("decoded");
    QTest::newRow("object") << QVariant(R"({"partner":"2088"})") << true;
    // Valid JSON is not enough: the top level must be an object, since the fields are looked up by
    // name.
    QTest::newRow("list") << QVariant("[1,2]") << false;
    QTest::newRow("plain word") << QVariant("hello") << false;
    QTest::newRow("null") << QVariant() << false;
}

void tst_PaymentGlue::payFieldsDecoding()
{
    QFETCH(QVariant, data);
    QTEST(CWPaymentHelper::jiexiFromDataString(data).has_value(), "decoded");
}

void tst_PaymentGlue::signedOrderString()
{
    const auto fields = CWPaymentHelper::jiexiFromDataString(QStringLiteral(
        R"({"partner":"2088","seller_id":"pay@mall","out_trade_no":"P1","subject":"茶","body":"绿茶",
            "total_fee":0.1,"notify_url":"http://127.0.0.1/notify","service":"mobile.securitypay.pay",
            "payment_type":"1","_input_charset":"utf-8","sign":"c2ln","sign_type":"RSA"})"));
    QVERIFY(fields);
    // The fields come out sorted by key, with the underscore before the letters, while sign and
    // sign_type are held back for the end. Values are not escaped, and the number 0.1 is written
    // as it stands, not as 0.10.
    QCOMPARE(CWPaymentHelper::signedOrderString(*fields),
             QStringLiteral("_input_charset=utf-8&body=绿茶&notify_url=http://127.0.0.1/notify&out_trade_no=P1"
                            "&partner=2088&payment_type=1&seller_id=pay@mall&service=mobile.securitypay.pay"
                            "&subject=茶&total_fee=0.1&sign=c2ln&sign_type=RSA"));
}

void tst_PaymentGlue::weChatRequest_data()
{
    QTest::addColumn<QString>("timestamp");
    QTest::addColumn<quint32>("seconds");
    QTest::newRow("number") << "1481000000" << quint32(1481000000);
    QTest::newRow("not a number") << "x" << quint32(0);
    // The value is above 4294967295, the largest quint32. It must become 0 and not a wrapped
    // number that looks like a real time.
    QTest::newRow("too large") << "99999999999" << quint32(0);
}

void tst_PaymentGlue::weChatRequest()
{
    QFETCH(QString, timestamp);
    // The partner id goes in as a number and is expected as text below, so the conversion is
    // covered too.
    const PrepayInfo info = CWPaymentHelper::prepayInfoFrom(
        {{"appid", "wx1"}, {"partnerid", 1900}, {"prepayid", "wxP1"}, {"noncestr", "n"}, {"package", "Sign=WXPay"},
         {"sign", "S"}, {"timestamp", timestamp}});
    // The input holds neither of these two fields; the helper fills them in itself.
    QCOMPARE(info.retcode, QStringLiteral("0"));
    QCOMPARE(info.retmsg, QStringLiteral("OK"));
    const Platform::WXPayReq req = CWPaymentHelper::payRequestFrom(info);
    QCOMPARE(req.openID, QStringLiteral("wx1"));
    QCOMPARE(req.partnerId, QStringLiteral("1900"));
    QCOMPARE(req.prepayId, QStringLiteral("wxP1"));
    QTEST(req.timeStamp, "seconds");
}

void tst_PaymentGlue::alipayResultReachesTheLivingPageOnly()
{
    Platform::TestAlipayClient *alipay = glueTestAlipay();
    // With automatic answers off, the test decides when the result comes, which the second half
    // needs to delete the receiver first.
    alipay->setAnswersAutomatically(false);

    GlueAlipayReceiver receiver;
    CWPaymentHelper::startAlipay(QStringLiteral("_input_charset=utf-8&sign=x"), &receiver);
    QCOMPARE(alipay->orderStrings(), QStringList{QStringLiteral("_input_charset=utf-8&sign=x")});
    QCOMPARE(alipay->schemes(), QStringList{QStringLiteral("MallApp")});
    alipay->answer(QStringLiteral("9000"));
    QVERIFY(TestSupport::waitFor([&] { return receiver.results.size() == 1; }));
    QCOMPARE(receiver.results.first().value(QStringLiteral("resultStatus")).toString(), QStringLiteral("9000"));

    // A page closed before the result hears nothing, and nothing breaks.
    auto *closed = new GlueAlipayReceiver;
    CWPaymentHelper::startAlipay(QStringLiteral("second"), closed);
    // The receiver goes while its payment is still running, so the answer below has nobody to
    // reach.
    delete closed;
    alipay->answer(QStringLiteral("6001"));
    // No delivery can be waited for here, so the end of the payment is the sign that the answer
    // was handled.
    QVERIFY(TestSupport::waitFor([&] { return !alipay->isPaying(); }));
    // The one result is from the first payment: the second answer must not go to an earlier
    // receiver either.
    QCOMPARE(receiver.results.size(), 1);
}

MALL_TEST_MAIN(tst_PaymentGlue)
#include "tst_PaymentGlue.moc"
