/*
 * Drives the settings page and the pages it leads to with simulated clicks and typed text, then
 * checks labels, toasts, alerts, stored values, notifications and rows in the sandbox's database.
 * A new fixture is built before a test function and dropped after it, and a data row counts as a
 * run of its own. The usual path is to prepare stored state, open the page, tap a row by its
 * index, answer the alert and wait for the outcome. Preferences, the bundle identifier, the cache
 * remover and the link handler are set through static calls outside the fixture, so tests that
 * replace the last three put them back with scope guards.
 */
#include "LoggedInSeller.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Account/AboutOur.h"
#include "App/AppDelegate.h"
#include "Account/LoginStore.h"
#include "Account/SettingsCache.h"
#include "Account/SuggestView.h"
#include "Account/SystemSettingView.h"
#include "Account/UseHelpView.h"
#include "Account/UseHelpWebView.h"
#include "Cart/ShoppingCartInfo.h"
#include "Common/AppRating.h"
#include "Common/Models/MineInfo.h"
#include "Common/UseTipWebView.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Keychain.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Paths.h"
#include "Kit/Switch.h"
#include "Kit/TableViewCell.h"
#include "Kit/TextView.h"
#include "Kit/UserDefaults.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/MessageLinkFromPush.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Store.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QFile>
#include <QTextEdit>
#include <QThreadPool>

// Opens store links in tests instead of the desktop.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    // Links in order of arrival; a test reads the size to tell whether a link was opened at all.
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices finds this by the name "open" given to setUrlHandler, so it has to stay an
    // invokable slot that takes one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// The system settings page and the help, about and suggestion pages it opens, against the
// sandbox.
class tst_SystemSettingView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rowsAndReminderSwitch();
    void cacheSizeAndClearing();
    void cacheClearingThatFails();
    void clearingMessagesKeepsOthers();
    void clearedMessagesStayClearedOnReturn();
    // Qt Test pairs a function ending in _data with the test of the same name and runs that test
    // once per row added there.
    void rowsOpenTheirPages_data();
    void rowsOpenTheirPages();
    void ratingOpensTheStoreOnlyWhereThereIsOne_data();
    void ratingOpensTheStoreOnlyWhereThereIsOne();
    void logOutThenLeaveBringsTheGuestBack();
    void logOutThenLogInReloadsTheOpener();
    void helpTopicsOpenTheirPages();
    void aboutShowsTheVersionAndAgreements();
    void suggestionLimitAndChecks();
    void suggestionIsStored();

private:
    SystemSettingView *open();
    void tapRow(SystemSettingView *page, int row);
    // Owned here and replaced in init(), so views kept in raw pointers must not be used past the
    // end of one test.
    std::unique_ptr<AccountPageFixture> f;
};

void tst_SystemSettingView::init()
{
    f = std::make_unique<AccountPageFixture>();
}

// Qt Test calls this even after a failed check, so an alert that a test left open by returning
// early is still closed.
void tst_SystemSettingView::cleanup()
{
    // Alerts come from a static list, not from the fixture, so they are dismissed while the
    // fixture's window still exists. Index 0 is the cancel button in the cache question, so
    // dismissing that one asks for no clearing.
    for (auto *alert : Kit::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    f.reset();
}

// Builds the settings page and presents it on the fixture's root view. The caller gets a plain
// pointer; tests in which the page is expected to go away keep it in a QPointer, which turns null
// on deletion.
SystemSettingView *tst_SystemSettingView::open()
{
    auto *page = new SystemSettingView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    return page;
}

// Clicks a row of section 0 near its left edge, at x 60 and y 23, which lands on the title and not
// on a control further right such as the reminder switch. A failed check in here returns from this
// helper alone: the failure is recorded, but the calling test goes on.
void tst_SystemSettingView::tapRow(SystemSettingView *page, int row)
{
    Kit::TableViewCell *cell
        = page->SSTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0));
    QVERIFY(cell);
    TestSupport::clickAt(cell, QPoint(60, 23));
}

void tst_SystemSettingView::rowsAndReminderSwitch()
{
    // Stored before the page opens, because the page is expected to take the switch's first state
    // from it.
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("QDStats"));
    SystemSettingView *page = open();
    QCOMPARE(page->titleName, QStringLiteral("系统设置"));
    QCOMPARE(page->dataArray.size(), 9);
    // Pins the rating row to index 6; the other tests tap rows by bare numbers, so moving a row
    // means changing those numbers as well.
    QCOMPARE(page->dataArray.at(6).toString(), QStringLiteral("给我们评分"));
    // CacheLab may not exist yet or may still be empty just after opening, hence the null check
    // inside the polled condition.
    QVERIFY(
        TestSupport::waitFor([&] { return page->CacheLab && !page->CacheLab->text().isEmpty(); }));
    QVERIFY(page->reminderSwitch()->isOn());
    TestSupport::screenshot(f->window->window(), QStringLiteral("system-settings"));
    // The row's title does nothing; the switch stores the preference.
    tapRow(page, 0);
    // Still 1 after the tap on the title, so the two switch clicks below start from a known value
    // and take it from 1 to 0 and back to 1.
    QCOMPARE(LoginStore::integerValue(LoginStore::value(QStringLiteral("QDStats"))), 1);
    TestSupport::click(page->reminderSwitch());
    QVERIFY(!page->reminderSwitch()->isOn());
    QCOMPARE(LoginStore::value(QStringLiteral("QDStats")).toInt(), 0);
    TestSupport::click(page->reminderSwitch());
    QCOMPARE(LoginStore::value(QStringLiteral("QDStats")).toInt(), 1);
}

void tst_SystemSettingView::cacheSizeAndClearing()
{
    const QString caches = Kit::Paths::cachesFolder();
    QDir(caches).mkpath(QStringLiteral("images"));
    QFile file(caches + QStringLiteral("/images/cached.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 3000 bytes are expected to read as 2.00KB: 3000 / 1024 is about 2.93, and the fraction is
    // cut off before the number is printed with two decimals.
    file.write(QByteArray(3000, 'c'));
    file.close();
    SystemSettingView *page = open();
    QVERIFY(TestSupport::waitFor([&] {
        return page->CacheLab && page->CacheLab->text() == QStringLiteral("当前缓存:2.00KB");
    }));

    tapRow(page, 2);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("是否要清理全部缓存"));
    TestSupport::click(alert->buttonAtIndex(0)); // "取消"
    // A clearing would run on the pool and report back in a queued call.
    QThreadPool::globalInstance()->waitForDone();
    // First the pool is drained, then the queued calls are delivered. Without both steps the
    // checks below could pass simply because an unwanted clearing had not finished yet.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(QFile::exists(file.fileName()));
    // No toast of either kind may have appeared after a cancel.
    QCOMPARE(Kit::Toast::lastText(), QString());

    tapRow(page, 2);
    alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->buttonTitleAtIndex(1), QStringLiteral("好"));
    TestSupport::click(alert->buttonAtIndex(1));
    // The success toast marks the end of the clearing, so the label and the file are looked at
    // after it and need no polling of their own.
    QVERIFY(waitForToast(QStringLiteral("清理缓存成功")));
    QCOMPARE(page->CacheLab->text(), QStringLiteral("当前缓存:0.00KB"));
    QVERIFY(!QFile::exists(file.fileName()));
}

void tst_SystemSettingView::cacheClearingThatFails()
{
    const QString busy = Kit::Paths::cachesFolder() + QStringLiteral("/busy");
    QDir().mkpath(busy);
    QFile file(busy + QStringLiteral("/kept.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Exactly 2 * 1024 bytes, so the size left after the failed clearing reads 2.00KB with nothing
    // rounded away.
    file.write(QByteArray(2048, 'k'));
    file.close();
    // An entry that cannot be removed.
    SettingsCache::setRemoverForTesting([](const QFileInfo &entry) {
        // Reports failure for the "busy" folder without touching it, and removes other entries as
        // plain files. Refusing by name gives the same result on any platform, which file
        // permissions would not.
        return entry.fileName() != QLatin1String("busy") && QFile::remove(entry.absoluteFilePath());
    });
    // The remover is static and would outlive this test. The guard resets it even when a QVERIFY
    // below returns early.
    const auto restore = qScopeGuard([] { SettingsCache::setRemoverForTesting(nullptr); });
    SystemSettingView *page = open();
    tapRow(page, 2);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    TestSupport::click(alert->buttonAtIndex(1));
    // What stayed is said, and its size is shown.
    QVERIFY(waitForToast(QStringLiteral("清理缓存失败")));
    // Polled, as the label may be refreshed after the toast has come up.
    QVERIFY(TestSupport::waitFor(
        [&] { return page->CacheLab->text() == QStringLiteral("当前缓存:2.00KB"); }));
}

// Stores two messages that differ in ID and account, then clears from the page while logged in as
// the seller. The one under account 1001 must go and the one under 1002 must stay, which shows
// that clearing is limited to one account.
void tst_SystemSettingView::clearingMessagesKeepsOthers()
{
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    // The table has to exist before the messages are saved straight into it.
    MessageBaseInfo::createDataTable();
    MessageBaseInfo mine;
    mine.messgeID = QStringLiteral("m1");
    mine.account = QStringLiteral("1001");
    mine.type = 1;
    QVERIFY(MessageBaseInfo::saveMessage(mine));
    // Copied from the first message so that the type stays equal and the account is what decides
    // which one survives.
    MessageBaseInfo other = mine;
    other.messgeID = QStringLiteral("m2");
    other.account = QStringLiteral("1002");
    QVERIFY(MessageBaseInfo::saveMessage(other));

    SystemSettingView *page = open();
    tapRow(page, 3);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("是否要清理全部消息吗"));
    TestSupport::click(alert->buttonAtIndex(1));
    QVERIFY(waitForToast(QStringLiteral("清理消息成功")));
    QVERIFY(!MessageBaseInfo::hasMessage(QStringLiteral("m1")));
    QVERIFY(MessageBaseInfo::hasMessage(QStringLiteral("m2")));
}

namespace {

// The application becomes active again; the number of messages its fetch of the newest stored.
int becomeActive(AppDelegate &app)
{
    // The spy is attached after this call returns, so the count is caught because finished arrives
    // later, from the event loop. A result of -1 means that no fetch was found or that it did not
    // finish in time, which keeps it apart from 0, a fetch that stored nothing new.
    app.applicationDidBecomeActive();
    auto *fetch = app.findChild<MessageLinkFromPush *>();
    if (!fetch)
        return -1;
    QSignalSpy finished(fetch, &MessageLinkFromPush::finished);
    if (!TestSupport::waitFor([&] { return finished.count() > 0; }))
        return -1;
    return finished.first().first().toInt();
}

// Adds up the unread messages of types 1 to 3 for one seller.
int systemUnread(const QString &seller)
{
    int n = 0;
    for (int type = 1; type <= 3; ++type)
        n += MessageBaseInfo::getUnreadMessageCountByType(seller, type);
    return n;
}

} // namespace

// What was cleared stays cleared when the application comes back and fetches the newest
// messages again: no red dot, no "系统消息" count, no badge.
void tst_SystemSettingView::clearedMessagesStayClearedOnReturn()
{
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    MessageBaseInfo::createDataTable();
    const QString seller = QStringLiteral("1001");
    // Lives through both activations, as becomeActive() looks for the fetch among this object's
    // children.
    AppDelegate app(nullptr);
    // The first fetch must store something, leave it unread and raise the badge; otherwise the
    // zeros checked after the clearing would prove nothing.
    QVERIFY(becomeActive(app) > 0);
    QVERIFY(systemUnread(seller) > 0);
    QVERIFY(ShareMethod::getBadge() > 0);

    SystemSettingView *page = open();
    tapRow(page, 3);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    TestSupport::click(alert->buttonAtIndex(1));
    QVERIFY(waitForToast(QStringLiteral("清理消息成功")));
    QCOMPARE(ShareMethod::getBadge(), 0);

    // Registered after the clearing, so the counter takes in what the second activation posts and
    // not what the first one did.
    QObject observer;
    int badged = 0;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("showPushNoticebtn"),
                                                         [&badged](const Kit::Notification &) { ++badged; });
    // 0 and not -1: the fetch did run to its end, and it brought back none of the cleared
    // messages.
    QCOMPARE(becomeActive(app), 0);
    QCOMPARE(ShareMethod::getBadge(), 0);
    QCOMPARE(systemUnread(seller), 0);
    // Reads the messages themselves as well, because one stored again but already marked as read
    // would not show up in the unread count.
    QVERIFY(MessageBaseInfo::getMessages(seller, 1, 1, 100).isEmpty());
    QCOMPARE(badged, 0);
}

// Rows 1, 4, 5, 7 and 8 lead to pages. The remaining ones are covered elsewhere: 0 by the switch
// test, 2 and 3 by the clearing tests and 6 by the rating test.
void tst_SystemSettingView::rowsOpenTheirPages_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("page");
    QTest::newRow("push settings") << 1 << QStringLiteral("PushSettingView");
    QTest::newRow("help") << 4 << QStringLiteral("UseHelpView");
    QTest::newRow("suggestion") << 5 << QStringLiteral("SuggestView");
    QTest::newRow("customer service") << 7 << QStringLiteral("CustomServiceNavigation");
    QTest::newRow("about") << 8 << QStringLiteral("AboutOur");
}

void tst_SystemSettingView::rowsOpenTheirPages()
{
    QFETCH(int, row);
    QFETCH(QString, page);
    SystemSettingView *settings = open();
    tapRow(settings, row);
    // Looks through the fixture's pages for one with the expected name that sits directly on the
    // root view. It polls, since the page need not be there as soon as the click returns.
    QVERIFY(TestSupport::waitFor([&] {
        for (ShareView *p : f->pages<ShareView>()) {
            if (p->pageName() == page && p->parentWidget() == f->root())
                return true;
        }
        return false;
    }));
}

// The bundle identifier decides whether the rating row has a store link: the first two rows expect
// one link, the last two none.
void tst_SystemSettingView::ratingOpensTheStoreOnlyWhereThereIsOne_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Tovima") << QStringLiteral("com.tvmmall.b2bappios") << true;
    QTest::newRow("Lunebra") << QStringLiteral("com.corvanti.lunebra") << true;
    QTest::newRow("Q7R2") << QStringLiteral("com.q7r2.b2bapp") << false;
    QTest::newRow("Velhar") << QStringLiteral("com.velharbaby.b2bappios") << false;
}

void tst_SystemSettingView::ratingOpensTheStoreOnlyWhereThereIsOne()
{
    QFETCH(QString, bundle);
    QFETCH(bool, opens);
    LinkCatcher catcher;
    // Takes over https links for the whole process, so a tap on the rating row is recorded and no
    // browser starts.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    // Declared after the catcher and therefore run before it is destroyed, so the handler never
    // points at a dead object. It also puts back the bundle identifier that other tests count on,
    // for example the about page's "Tovima" name.
    const auto restore = qScopeGuard([] {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
    });
    Kit::Bundle::setBundleIdentifier(bundle);
    SystemSettingView *page = open();
    tapRow(page, 6);
    // Lets a queued opening arrive first; without it, the rows that expect no link could pass too
    // early.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(catcher.opened.size(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(catcher.opened.first(), AppRating::storeLink());
}

void tst_SystemSettingView::logOutThenLeaveBringsTheGuestBack()
{
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    // Makes sure there is a stored password to lose, so that finding it empty after the logout
    // means something.
    QVERIFY(!LoginStore::md5Password().isEmpty());
    // What a WeChat login would have left, and the cart tab's page.
    Kit::Keychain::setPassword(QStringLiteral("WXAccess_token"), QStringLiteral("token-secret"));
    LoginStore::setValue(QStringLiteral("WXOpenid"), QStringLiteral("wx-open"));
    LoginStore::setValue(QStringLiteral("unionId"), QStringLiteral("wx-union"));
    LoginStore::setValue(QStringLiteral("PUSH_ORDERINFORM"), QVariantList { QStringLiteral("x") });
    // A saved line in the cart table shows that logging out empties the cart's data as well as
    // removing its page.
    ShoppingCartInfo::createTable();
    ShoppingCartInfo line;
    line.gouWuCheId = QStringLiteral("c1");
    line.goodsId = QStringLiteral("170001");
    line.productsId = QStringLiteral("170001");
    line.number = QStringLiteral("2");
    line.vendor_id = 1;
    QVERIFY(ShoppingCartInfo::saveData(line));
    QCOMPARE(ShoppingCartInfo::getAll().size(), 1);
    auto *cartPage = new Kit::View(Kit::Screen::bounds());
    // The settings page has no pointer to this view; the tag is what marks it as the cart page on
    // the root.
    cartPage->setTag(SystemSettingView::CartPageTag);
    f->root()->addSubview(cartPage);
    QPointer<Kit::View> cart(cartPage);

    QStringList posted;
    QObject observer;
    // Both notifications go into one list, which lets the test check what was posted and when:
    // "isupdateinfo" at logout, "LoginFail" not before the user leaves the login page.
    for (const char *name : { "LoginFail", "isupdateinfo" }) {
        Kit::NotificationCenter::defaultCenter().addObserver(
            &observer, QString::fromLatin1(name),
            [&posted](const Kit::Notification &n) { posted.append(n.name); });
    }
    // Stays at 0 to the end, because ReloginBlock is for a real login and not for the return of
    // the guest.
    int relogins = 0;
    QPointer<SystemSettingView> page = open();
    page->ReloginBlock = [&relogins](int) { ++relogins; };
    TestSupport::click(page->logoutButton());

    // The stored login is gone, outside tokens included, and the login page is on top.
    QVERIFY(!LoginStore::value(QStringLiteral("mall_phone")).isValid());
    QVERIFY(!LoginStore::value(QStringLiteral("mall_new_phone")).isValid());
    QVERIFY(LoginStore::md5Password().isEmpty());
    QVERIFY(LoginStore::rememberedPassword().isEmpty());
    QVERIFY(Kit::Keychain::password(QStringLiteral("WXAccess_token")).isEmpty());
    QVERIFY(!LoginStore::value(QStringLiteral("WXOpenid")).isValid());
    QVERIFY(!LoginStore::value(QStringLiteral("unionId")).isValid());
    QVERIFY(!LoginStore::value(QStringLiteral("PUSH_ORDERINFORM")).isValid());
    // Logging out resets to seller 10, the guest's ID, with seller_type -1. The type becomes 0
    // once the guest has been logged in, as the last check of this test shows.
    QCOMPARE(LoginStore::value(QStringLiteral("Sellerid")).toInt(), 10);
    QCOMPARE(LoginStore::value(QStringLiteral("seller_type")).toInt(), -1);
    QCOMPARE(LoginStore::value(QStringLiteral("AutoLoginType")).toInt(), 0);
    QVERIFY(ShoppingCartInfo::getAll().isEmpty());
    QCOMPARE(posted, QStringList { QStringLiteral("isupdateinfo") });
    // Pending deletions are carried out here, before the QPointer to the cart page is expected to
    // be null.
    AccountPageFixture::flush();
    QVERIFY(!cart);
    QList<LoginView *> logins = f->pages<LoginView>();
    QCOMPARE(logins.size(), 1);
    // The settings page is still alive beneath the login page: whether it reloads its opener or
    // just closes depends on what the user does next.
    QVERIFY(page);

    // Leaving without a login: home tab, settings page gone, the guest logged in again.
    logins.first()->LoginViewBack();
    QVERIFY(TestSupport::waitFor([&] { return posted.contains(QStringLiteral("LoginFail")); }));
    AccountPageFixture::flush();
    QVERIFY(!page);
    QCOMPARE(relogins, 0);
    // The guest's login goes through the sandbox and ends later, so the shared seller is polled,
    // with a null check for the time before it is set.
    QVERIFY(TestSupport::waitFor([] {
        const auto seller = Singleton::shareInstance()->sellerInfo;
        return seller && seller->seller_id.toInt() == 10;
    }));
    QCOMPARE(LoginStore::text(QStringLiteral("mall_phone")), QString(Sandbox::Seed::guest.mobile));
    // The guest's password comes from the settings already hashed, so it is compared with the
    // stored hash directly.
    QCOMPARE(LoginStore::md5Password(),
             Kit::Settings::instance().text(QStringLiteral("guestPasswordMd5")));
    QCOMPARE(ShareHeaderInfo::currentHeaderInfo()->username, QString(Sandbox::Seed::guest.mobile));
    QCOMPARE(LoginStore::value(QStringLiteral("JoinInTYPE")).toInt(), 0);
    QCOMPARE(LoginStore::value(QStringLiteral("seller_type")).toInt(), 0);
}

// The other way out of the login page: a different account logs in. The settings page must close,
// ReloginBlock must run once with 1, and "LoginFail" must not be posted.
void tst_SystemSettingView::logOutThenLogInReloadsTheOpener()
{
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    bool loginFail = false;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(
        &observer, QStringLiteral("LoginFail"),
        [&](const Kit::Notification &) { loginFail = true; });
    QList<int> relogins;
    QPointer<SystemSettingView> page = open();
    page->ReloginBlock = [&relogins](int value) { relogins.append(value); };
    TestSupport::click(page->logoutButton());
    // value(0) gives null for an empty list, so a missing login page fails the next check instead
    // of crashing.
    LoginView *login = f->pages<LoginView>().value(0);
    QVERIFY(login);
    AccountPageFixture::typeInto(login->userNameField, QString(Sandbox::Seed::merchant.mobile));
    AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::merchant.password));
    TestSupport::click(login->loginButton());
    QVERIFY(TestSupport::waitFor([&] { return !relogins.isEmpty(); }));
    QCOMPARE(relogins, QList<int> { 1 });
    // The requests that follow the login are given time to finish, then deletions are carried out,
    // and only then is the page expected to be gone.
    AccountPageFixture::settle();
    AccountPageFixture::flush();
    QVERIFY(!page);
    QVERIFY(!loginFail);
    QCOMPARE(LoginStore::value(QStringLiteral("Sellerid")).toInt(),
             int(Sandbox::Seed::merchant.sellerId));
}

void tst_SystemSettingView::helpTopicsOpenTheirPages()
{
    auto *help = new UseHelpView(Kit::Screen::bounds(), 1);
    help->present(f->root());
    QCOMPARE(help->titles.size(), 6);
    // Row 5 is the last of the six topics, the one on withdrawing money.
    Kit::TableViewCell *cell
        = help->tableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(5, 0));
    QVERIFY(cell);
    TestSupport::click(cell);
    UseHelpWebView *web = nullptr;
    // The condition also assigns web, so the page found by the successful poll is the one examined
    // below.
    QVERIFY(TestSupport::waitFor(
        [&] { return (web = f->pages<UseHelpWebView>().value(0)) != nullptr; }));
    // Drops the path and any trailing slash from the sandbox's service address, leaving scheme,
    // host and port, since the help page is served from the root of the same host.
    const QString origin = QUrl(f->sandbox.servicesUrl())
                               .adjusted(QUrl::RemovePath)
                               .toString(QUrl::StripTrailingSlash);
    QCOMPARE(web->url, origin + QStringLiteral("/user_help.html?type=b2b#/helpWithdrawDeposit"));
    QCOMPARE(web->titleName, QStringLiteral("如何提现"));
}

void tst_SystemSettingView::aboutShowsTheVersionAndAgreements()
{
    // Both settings are put in place before the page is built. The version goes to its label, and
    // the "TVMSet" entry becomes the front part of the agreement's address.
    Kit::Settings::instance().setValue(QStringLiteral("shortVersion"), QStringLiteral("3.2.1"));
    Kit::Settings::instance().setValue(
        QStringLiteral("webHost"),
        QVariantMap { { QStringLiteral("TVMSet"), QStringLiteral("http://tvm.example") } });
    auto *about = new AboutOur(Kit::Screen::bounds(), 1);
    about->present(f->root());
    QCOMPARE(about->titleName, QStringLiteral("关于Tovima"));
    QCOMPARE(about->nameLabel->text(), QStringLiteral("Tovima"));
    QCOMPARE(about->versionLabel->text(), QStringLiteral("3.2.1"));
    QVERIFY(!about->iconView->image().isNull());
    Kit::TableViewCell *cell
        = about->tableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(2, 0));
    QVERIFY(cell);
    TestSupport::click(cell);
    UseTipWebView *web = nullptr;
    QVERIFY(TestSupport::waitFor(
        [&] { return (web = f->pages<UseTipWebView>().value(0)) != nullptr; }));
    QCOMPARE(web->url, QStringLiteral("http://tvm.example/agreement.html?type=b2b#/after_sale"));
    QCOMPARE(web->titile, QStringLiteral("Tovima商城售后政策"));
}

// Follows the form through its states: empty, filled up to the limit, refused for want of a
// contact, and emptied again. The content is checked before the contact, so the two send attempts
// give different toasts.
void tst_SystemSettingView::suggestionLimitAndChecks()
{
    auto *form = new SuggestView(Kit::Screen::bounds(), 1);
    form->present(f->root());
    QCOMPARE(form->lbNums->text(), QStringLiteral("0/50"));
    TestSupport::click(form->sendButton);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请填写建议内容"));
    form->contentTextView->becomeFirstResponder();
    // 48 letters and three emoji make 51 characters, so the last emoji is cut and the counter
    // stops at 50. An emoji counts as one although QString stores it in two units; counting units
    // would have left room for a single one.
    form->contentTextView->insertText(QString(48, QLatin1Char('a')) + QStringLiteral("😀😀😀"));
    QCOMPARE(form->contentTextView->text(), QString(48, QLatin1Char('a')) + QStringLiteral("😀😀"));
    QCOMPARE(form->lbNums->text(), QStringLiteral("50/50"));
    QVERIFY(form->PlaceHolderLab->isHidden());
    // A full text takes nothing more, and the return key never goes in.
    form->contentTextView->insertText(QStringLiteral("b"));
    form->contentTextView->insertText(QStringLiteral("\n"));
    QCOMPARE(form->lbNums->text(), QStringLiteral("50/50"));
    TestSupport::click(form->sendButton);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请填写您的邮箱或手机号，以便我们联系您"));
    form->contentTextView->becomeFirstResponder();
    // The range is given in QString units, here 48 + 2 * 2 = 52 and not the 50 on the counter, so
    // that the selection reaches the end of the text.
    form->contentTextView->setSelectedRange(0, int(form->contentTextView->text().size()));
    // A real key press sent to the inner editor, so the deletion takes the route of a user's
    // typing and has to bring back both the placeholder and the counter.
    QTest::keyClick(form->contentTextView->editor(), Qt::Key_Backspace);
    QCOMPARE(form->contentTextView->text(), QString());
    QVERIFY(!form->PlaceHolderLab->isHidden());
    QCOMPARE(form->lbNums->text(), QStringLiteral("0/50"));
}

void tst_SystemSettingView::suggestionIsStored()
{
    // The suggestion is stored under the seller's ID, which the query below uses to find it.
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    QPointer<SuggestView> form = new SuggestView(Kit::Screen::bounds(), 1);
    form->present(f->root());
    form->contentTextView->becomeFirstResponder();
    form->contentTextView->insertText(QStringLiteral("希望增加夜间模式"));
    AccountPageFixture::typeInto(form->textField, QStringLiteral("me@example.com"));
    TestSupport::click(form->sendButton);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("您的意见我们已经收到，我们表示万分的感谢！"));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定并返回"));
    // Read straight from the sandbox's database, so this checks what the server kept and not just
    // the thanks shown by the page.
    const QVariantMap stored = f->sandbox.server().store().one(
        QStringLiteral("SELECT content, contact FROM suggestions WHERE seller_id = ?"),
        { Sandbox::Seed::seller.sellerId });
    QCOMPARE(stored.value(QStringLiteral("content")).toString(),
             QStringLiteral("希望增加夜间模式"));
    QCOMPARE(stored.value(QStringLiteral("contact")).toString(), QStringLiteral("me@example.com"));
    TestSupport::click(alert->buttonAtIndex(0));
    // Deletions are flushed on each poll, because the form closes at some point after the alert's
    // button is clicked and its QPointer turns null only once it is deleted.
    QVERIFY(TestSupport::waitFor([&] {
        AccountPageFixture::flush();
        return !form;
    }));
}

MALL_TEST_MAIN(tst_SystemSettingView)
#include "tst_SystemSettingView.moc"
