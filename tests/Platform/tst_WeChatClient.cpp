/*
 * Follows pay and authorisation requests from the send call to the receiver that gets the
 * response. The client answers with an application URL, the handler from init() records it and
 * gives it to handleOpenURL() together with the receiver, and onResp() stores the result. Some
 * tests script the answer with a test client, while the sandbox tests press buttons on the default
 * client's sheet. A test that uses its own client must install it before it sends, since the
 * handler asks for the current client each time.
 */
#include "Platform/AppURLHandler.h"
#include "TestMain.h"
#include "Platform/SandboxSheet.h"
#include "Platform/TestWeChatClient.h"
#include "Platform/WeChatClient.h"

#include "Kit/Settings.h"

#include "TestSupport.h"
#include "Waiting.h"

#include <QPushButton>
#include <QtTest>

using namespace Platform;

// Named, not anonymous: the test class below holds one of these.
namespace WeChatClientTest {

// The response receiver of the application.
class Receiver : public WXApiDelegate
{
public:
    // The response is copied, so nothing depends on the reference after the call.
    void onResp(const WXBaseResp &resp) override { responses.append(resp); }
    QList<WXBaseResp> responses;
};

// A request with every field filled. A test that needs a faulty one clears a single field in its
// copy, so a refusal can only come from that field.
WXPayReq payRequest()
{
    WXPayReq req;
    req.openID = QStringLiteral("wxsandbox0000001");
    req.partnerId = QStringLiteral("1900000109");
    req.prepayId = QStringLiteral("wx201410272009395522657a690389285100");
    req.nonceStr = QStringLiteral("1add1a30ac87aa2db72f57a2375d8fec");
    req.timeStamp = 1414411784;
    req.package = QStringLiteral("Sign=WXPay");
    req.sign = QStringLiteral("0CB01533B8C1EF103065174F50BCA001");
    return req;
}

} // namespace WeChatClientTest
using namespace WeChatClientTest;

class tst_WeChatClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void payResponseReachesReceiverThroughPayUrl_data();
    void payResponseReachesReceiverThroughPayUrl();
    void authorisationCode();
    void notInstalledSendsNothing();
    void incompletePayRequestIsRefused();
    void foreignUrls_data();
    void foreignUrls();

    void sandboxSheets_data();
    void sandboxSheets();
    void installedFollowsTheSetting();

private:
    // A member, so that it outlives the client of any one test. The handler passes its address
    // with every URL.
    Receiver m_receiver;
    QList<QUrl> m_urls;
};

// The same test object serves every function and data row, so the responses and URLs of the one
// before are cleared first.
void tst_WeChatClient::init()
{
    m_receiver.responses.clear();
    m_urls.clear();
    // The application's URL step: host "pay" (and "oauth") goes to the WeChat client.
    AppURLHandler::setHandler([this](const QUrl &url) {
        m_urls.append(url);
        return WeChatClient::api().handleOpenURL(url, &m_receiver);
    });
    // Registers the id with the client that is current now. The tests that install another client
    // and look at its answer's URL register again, since the id becomes the scheme of that URL.
    WeChatClient::api().registerApp(QStringLiteral("wxsandbox0000001"));
}

// Removes the handler before the client, then clears the settings. Without that, an app switched
// off by installedFollowsTheSetting() would stay off for later tests.
void tst_WeChatClient::cleanup()
{
    AppURLHandler::setHandler({});
    WeChatClient::setApi(nullptr);
    Kit::Settings::instance().reset();
}

void tst_WeChatClient::payResponseReachesReceiverThroughPayUrl_data()
{
    QTest::addColumn<int>("errCode");
    QTest::newRow("paid") << int(WeChatClient::WXSuccess);
    QTest::newRow("failed") << int(WeChatClient::WXErrCodeCommon);
    QTest::newRow("cancelled") << int(WeChatClient::WXErrCodeUserCancel);
}

// Each outcome, good or bad, takes the same way: one URL, one response of type Pay, and the error
// code unchanged.
void tst_WeChatClient::payResponseReachesReceiverThroughPayUrl()
{
    QFETCH(int, errCode);
    auto *test = new TestWeChatClient;
    WeChatClient::setApi(std::unique_ptr<WeChatClient>(test));
    test->registerApp(QStringLiteral("wxsandbox0000001"));
    test->setPayErrCode(errCode);
    // True means that the request was sent, not that it was paid. It holds for the failed and
    // cancelled rows as well.
    QVERIFY(test->sendPayReq(payRequest()));
    QVERIFY(m_receiver.responses.isEmpty()); // never from inside the call
    QVERIFY(TestSupport::waitFor([&] { return !m_receiver.responses.isEmpty(); }));
    QCOMPARE(m_receiver.responses.size(), 1);
    QCOMPARE(m_receiver.responses.first().type, WXBaseResp::Type::Pay);
    QCOMPARE(m_receiver.responses.first().errCode, errCode);
    QCOMPARE(m_urls.first().host(), QStringLiteral("pay"));
    // The scheme is the registered id, which is how the answer finds its way back to this
    // application.
    QCOMPARE(m_urls.first().scheme(), QStringLiteral("wxsandbox0000001"));
    QCOMPARE(test->payRequests().size(), 1);
    // QCOMPARE wants the same type on both sides, hence the cast of the literal.
    QCOMPARE(test->payRequests().first().timeStamp, quint32(1414411784));
}

void tst_WeChatClient::authorisationCode()
{
    auto *test = new TestWeChatClient;
    WeChatClient::setApi(std::unique_ptr<WeChatClient>(test));
    test->registerApp(QStringLiteral("wxsandbox0000001"));
    // The ampersand, the equals sign and the space would split or change the query of a URL if
    // they were not escaped. The receiver must get the code back exactly as given.
    test->setAuthAnswer(WeChatClient::WXSuccess, QStringLiteral("code&with=odd chars"));
    WXSendAuthReq req;
    // The state comes back with the answer, so a caller can tell which request it belongs to.
    req.state = QStringLiteral("login-7");
    QVERIFY(test->sendAuthReq(req));
    QVERIFY(TestSupport::waitFor([&] { return !m_receiver.responses.isEmpty(); }));
    const WXBaseResp resp = m_receiver.responses.first();
    QCOMPARE(resp.type, WXBaseResp::Type::Auth);
    QCOMPARE(resp.errCode, 0);
    QCOMPARE(resp.code, QStringLiteral("code&with=odd chars"));
    QCOMPARE(resp.state, QStringLiteral("login-7"));
    QCOMPARE(m_urls.first().host(), QStringLiteral("oauth"));

    test->setAuthAnswer(WeChatClient::WXErrCodeAuthDeny, QString());
    // Without this the next wait would end at once on the first answer, and the denial would not
    // be looked at.
    m_receiver.responses.clear();
    test->sendAuthReq(req);
    QVERIFY(TestSupport::waitFor([&] { return !m_receiver.responses.isEmpty(); }));
    QCOMPARE(m_receiver.responses.first().errCode, int(WeChatClient::WXErrCodeAuthDeny));
    QVERIFY(m_receiver.responses.first().code.isEmpty());
}

// With the app missing the send calls themselves return false. No response follows, so a caller
// must act on the return value and not wait for the receiver.
void tst_WeChatClient::notInstalledSendsNothing()
{
    auto *test = new TestWeChatClient;
    test->setInstalled(false);
    WeChatClient::setApi(std::unique_ptr<WeChatClient>(test));
    QVERIFY(!test->isWXAppInstalled());
    QVERIFY(!test->sendPayReq(payRequest()));
    QVERIFY(!test->sendAuthReq({}));
    QVERIFY(TestSupport::runQueued()); // an answer queued by the sends has come by now
    QVERIFY(m_receiver.responses.isEmpty());
    QVERIFY(test->payRequests().isEmpty());
}

// A missing field is reported differently from a missing app: the send returns true, and the
// refusal arrives later as a response with WXErrCodeCommon. The request is not recorded as a
// payment.
void tst_WeChatClient::incompletePayRequestIsRefused()
{
    auto *test = new TestWeChatClient;
    WeChatClient::setApi(std::unique_ptr<WeChatClient>(test));
    WXPayReq req = payRequest();
    req.prepayId.clear(); // the server's pay fields lacked it
    QVERIFY(test->sendPayReq(req));
    QVERIFY(TestSupport::waitFor([&] { return !m_receiver.responses.isEmpty(); }));
    QCOMPARE(m_receiver.responses.first().errCode, int(WeChatClient::WXErrCodeCommon));
    QVERIFY(test->payRequests().isEmpty());
}

// The first row has a valid code but not the pay host, the second has the host without a code, and
// the third has a code that cannot be read as a number. The last has neither host nor code.
void tst_WeChatClient::foreignUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("other host") << QStringLiteral("wxsandbox0000001://platformId=wechat?errCode=0");
    QTest::newRow("no code") << QStringLiteral("wxsandbox0000001://pay/?returnKey=");
    QTest::newRow("code not a number") << QStringLiteral("wxsandbox0000001://pay/?errCode=zero");
    QTest::newRow("goods link") << QStringLiteral("tvm://goods?pid=9");
}

void tst_WeChatClient::foreignUrls()
{
    QFETCH(QString, url);
    // Called directly and read without a wait. False leaves the URL to others, and the receiver
    // must not have been called on the way.
    QVERIFY(!WeChatClient::api().handleOpenURL(QUrl(url), &m_receiver));
    QVERIFY(m_receiver.responses.isEmpty());
}

// The codes are written as plain numbers, which fixes their values: 0 for paid, -1 for failed, -2
// for cancelled. The "closed" row names no button and expects the same -2 as cancelling.
void tst_WeChatClient::sandboxSheets_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("errCode");
    QTest::newRow("pay") << QStringLiteral("支付") << 0;
    QTest::newRow("cancel") << QStringLiteral("取消") << -2;
    QTest::newRow("fail") << QStringLiteral("失败") << -1;
    QTest::newRow("closed") << QString() << -2;
}

// Runs on the default client. The pay sheet is answered in the way the row says, and then an
// authorisation is agreed to with the same receiver.
void tst_WeChatClient::sandboxSheets()
{
    QFETCH(QString, button);
    QFETCH(int, errCode);
    TestSupport::RootWindow window;
    // No web address to announce a payment at: the sheet's answer alone comes back.
    Kit::Settings::instance().setValue(QStringLiteral("wxPayNotifyUrl"), QStringLiteral("none:"));
    QVERIFY(WeChatClient::api().isWXAppInstalled());
    QVERIFY(WeChatClient::api().sendPayReq(payRequest()));
    // The sheet is already up when the send returns, so no wait is needed before looking for it.
    SandboxSheet *sheet = SandboxSheet::visibleSheet();
    QVERIFY(sheet);
    if (button.isEmpty())
        TestSupport::click(sheet->closeButton());
    else
        TestSupport::click(sheet->buttonWithTitle(button));
    QVERIFY(TestSupport::waitFor([&] { return !m_receiver.responses.isEmpty(); }));
    QCOMPARE(m_receiver.responses.first().type, WXBaseResp::Type::Pay);
    QCOMPARE(m_receiver.responses.first().errCode, errCode);

    // The authorisation sheet gives a fresh code on consent.
    m_receiver.responses.clear();
    WXSendAuthReq req;
    req.state = QStringLiteral("s");
    QVERIFY(WeChatClient::api().sendAuthReq(req));
    TestSupport::click(SandboxSheet::visibleSheet()->buttonWithTitle(QStringLiteral("同意")));
    QVERIFY(TestSupport::waitFor([&] { return !m_receiver.responses.isEmpty(); }));
    QCOMPARE(m_receiver.responses.first().type, WXBaseResp::Type::Auth);
    // Only the beginning is compared, as the rest of the code is new for each consent.
    QVERIFY(m_receiver.responses.first().code.startsWith(QStringLiteral("sandbox-")));
}

void tst_WeChatClient::installedFollowsTheSetting()
{
    Kit::Settings::instance().setValue(QStringLiteral("weChatInstalled"), false);
    QVERIFY(!WeChatClient::api().isWXAppInstalled());
    QVERIFY(!WeChatClient::api().sendPayReq(payRequest()));
    // A sheet would have appeared during the send, so its absence can be checked straight away.
    QVERIFY(!SandboxSheet::visibleSheet());
}

MALL_TEST_MAIN(tst_WeChatClient)
#include "tst_WeChatClient.moc"
