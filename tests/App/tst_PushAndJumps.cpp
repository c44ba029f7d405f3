/*
 * Drives the whole application against the sandbox server and checks where each outside event
 * takes the user. A test builds a StartUpFixture, usually launches it to the tab bar, feeds
 * something in through the delegate, the push client, the window or the notification centre, and
 * then reads the selected tab, the top page or the stored data. Many of the paths meet in the
 * "notifyJump" notification, which JumpSpy records and postJump sends directly. Defaults,
 * keychain, singletons, clock and push client are shared by the whole process, so a stored login
 * has to be written before the launch and some tests put shared hooks back at their end. Replies
 * arrive through the event loop, hence the many waitFor calls between an action and its check.
 */
#include "StartUpFixture.h"
#include "Clocks.h"
#include "MallProgram.h"
#include "TestMain.h"

#include "Account/LoginView.h"
#include "Account/MyErWeiMaView.h"
#include "Account/AccountSettingView.h"
#include "Account/MineView.h"
#include "Activities/Lottery/ShakeActivity.h"
#include "Activities/Lottery/SpringPartyWebView.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "Activities/PlayEarn/PlayAndEarnView.h"
#include "App/TabBarLayout.h"
#include "Cart/MyShoppingCartView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/AdsModel.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "DataBase/UserBehaviorInfo.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "App/ActivityFloatButton.h"
#include "Home/FirstPagerVC.h"
#include "Home/HouseVC.h"
#include "Home/Models/NoticeModel.h"
#include "Kit/AlertView.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Platform/AppURLHandler.h"
#include "Platform/TestShareLoginClient.h"
#include "Kit/ImageView.h"
#include "Kit/Keychain.h"
#include "Kit/Label.h"
#include "Kit/QRCodeReader.h"
#include "Home/Scan_VC.h"
#include "Kit/LocalNotifications.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/ShakeEvent.h"
#include "Kit/SoundPlayer.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/MessageBaseInfo.h"
#include "Network/X_Net.h"
#include "Platform/PushClient.h"
#include "Platform/TestPushClient.h"
#include "Platform/WeChatClient.h"
#include "Plaza/PlayGroundView.h"
#include "Promotion/NoviceTaskView.h"
#include "Promotion/QDDView.h"
#include "Shop/Shelf/PutawayView.h"
#include "TestSupport.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {



// The Typeid travels in userInfo under "object", the same key JumpSpy reads. An invalid QVariant
// stands for a jump without a Typeid, which one row of jumpsCloseOpenPages uses.
void postJump(const QVariant &typeId)
{
    Kit::NotificationCenter::defaultCenter().postNotificationName("notifyJump", nullptr,
                                                                  { { "object", typeId } });
}

// Counts "notifyJump" posts and their Typeids.
struct JumpSpy : QObject
{
    // Kept as text in the order of posting, so a Typeid sent as the number 8 and one sent as "8"
    // compare alike. An empty list therefore proves that no jump was posted at all.
    QStringList posted;
    JumpSpy()
    {
        // Only posts made after the construction are recorded, so tests create the spy just before
        // the event they examine and jumps of the start stay out of the list.
        Kit::NotificationCenter::defaultCenter().addObserver(
            this, "notifyJump", [this](const Kit::Notification &n) {
                posted << n.userInfo.value("object").toString();
            });
    }
};

// Makes the next start find seller 1001 logged in. The callers run it after building the fixture
// and before launching; a test that leaves it out starts as the guest, whose seller id is 10.
void storeLoginForSeller()
{
    Kit::defaults().setObject(1001, "Sellerid");
    Kit::defaults().setObject("13800000001", "mall_phone");
    Kit::Keychain::setPassword("mall_md5_password", "1E6893B55ADC187821262871952E97C7");
    Kit::defaults().setObject(0, "JoinInTYPE");
}

} // namespace

// Notifications, jumps, tabs, the splash ad's actions and the checks after the login, through
// the real start against the sandbox.
class tst_PushAndJumps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the function of the same name ending in _data and runs the slot
    // once for each row. The columns and the QFETCH lines must therefore agree in name and type.
    void launchTypeids_data();
    void launchTypeids();
    void remoteNotificationWhileActiveOrNot_data();
    void remoteNotificationWhileActiveOrNot();
    void badPayloadsAreIgnored_data();
    void badPayloadsAreIgnored();
    void bannerShowsTheReminderAndItsTapJumps();
    void goodsLinkBeforeLoginWaitsForIt();
    void tabSelection();
    void guestChoosingMineGetsTheLoginPage();
    void redDot();
    void jumpsCloseOpenPages_data();
    void jumpsCloseOpenPages();
    void adTypes_data();
    void adTypes();
    void activityButton();
    void goodsAdOpensItsGoodsAfterTheLinkRequest_data();
    void goodsAdOpensItsGoodsAfterTheLinkRequest();
    void webPageAdOpensItsLinkUnderItsName();
    void versionPrompt_data();
    void versionPrompt();
    void usageLogGoesOnlyWhenTheUploadSucceeds_data();
    void usageLogGoesOnlyWhenTheUploadSucceeds();
    void loggedInElsewhere();
    void weChatAnswers();
    void shareClientAnswersReachTheClient();
    void pushOnTheHomeScreenOpensTheApplication();
    void pushInTheForegroundStoresTheMessage();
    void reminderOnTheHomeScreenWaitsThere();
    void commandLineReachesTheRunningApplication_data();
    void commandLineReachesTheRunningApplication();
    void deviceShakeDrawsOnTheShakePage();
    void devicePhotoIsScannedWithoutACamera();
    void noviceStepTwoLeadsToTheShelf();
};

// A tab of -1 switches the tab check off for that row. Typeids appear both as numbers and as text,
// since both forms must be understood in the launch options.
void tst_PushAndJumps::launchTypeids_data()
{
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("shake");
    QTest::addColumn<bool>("loginPage");
    QTest::newRow("none") << QVariantMap() << 0 << false << false;
    QTest::newRow("local 7") << QVariantMap { { "localNotification",
                                                QVariantMap { { "Typeid", 7 } } } }
                             << 3 << true << false;
    QTest::newRow("local 8") << QVariantMap { { "localNotification",
                                                QVariantMap { { "Typeid", 8 } } } }
                             << 3 << false << false;
    // No login is stored in this test, so the personal centre cannot open. The row expects the
    // login page instead and leaves the tab open.
    QTest::newRow("remote 3") << QVariantMap {
        { "remoteNotification",
          QVariantMap { { "Typeid", "3" }, { "extras", QVariantMap { { "Msg_id", 1 } } } } }
    } << -1 << false << true;
    // The options name another device, yet the launch is expected to end on the home tab with
    // neither the shake page nor the login page on top.
    QTest::newRow("remote 111") << QVariantMap {
        { "remoteNotification", QVariantMap { { "Typeid", 111 }, { "sn", "other" } } }
    } << 0 << false << false;
}

// Here the notification is part of the launch options, not delivered to a running application, so
// its Typeid has to survive the whole start and take effect once the tab bar is up.
void tst_PushAndJumps::launchTypeids()
{
    QFETCH(QVariantMap, options);
    QFETCH(int, tab);
    QFETCH(bool, shake);
    QFETCH(bool, loginPage);
    StartUpFixture app;
    QVERIFY(app.launchToTabBar(options));
    if (tab >= 0)
        QCOMPARE(app.selectedTab(), tab);
    // The shake page may open some time after the tab bar, so its presence is polled for, while
    // its absence is checked once at this point.
    if (shake)
        QVERIFY(TestSupport::waitFor([&] { return app.topPage<ShakeActivity>() != nullptr; }));
    else
        QVERIFY(!app.topPage<ShakeActivity>());
    // Typeid 3 asks for "我的": the guest gets the login page, the bar stays under it.
    QCOMPARE(app.topPage<LoginView>() != nullptr, loginPage);
}

// The times sit on either side of two limits: 4000 and 5001 ms around the 5 s within which an
// opened application still jumps, and 9000 ms below the 10 s after which an active application
// forgets the Typeid.
void tst_PushAndJumps::remoteNotificationWhileActiveOrNot_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("openAfterMs");
    QTest::addColumn<QStringList>("jumps");
    QTest::newRow("active: no jump, cleared after 10 s") << true << 9000 << QStringList();
    QTest::newRow("inactive, opened within 5 s") << false << 4000 << QStringList { "3" };
    QTest::newRow("inactive, opened after 5 s") << false << 5001 << QStringList();
}

// Delivers one push to an application that is either in front or on the home screen, moves the
// clock by the row's time and compares the jumps. An inactive application is reopened by a second
// press of home, which must find the Typeid still kept for a jump to be posted.
void tst_PushAndJumps::remoteNotificationWhileActiveOrNot()
{
    QFETCH(bool, active);
    QFETCH(int, openAfterMs);
    QFETCH(QStringList, jumps);
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    // From here the time is stepped with Kit::Clock::advance, so limits of several seconds are
    // crossed exactly and without waiting for them.
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    Kit::Clock::advance(6000); // the start-up's own clearing is past
    // pressHome works as a switch: this press leaves the application, and the one after the clock
    // has moved brings it back.
    if (!active)
        app.window().pressHome();
    JumpSpy spy;
    const QVariantMap payload { { "aps", QVariantMap { { "alert", "新消息" } } },
                                { "Typeid", "3" },
                                { "extras", QVariantMap { { "Msg_id", 1 } } } };
    // Counted before the delivery, because the start may have sent requests of the same kind. The
    // test then waits for the count to grow, not for a fixed number.
    const int before = app.requestsFor("GetMessageInfo");
    Platform::PushClient::instance().deliverRemoteNotification(payload);
    // Checked straight after the delivery with no wait between: the Typeid must be taken over at
    // once, whether the application is active or not, and text "3" must become the number 3.
    QCOMPARE(app.delegate().typeID, 3);
    QCOMPARE(app.delegate().labelNotify->tag(), 20003);
    QVERIFY(TestSupport::waitFor([&] { return app.requestsFor("GetMessageInfo") > before; }));
    Kit::Clock::advance(openAfterMs);
    if (!active)
        app.window().pressHome();
    QCOMPARE(spy.posted, jumps);
    // 9000 ms after the delivery the Typeid is still there; another 1001 ms makes 10001, just past
    // the 10 s limit, and it is back to 0.
    if (active) {
        QCOMPARE(app.delegate().typeID, 3);
        Kit::Clock::advance(1001);
        QCOMPARE(app.delegate().typeID, 0);
    }
}

// The rows cover a Typeid that is no whole number (text, 2.5, a list), a message whose fields are
// text, bytes that are not JSON, and a well-formed push without a Typeid. Each one must leave the
// Typeid at 0.
void tst_PushAndJumps::badPayloadsAreIgnored_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("typeId");
    QTest::newRow("text for a number") << QByteArray(R"({"aps":{},"Typeid":"soon"})") << 0;
    QTest::newRow("fraction") << QByteArray(R"({"aps":{},"Typeid":2.5})") << 0;
    QTest::newRow("list") << QByteArray(R"({"aps":{},"Typeid":[3]})") << 0;
    QTest::newRow("message with text")
        << QByteArray(R"({"extras":{"Typeid":"x","Msg_id":"y"}})") << 0;
    QTest::newRow("not json") << QByteArray("Typeid=3") << 0;
    QTest::newRow("no Typeid: a message record") << QByteArray(R"({"aps":{"alert":"hi"}})") << 0;
}

// Uses deliverPayload with raw bytes, so the parsing is tested too; deliverRemoteNotification
// would start from a finished map.
void tst_PushAndJumps::badPayloadsAreIgnored()
{
    QFETCH(QByteArray, json);
    QFETCH(int, typeId);
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    // Cleared first, so that the value compared below can only come from this delivery.
    app.delegate().typeID = 0;
    Platform::PushClient::instance().deliverPayload(json);
    QVERIFY(TestSupport::runQueued()); // what the delivery queued has run
    QCOMPARE(app.delegate().typeID, typeId);
    QCOMPARE(app.selectedTab(), 0);
}

// Two reminders arrive before the user reacts. The later one replaces the earlier, so the tap
// posts 8 alone and leads to tab 3, not to the shake page that 7 would open.
void tst_PushAndJumps::bannerShowsTheReminderAndItsTapJumps()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    JumpSpy spy;
    Kit::LocalNotification first;
    first.alertBody = "亲，您今天摇了吗~";
    first.userInfo = { { "Typeid", 7 } };
    // Left without an alertBody on purpose: the banner then has to show its general text, and
    // nothing of the first reminder's wording may remain.
    Kit::LocalNotification second;
    second.userInfo = { { "Typeid", 8 } };
    app.delegate().didReceiveLocalNotification(first);
    app.delegate().didReceiveLocalNotification(second);
    QCOMPARE(app.delegate().labelNotify->text(), QStringLiteral("您有新的消息，请注意查收!"));
    QVERIFY(app.delegate().view->isVisible());
    QCOMPARE(app.delegate().view->frame().height(), 64.0);
    TestSupport::screenshot(app.window().centralWidget(), "startup-push-banner");
    // The banner is tapped through the button lying in it, as a click on the view itself is not
    // what triggers the jump here.
    TestSupport::click(app.delegate().view->findChild<Kit::Button *>());
    QCOMPARE(spy.posted, QStringList { "8" });
    QCOMPARE(app.selectedTab(), 3);
}

// A link opened during the start cannot show its page yet. Its goods number waits in the Singleton
// and is emptied when the start has ended and the number has been used, which is what the last
// wait looks for.
void tst_PushAndJumps::goodsLinkBeforeLoginWaitsForIt()
{
    StartUpFixture app;
    // launch() is used in place of launchToTabBar(), so the link can be opened while the login is
    // still to come. The ad and the login are then passed by hand.
    app.launch();
    // The link is deliberately untidy. Of the two pid values the first counts, and the letters
    // after its digits are dropped, so "100100abc" gives 100100.
    QVERIFY(app.delegate().openURL("tvm://goods?pid=100100abc&pid=9"));
    QCOMPARE(Singleton::shareInstance()->GoodsNo.toLongLong(), 100100);
    QVERIFY(app.waitForAd());
    app.skipAd();
    QVERIFY(app.waitForLoginOK());
    // The kept goods number opens its goods page once the start has ended.
    QVERIFY(TestSupport::waitFor(
        [&] { return ShareMethod::isEmpty(Singleton::shareInstance()->GoodsNo); }));
}

// Clicks through the tabs as a logged-in seller, because a guest choosing tab 4 would get the
// login page instead of the personal centre.
void tst_PushAndJumps::tabSelection()
{
    StartUpFixture app;
    storeLoginForSeller();
    QVERIFY(app.launchToTabBar());
    auto &root = app.root();
    // Tab 3 comes twice in a row to show that even choosing the tab already shown builds a new
    // cart. Tab 0 comes last because it is already selected after the start, so its click has to
    // follow another tab.
    const QList<int> order { 1, 2, 3, 3, 4, 0 };
    // A QPointer turns null when the view is destroyed, so it can tell later whether the replaced
    // cart was really deleted and not just hidden.
    QPointer<MyShoppingCartView> firstCart;
    for (int index : order) {
        TestSupport::click(root.homeBtnArray[index]);
        QCOMPARE(app.selectedTab(), index);
        QVERIFY(app.shownTabPage());
        // Page tags follow the tab index: tab 0 carries 1000001 and the cart at index 3 carries
        // 1000004.
        QCOMPARE(app.shownTabPage()->tag(), 1000001 + index);
        QCOMPARE(root.typeID, 6);
        if (index == 3) {
            QCOMPARE(root.shoppingCartView->loginState, 1);
            if (!firstCart)
                firstCart = root.shoppingCartView;
            else
                QVERIFY(firstCart != root.shoppingCartView); // rebuilt at every choice
        }
    }
    // The replaced cart need not be deleted at the moment of the click, so the test lets the event
    // loop run until the pointer is null.
    QTRY_VERIFY_WITH_TIMEOUT(!firstCart, TestSupport::waitLimitMs);
    // The buttons stay over the pages.
    QCOMPARE(app.window().rootView()->subviews().last(), root.homeBtnArray.last());
}

// For a guest, tab 4 leads to the login page and the personal centre is not even built. Going back
// from the login page must bring the home tab, not leave the user on an empty tab 4.
void tst_PushAndJumps::guestChoosingMineGetsTheLoginPage()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    TestSupport::click(app.root().homeBtnArray[4]);
    LoginView *login = app.topPage<LoginView>();
    QVERIFY(login);
    QVERIFY(!app.root().mineView);
    login->back();
    QVERIFY(TestSupport::waitFor([&] { return app.selectedTab() == 0; }));
}

// The dot is driven by two notifications. After "showPushNoticebtn" it appears because an unread
// message is stored for the account; after "forshowPushNotice" it follows LiXianCount, hidden for
// 0 and shown for 2.
void tst_PushAndJumps::redDot()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    Kit::View *dot = app.root().noticelabel;
    QVERIFY(dot && dot->isHidden());
    MessageBaseInfo record;
    record.messgeID = "900";
    // "10" is the seller id of the guest, who is logged in here since no login was stored. The
    // message must belong to the current account to count.
    record.account = "10";
    record.type = 2;
    QVERIFY(MessageBaseInfo::saveMessage(record));
    Kit::NotificationCenter::defaultCenter().postNotificationName("showPushNoticebtn");
    QVERIFY(!dot->isHidden());
    Kit::defaults().setObject(0, "LiXianCount");
    Kit::NotificationCenter::defaultCenter().postNotificationName("forshowPushNotice");
    QVERIFY(dot->isHidden());
    Kit::defaults().setObject(2, "LiXianCount");
    Kit::NotificationCenter::defaultCenter().postNotificationName("forshowPushNotice");
    QVERIFY(!dot->isHidden());
}

// The test stands on tab 1 when the jump is posted, so an expected tab of 1 means that the jump
// left the selection alone.
void tst_PushAndJumps::jumpsCloseOpenPages_data()
{
    QTest::addColumn<QVariant>("typeId");
    QTest::addColumn<int>("tab");
    QTest::newRow("1: mine") << QVariant("1") << 4;
    QTest::newRow("6: home") << QVariant("6") << 0;
    QTest::newRow("8: cart") << QVariant(8) << 3;
    QTest::newRow("9: no tab change") << QVariant("9") << 1;
    QTest::newRow("no object: ignored") << QVariant() << 1;
}

// Opens a page over the tabs, posts a jump and checks both results: the selected tab and whether
// the open page was destroyed. Typeid 9 closes the page without changing the tab, while a post
// without a Typeid is not waited on for any closing.
void tst_PushAndJumps::jumpsCloseOpenPages()
{
    QFETCH(QVariant, typeId);
    QFETCH(int, tab);
    StartUpFixture app;
    storeLoginForSeller();
    QVERIFY(app.launchToTabBar());
    TestSupport::click(app.root().homeBtnArray[1]);
    // The page is presented on the root view, and the test does not delete it itself: the jump is
    // what has to destroy it. The QPointer below is used for the check, since the plain pointer
    // may dangle afterwards.
    auto *page = new QDDView(Kit::Screen::bounds(), 1);
    page->present(app.window().rootView());
    QPointer<QDDView> guard(page);
    postJump(typeId);
    QCOMPARE(app.selectedTab(), tab);
    // Destruction may be put off to the event loop, so it is polled for with a time limit.
    if (typeId.isValid())
        QTRY_VERIFY_WITH_TIMEOUT(!guard, TestSupport::waitLimitMs);
    // The tab buttons lie on the same root view as the pages, so closing the pages must not take
    // the five buttons with them.
    QCOMPARE(app.root().homeBtnArray.size(), 5);
}

// The page column holds a class name, and an empty one means that no page is looked for. The rows
// run as the guest, which is why type 10 ends at the login page.
void tst_PushAndJumps::adTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("tab");
    QTest::newRow("3 partners") << 3 << "QDDView" << 0;
    QTest::newRow("4 novice task") << 4 << "NoviceTaskView" << 2;
    QTest::newRow("7 level challenge") << 7 << "BigPassList" << 2;
    QTest::newRow("8 big rotary") << 8 << "" << 0;
    QTest::newRow("10 guest: login first") << 10 << "LoginView" << 0;
    QTest::newRow("5 nothing") << 5 << "" << 0;
}

// The ad's type is written into the sandbox's table before the launch, because the application
// fetches the ad while it starts. The tap comes before the login has finished, so the page can
// appear only after waitForLoginOK().
void tst_PushAndJumps::adTypes()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(int, tab);
    StartUpFixture app;
    app.sandbox().server().store().exec("UPDATE ads SET type = ? WHERE position = 0", { type });
    app.launch();
    QVERIFY(app.waitForAd());
    TestSupport::click(app.root().adsimg->findChild<Kit::Button *>());
    QVERIFY(app.waitForLoginOK());
    if (!page.isEmpty()) {
        QVERIFY(TestSupport::waitFor([&] {
            // The row knows the expected page only by name, so the direct children of the root
            // view are compared by their meta-object's class name. This works for classes that
            // carry Q_OBJECT.
            for (QWidget *w : app.window().rootView()->subviews())
                if (QString::fromLatin1(w->metaObject()->className()) == page)
                    return true;
            return false;
        }));
    }
    QCOMPARE(app.selectedTab(), tab);
    // An ad tap hides the activity button until the activity page closes again.
    QCOMPARE(Kit::defaults().objectForKey("SpringBtnIsShow").toInt(), 1);
}

// Follows the floating button through its life: absent after the start, created by a home page
// refresh once a notice is stored and SpringBtnIsShow is 0, moved by a drag, and gone after a tap
// that opens the activity page and sets the value to 1.
void tst_PushAndJumps::activityButton()
{
    StartUpFixture app;
    storeLoginForSeller();
    app.launch();
    QVERIFY(app.waitForAd());
    app.skipAd();
    QVERIFY(app.waitForLoginOK());
    QVERIFY(!app.root().activityButton);

    // The seasonal notice is stored and the activity page was closed: the button shows.
    auto notice = std::make_shared<NoticeModel>();
    notice->TypeID = 4;
    // The activity's address lies on the sandbox server, so opening it stays within the test.
    notice->linkUrl = app.sandbox().server().baseUrl() + "/mrv2016/index.html";
    Singleton::shareInstance()->noticeShowInfo = notice;
    // Both the stored notice and this 0 must be in place before the refresh is posted, because the
    // button is read directly after the post.
    Kit::defaults().setObject(0, "SpringBtnIsShow");
    Kit::NotificationCenter::defaultCenter().postNotificationName("HomePageViewRefresh");
    QPointer<ActivityFloatButton> button = app.root().activityButton;
    QVERIFY(button);
    const QSizeF screen = Kit::Screen::bounds().size();
    // The 60 by 60 button starts 20 from the right edge (80 - 60) and 80 above the bottom (140 -
    // 60).
    QCOMPARE(button->frame(), QRectF(screen.width() - 80, screen.height() - 140, 60, 60));
    QVERIFY(button->isVisible());

    // A drag moves it and opens nothing.
    TestSupport::drag(button, QPoint(30, 30), QPoint(-70, -100));
    // The drag goes from (30, 30) to (-70, -100), a shift of -100 and -130. The left edge thus
    // moves from width - 80 to width - 180 and the top from height - 140 to height - 270.
    QCOMPARE(button->frame().topLeft(), QPointF(screen.width() - 180, screen.height() - 270));
    // Lets queued work run first, so that a page opened late by the drag would be seen by the next
    // check.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(app.window().rootView()->findChildren<SpringPartyWebView *>().isEmpty());

    // A tap opens the activity page and the button goes.
    TestSupport::click(button);
    QVERIFY(TestSupport::waitFor([&] { return !app.window().rootView()->findChildren<SpringPartyWebView *>().isEmpty(); }));
    QCOMPARE(Kit::defaults().objectForKey("SpringBtnIsShow").toInt(), 1);
    // Either outcome is accepted: the button may have been deleted, which empties the QPointer, or
    // only hidden.
    QVERIFY(!button || !button->isVisible());
}

namespace {

// Requests of a service method (request 48 "produbasecturl" carries no action key).
int requestsOfMethod(StartUpFixture &app, const QString &method)
{
    int n = 0;
    for (const QString &line : app.sandbox().server().recentLog())
        if (line.contains(QLatin1Char(' ') + method + QLatin1Char(' ')))
            ++n;
    return n;
}

// A tap on the ad's picture, away from the close icon.
void tapAd(StartUpFixture &app)
{
    Kit::ImageView *ad = app.root().adsimg;
    TestSupport::clickAt(ad, QPoint(ad->width() / 2, ad->height() * 2 / 3));
}

} // namespace

// The failing link request is expected to open the goods page just as the successful one does. An
// ad without a goods number is expected to end on the home tab.
void tst_PushAndJumps::goodsAdOpensItsGoodsAfterTheLinkRequest_data()
{
    QTest::addColumn<QString>("goodsNo");
    QTest::addColumn<bool>("linkFails");
    QTest::newRow("goods") << "100100" << false;
    QTest::newRow("goods, link request fails") << "100100" << true;
    QTest::newRow("no goods") << "" << false;
}

// Tapping a goods ad first sends request 48 and opens the page only when that request is over. The
// test checks this order by finding the request object, seeing no page while it lives, and looking
// again once it is gone.
void tst_PushAndJumps::goodsAdOpensItsGoodsAfterTheLinkRequest()
{
    QFETCH(QString, goodsNo);
    QFETCH(bool, linkFails);
    StartUpFixture app;
    // An empty goods number is stored as NULL through an invalid QVariant, not as empty text. The
    // ad then arrives without a model.
    app.sandbox().server().store().exec(
        "UPDATE ads SET type = 1, goods_no = ? WHERE position = 0",
        { goodsNo.isEmpty() ? QVariant() : QVariant(goodsNo) });
    app.launch();
    QVERIFY(app.waitForAd());
    QCOMPARE(app.root().info->type, 1);
    QCOMPARE(app.root().info->model != nullptr, !goodsNo.isEmpty());
    // Added only after the ad has been received, so GetConfigKey requests made by the start are
    // answered normally and the fault is there for the one sent by the tap.
    if (linkFails) {
        Sandbox::Fault fault;
        fault.method = "GetConfigKey";
        fault.mode = Sandbox::Fault::Mode::Http500;
        app.sandbox().server().addFault(fault);
    }
    const int linkRequests = requestsOfMethod(app, "GetConfigKey");
    tapAd(app);
    QVERIFY(!app.root().adsimg); // the ad goes at once, the start goes on
    QCOMPARE(app.root().loginOKCount(), 1);
    QPointer<X_Net> link;
    // The request is recognised by its number among the root's children. Holding it in a QPointer
    // lets its destruction serve as the sign that the reply was dealt with.
    for (X_Net *net : app.root().findChildren<X_Net *>())
        if (net->m_type == 48)
            link = net;
    QVERIFY(link);
    QVERIFY(!app.topPage<GoodsDetailView>()); // not before the reply
    // The reply was handed over once the request object is gone.
    QVERIFY(TestSupport::waitFor([&] { return link.isNull(); }));
    // Exactly one request more than before the tap, also when it failed: a failure is not tried
    // again before the page opens.
    QCOMPARE(requestsOfMethod(app, "GetConfigKey"), linkRequests + 1);
    auto *page = app.topPage<GoodsDetailView>();
    if (goodsNo.isEmpty()) {
        QVERIFY(!page);
        QCOMPARE(app.selectedTab(), 0);
        return;
    }
    QVERIFY(page);
    // The page must show the very model that came with the ad, not a second object with the same
    // contents.
    QCOMPARE(page->info, app.root().info->model);
    QCOMPARE(page->info->good_no, goodsNo);
    // The page reaches x = 0 only when it has finished moving in, and a screenshot taken earlier
    // would show it halfway.
    QVERIFY(TestSupport::waitFor([&] { return page->frame().x() == 0; }));
    TestSupport::screenshot(app.window().rootView(),
                            linkFails ? "splash-ad-goods-link-failed" : "splash-ad-goods");
}

// A web page ad opens its page directly at the tap, without the extra request a goods ad needs, so
// the page is looked up with no wait in between.
void tst_PushAndJumps::webPageAdOpensItsLinkUnderItsName()
{
    StartUpFixture app; // the seeded splash ad is a web page
    app.launch();
    QVERIFY(app.waitForAd());
    QCOMPARE(app.root().info->type, 2);
    // The part after # is included on purpose: it must pass unchanged from the ad to the page and
    // on to the web view's address.
    const QString link = app.sandbox().servicesUrl() + "rules.html#newcomer";
    QCOMPARE(app.root().info->link, link);
    tapAd(app);
    QVERIFY(!app.root().adsimg);
    QCOMPARE(app.root().loginOKCount(), 1);
    auto *page = app.topPage<UseTipWebView>();
    QVERIFY(page);
    QCOMPARE(page->url, link);
    QCOMPARE(page->titile, QStringLiteral("新人专享"));
    bool titled = false;
    // isVisibleTo(page) asks whether the label would show if the page did, so the check does not
    // depend on the state of the windows above it. A hidden label with the right text does not
    // count.
    for (auto *label : page->findChildren<Kit::Label *>())
        titled = titled || (label->isVisibleTo(page) && label->text() == u"新人专享");
    QVERIFY(titled);
    // The linked page is loaded, and the loading indicator goes with the load.
    QVERIFY(TestSupport::waitFor([&] { return page->webView()->title() == u"活动规则"; }));
    QCOMPARE(page->webView()->url(), QUrl(link));
    QVERIFY(TestSupport::waitFor([&] { return !page->isLoadingIndicatorShown(); }));
    TestSupport::screenshot(app.window().rootView(), "splash-ad-web-page");
}

// isupdate chooses between a forced prompt with one button and an optional one with two. If either
// value is missing from the reply, no prompt is expected, even where the other one is 1.
void tst_PushAndJumps::versionPrompt_data()
{
    QTest::addColumn<QVariant>("isupdate");
    QTest::addColumn<QVariant>("isdown");
    QTest::addColumn<QStringList>("buttons");
    const QVariant none = QVariant::fromValue(nullptr); // the reply leaves the key out
    QTest::newRow("optional") << QVariant(0) << QVariant(1)
                              << QStringList { "立即更新", "稍后再说" };
    QTest::newRow("forced") << QVariant(1) << QVariant(0) << QStringList { "立即更新" };
    QTest::newRow("without isupdate: no prompt") << none << QVariant(1) << QStringList();
    QTest::newRow("without isdown: no prompt") << QVariant(1) << none << QStringList();
}

// The version row is changed before the launch, because the check runs as part of the start. After
// that the test either proves that no prompt came or reads the alert and presses its first button.
void tst_PushAndJumps::versionPrompt()
{
    QFETCH(QVariant, isupdate);
    QFETCH(QVariant, isdown);
    QFETCH(QStringList, buttons);
    StartUpFixture app;
    app.sandbox().server().store().exec(
        "UPDATE versions SET version_code = 170, isupdate = ?, isdown = ?", { isupdate, isdown });
    QList<QUrl> opened;
    // Stands in for the system's browser: addresses are collected in the list and reported as
    // opened, so nothing leaves the test.
    ViewController::systemURLOpener() = [&opened](const QUrl &url) {
        opened << url;
        return true;
    };
    QVERIFY(app.launchToTabBar());
    // Finding no alert proves something only after the reply has been handled. The wait therefore
    // asks for one get_version request in the log and no request object of type 120 left under the
    // root.
    if (buttons.isEmpty()) {
        // The check was answered and its request object is gone: its reply was handled.
        QVERIFY(TestSupport::waitFor([&] {
            if (app.requestsFor("get_version") != 1)
                return false;
            for (X_Net *net : app.root().findChildren<X_Net *>())
                if (net->m_type == 120)
                    return false;
            return true;
        }));
        QVERIFY(!TestSupport::alertWithTag(10009));
        QVERIFY(!TestSupport::alertWithTag(10010));
        QVERIFY(app.root().VersionUrl.isEmpty());
        return;
    }
    Kit::AlertView *alert = nullptr;
    // The alert's tag tells the two kinds apart: 10009 for the forced update and 10010 for the
    // optional one.
    const int tag = isupdate.toInt() ? 10009 : 10010;
    // The single = is intended: each poll stores what it found, and the wait ends as soon as the
    // pointer is not null.
    QVERIFY(TestSupport::waitFor([&] { return (alert = TestSupport::alertWithTag(tag)); }));
    QCOMPARE(alert->title(), QStringLiteral("新版本更新"));
    QCOMPARE(alert->message(), QStringLiteral("1. 全新的个人中心\n2. 修复了已知问题"));
    QStringList titles;
    for (int i = 0; i < alert->numberOfButtons(); ++i)
        titles << alert->buttonTitleAtIndex(i);
    QCOMPARE(titles, buttons);
    // Button 0 is the update button in both kinds of prompt, so the same click serves the forced
    // and the optional row.
    TestSupport::click(alert->buttonAtIndex(0));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().toString(), app.root().VersionUrl);
    QVERIFY(app.root().VersionUrl.endsWith(QStringLiteral("/download.html")));
}

void tst_PushAndJumps::usageLogGoesOnlyWhenTheUploadSucceeds_data()
{
    QTest::addColumn<bool>("fail");
    QTest::newRow("upload succeeds") << false;
    QTest::newRow("upload fails") << true;
}

// Rows are written before and during an upload, and what remains is counted afterwards. Only rows
// that were part of a successful upload may be removed, so nothing is lost on a failure and
// nothing written meanwhile is dropped unsent.
void tst_PushAndJumps::usageLogGoesOnlyWhenTheUploadSucceeds()
{
    QFETCH(bool, fail);
    StartUpFixture app;
    Kit::defaults().setObject("2000010100", "Last_UpInfo_Time");
    QVERIFY(app.launchToTabBar());
    // The start may have an upload of its own under way. Waiting for its end keeps the signal and
    // the deletion observed below to the upload this test begins.
    QVERIFY(TestSupport::waitFor([&] { return !app.delegate().isUploadingUsageLog(); }));
    if (fail) {
        Sandbox::Fault f;
        f.action = "seller_set_infologs";
        f.mode = Sandbox::Fault::Mode::Http500;
        app.sandbox().server().addFault(f);
    }
    // The start's own upload, once its first page was drawn, may have taken the start's rows.
    ShareMethod::UpdateIphoneInfo("EarlyRow");
    const int rows = UserBehaviorInfo::getAll().size();
    QVERIFY(rows > 0);
    // The spy is connected before the upload is started, so the finishing signal cannot be missed.
    QSignalSpy uploaded(&app.delegate(), &AppDelegate::usageLogUploaded);
    app.delegate().uploadUsageLog();
    // A row written while the upload is on its way is not part of it and stays.
    ShareMethod::UpdateIphoneInfo("LateRow");
    QVERIFY(uploaded.wait(TestSupport::waitLimitMs));
    QCOMPARE(uploaded.first().first().toBool(), !fail);
    const QList<UserBehaviorInfo> left = UserBehaviorInfo::getAll();
    // With 3 rows before the upload, a failure leaves 3 + 1 = 4, and a success leaves only the
    // late row.
    QCOMPARE(left.size(), fail ? rows + 1 : 1);
    QCOMPARE(left.last().page, QStringLiteral("LateRow"));
}

// A 111 push means that the account was used on another device. It is compared with this device's
// own id, so the same push is ignored or logs the seller out depending on its "sn".
void tst_PushAndJumps::loggedInElsewhere()
{
    StartUpFixture app;
    storeLoginForSeller();
    QVERIFY(app.launchToTabBar());
    // A 111 push naming this device does nothing; one naming another device logs out.
    Platform::PushClient::instance().deliverRemoteNotification(
        { { "aps", QVariantMap() },
          { "Typeid", 111 },
          { "sn", ShareMethod::getIOSUUID() },
          { "platform", "IOS" } });
    QVERIFY(!TestSupport::alertWithTag(10011));
    Platform::PushClient::instance().deliverRemoteNotification({ { "aps", QVariantMap() },
                                                                 { "Typeid", 111 },
                                                                 { "sn", "another" },
                                                                 { "platform", "IOS" } });
    Kit::AlertView *alert = TestSupport::alertWithTag(10011);
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("下线通知"));
    QVERIFY(alert->message().contains("另外一台iPhone手机登录"));
    // The stored seller has changed from 1001 to the guest's 10 and the push alias is set to empty
    // text, so pushes meant for the seller no longer address this device.
    QCOMPARE(Kit::defaults().integerForKey("Sellerid"), 10);
    QCOMPARE(app.push().aliases().last(), QString(""));
    // "重新登录" starts again from the service check and logs the guest in.
    TestSupport::click(alert->buttonAtIndex(1));
    QCOMPARE(Kit::defaults().integerForKey("AutoLoginType"), 1);
    // A new splash ad shows that the start really runs again, as the first one had gone before the
    // tab bar was reached.
    QVERIFY(TestSupport::waitFor([&] { return !app.root().adsimg.isNull(); }));
    QCOMPARE(Singleton::shareInstance()->sellerInfo->seller_id.toString(), QStringLiteral("10"));
}

// Covers two kinds of WeChat answer: a payment result that arrives as a URL, and a login code
// handed to onResp and exchanged with the sandbox for a token. The end feeds in unusable token
// answers to see what is cleared.
void tst_PushAndJumps::weChatAnswers()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    // A WeChat Pay result comes back through the application's URL and becomes "requestPayAPI".
    QStringList payResults;
    QObject context;
    Kit::NotificationCenter::defaultCenter().addObserver(
        &context, "requestPayAPI",
        [&](const Kit::Notification &n) { payResults << n.userInfo.value("object").toString(); });
    const QString appId = Kit::Bundle::appSetValue("WXAppID");
    // The result code is packed into a URL and must come out of the notification unchanged as the
    // text "-2".
    QVERIFY(app.delegate().openURL(Platform::WeChatClient::payResultURL(appId, -2).toString()));
    QCOMPARE(payResults, QStringList { "-2" });
    // An authorisation code is exchanged for a token; the secret never leaves the settings.
    // The code is held in memory for the exchange only: never in the user defaults, and a
    // copy left there by an earlier version goes.
    Kit::defaults().setObject(QStringLiteral("wx-code-old"), QStringLiteral("WXCode"));
    Platform::WXBaseResp auth;
    auth.type = Platform::WXBaseResp::Type::Auth;
    auth.errCode = 0;
    auth.code = "wx-code-1001";
    app.delegate().onResp(auth);
    // Checked at once after onResp, before the exchange has been answered, and again after it. The
    // old copy must go immediately, and the exchange must not write a new one.
    QVERIFY(!Kit::defaults().objectForKey("WXCode").isValid());
    QVERIFY(TestSupport::waitFor(
        [] { return Kit::defaults().stringForKey("WXOpenid") == u"wx-openid-1001"; }));
    QVERIFY(!Kit::defaults().objectForKey("WXCode").isValid());
    // Forces the values out to the file. The second UserDefaults below reads that file afresh, so
    // the check covers what is really stored and not only what is in memory.
    QVERIFY(Kit::defaults().synchronize());
    {
        const Kit::UserDefaults stored(Kit::defaults().filePath());
        QCOMPARE(stored.stringForKey("WXOpenid"), QStringLiteral("wx-openid-1001"));
        QVERIFY(!stored.objectForKey("WXCode").isValid());
    }
    QCOMPARE(Kit::Keychain::password("WXAccess_token"),
             QStringLiteral("sandbox-token-wx-code-1001"));
    const qint64 expires = Kit::defaults().stringForKey("WXExpires_in").toLongLong();
    // The expiry is kept as a point in time in seconds, not as a duration. Received at second 1000
    // with a lifetime of 7200, it would be stored as about 8200; up to a minute of difference is
    // allowed for the time the test takes.
    QVERIFY(qAbs(expires - (Kit::Clock::msecsSinceEpoch() / 1000 + 7200)) < 60);
    // An answer that is no token object leaves no token behind.
    app.delegate().storeAccessToken("not json");
    QVERIFY(Kit::Keychain::password("WXAccess_token").isEmpty());
    // A missing key and a key holding a null value are both accepted as "no openid".
    QVERIFY(Kit::defaults().objectForKey("WXOpenid").isNull()
            || !Kit::defaults().objectForKey("WXOpenid").isValid());
    app.delegate().storeAccessToken(QByteArray());
    // In contrast to the token and the openid, the expiry still holds a value after an empty
    // answer.
    QVERIFY(!Kit::defaults().stringForKey("WXExpires_in").isEmpty());
}

// A share or login answered by the outside app comes back as the application's URL; the
// delegate's URL handling hands it to the share-and-login client, which completes the request.
void tst_PushAndJumps::shareClientAnswersReachTheClient()
{
    StartUpFixture app;
    QVERIFY(app.launchToTabBar());
    // setInstance takes over ownership, so a plain pointer is kept aside for steering the client.
    // It is valid only while this client is the current instance.
    auto owned = std::make_unique<Platform::TestShareLoginClient>();
    Platform::TestShareLoginClient *client = owned.get();
    Platform::ShareLoginClient::setInstance(std::move(owned));
    // The login must stay open until the test sends an answer; an automatic one would complete it
    // before the URLs are tried.
    client->setAnswersAutomatically(false);
    QObject context;
    QList<int> codes;
    client->login(Platform::SharePlatform::QQ, &context, [&](int code) { codes << code; });
    // A URL of another request, or of a share where a login waits, is not taken.
    QVERIFY(!Platform::AppURLHandler::open(QUrl("qq://social/login?request=99&code=200")));
    QVERIFY(!Platform::AppURLHandler::open(QUrl("qq://social/share?request=1&code=200")));
    // The delegate hands the URL on; a code in a URL alone cannot make a login succeed.
    QVERIFY(Platform::AppURLHandler::open(QUrl("qq://social/login?request=1&code=200")));
    QVERIFY(TestSupport::waitFor([&] { return !codes.isEmpty(); }));
    QCOMPARE(codes, QList<int> { Platform::ShareLoginClient::Failed });
    // The client's own answer comes back the same road and completes the login.
    Platform::SocialAccount account;
    account.usid = QStringLiteral("qq-uid-7");
    client->setLoginAnswer(Platform::ShareLoginClient::Success, account);
    client->login(Platform::SharePlatform::QQ, &context, [&](int code) { codes << code; });
    // This time the answer starts in the client, which has an account prepared, so the login
    // succeeds and the account becomes readable.
    client->answer(Platform::ShareLoginClient::Success);
    QVERIFY(TestSupport::waitFor([&] { return codes.size() == 2; }));
    QCOMPARE(codes.last(), int(Platform::ShareLoginClient::Success));
    QCOMPARE(client->account(Platform::SharePlatform::QQ)->usid, QStringLiteral("qq-uid-7"));
    // The test client is taken out again so that it is not the current instance for later tests.
    // The client pointer must not be used from here on.
    Platform::ShareLoginClient::setInstance(nullptr);
}

namespace {

// A message of the demo mall addressed to seller 1001 that the client has not stored yet.
QByteArray newMessagePush(StartUpFixture &app, int gid)
{
    // desc is a reserved word in SQL, so the column name has to stand in quotes, escaped here for
    // the C++ string.
    app.sandbox().server().store().exec(
        QStringLiteral("INSERT INTO messages (gid, receiver, type, title, \"desc\", timestamp, icon, message) VALUES"
                       " (?, 1001, 4, '订单已发货', '您的订单已发货', '2026-05-01 10:00:00', '',"
                       " '{\"title\":\"订单已发货\",\"content\":\"您的订单已发货\"}')"),
        { gid });
    return QStringLiteral(R"({"aps":{"alert":"您的订单已发货","badge":1},"Typeid":"4","extras":{"Msg_id":"%1"}})")
        .arg(gid)
        .toUtf8();
}

} // namespace

// Differs from remoteNotificationWhileActiveOrNot in the way in: the payload goes to the window,
// which holds it on the home screen until the user taps. Only the tap delivers it, brings the
// application forward and posts the jump.
void tst_PushAndJumps::pushOnTheHomeScreenOpensTheApplication()
{
    StartUpFixture app;
    storeLoginForSeller();
    QVERIFY(app.launchToTabBar());
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    Kit::Clock::advance(6000); // the start-up's own clearing is past
    app.window().pressHome();
    JumpSpy spy;
    const QByteArray push = newMessagePush(app, 5901);
    app.window().deliverPushPayload(push);
    // The home screen shows the notification; the application has not received it yet.
    QPushButton *note = nullptr;
    // Several buttons may carry this object name, so only a visible one counts.
    for (QPushButton *button : app.window().findChildren<QPushButton *>(QStringLiteral("homeScreenNotification")))
        if (button->isVisible())
            note = button;
    QVERIFY(note);
    QCOMPARE(note->text(), QStringLiteral("您的订单已发货"));
    QCOMPARE(app.delegate().typeID, 0);
    TestSupport::screenshot(app.window().centralWidget(), QStringLiteral("push-on-home-screen"));
    // However long the user waits, opening the notification jumps to what it announces.
    Kit::Clock::advance(60000);
    QTest::mouseClick(note, Qt::LeftButton);
    QVERIFY(!app.window().isInBackground());
    QCOMPARE(spy.posted, QStringList { "4" });
    QCOMPARE(app.selectedTab(), 4);
    QVERIFY(TestSupport::waitFor([] { return MessageBaseInfo::hasMessage(QStringLiteral("5901")); }));
    const auto stored = MessageBaseInfo::getMessageByID(QStringLiteral("5901"));
    QVERIFY(stored);
    // Opening the notification fetches and stores the message but does not mark it as read.
    QCOMPARE(stored->isread, 0);
}

// The same push reaches an application in front. It is received without a tap, the message is
// fetched and counted, but no jump is posted, so the user stays on the current page.
void tst_PushAndJumps::pushInTheForegroundStoresTheMessage()
{
    StartUpFixture app;
    storeLoginForSeller();
    QVERIFY(app.launchToTabBar());
    JumpSpy spy;
    // The seller may already have unread messages, so the test compares with this count plus one.
    const int unread = MessageBaseInfo::getAllUnreadMessageCount(QStringLiteral("1001"));
    int announced = 0;
    Kit::NotificationCenter::defaultCenter().addObserver(&spy, "showPushNoticebtn",
                                                         [&announced](const Kit::Notification &) { ++announced; });
    app.window().deliverPushPayload(newMessagePush(app, 5902));
    // Delivered at once: the message is fetched, stored unread and the unread dots recounted.
    QVERIFY(TestSupport::waitFor([] { return MessageBaseInfo::hasMessage(QStringLiteral("5902")); }));
    QVERIFY(TestSupport::waitFor([&] { return announced > 0; }));
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount(QStringLiteral("1001")), unread + 1);
    QVERIFY(!app.root().noticelabel->isHidden());
    QCOMPARE(spy.posted, QStringList());
}

// The daily shake reminder falls due while the application is on the home screen: the home
// screen shows it, and opening the application from it, however much later, goes to its page.
void tst_PushAndJumps::reminderOnTheHomeScreenWaitsThere()
{
    StartUpFixture app;
    storeLoginForSeller();
    QVERIFY(app.launchToTabBar());
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    Kit::Clock::advance(6000); // the start-up's own clearing is past
    app.window().pressHome();
    JumpSpy spy;
    Kit::LocalNotification reminder;
    // Due in 60 s by the application's clock. Advancing 61 s below passes that moment with a
    // second to spare.
    reminder.fireDate = Kit::Clock::now().addSecs(60);
    reminder.alertBody = QStringLiteral("亲，您今天摇了吗~");
    reminder.userInfo = { { "Typeid", 7 } };
    Kit::LocalNotifications::instance().scheduleLocalNotification(reminder);
    Kit::Clock::advance(61000);
    QPushButton *note = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        for (QPushButton *button : app.window().findChildren<QPushButton *>(QStringLiteral("homeScreenNotification")))
            if (button->isVisible())
                note = button;
        return note != nullptr;
    }));
    QCOMPARE(note->text(), QStringLiteral("亲，您今天摇了吗~"));
    QCOMPARE(app.delegate().typeID, 0);
    Kit::Clock::advance(60000);
    QTest::mouseClick(note, Qt::LeftButton);
    QVERIFY(!app.window().isInBackground());
    QCOMPARE(spy.posted, QStringList { "7" });
    QVERIFY(TestSupport::waitFor([&] { return app.topPage<ShakeActivity>() != nullptr; }));
    // The schedule belongs to the whole process, so it is emptied to keep reminders from falling
    // due in later tests.
    Kit::LocalNotifications::instance().cancelAllLocalNotifications();
}

// Crosses the two options with two ways of being inactive: on the home screen, or behind another
// window that has the focus.
void tst_PushAndJumps::commandLineReachesTheRunningApplication_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("homeScreen");
    QTest::newRow("push, another window has the user") << "--push" << false;
    QTest::newRow("push, on the home screen") << "--push" << true;
    QTest::newRow("URL, another window has the user") << "--open-url" << false;
    QTest::newRow("URL, on the home screen") << "--open-url" << true;
}

// The real `mall --push JSON` and `mall --open-url URL`, processes of their own, hand their text
// over the running application's channels; the user then meets it as the Device menu's.
void tst_PushAndJumps::commandLineReachesTheRunningApplication()
{
    QFETCH(QString, option);
    QFETCH(bool, homeScreen);
    const bool push = option == u"--push";
    const QString program = MallProgram::path();
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + QStringLiteral(" is not built")));
    StartUpFixture app;
    storeLoginForSeller();
    QVERIFY(app.launchToTabBar());
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    Kit::Clock::advance(6000); // the start-up's own clearing is past
    // A fresh id in both channel names keeps this run apart from an application or another test
    // running at the same time.
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    const QString pushChannel = QStringLiteral("mall-test-push-") + id;
    const QString urlChannel = QStringLiteral("mall-test-url-") + id;
    QVERIFY(Platform::PushClient::instance().listen(pushChannel));
    // listenForOtherStarts() takes its channel from this setting, so the value has to be set
    // before the call. It is emptied again directly afterwards so that it does not stay behind in
    // the shared settings.
    Kit::Settings::instance().setValue(QStringLiteral("instanceChannel"), urlChannel);
    QString error;
    QVERIFY2(app.delegate().listenForOtherStarts(&error), qPrintable(error));
    Kit::Settings::instance().setValue(QStringLiteral("instanceChannel"), QString());
    QWidget terminal; // the program the user typed the command in
    if (homeScreen) {
        app.window().pressHome();
    } else {
        terminal.setWindowTitle(QStringLiteral("terminal"));
        terminal.show();
        terminal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&terminal, TestSupport::waitLimitMs));
        // The focus moves to the other window, but the delegate learns of it through events, so
        // its state is waited for before anything is sent.
        QVERIFY(TestSupport::waitFor([&] { return !app.delegate().isActive(); }));
    }
    JumpSpy spy;
    const QString text = push ? QString::fromUtf8(newMessagePush(app, 5903)) : QStringLiteral("tvm://pid=100100");

    // The sender gets a temporary home of its own and so does not share files with this process.
    // It is declared before the process so that it is destroyed after it.
    QTemporaryDir home;
    QProcess sender;
    sender.setProcessEnvironment(MallProgram::environment(home));
    sender.start(program, { QStringLiteral("--push-channel"), pushChannel, QStringLiteral("--instance-channel"),
                            urlChannel, option, text });
    // The event loop runs meanwhile: this process answers the sender.
    QVERIFY(TestSupport::waitFor([&] { return sender.state() == QProcess::NotRunning; }));
    QCOMPARE(sender.exitStatus(), QProcess::NormalExit);
    // On a failure the sender's own error output becomes the test's message.
    QVERIFY2(sender.exitCode() == 0, sender.readAllStandardError().constData());

    // This is the only combination with a notification to tap; in the others the text is acted on
    // as it arrives.
    if (push && homeScreen) {
        QPushButton *note = nullptr;
        QVERIFY(TestSupport::waitFor([&] {
            for (QPushButton *button : app.window().findChildren<QPushButton *>(QStringLiteral("homeScreenNotification")))
                if (button->isVisible())
                    note = button;
            return note != nullptr;
        }));
        QCOMPARE(note->text(), QStringLiteral("您的订单已发货"));
        TestSupport::screenshot(app.window().centralWidget(), QStringLiteral("command-line-push-home-screen"));
        QTest::mouseClick(note, Qt::LeftButton);
    }
    if (push) {
        // Its page: the personal centre with the message fetched.
        QVERIFY(TestSupport::waitFor([&] { return spy.posted == QStringList { "4" }; }));
        QCOMPARE(app.selectedTab(), 4);
        QVERIFY(TestSupport::waitFor([] { return MessageBaseInfo::hasMessage(QStringLiteral("5903")); }));
    } else {
        // The goods the link names, in front.
        QVERIFY(TestSupport::waitFor([&] {
            GoodsDetailView *goods = app.topPage<GoodsDetailView>();
            // The page can be on top before its goods are known, so the pointer is tested first
            // and then the id taken from the link.
            return goods && goods->info && goods->info->good_id == 100100;
        }));
    }
    QVERIFY(!app.window().isInBackground());
    QVERIFY(app.delegate().isActive());
    TestSupport::screenshot(app.window().centralWidget(),
                            QStringLiteral("command-line-%1-opened").arg(push ? QStringLiteral("push") : QStringLiteral("url")));
    // The push client outlives this test, so its channel is closed explicitly.
    Platform::PushClient::instance().stopListening();
}

// Goes from the home page's entrance to the shake page and shakes the device once. One shake must
// lead to exactly one draw request, and the reply must fill the counter label.
void tst_PushAndJumps::deviceShakeDrawsOnTheShakePage()
{
    // The machine's own sound, as the run command plays it: a machine without an audio device
    // still shakes and draws, in silence.
    Kit::SoundPlayer::useTestBackend(false);
    StartUpFixture app;
    storeLoginForSeller();
    QVERIFY(app.launchToTabBar());
    auto *home = app.window().rootView()->findChild<FirstPagerVC *>();
    QVERIFY(home);
    // The entrances come with the home page's data; before all eight are there, the one to be
    // clicked may not exist.
    QVERIFY(TestSupport::waitFor([home] { return home->entranceArr.size() == 8; }));
    TestSupport::click(qobject_cast<QWidget *>(home->EntranceView->viewWithTag(1002)));
    QVERIFY(TestSupport::waitFor([&] { return app.topPage<ShakeActivity>() != nullptr; }));
    ShakeActivity *page = app.topPage<ShakeActivity>();
    // The shake goes to the first responder, so triggering it before the page has taken that role
    // would reach nothing.
    QVERIFY(TestSupport::waitFor([page] { return Kit::ShakeEvent::firstResponder() == page; }));
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    const int before = app.requestsFor(QStringLiteral("set_seller_rocktask"));
    // The Device menu's shake: the motion begins, and ends a moment later.
    app.window().triggerShake();
    // Moves the clock past the end of the motion. The draw is requested after that, not at the
    // first movement.
    Kit::Clock::advance(1000);
    QVERIFY(TestSupport::waitFor([&] { return app.requestsFor(QStringLiteral("set_seller_rocktask")) == before + 1; }));
    QVERIFY(TestSupport::waitFor([page] { return page->countLab && !page->countLab->text().isEmpty(); }));
    QVERIFY(page->countLab->text().startsWith(QStringLiteral("当日摇一摇")));
    TestSupport::screenshot(app.window().centralWidget(), QStringLiteral("device-shake-draw"));
}

// On a machine without a camera the scanner says so, and the Device menu's photo is what it
// reads: here the picture of the seller's own QR card as the personal centre shows it, which
// leads to the seller's share page, outside the application.
void tst_PushAndJumps::devicePhotoIsScannedWithoutACamera()
{
    Kit::QRCodeReader::useNoCamera();
    StartUpFixture app;
    QList<QUrl> opened;
    ViewController::systemURLOpener() = [&opened](const QUrl &url) {
        opened << url;
        return true;
    };
    storeLoginForSeller();
    QVERIFY(app.launchToTabBar());
    // 我的 → settings → 我的二维码: the card, as the screen shows it.
    TestSupport::click(app.root().homeBtnArray[4]);
    MineView *mine = app.window().rootView()->findChild<MineView *>();
    QVERIFY(mine);
    QVERIFY(TestSupport::waitFor([] { return Singleton::shareInstance()->loadingCount() == 0; }));
    TestSupport::click(mine->viewWithTag(4003));
    AccountSettingView *settings = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        settings = app.topPage<AccountSettingView>();
        // The seller's address arrives with a reply, so the page being on top is not enough;
        // without the address there would be nothing to compare the scan with.
        return settings && !settings->SellerUrl.isEmpty() && settings->qrView;
    }));
    // Copied now because the settings page is closed before the scan result is compared.
    const QString link = settings->SellerUrl;
    QVERIFY(TestSupport::waitFor([] { return Singleton::shareInstance()->loadingCount() == 0; }));
    TestSupport::click(settings->qrView);
    MyErWeiMaView *card = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        card = app.topPage<MyErWeiMaView>();
        // The card must have finished moving in and its icon must be loaded, otherwise the saved
        // picture could show an incomplete code.
        return card && card->frame().x() == 0 && !card->IconIMG->isLoadingImage();
    }));
    // The screenshot helper returns the path of the file it wrote, and that path is later picked
    // as the photo.
    const QString picture = TestSupport::screenshot(card->BGView, QStringLiteral("scan-source-qr-card"));
    card->back();
    settings->back();
    QVERIFY(TestSupport::waitFor([&] { return !app.topPage<MyErWeiMaView>() && !app.topPage<AccountSettingView>(); }));
    TestSupport::click(app.root().homeBtnArray[0]);

    auto *home = app.window().rootView()->findChild<FirstPagerVC *>();
    QVERIFY(home);
    TestSupport::click(home->Editbtn);
    Scan_VC *scan = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        scan = app.window().rootView()->findChild<Scan_VC *>();
        return scan && scan->isVisible() && scan->isScanning();
    }));
    QVERIFY(scan->noCameraLabel->isVisible());
    QVERIFY(scan->noCameraLabel->text().startsWith(QStringLiteral("本机没有摄像头")));
    TestSupport::screenshot(app.window().centralWidget(), QStringLiteral("scan-no-camera"));

    app.window().pickPhotoFromFile(picture);
    Kit::AlertView *alert = nullptr;
    // The address is outside the application, so the scanner asks before opening it. The inner =
    // keeps the alert that the last poll found.
    QVERIFY(TestSupport::waitFor([&] { return (alert = TestSupport::alertWithTag(Scan_VC::AlertTag)) != nullptr; }));
    QCOMPARE(alert->title(), QStringLiteral("这是个外部链接，是否打开?"));
    QCOMPARE(alert->message(), link);
    TestSupport::screenshot(app.window().centralWidget(), QStringLiteral("scan-qr-card-read"));
    TestSupport::click(alert->buttonAtIndex(1)); // 前往
    QCOMPARE(opened, QList<QUrl> { QUrl(link) });
    QVERIFY(scan->isScanning()); // and the scanner reads again underneath
    // The earlier opener holds a reference to the local list, so it is replaced before the list
    // goes out of scope. The camera setting is switched back on the next line for the same
    // process.
    ViewController::systemURLOpener() = [](const QUrl &) { return true; };
    Kit::QRCodeReader::useSystemCamera();
}

// The novice task's step of stocking the shop: the home tab opens the catalogue over the pages,
// its overlay leads to the put-on-shelf page of the first goods not on the shelf, and the step
// ends there.
void tst_PushAndJumps::noviceStepTwoLeadsToTheShelf()
{
    StartUpFixture app;
    storeLoginForSeller();
    QVERIFY(app.launchToTabBar());
    Kit::NotificationCenter::defaultCenter().postNotificationName("chooseView", nullptr, { { "Id", 2 } });
    QCOMPARE(app.selectedTab(), 0);
    HouseVC *catalogue = app.topPage<HouseVC>();
    QVERIFY(catalogue);
    QCOMPARE(catalogue->isNOviceTaskView, 2);
    Kit::View *rootView = app.window().rootView();
    // Both parts are needed before going on: the goods, from which the target is worked out, and
    // the overlay with tag 9000, which is clicked.
    QVERIFY(TestSupport::waitFor([&] { return !catalogue->m_dataArray.isEmpty() && rootView->viewWithTag(9000); }));
    // Above the tab bar, the whole screen high.
    QVERIFY(rootView->subviews().indexOf(catalogue) > rootView->subviews().indexOf(app.root().homeBtnArray.last()));
    QCOMPARE(catalogue->frame().height(), Kit::Screen::height());
    TestSupport::screenshot(app.window().window(), QStringLiteral("novice-step-2-catalogue"));
    // Choosing the tab again while the step is open opens no second catalogue.
    TestSupport::click(app.root().homeBtnArray.first());
    QCOMPARE(app.window().rootView()->findChildren<HouseVC *>().size(), 1);

    int first = -1;
    // Finds the first goods not yet on the shelf, and the loop stops at the first hit. If the
    // goods at 0 and 1 were on the shelf and the one at 2 not, first would be 2.
    for (int i = 0; i < catalogue->m_dataArray.size() && first < 0; ++i)
        if (!catalogue->m_dataArray.at(i)->onseller.toBool())
            first = i;
    // The step needs at least one goods item that is still off the shelf; otherwise there would be
    // no target to compare with.
    QVERIFY(first >= 0);
    auto *highlight = qobject_cast<Kit::View *>(catalogue->maskView->viewWithTag(9999));
    QVERIFY(highlight);
    TestSupport::click(highlight);
    QVERIFY(!rootView->viewWithTag(9000));
    QCOMPARE(app.root().taskId, 0);
    PutawayView *putaway = app.topPage<PutawayView>();
    QVERIFY(putaway);
    // The shelf page must have received the same model object the catalogue lists at that place.
    QCOMPARE(putaway->pmInfo, catalogue->m_dataArray.at(first));
    QCOMPARE(putaway->superType, 0);
}

// The test class is declared in a .cpp with Q_OBJECT, so moc's output has to be included at the
// end of this same source; without it the class would have no meta-object and the build would fail
// at linking.
MALL_TEST_MAIN(tst_PushAndJumps)
#include "tst_PushAndJumps.moc"
