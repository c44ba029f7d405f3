/*
 * Sends shares and logins through the share client and checks the one code that comes back. In the
 * tests with a scripted client, the client answers by opening an application URL; the handler from
 * init() records that URL and hands it to the current client's handleOpenURL(), which runs the
 * caller's callback. The sandbox tests install no client of their own and press the buttons of a
 * sheet on the screen instead. Answers mostly arrive after the call has returned, so the tests
 * wait for them in the event loop.
 */
#include "Platform/AppURLHandler.h"
#include "TestMain.h"
#include "Platform/LocalShareLoginClient.h"
#include "Platform/SandboxSheet.h"
#include "Platform/ShareLoginClient.h"
#include "Platform/TestShareLoginClient.h"
#include "Platform/TestWeChatClient.h"

#include "Kit/Clock.h"
#include "Kit/Settings.h"

#include "TestSupport.h"
#include "Waiting.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Platform;

// Lets the enum travel in a QVariant, which the "platform" column and its QFETCH need.
Q_DECLARE_METATYPE(Platform::SharePlatform)

class tst_ShareLoginClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void shareAnswersThroughTheApplicationUrl_data();
    void shareAnswersThroughTheApplicationUrl();
    void loginLeavesTheAccount();
    void failedLoginLeavesNoAccount();
    void oneOperationAtATime();
    void forgedUrlsChangeNothing();
    void goneContextGetsNothing();
    void installedChecks();

    void sandboxShareSheet();
    void sandboxLoginGivesStableIdentity();
    void sandboxSheetClosedIsCancel();

private:
    // The URLs that reached the handler since init(). They show that an answer took the way
    // through the application and not a direct call.
    QList<QUrl> m_urls;
};

// Qt Test calls this before every test function and again before every data row, so each row
// starts with an empty list and a handler of its own.
void tst_ShareLoginClient::init()
{
    m_urls.clear();
    // The application's URL step: what no other client takes goes to the share client.
    AppURLHandler::setHandler([this](const QUrl &url) {
        // Recorded before the client judges it, so a URL that is refused counts here too.
        m_urls.append(url);
        // instance() is looked up for each URL. A client that a test installs after init()
        // therefore gets its own answers without a new handler.
        return ShareLoginClient::instance().handleOpenURL(url);
    });
    // This reaches the client that is current now. A test that installs another one and needs the
    // id sets it again, as the share test does.
    ShareLoginClient::instance().setWXAppId(QStringLiteral("wxsandbox0000001"), QStringLiteral("secret"), QString());
}

// Runs after a failed check as well, which is why the shared state is put back here and not at the
// end of each test. The handler goes first: it captures this object and would pass a late URL on
// to a client that is being replaced.
void tst_ShareLoginClient::cleanup()
{
    AppURLHandler::setHandler({});
    // Drops the client that the test installed. The raw pointer a test kept to it must not be used
    // after this.
    ShareLoginClient::setInstance(nullptr);
    WeChatClient::setApi(nullptr);
    Kit::Settings::instance().reset();
}

void tst_ShareLoginClient::shareAnswersThroughTheApplicationUrl_data()
{
    // The type of each column must match both the QFETCH and the values streamed into the rows.
    // That is why the enum codes below are cast to int.
    QTest::addColumn<SharePlatform>("platform");
    QTest::addColumn<int>("code");
    QTest::newRow("wechat chat ok") << SharePlatform::WechatSession << 200;
    QTest::newRow("timeline cancelled") << SharePlatform::WechatTimeLine << int(ShareLoginClient::Cancel);
    QTest::newRow("qq failed") << SharePlatform::QQ << int(ShareLoginClient::Failed);
    QTest::newRow("qzone ok") << SharePlatform::Qzone << 200;
    QTest::newRow("weibo ok") << SharePlatform::Sina << 200;
}

void tst_ShareLoginClient::shareAnswersThroughTheApplicationUrl()
{
    QFETCH(SharePlatform, platform);
    QFETCH(int, code);
    // The raw pointer is kept because instance() only gives the base class, while the test has to
    // script the answer and read the recorded shares. Ownership moves into setInstance() on the
    // next line.
    auto *test = new TestShareLoginClient;
    ShareLoginClient::setInstance(std::unique_ptr<ShareLoginClient>(test));
    test->setWXAppId(QStringLiteral("wxsandbox0000001"), QString(), QString());
    test->setShareResponse(code);
    ShareContent content;
    content.title = QStringLiteral("A");
    content.text = QStringLiteral("B");
    content.url = QStringLiteral("http://m.example.com/goods?goodno=1");
    content.imageUrl = QStringLiteral("http://img.example.com/1.jpg");
    // The context of the callback. It outlives the wait below; goneContextGetsNothing() covers the
    // page that does not.
    QObject page;
    // Empty until the callback runs, so no code has to be set aside to mean "not answered yet".
    std::optional<int> result;
    test->share(platform, content, &page, [&](int c) { result = c; });
    // The callback must not run from inside share(): a caller may still be setting itself up when
    // the call returns.
    QVERIFY(!result);
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    QCOMPARE(*result, code);
    // One share makes one URL. For "timeline cancelled" that single URL carries Cancel, and the
    // same code has to come out at the callback.
    QCOMPARE(m_urls.size(), 1);
    QCOMPARE(m_urls.first().host(), QStringLiteral("social"));
    // The share is recorded whatever its answer, so this holds for the cancelled and failed rows
    // too.
    QCOMPARE(test->shares().size(), 1);
    QCOMPARE(test->shares().first().platform, platform);
    QCOMPARE(test->shares().first().content.url, content.url);
}

// A successful login stores the account under its platform, and getUserInfo() then answers from
// what was stored.
void tst_ShareLoginClient::loginLeavesTheAccount()
{
    auto *test = new TestShareLoginClient;
    ShareLoginClient::setInstance(std::unique_ptr<ShareLoginClient>(test));
    SocialAccount account;
    account.userName = QStringLiteral("小明");
    account.usid = QStringLiteral("uid-1");
    account.iconURL = QStringLiteral("http://img.example.com/a.png");
    account.accessToken = QStringLiteral("token");
    account.openId = QStringLiteral("open-1");
    account.unionId = QStringLiteral("union-1");
    account.expirationDate = QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);
    test->setLoginAnswer(200, account);
    // setLoginAnswer() only prepares the answer. The account may appear no sooner than the login
    // itself.
    QVERIFY(!test->account(SharePlatform::WechatSession));
    std::optional<int> code;
    test->login(SharePlatform::WechatSession, nullptr, [&](int c) { code = c; });
    QVERIFY(TestSupport::waitFor([&] { return code.has_value(); }));
    QCOMPARE(*code, 200);
    const auto stored = test->account(SharePlatform::WechatSession);
    QVERIFY(stored);
    QCOMPARE(stored->userName, QStringLiteral("小明"));
    QCOMPARE(stored->openId, QStringLiteral("open-1"));
    QCOMPARE(stored->unionId, QStringLiteral("union-1"));
    QCOMPARE(stored->expirationDate, account.expirationDate);
    QVERIFY(!test->account(SharePlatform::QQ)); // each platform keeps its own

    // The user information of the stored account.
    std::optional<QVariantMap> info;
    // A null context is allowed: the answer still comes, but the captured variables then have to
    // live until it does.
    test->getUserInfo(SharePlatform::WechatSession, nullptr, [&](int c, const QVariantMap &i) {
        QCOMPARE(c, 200);
        info = i;
    });
    QVERIFY(TestSupport::waitFor([&] { return info.has_value(); }));
    QCOMPARE(info->value(QStringLiteral("screen_name")).toString(), QStringLiteral("小明"));
    std::optional<int> none;
    // No login was made for this platform. The caller still gets an answer, the code Failed, and
    // is not left waiting.
    test->getUserInfo(SharePlatform::Sina, nullptr, [&](int c, const QVariantMap &) { none = c; });
    QVERIFY(TestSupport::waitFor([&] { return none.has_value(); }));
    QCOMPARE(*none, int(ShareLoginClient::Failed));
}

void tst_ShareLoginClient::failedLoginLeavesNoAccount()
{
    auto *test = new TestShareLoginClient;
    ShareLoginClient::setInstance(std::unique_ptr<ShareLoginClient>(test));
    // Only the code is given, as a cancelled login has no account to bring.
    test->setLoginAnswer(ShareLoginClient::Cancel);
    std::optional<int> code;
    test->login(SharePlatform::QQ, nullptr, [&](int c) { code = c; });
    QVERIFY(TestSupport::waitFor([&] { return code.has_value(); }));
    QCOMPARE(*code, int(ShareLoginClient::Cancel));
    QVERIFY(!test->account(SharePlatform::QQ));
}

// A new operation pushes out the one that is waiting. The share is open when the login starts, so
// the share ends with Cancel and the later answer(200) belongs to the login alone.
void tst_ShareLoginClient::oneOperationAtATime()
{
    auto *test = new TestShareLoginClient;
    // Without this the share could be answered by itself, and there would be nothing left to push
    // out.
    test->setAnswersAutomatically(false);
    ShareLoginClient::setInstance(std::unique_ptr<ShareLoginClient>(test));
    // Lists and not optionals: a callback that ran twice would overwrite an optional unseen, but
    // leaves two entries here.
    QList<int> first, second;
    test->share(SharePlatform::QQ, {}, nullptr, [&](int c) { first << c; });
    test->login(SharePlatform::Sina, nullptr, [&](int c) { second << c; });
    test->answer(200);
    QVERIFY(TestSupport::waitFor([&] { return !first.isEmpty() && !second.isEmpty(); }));
    QVERIFY(TestSupport::runQueued()); // a second answer to either would have come
    QCOMPARE(first, QList<int> { int(ShareLoginClient::Cancel) });
    QCOMPARE(second, QList<int> { 200 });
}

// The login below is the first request of a fresh client and has the number 1. The refused URLs
// come before the accepted one because an accepted URL ends the request.
void tst_ShareLoginClient::forgedUrlsChangeNothing()
{
    auto *test = new TestShareLoginClient;
    test->setAnswersAutomatically(false);
    ShareLoginClient::setInstance(std::unique_ptr<ShareLoginClient>(test));
    QList<int> codes;
    test->login(SharePlatform::WechatSession, nullptr, [&](int c) { codes << c; });
    // A URL claiming success for a request that is not waiting, or of the wrong kind, or
    // unreadable, is not taken.
    QVERIFY(!test->handleOpenURL(QUrl(QStringLiteral("wx://social/login?request=99&code=200"))));
    // The number is right, but it belongs to a login and the URL speaks of a share.
    QVERIFY(!test->handleOpenURL(QUrl(QStringLiteral("wx://social/share?request=1&code=200"))));
    QVERIFY(!test->handleOpenURL(QUrl(QStringLiteral("wx://social/login?request=x&code=200"))));
    // Not an answer to this client at all. The false result leaves the URL to whoever else can
    // open it.
    QVERIFY(!test->handleOpenURL(QUrl(QStringLiteral("tvm://goods?pid=1"))));
    // A "success" that the client never gave brings no account with it.
    QVERIFY(test->handleOpenURL(QUrl(QStringLiteral("wx://social/login?request=1&code=200"))));
    // Read without waiting, so the callback has run inside handleOpenURL(). The URL said 200, yet
    // the caller hears Failed because no account came with it.
    QCOMPARE(codes, QList<int> { int(ShareLoginClient::Failed) });
    QVERIFY(!test->account(SharePlatform::WechatSession));
}

void tst_ShareLoginClient::goneContextGetsNothing()
{
    auto *test = new TestShareLoginClient;
    ShareLoginClient::setInstance(std::unique_ptr<ShareLoginClient>(test));
    // The share is started with the page as its context, and no call may be heard once that page
    // is gone. The callback copies heard, since the parameter itself ends before an answer could
    // come.
    QCOMPARE(TestSupport::callsAfterClose([test](QObject *page, std::function<void()> heard) {
                 test->share(SharePlatform::WechatSession, {}, page, [heard](int) { heard(); });
             }),
             0);
}

// The two WeChat platforms ask the WeChat client whether the app is there, while QQ and Weibo have
// flags on the share client. Both kinds of client are therefore replaced.
void tst_ShareLoginClient::installedChecks()
{
    auto *wechat = new TestWeChatClient;
    WeChatClient::setApi(std::unique_ptr<WeChatClient>(wechat));
    auto *test = new TestShareLoginClient;
    ShareLoginClient::setInstance(std::unique_ptr<ShareLoginClient>(test));
    wechat->setInstalled(false);
    test->setQQInstalled(true);
    test->setWeiboInstalled(false);
    QVERIFY(!test->isInstalled(SharePlatform::WechatSession));
    QVERIFY(!test->isInstalled(SharePlatform::WechatTimeLine));
    QVERIFY(test->isInstalled(SharePlatform::QQ));
    // Qzone has no flag of its own and follows the one for QQ.
    QVERIFY(test->isInstalled(SharePlatform::Qzone));
    QVERIFY(!test->isInstalled(SharePlatform::Sina));
    // Sharing to an app that is missing fails at once, without a screen.
    std::optional<int> code;
    test->share(SharePlatform::WechatTimeLine, {}, nullptr, [&](int c) { code = c; });
    QVERIFY(TestSupport::waitFor([&] { return code.has_value(); }));
    QCOMPARE(*code, int(ShareLoginClient::Failed));
    // A share stopped by the installed check is not recorded, unlike one that was sent and then
    // failed.
    QVERIFY(test->shares().isEmpty());

    // The local client reads the settings.
    ShareLoginClient::setInstance(nullptr);
    Kit::Settings::instance().setValue(QStringLiteral("qqInstalled"), false);
    QVERIFY(!ShareLoginClient::instance().isQQInstalled());
    // No Weibo setting is written in this test, so this is the default answer.
    QVERIFY(ShareLoginClient::instance().canOpenWeibo());
}

// No client is installed here, so the default one answers, and it asks the user through a sheet.
void tst_ShareLoginClient::sandboxShareSheet()
{
    TestSupport::RootWindow window;
    ShareContent content;
    content.title = QStringLiteral("好店");
    content.text = QStringLiteral("Tovima 好店推荐");
    content.url = QStringLiteral("http://m.example.com/shop?shopno=7");
    QImage logo(60, 60, QImage::Format_RGB32);
    logo.fill(QColor(230, 60, 60));
    content.image = logo;
    std::optional<int> code;
    ShareLoginClient::instance().share(SharePlatform::WechatTimeLine, content, window.root(), [&](int c) { code = c; });
    // Taken without a wait: the sheet is up by the time share() returns.
    SandboxSheet *sheet = SandboxSheet::visibleSheet();
    QVERIFY(sheet);
    TestSupport::screenshot(window.window(), QStringLiteral("ShareSandboxSheet"));
    TestSupport::click(sheet->buttonWithTitle(QStringLiteral("发送")));
    QVERIFY(TestSupport::waitFor([&] { return code.has_value(); }));
    QCOMPARE(*code, 200);

    // Weibo opens its own editor: the text can be changed, and there is no failure button.
    code.reset();
    ShareLoginClient::instance().share(SharePlatform::Sina, content, window.root(), [&](int c) { code = c; });
    // Looked up again, because the second share has its own sheet and the old pointer belongs to
    // the one already answered.
    sheet = SandboxSheet::visibleSheet();
    QVERIFY(sheet->findChild<QLineEdit *>(QStringLiteral("field")));
    QCOMPARE(sheet->textFieldText(), content.text);
    QVERIFY(!sheet->buttonWithTitle(QStringLiteral("失败")));
    TestSupport::click(sheet->buttonWithTitle(QStringLiteral("取消")));
    QVERIFY(TestSupport::waitFor([&] { return code.has_value(); }));
    QCOMPARE(*code, int(ShareLoginClient::Cancel));
}

// The identity follows from the platform and the name typed in. The same name must give the same
// openId at every login, or a returning user would look like a new one.
void tst_ShareLoginClient::sandboxLoginGivesStableIdentity()
{
    // The clock is held still so that the expiry can be compared exactly: 08:00 plus 7200 seconds
    // is 10:00.
    Kit::Clock::setNow(QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC));
    TestSupport::RootWindow window;
    QStringList openIds;
    // The first two names are equal and the third differs, which is what the comparisons of
    // openIds after the loop rely on.
    for (const QString &name : { QStringLiteral("小红"), QStringLiteral("小红"), QStringLiteral("小蓝") }) {
        std::optional<int> code;
        ShareLoginClient::instance().login(SharePlatform::WechatSession, window.root(), [&](int c) { code = c; });
        SandboxSheet *sheet = SandboxSheet::visibleSheet();
        QVERIFY(sheet);
        auto *field = sheet->findChild<QLineEdit *>(QStringLiteral("field"));
        // Every sheet starts with the default nickname again, also after a login under another
        // name.
        QCOMPARE(field->text(), QStringLiteral("沙箱用户"));
        field->setText(name);
        TestSupport::click(sheet->buttonWithTitle(QStringLiteral("确认登录")));
        QVERIFY(TestSupport::waitFor([&] { return code.has_value(); }));
        QCOMPARE(*code, 200);
        const auto account = ShareLoginClient::instance().account(SharePlatform::WechatSession);
        QVERIFY(account);
        QCOMPARE(account->userName, name);
        QVERIFY(!account->usid.isEmpty() && !account->unionId.isEmpty() && !account->accessToken.isEmpty());
        QCOMPARE(account->expirationDate, Kit::Clock::now().addSecs(7200));
        openIds << account->openId;
    }
    QCOMPARE(openIds.at(0), openIds.at(1));
    QVERIFY(openIds.at(0) != openIds.at(2));
    // Another platform gives another identity for the same name.
    QVERIFY(LocalShareLoginClient::sandboxAccount(SharePlatform::QQ, QStringLiteral("小红")).openId != openIds.at(0));
    // cleanup() does not touch the clock, so the test gives it back itself.
    Kit::Clock::useSystemClock();
}

void tst_ShareLoginClient::sandboxSheetClosedIsCancel()
{
    // Declared outside the block because the last answer is written after the window has been
    // destroyed.
    std::optional<int> code;
    {
        TestSupport::RootWindow window;
        ShareLoginClient::instance().login(SharePlatform::Sina, nullptr, [&](int c) { code = c; });
        QVERIFY(SandboxSheet::visibleSheet());
        // An empty nickname cannot log in.
        SandboxSheet::visibleSheet()->findChild<QLineEdit *>(QStringLiteral("field"))->clear();
        TestSupport::click(SandboxSheet::visibleSheet()->buttonWithTitle(QStringLiteral("确认登录")));
        QVERIFY(TestSupport::waitFor([&] { return code.has_value(); }));
        QCOMPARE(*code, int(ShareLoginClient::Failed));
        // Without this the wait after the block would end at once on the Failed of the login.
        code.reset();
        // This share is left unanswered on purpose. Destroying the window is what ends it, and the
        // caller must then hear Cancel.
        ShareLoginClient::instance().share(SharePlatform::QQ, {}, nullptr, [&](int c) { code = c; });
        QVERIFY(SandboxSheet::visibleSheet());
    } // the screen goes away under the sheet
    QVERIFY(TestSupport::waitFor([&] { return code.has_value(); }));
    QCOMPARE(*code, int(ShareLoginClient::Cancel));
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
MALL_TEST_MAIN(tst_ShareLoginClient)
#include "tst_ShareLoginClient.moc"
