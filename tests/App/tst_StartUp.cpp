/*
 * Starts the client against a sandbox server and checks the path from launch to tab bar: the
 * login, the splash ad, LoginOK() and the five tab buttons. A test builds a StartUpFixture, then
 * puts its stored login, server fault or changed row in place before launch(), because the start
 * reads them on its way. After that it polls with waitFor, since answers arrive through the event
 * loop. Results are read from the root controller, from process-wide state such as
 * Kit::defaults(), the keychain and Singleton, and from the server's request log and store.
 */
#include "StartUpFixture.h"
#include "TestMain.h"

#include "Account/LoginView.h"
#include "Account/MineView.h"
#include "Activities/Lottery/ShakeActivity.h"
#include "App/TabBarLayout.h"
#include "Cart/MyShoppingCartView.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Common/UITextFieldSBar.h"
#include "DataBase/UserBehaviorInfo.h"
#include "Home/FirstOpenImage.h"
#include "Home/FirstPagerVC.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Keychain.h"
#include "Kit/Label.h"
#include "Kit/MediaModule.h"
#include "Kit/RingChart.h"
#include "Kit/Paths.h"
#include "Kit/WebContent.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/URLCache.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebView.h"
#include "Messages/MessageBaseInfo.h"
#include "Network/NetworkOperation.h"
#include "Network/ShareHeaderInfo.h"
#include "Platform/TestPushClient.h"
#include "TestSupport.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebEngineProfile>
#include <QtTest>

namespace {



// Puts a login where the start looks for it: the digest goes to the keychain, the other three
// values to the defaults. Call it before launch(). Seller and kind are QVariants so that a row can
// store an empty string as the kind, which leads to a different login than the number 0.
void storeLogin(const QVariant &seller, const QString &phone, const QString &digest,
                const QVariant &kind)
{
    Kit::defaults().setObject(seller, "Sellerid");
    Kit::defaults().setObject(phone, "mall_phone");
    Kit::Keychain::setPassword("mall_md5_password", digest);
    Kit::defaults().setObject(kind, "JoinInTYPE");
}

// Only method, action and mode are set; the service and the repeat count keep their defaults. A
// test that wants the server to answer again therefore calls clearFaults() before it retries.
Sandbox::Fault fault(const QString &method, const QString &action, Sandbox::Fault::Mode mode)
{
    Sandbox::Fault f;
    f.method = method;
    f.action = action;
    f.mode = mode;
    return f;
}

} // namespace

// The program's start against the sandbox, as a user meets it.
class tst_StartUp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void guestStartShowsTheAdThenTheTabBar();
    // Qt Test calls the _data slot first and then runs the slot of the same name once per row, so
    // the two names must stay paired.
    void screenshotsAtFourSizes_data();
    void screenshotsAtFourSizes();
    void firstLaunchShowsTheGuideBeforeTheLogin();
    void servicesUnreachableOfferRetry();
    void storedLoginKinds_data();
    void storedLoginKinds();
    void refusedLoginClearsTheStoredLogin();
    void unansweredLoginKeepsTheStoredLogin();
    void loginOKAgainBuildsOneTabBar();
    void adWhoseImageFailsDoesNotHoldTheStart();
    void activityLogLeftFromBeforeGoesUpAfterLogin();
    void urlCacheIsSharedAndEmptiedByAMemoryWarning();
    void tapBesideALoginFieldEndsItsEditing();
};

// Nothing is stored here, so the start falls back to the guest, seller 10, and that id has to
// reach the singleton, the stored phone number and the push alias alike.
void tst_StartUp::guestStartShowsTheAdThenTheTabBar()
{
    StartUpFixture app;
    app.launch();
    QVERIFY(app.waitForAd());
    QCOMPARE(app.root().adsimg->tag(), ViewController::AdTag);
    QCOMPARE(app.root().loginOKCount(), 0); // the ad holds the start until a tap
    QCOMPARE(Singleton::shareInstance()->sellerInfo->seller_id.toString(), QStringLiteral("10"));
    QCOMPARE(Kit::defaults().stringForKey("mall_phone"), QStringLiteral("10000000010"));
    // The ad view exists before its picture has arrived; without this wait the screenshot could
    // show an empty ad.
    QVERIFY(TestSupport::waitFor([&] { return !app.root().adsimg->isLoadingImage(); }));
    TestSupport::screenshot(app.window().rootView(), "startup-splash-ad");
    app.skipAd();
    QVERIFY(app.waitForLoginOK());
    // Polled rather than checked at once: the ad view may still be there for a moment after
    // LoginOK() has run.
    QVERIFY(TestSupport::waitFor([&] { return !app.root().adsimg; }));
    QCOMPARE(app.root().homeBtnArray.size(), 5);
    QStringList titles;
    for (Kit::Button *button : app.root().homeBtnArray)
        titles << button->title();
    QCOMPARE(titles, (QStringList { "首页", "广场", "玩赚", "购物车", "我的" }));
    QCOMPARE(app.selectedTab(), 0);
    QVERIFY(app.shownTabPage());
    QCOMPARE(app.shownTabPage()->tag(), 1000001);
    QCOMPARE(app.push().aliases().value(0), QStringLiteral("10"));
    QCOMPARE(Kit::defaults().integerForKey("KeFuStats"), 1);
    // The device checks ran once: the login row, today's account, the version check.
    QCOMPARE(Kit::defaults().arrayForKey("NowMobile").size(), 1);
    // The version request is not tied to the tab bar's appearance, so the server's log is polled
    // until it shows that one request.
    QVERIFY(TestSupport::waitFor([&] { return app.requestsFor("get_version") == 1; }));
    // Nothing of the start shows a web page, plays a sound or draws a chart: no module was loaded.
    QVERIFY(!Kit::WebContent::isModuleLoaded());
    QVERIFY(!Kit::MediaModule::isLoaded());
    QVERIFY(!Kit::RingChart::isModuleLoaded());
}

void tst_StartUp::screenshotsAtFourSizes_data()
{
    QTest::addColumn<QSizeF>("size");
    // A row is named after its size, width first, so a failing run tells which screen it was.
    for (const QSizeF &size : Kit::Screen::supportedSizes())
        QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())))
            << size;
}

void tst_StartUp::screenshotsAtFourSizes()
{
    QFETCH(QSizeF, size);
    // The screen size belongs to the whole process. It is kept here and put back at the end so
    // that later tests lay out on the size they expect.
    const QSizeF before = Kit::Screen::bounds().size();
    QVERIFY(Kit::Screen::setSize(size));
    {
        // The inner block destroys the client before the old size returns, so no live window is
        // laid out again by the change.
        StartUpFixture app;
        QVERIFY(app.launchToTabBar());
        // The bar is 49 high at the bottom edge and split into five equal parts. On a 320 by 568
        // screen top is 519, and button 2 covers x 128 to 192.
        const double top = size.height() - 49;
        for (int i = 0; i < 5; ++i)
            QCOMPARE(app.root().homeBtnArray[i]->frame(),
                     QRectF(i * size.width() / 5, top, size.width() / 5, 49));
        QVERIFY(app.shownTabPage()->frame().bottom() <= top); // the bar stays uncovered
        // Let a version prompt (if any) settle, then look.
        QTest::qWait(100);
        TestSupport::screenshot(
            app.window().rootView(),
            QStringLiteral("startup-tabbar-%1x%2").arg(size.width()).arg(size.height()));
    }
    Kit::Screen::setSize(before);
}

// On a first launch the guide comes before any login. The stored defaults are prepared while it
// shows, and the login goes out once the guide is finished.
void tst_StartUp::firstLaunchShowsTheGuideBeforeTheLogin()
{
    StartUpFixture app(true);
    app.launch();
    FirstOpenImage *guide = nullptr;
    // The lambda assigns and tests in one go: it stays false while topPage() gives null, and
    // leaves the page in guide once it is there.
    QVERIFY(TestSupport::waitFor([&] { return (guide = app.topPage<FirstOpenImage>()); }));
    QCOMPARE(Kit::defaults().arrayForKey("NowMobile"), QVariantList());
    QCOMPARE(Kit::defaults().arrayForKey("flagarr"), (QVariantList { 0, 0, 0, 0, 0 }));
    QVERIFY(!Kit::defaults().stringForKey("Myid").isEmpty());
    QCOMPARE(Kit::defaults().stringForKey("Last_UpInfo_Time").size(), 10);
    QVERIFY(TestSupport::roundTrip()); // a login sent by now would be in the log
    QCOMPARE(app.requestsFor("seller_basic_info"), 0); // no login before the guide ends
    // The user pages to the last picture and taps it.
    const auto pictures = guide->MainScrollView->findChildren<Kit::ImageView *>();
    QVERIFY(!pictures.isEmpty());
    // Scrolls the last picture into view first, because a click has to land on something that is
    // visible in the scroll view.
    guide->MainScrollView->setContentOffset(pictures.last()->frame().topLeft());
    TestSupport::click(pictures.last());
    // Checked right after the click without waiting, so the tap handler has to store this before
    // it returns.
    QCOMPARE(Kit::defaults().integerForKey("FirstLogin"), 1);
    QVERIFY(app.waitForAd());
    // Together with the zero above, this shows that ending the guide sent exactly one login.
    QCOMPARE(app.requestsFor("seller_basic_info"), 1);
}

void tst_StartUp::servicesUnreachableOfferRetry()
{
    StartUpFixture app;
    // The action is empty because this fault is picked out by its method alone. It has to be in
    // place before launch(), whose service check runs into it.
    app.sandbox().server().addFault(fault("AppIsAnIntranet", "", Sandbox::Fault::Mode::Close));
    app.launch();
    Kit::AlertView *alert = nullptr;
    QVERIFY(
        TestSupport::waitFor([&] { return (alert = TestSupport::alertWithTag(ViewController::NetAlertTag)); }));
    QCOMPARE(alert->message(), QStringLiteral("耽误您的时间，我们很抱歉。请检查您的网络接入"));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("重试"));
    // The order matters: the retry sends the same call again and would meet the fault a second
    // time if it were still set.
    app.sandbox().server().clearFaults();
    TestSupport::click(alert->buttonAtIndex(0));
    QVERIFY(app.waitForAd());
}

// The kind decides which login is used and which usertype the request header then carries: 0 gives
// "0", 1 gives "2" and 2 gives "3". An empty kind gives the guest, with "0".
void tst_StartUp::storedLoginKinds_data()
{
    QTest::addColumn<QVariant>("seller");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("digest");
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<QString>("openid");
    QTest::addColumn<QString>("unionid");
    QTest::addColumn<QString>("loggedIn");
    QTest::addColumn<QString>("usertype");
    QTest::newRow("phone") << QVariant(1001) << "13800000001"
                           << "1E6893B55ADC187821262871952E97C7" << QVariant(0) << ""
                           << ""
                           << "1001"
                           << "0";
    // The digest is a mere "x" in this row and the next, yet both expect seller ids of their own:
    // these kinds log in by the stored ids and not by the password.
    QTest::newRow("wechat") << QVariant(1001) << "13800000001"
                            << "x" << QVariant(1) << "wx-openid-1001"
                            << "wx-unionid-1001"
                            << "1001"
                            << "2";
    QTest::newRow("qq: the open id twice") << QVariant(1003) << "13800000003"
                                           << "x" << QVariant(2) << "qq-openid-1003"
                                           << ""
                                           << "1003"
                                           << "3";
    // Same seller, phone and digest as the first row, so the empty kind alone accounts for the
    // guest being logged in instead of 1001.
    QTest::newRow("empty kind: the guest")
        << QVariant(1001) << "13800000001"
        << "1E6893B55ADC187821262871952E97C7" << QVariant("") << ""
        << ""
        << "10"
        << "0";
}

void tst_StartUp::storedLoginKinds()
{
    QFETCH(QVariant, seller);
    QFETCH(QString, phone);
    QFETCH(QString, digest);
    QFETCH(QVariant, kind);
    QFETCH(QString, openid);
    QFETCH(QString, unionid);
    QFETCH(QString, loggedIn);
    QFETCH(QString, usertype);
    StartUpFixture app;
    storeLogin(seller, phone, digest, kind);
    // Both ids are written in all rows, empty ones included, so a row leaves no doubt about what
    // the start finds.
    Kit::defaults().setObject(openid, "WXOpenid");
    Kit::defaults().setObject(unionid, "unionId");
    app.launch();
    QVERIFY(app.waitForAd());
    QCOMPARE(Singleton::shareInstance()->sellerInfo->seller_id.toString(), loggedIn);
    QCOMPARE(ShareHeaderInfo::currentHeaderInfo()->usertype, usertype);
}

// The server answers but refuses the digest. The stored login is then worthless, so it is wiped,
// and the login page comes up in place of the ad.
void tst_StartUp::refusedLoginClearsTheStoredLogin()
{
    StartUpFixture app;
    storeLogin(1001, "13800000001", "0123456789ABCDEF0123456789ABCDEF", 0);
    app.launch();
    LoginView *login = nullptr;
    QVERIFY(TestSupport::waitFor([&] { return (login = app.topPage<LoginView>()); }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("您登陆信息出错，请重新登陆!"));
    QCOMPARE(Kit::defaults().stringForKey("mall_phone"), QString(""));
    // A null and an empty QString compare equal, so this accepts a removed entry as well as an
    // emptied one.
    QCOMPARE(Kit::Keychain::password("mall_md5_password"), QString());
    // The seller id is not removed but set back to the guest's 10, while seller_type becomes -1.
    QCOMPARE(Kit::defaults().integerForKey("Sellerid"), 10);
    QCOMPARE(Kit::defaults().integerForKey("seller_type"), -1);
    QCOMPARE(ShareHeaderInfo::currentHeaderInfo()->username, QString(""));
    // Leaving the login page logs the guest in.
    login->back();
    QVERIFY(app.waitForAd());
    QCOMPARE(Singleton::shareInstance()->sellerInfo->seller_id.toString(), QStringLiteral("10"));
}

// The counterpart of the refused login: no answer says nothing about the password, so the stored
// login must survive and the user gets a retry alert instead of the login page.
void tst_StartUp::unansweredLoginKeepsTheStoredLogin()
{
    StartUpFixture app;
    storeLogin(1001, "13800000001", "1E6893B55ADC187821262871952E97C7", 0);
    app.sandbox().server().addFault(
        fault("SellerMain", "seller_basic_info", Sandbox::Fault::Mode::Close));
    app.launch();
    Kit::AlertView *alert = nullptr;
    QVERIFY(TestSupport::waitFor(
        [&] { return (alert = TestSupport::alertWithTag(ViewController::LoginRetryAlertTag)); }));
    QVERIFY(!app.topPage<LoginView>());
    QCOMPARE(Kit::defaults().stringForKey("mall_phone"), QStringLiteral("13800000001"));
    QCOMPARE(Kit::Keychain::password("mall_md5_password"),
             QStringLiteral("1E6893B55ADC187821262871952E97C7"));
    QCOMPARE(Kit::defaults().integerForKey("Sellerid"), 1001);
    // Cleared before the click, or the repeated login would fail in the same way. The retry then
    // logs in 1001 from the values that were kept.
    app.sandbox().server().clearFaults();
    TestSupport::click(alert->buttonAtIndex(0));
    QVERIFY(app.waitForAd());
    QCOMPARE(Singleton::shareInstance()->sellerInfo->seller_id.toString(), QStringLiteral("1001"));
}

void tst_StartUp::loginOKAgainBuildsOneTabBar()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    // The launch has already run LoginOK() once, so these are the second and third runs. If a run
    // added a bar without removing the old one, the count below would be 15.
    app.root().LoginOK();
    app.root().LoginOK();
    int buttons = 0;
    // Counts the real child widgets by their tags 100 to 104. The array alone could hold five
    // buttons while older ones were still lying in the view.
    for (QWidget *child : app.window().rootView()->subviews())
        if (auto *b = qobject_cast<Kit::Button *>(child); b && b->tag() >= 100 && b->tag() <= 104)
            ++buttons;
    QCOMPARE(buttons, 5);
    QCOMPARE(app.root().homeBtnArray.size(), 5);
}

void tst_StartUp::adWhoseImageFailsDoesNotHoldTheStart()
{
    StartUpFixture app;
    // Points the ad at a picture the server does not have. The row is changed before launch()
    // because the start fetches the ad from it.
    app.sandbox().server().store().exec(
        "UPDATE ads SET content = ? WHERE position = 0",
        QVariantList { QString(app.sandbox().server().baseUrl() + "/images/missing.png") });
    app.launch();
    // No skipAd() here: the start has to go on by itself when the picture fails.
    QVERIFY(app.waitForLoginOK());
    QVERIFY(TestSupport::waitFor([&] { return !app.root().adsimg; }));
}

// A seasonal-activity log that an earlier run left behind goes up once the login has the
// seller, before the splash ad; the file goes once the server took it.
void tst_StartUp::activityLogLeftFromBeforeGoesUpAfterLogin()
{
    StartUpFixture app;
    const QString name = QStringLiteral("10_20261216_DEVICE");
    // The default holds the name without ".txt", while the file on disk and the row on the server
    // carry the extension.
    Kit::defaults().setObject(name, "SpringFileName");
    const QString path = Kit::Paths::documentPath(name + QStringLiteral(".txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("09:00 open\n");
    // Closing flushes the buffer, so the client finds the whole text when it reads the file.
    file.close();
    app.launch();
    QVERIFY(app.waitForAd());
    // The file's removal is the sign that the server took the log, so the store is queried only
    // after it.
    QVERIFY(TestSupport::waitFor([&] { return !QFile::exists(path); }));
    const QVariantMap row = app.sandbox().server().store().one(
        QStringLiteral("SELECT logname, size FROM activity_logs WHERE seller_id = 10"));
    QCOMPARE(row.value("logname").toString(), name + QStringLiteral(".txt"));
    // "09:00 open" has 10 characters and the line feed makes 11, so the log went up whole.
    QCOMPARE(row.value("size").toInt(), 11);
}

void tst_StartUp::urlCacheIsSharedAndEmptiedByAMemoryWarning()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    Kit::URLCache *cache = Kit::URLCache::sharedURLCache();
    QVERIFY(cache);
    // 1048576 is 1024 * 1024, and the disk limit below is five times that.
    QCOMPARE(cache->memoryCapacity(), qint64(1048576));
    QCOMPARE(cache->diskCapacity(), qint64(5242880));
    QCOMPARE(cache->diskFolder(), QDir(Kit::Paths::cachesFolder()).filePath("NSUrlCache"));

    // An answer fetched through the client's network access is kept in memory and on disk.
    const QUrl page(app.sandbox().servicesUrl() + "rules.html");
    // The request has to go through the shared manager, because that is where the cache is
    // attached; a manager made here would leave it empty.
    QNetworkReply *reply = NetworkOperation::manager()->get(QNetworkRequest(page));
    QVERIFY(TestSupport::waitFor([&] { return reply->isFinished(); }));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    reply->deleteLater();
    QVERIFY(cache->hasCachedResponse(page));
    QVERIFY(cache->currentMemoryUsage() > 0);
    QVERIFY(cache->currentDiskUsage() > 0);

    // Web pages keep theirs within the same memory limit.
    {
        // The profile is looked at while a web view exists, and its limit of 1048576 equals the
        // cache's memory capacity checked above.
        Kit::WebView web(QRectF(0, 0, 100, 100), app.window().rootView());
        QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
        QCOMPARE(profile->httpCacheType(), QWebEngineProfile::MemoryHttpCache);
        QCOMPARE(profile->httpCacheMaximumSize(), 1048576);
    }

    // The device menu's memory warning reaches the application, which empties the cache.
    QAction *warning = nullptr;
    for (QAction *action : app.window().menuBar()->actions().first()->menu()->actions())
        if (action->text() == u"Memory Warning")
            warning = action;
    QVERIFY(warning);
    // trigger() runs its handlers before it returns, and the checks follow without a wait, so the
    // cache must be emptied within that call.
    warning->trigger();
    QVERIFY(!cache->hasCachedResponse(page));
    QCOMPARE(cache->currentMemoryUsage(), qint64(0));
    QCOMPARE(cache->currentDiskUsage(), qint64(0));
}

void tst_StartUp::tapBesideALoginFieldEndsItsEditing()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    TestSupport::click(app.root().homeBtnArray[4]); // "我的": the guest gets the login page
    LoginView *login = app.topPage<LoginView>();
    QVERIFY(login);
    // The page slides in from the side; a click is sent only once it rests at x 0, so that the
    // positions used below are right.
    QVERIFY(TestSupport::waitFor([&] { return login->frame().x() == 0; }));
    Kit::TextField *field = login->userNameField;
    // Emptied first so that the text compared at the end is just what was typed, whatever number
    // the page had filled in.
    field->setText(QString());
    TestSupport::click(field);
    QVERIFY(TestSupport::waitFor([&] { return field->isEditing(); }));
    // Keys go to the inner editor, since that is the widget that takes the typing; the field's
    // text() must still give "138" once editing has ended.
    QTest::keyClicks(field->editor(), "138");
    // The grey band with the logo, left of the logo: no control there.
    TestSupport::clickAt(login, QPoint(10, 120));
    QVERIFY(!field->isEditing());
    QCOMPARE(field->text(), QStringLiteral("138"));
    QVERIFY(login->HistoryTableView->isHidden()); // the page heard of the end
    QVERIFY(app.topPage<LoginView>() == login); // the tap did nothing else
}

// The class with Q_OBJECT sits in a .cpp file, so its generated moc code has to be included after
// it; without that the test would not link.
MALL_TEST_MAIN(tst_StartUp)
#include "tst_StartUp.moc"
