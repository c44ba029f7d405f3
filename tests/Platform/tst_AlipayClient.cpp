/*
 * Checks that a payment started with payOrder gets its result back, whichever way the payment
 * ends. The result travels as a URL through AppURLHandler to processOrderWithPaymentResult, which
 * finds the waiting payment and calls its callback; init installs that handler and records the
 * URLs, and cleanup removes it together with the client. One group of tests installs a
 * TestAlipayClient and controls its answers, while the other uses the default service, which shows
 * a SandboxSheet in a root window. The last test adds a small local HTTP server to see what a paid
 * order announces to its notify address.
 */
#include "Platform/AlipayClient.h"
#include "TestMain.h"
#include "Platform/AppURLHandler.h"
#include "Platform/LocalAlipayClient.h"
#include "Platform/SandboxSheet.h"
#include "Platform/TestAlipayClient.h"

#include "TestSupport.h"
#include "Kit/Settings.h"
#include "sandbox/NoticeSignature.h"
#include "Waiting.h"

#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace Platform;

namespace {

// The %1 is filled with a notify address by arg(); tests that do not care pass the text as it is.
// Call arg() only once: the "%2B" in the sign would count as a place marker %2 for a second call
// and be damaged.
const QString kOrder = QStringLiteral(
    "_input_charset=utf-8&body=两件好货&notify_url=%1&out_trade_no=T20240101&partner=P1"
    "&payment_type=1&seller_id=S1&service=mobile.securitypay.pay&subject=好货&total_fee=12.30"
    "&sign=abc%2B&sign_type=RSA");

// A one-shot HTTP endpoint standing in for the mall server's notify address.
class NotifyServer : public QTcpServer
{
public:
    explicit NotifyServer(int status)
        : m_status(status)
    {
        // No port is given, so the system picks a free one; url() must therefore be read after
        // construction.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            // A request may arrive in several pieces. Each piece is added to received and the
            // handler returns until the headers and then the whole body are there. The socket is
            // the context object, so the connection ends with it.
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                received += socket->readAll();
                const int headerEnd = received.indexOf("\r\n\r\n");
                if (headerEnd < 0)
                    return;
                // Lower-cased because header names are case-insensitive; the body is later cut
                // from the untouched bytes.
                const QByteArray head = received.left(headerEnd).toLower();
                const int at = head.indexOf("content-length:");
                // 15 is the length of "content-length:". For "content-length: 42" at position 0
                // the '\r' is at 18, so 18 - 0 - 15 = 3 characters are taken, " 42", which trims
                // to 42. Without the header the length counts as 0.
                const int length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toInt();
                // The 4 is the blank line "\r\n\r\n" between headers and body.
                if (received.size() < headerEnd + 4 + length)
                    return;
                body = received.mid(headerEnd + 4);
                // The body is "success" (7 bytes, matching the length sent) for every status, so
                // only the HTTP status differs between the rows of the notify test.
                socket->write("HTTP/1.1 " + QByteArray::number(m_status) + " X\r\nContent-Length: 7\r\nConnection: close\r\n\r\nsuccess");
                socket->disconnectFromHost();
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/notify/alipay").arg(serverPort()); }
    QByteArray received, body;

private:
    int m_status;
};

} // namespace

class tst_AlipayClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void resultReachesCallerThroughSafepayUrl_data();
    void resultReachesCallerThroughSafepayUrl();
    void withoutApplicationHandlerTheResultStillArrives();
    void secondPaymentCancelsTheFirst();
    void foreignAndUnreadableUrls();
    void orderValues_data();
    void orderValues();

    void sandboxSheetAnswers_data();
    void sandboxSheetAnswers();
    void sheetClosedWithoutAnswerIsCancel_data();
    void sheetClosedWithoutAnswerIsCancel();
    void paidOrderIsAnnouncedToNotifyAddress_data();
    void paidOrderIsAnnouncedToNotifyAddress();

private:
    // URLs that reached the application's handler in the current test; a count of one shows that
    // the result took that way exactly once.
    QList<QUrl> m_urls;
};

void tst_AlipayClient::init()
{
    m_urls.clear();
    // The application's URL step, as the application delegate has it for "safepay".
    AppURLHandler::setHandler([this](const QUrl &url) {
        m_urls.append(url);
        // The callback given here is only the standby for results without a waiting payment. The
        // caller's own callback from payOrder gets the result, so this one has nothing to do.
        // Other hosts are declined with false.
        if (url.host() == QLatin1String("safepay"))
            return AlipayClient::defaultService().processOrderWithPaymentResult(url, [](const QVariantMap &) { });
        return false;
    });
}

void tst_AlipayClient::cleanup()
{
    // Both are process-wide, so they would leak into the next test. The handler also captures this
    // object, and dropping the client makes later tests start from the default one again.
    AppURLHandler::setHandler({});
    AlipayClient::setDefaultService(nullptr);
}

void tst_AlipayClient::resultReachesCallerThroughSafepayUrl_data()
{
    QTest::addColumn<QString>("status");
    for (const char *s : { "9000", "8000", "4000", "6001", "6002" })
        QTest::newRow(s) << QString::fromLatin1(s);
}

void tst_AlipayClient::resultReachesCallerThroughSafepayUrl()
{
    QFETCH(QString, status);
    // The service owns the client; the raw pointer is kept only to steer and inspect it and stays
    // valid until cleanup replaces the service.
    auto *test = new TestAlipayClient;
    AlipayClient::setDefaultService(std::unique_ptr<AlipayClient>(test));
    test->setNextResultStatus(status);
    std::optional<QVariantMap> result;
    AlipayClient::defaultService().payOrder(kOrder, QStringLiteral("MallApp"),
                                            [&](const QVariantMap &dic) { result = dic; });
    QVERIFY(!result); // never from inside the call
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    QCOMPARE(result->value(QStringLiteral("resultStatus")).toString(), status);
    // The caller's dictionary must not carry the paymentId key.
    QVERIFY(!result->contains(QStringLiteral("paymentId")));
    QCOMPARE(m_urls.size(), 1);
    QCOMPARE(m_urls.first().scheme(), QStringLiteral("mallapp")); // schemes are case-insensitive
    QCOMPARE(m_urls.first().host(), QStringLiteral("safepay"));
    // The order string and the scheme must reach the client unchanged, with "MallApp" in its
    // original case, although QUrl lower-cases the scheme in the result URL.
    QCOMPARE(test->orderStrings(), QStringList { kOrder });
    QCOMPARE(test->schemes(), QStringList { QStringLiteral("MallApp") });
    QVERIFY(!test->isPaying());
}

void tst_AlipayClient::withoutApplicationHandlerTheResultStillArrives()
{
    // Removes the handler init has just installed, so the result has to arrive without the
    // application's help.
    AppURLHandler::setHandler({});
    AlipayClient::setDefaultService(std::make_unique<TestAlipayClient>());
    std::optional<QVariantMap> result;
    AlipayClient::defaultService().payOrder(kOrder, QStringLiteral("MallApp"), [&](const QVariantMap &dic) { result = dic; });
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    QCOMPARE(result->value(QStringLiteral("resultStatus")).toString(), QStringLiteral("9000"));

    // A handler that declines the URL does not swallow the result either.
    AppURLHandler::setHandler([](const QUrl &) { return false; });
    // Without the reset the first payment's result would satisfy the next wait at once and the
    // declining handler would go untested.
    result.reset();
    AlipayClient::defaultService().payOrder(kOrder, QStringLiteral("MallApp"), [&](const QVariantMap &dic) { result = dic; });
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
}

void tst_AlipayClient::secondPaymentCancelsTheFirst()
{
    auto *test = new TestAlipayClient;
    // With automatic answers the first payment could finish before the second starts; switched
    // off, it stays waiting until it is displaced.
    test->setAnswersAutomatically(false);
    AlipayClient::setDefaultService(std::unique_ptr<AlipayClient>(test));
    QStringList first, second;
    test->payOrder(kOrder, QStringLiteral("MallApp"), [&](const QVariantMap &d) { first << d.value(QStringLiteral("resultStatus")).toString(); });
    test->payOrder(kOrder, QStringLiteral("MallApp"), [&](const QVariantMap &d) { second << d.value(QStringLiteral("resultStatus")).toString(); });
    // Compared without waiting: the cancel (6001) is delivered to the first caller during the
    // second payOrder call.
    QCOMPARE(first, QStringList { QStringLiteral("6001") });
    test->answer(QStringLiteral("9000"));
    QVERIFY(TestSupport::waitFor([&] { return !second.isEmpty(); }));
    QCOMPARE(second, QStringList { QStringLiteral("9000") });
    // The answer belongs to the second payment alone; a size of 2 would mean the first caller was
    // called again after its cancel.
    QCOMPARE(first.size(), 1);
}

void tst_AlipayClient::foreignAndUnreadableUrls()
{
    auto *test = new TestAlipayClient;
    test->setAnswersAutomatically(false);
    AlipayClient::setDefaultService(std::unique_ptr<AlipayClient>(test));
    // Counts the payment's own callback and, in the loop below, the standby one as well, so a zero
    // at the end shows that neither was called for a bad URL.
    int completions = 0;
    test->payOrder(kOrder, QStringLiteral("MallApp"), [&](const QVariantMap &) { ++completions; });

    // Unreadable: ignored, the payment keeps waiting for its own answer.
    for (const QString &bad : { QStringLiteral("MallApp://safepay/?not-json"), QStringLiteral("MallApp://safepay/"),
                                QStringLiteral("MallApp://safepay/?%7B%22memo%22%3A%22%22%7D") }) {
        QVERIFY(!test->processOrderWithPaymentResult(QUrl(bad), [&](const QVariantMap &) { ++completions; }));
    }
    QVERIFY(test->isPaying());

    // A result that belongs to no waiting payment (an old one) goes to the standby callback.
    QVariantMap standby;
    // Built with the same order string as the payment still waiting, yet it must not complete it:
    // equal order text is not enough to match a result to a payment.
    const QUrl stale = AlipayClient::resultURL(QStringLiteral("MallApp"), QStringLiteral("safepay"),
                                               AlipayClient::resultDictionary(QStringLiteral("9000"), kOrder));
    QVERIFY(test->processOrderWithPaymentResult(stale, [&](const QVariantMap &d) { standby = d; }));
    QCOMPARE(standby.value(QStringLiteral("resultStatus")).toString(), QStringLiteral("9000"));
    QCOMPARE(completions, 0);
    QVERIFY(test->isPaying());

    // Authorisation results ("platformapi") go to their standby callback.
    QVariantMap auth;
    // Needs no waiting payment: the host "platformapi" and processAuthResult form a separate way
    // from "safepay" and the order results.
    QVERIFY(test->processAuthResult(AlipayClient::resultURL(QStringLiteral("MallApp"), QStringLiteral("platformapi"),
                                                            { { QStringLiteral("resultStatus"), QStringLiteral("9000") } }),
                                    [&](const QVariantMap &d) { auth = d; }));
    QCOMPARE(auth.value(QStringLiteral("resultStatus")).toString(), QStringLiteral("9000"));
}

void tst_AlipayClient::orderValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringLiteral("total_fee") << QStringLiteral("12.30");
    QTest::newRow("first") << QStringLiteral("_input_charset") << QStringLiteral("utf-8");
    QTest::newRow("chinese") << QStringLiteral("subject") << QStringLiteral("好货");
    QTest::newRow("missing") << QStringLiteral("it_b_pay") << QString();
    // Both "sign" and "sign_type" are in the order, so a lookup that compared only the beginning
    // of a key would wrongly find a value here.
    QTest::newRow("prefix is not a key") << QStringLiteral("sign_") << QString();
}

void tst_AlipayClient::orderValues()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(AlipayClient::orderValue(kOrder.arg(QStringLiteral("x")), key), value);
    // Quotes around a value are stripped, and the "q=" inside the quoted sign must not upset the
    // search for the key after it.
    QCOMPARE(AlipayClient::orderValue(QStringLiteral("a=1&sign=\"q=\"&sign_type=\"RSA\""), QStringLiteral("sign_type")),
             QStringLiteral("RSA"));
}

void tst_AlipayClient::sandboxSheetAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("status");
    QTest::newRow("pay") << QStringLiteral("支付") << QStringLiteral("9000");
    QTest::newRow("cancel") << QStringLiteral("取消") << QStringLiteral("6001");
    QTest::newRow("fail") << QStringLiteral("失败") << QStringLiteral("4000");
}

void tst_AlipayClient::sandboxSheetAnswers()
{
    QFETCH(QString, button);
    QFETCH(QString, status);
    // The sheet is placed on the root view of this window, so the window must exist before
    // payOrder is called.
    TestSupport::RootWindow window;
    std::optional<QVariantMap> result;
    // No notify address: the sheet's answer goes straight back.
    AlipayClient::defaultService().payOrder(QStringLiteral("subject=好货&total_fee=12.30"), QStringLiteral("MallApp"),
                                            [&](const QVariantMap &d) { result = d; });
    // Fetched without waiting, as the sheet is up by the time payOrder returns.
    SandboxSheet *sheet = SandboxSheet::visibleSheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->parentWidget(), window.root());
    QCOMPARE(sheet->findChild<QLabel *>(QStringLiteral("title"))->text(), QStringLiteral("沙箱支付"));
    bool amountShown = false;
    // Searches all labels by text, so the check does not depend on where in the sheet the amount
    // stands.
    for (QLabel *label : sheet->findChildren<QLabel *>())
        amountShown |= label->text() == QStringLiteral("金额：￥12.30");
    QVERIFY(amountShown);
    if (status == QLatin1String("9000"))
        TestSupport::screenshot(window.window(), QStringLiteral("AlipaySandboxSheet"));
    TestSupport::click(sheet->buttonWithTitle(button));
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    QCOMPARE(result->value(QStringLiteral("resultStatus")).toString(), status);
    // The sheet's answer also takes the way through the application's handler, once, and is not
    // handed to the caller directly.
    QCOMPARE(m_urls.size(), 1);
    QVERIFY(!SandboxSheet::visibleSheet());
}

void tst_AlipayClient::sheetClosedWithoutAnswerIsCancel_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("close button") << 0;
    QTest::newRow("tap beside the sheet") << 1;
    QTest::newRow("screen taken away") << 2;
}

void tst_AlipayClient::sheetClosedWithoutAnswerIsCancel()
{
    QFETCH(int, how);
    // Declared outside the inner block because the callback writes to it after the window is gone.
    std::optional<QVariantMap> result;
    {
        // The block sets the window's lifetime. For rows 0 and 1 the sheet is closed by a click
        // before the block ends; for row 2 neither branch runs and the window's destruction is the
        // event under test.
        TestSupport::RootWindow window;
        AlipayClient::defaultService().payOrder(kOrder.arg(QString()), QStringLiteral("MallApp"),
                                                [&](const QVariantMap &d) { result = d; });
        SandboxSheet *sheet = SandboxSheet::visibleSheet();
        QVERIFY(sheet);
        if (how == 0)
            TestSupport::click(sheet->closeButton());
        else if (how == 1)
            TestSupport::clickAt(window.root(), QPoint(20, 20));
    } // how == 2: the window and its root view go away under the sheet
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    QCOMPARE(result->value(QStringLiteral("resultStatus")).toString(), QStringLiteral("6001"));
    // A closed sheet must also free the service, or it would still count as busy with this
    // payment.
    QVERIFY(!AlipayClient::defaultService().isPaying());
}

void tst_AlipayClient::paidOrderIsAnnouncedToNotifyAddress_data()
{
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QString>("resultStatus");
    QTest::newRow("server took it") << 200 << QStringLiteral("9000");
    // The buyer has paid on the sheet, but the mall has not confirmed the notice, so the result is
    // 8000 and not 9000. An address that cannot be reached gives the same result.
    QTest::newRow("server failed") << 500 << QStringLiteral("8000");
    QTest::newRow("nobody listening") << 0 << QStringLiteral("8000");
}

void tst_AlipayClient::paidOrderIsAnnouncedToNotifyAddress()
{
    QFETCH(int, httpStatus);
    QFETCH(QString, resultStatus);
    TestSupport::RootWindow window;
    NotifyServer server(httpStatus);
    QString url = server.url();
    TestSupport::ClosedPort closed; // held for the whole test: no other test's server takes it
    // 0 is no HTTP status but the mark for the row without a listener: the server above still
    // runs, but the order names the closed port instead.
    if (httpStatus == 0)
        url = QStringLiteral("http://127.0.0.1:%1/notify/alipay").arg(closed.port());
    std::optional<QVariantMap> result;
    AlipayClient::defaultService().payOrder(kOrder.arg(url), QStringLiteral("MallApp"),
                                            [&](const QVariantMap &d) { result = d; });
    TestSupport::click(SandboxSheet::visibleSheet()->buttonWithTitle(QStringLiteral("支付")));
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    QCOMPARE(result->value(QStringLiteral("resultStatus")).toString(), resultStatus);
    // In the row without a listener nothing was sent to this server, so there is no request to
    // look at.
    if (httpStatus) {
        QVERIFY(server.received.startsWith("POST /notify/alipay "));
        // The notice is a form-encoded POST, so its body can be read like a URL query.
        const QUrlQuery form(QString::fromUtf8(server.body));
        QCOMPARE(form.queryItemValue(QStringLiteral("out_trade_no")), QStringLiteral("T20240101"));
        QCOMPARE(form.queryItemValue(QStringLiteral("total_fee")), QStringLiteral("12.30"));
        QCOMPARE(form.queryItemValue(QStringLiteral("trade_status")), QStringLiteral("TRADE_SUCCESS"));
        QCOMPARE(form.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("好货"));
        QVERIFY(!form.queryItemValue(QStringLiteral("trade_no")).isEmpty());
        // Signed with the provider's key of the settings, as the mall checks it.
        const QByteArray key = Kit::Settings::instance().text(QStringLiteral("alipayNotifyKey")).toUtf8();
        // Checked first, so that a missing setting shows up here and not as a puzzling signature
        // failure.
        QVERIFY(!key.isEmpty());
        // The check returns the fault as text; an empty text means the signature matched.
        QCOMPARE(Sandbox::noticeSignatureFault(form, key), QString());
    }
}

MALL_TEST_MAIN(tst_AlipayClient)
#include "tst_AlipayClient.moc"
