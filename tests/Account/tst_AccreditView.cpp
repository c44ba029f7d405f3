/*
 * Checks the page that binds WeChat, QQ and Weibo accounts to a seller, using a social client
 * whose answers the tests set in advance. init() logs the seeded seller in through the login page;
 * openLoaded() then shows the binding page and waits for its three rows. A tap on a row's switch
 * starts the outside login, and the tests follow it to the message, the row and the
 * outside_accounts table.
 */
#include "LoggedInSeller.h"
#include "TestMain.h"

#include "Account/AccreditCell.h"
#include "Account/AccreditView.h"
#include "Account/LoginStore.h"
#include "Kit/Label.h"
#include "Kit/Switch.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Store.h"

#include <QDesktopServices>

// Collects the links that the app would hand to the system. QDesktopServices calls the slot by its
// name, so open() has to stay a slot that takes a QUrl.
class StoreLinkCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

// The outside-account binding page of the seeded seller (WeChat bound in the seed).
class tst_AccreditView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rowsShowTheBoundAccounts();
    void bindingQQShowsItBound();
    void weiboBindingSendsTheUid();
    void missingQQAsksToDownloadAndTurnsTheSwitchBack();
    void refusedLoginSendsNoBinding();
    void firstFailedStateLeavesAnEmptyList();

private:
    AccreditView *openLoaded();
    AccreditCell *cell(AccreditView *page, int row);
    QString authName(AccreditView *page, int row);
    std::unique_ptr<AccountPageFixture> f;
};

void tst_AccreditView::init()
{
    f = std::make_unique<AccountPageFixture>();
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    // Only what this page shows counts.
    Kit::Toast::clearLastText();
}

void tst_AccreditView::cleanup()
{
    // A test that stopped halfway may leave an alert open. Button 0 is the one that declines, so
    // closing it this way follows no link.
    for (auto *alert : Kit::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    AccountPageFixture::settle();
    f.reset();
}

// Gives nullptr on a timeout, since QVERIFY cannot be used in a function that returns a value;
// callers check the pointer. The rows are always WeChat, QQ and Weibo, at 0, 1 and 2.
AccreditView *tst_AccreditView::openLoaded()
{
    auto *page = new AccreditView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    if (!TestSupport::waitFor([&] { return page->DataSource.size() == 3; }))
        return nullptr;
    AccountPageFixture::settle();
    return page;
}

AccreditCell *tst_AccreditView::cell(AccreditView *page, int row)
{
    return qobject_cast<AccreditCell *>(
        page->AVTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0)));
}

// Joins name and state so that one comparison covers both, as in "QQ|未授权". A missing cell gives an
// empty string.
QString tst_AccreditView::authName(AccreditView *page, int row)
{
    AccreditCell *c = cell(page, row);
    return c ? c->AuthName->text() + QLatin1Char('|') + c->AuthStats->text() : QString();
}

void tst_AccreditView::rowsShowTheBoundAccounts()
{
    AccreditView *page = openLoaded();
    QVERIFY(page);
    QCOMPARE(page->titleName, QStringLiteral("第三方账号授权"));
    QCOMPARE(authName(page, 0), QStringLiteral("微信|已授权"));
    QCOMPARE(authName(page, 1), QStringLiteral("QQ|未授权"));
    QCOMPARE(authName(page, 2), QStringLiteral("新浪微博|未授权"));
    // A bound account can't be switched here: its row hides the switch, and only unbound rows show
    // one.
    QVERIFY(cell(page, 0)->AuthSW->isHidden());
    QVERIFY(!cell(page, 1)->AuthSW->isHidden());
    QVERIFY(!cell(page, 1)->AuthSW->isOn());
    QVERIFY(cell(page, 0)->NickName->text().startsWith(QStringLiteral("昵称      ")));
}

void tst_AccreditView::bindingQQShowsItBound()
{
    Platform::SocialAccount account;
    account.userName = QStringLiteral("小Q");
    account.openId = QStringLiteral("qq-openid-new");
    account.iconURL = QStringLiteral("http://img.example/q.png");
    f->social->setLoginAnswer(Platform::ShareLoginClient::Success, account);
    AccreditView *page = openLoaded();
    QVERIFY(page);
    TestSupport::click(cell(page, 1)->AuthSW);
    QVERIFY(waitForToast(QStringLiteral("授权成功")));
    // value(1) gives null if the list is empty during a reload, so the pointer is tested before
    // its field.
    QVERIFY(TestSupport::waitFor(
        [&] { return page->DataSource.value(1) && page->DataSource.value(1)->is; }));
    QCOMPARE(page->DataSource.value(1)->nc, QStringLiteral("小Q"));
    AccountPageFixture::settle();
    QVERIFY(TestSupport::waitFor([&] { return authName(page, 1) == QStringLiteral("QQ|已授权"); }));
    QVERIFY(cell(page, 1)->AuthSW->isHidden());
    QCOMPARE(cell(page, 1)->NickName->text(), QStringLiteral("昵称      小Q"));
    TestSupport::screenshot(f->window->window(), QStringLiteral("accredit"));
}

void tst_AccreditView::weiboBindingSendsTheUid()
{
    Platform::SocialAccount account;
    account.userName = QStringLiteral("微博用户");
    account.usid = QStringLiteral("sina-uid-new");
    // Differs from usid on purpose: if the page sent the wrong one of the two, the stored openid
    // would show it.
    account.openId = QStringLiteral("not-the-uid");
    f->social->setLoginAnswer(Platform::ShareLoginClient::Success, account);
    AccreditView *page = openLoaded();
    QVERIFY(page);
    TestSupport::click(cell(page, 2)->AuthSW);
    QVERIFY(waitForToast(QStringLiteral("授权成功")));
    const QVariantMap bound = f->sandbox.server().store().one(
        QStringLiteral("SELECT openid, unionid FROM outside_accounts WHERE seller_id = ? AND "
                       "platform = 'sina'"),
        { Sandbox::Seed::seller.sellerId });
    QCOMPARE(bound.value(QStringLiteral("openid")).toString(), QStringLiteral("sina-uid-new"));
    QCOMPARE(bound.value(QStringLiteral("unionid")).toString(), QString());
}

void tst_AccreditView::missingQQAsksToDownloadAndTurnsTheSwitchBack()
{
    StoreLinkCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("itms-apps"), &catcher, "open");
    // The handler points at the local catcher. The guard is declared after it, so it removes the
    // handler first, also when a QVERIFY returns early.
    const auto restore
        = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("itms-apps")); });
    f->social->setQQInstalled(false);
    AccreditView *page = openLoaded();
    QVERIFY(page);
    TestSupport::click(cell(page, 1)->AuthSW);
    // The switch turns on with the tap itself, before the alert is answered; declining has to turn
    // it back.
    QVERIFY(cell(page, 1)->AuthSW->isOn());
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->tag(), AccreditView::QQAlertTag);
    QCOMPARE(alert->message(), QStringLiteral("您还没有去安装QQ客户端，是否现在去下载?"));
    TestSupport::click(alert->buttonAtIndex(0));
    QVERIFY(TestSupport::waitFor([&] { return cell(page, 1) && !cell(page, 1)->AuthSW->isOn(); }));
    QVERIFY(catcher.opened.isEmpty());
    // Without the QQ app no login may be started, whichever button is pressed.
    QVERIFY(f->social->logins().isEmpty());

    TestSupport::click(cell(page, 1)->AuthSW);
    alert = waitForAlert();
    QVERIFY(alert);
    TestSupport::click(alert->buttonAtIndex(1)); // "现在下载"
    QCOMPARE(catcher.opened.size(), 1);
    QVERIFY(catcher.opened.first().toString().contains(QLatin1String("444934666")));
}

void tst_AccreditView::refusedLoginSendsNoBinding()
{
    f->social->setLoginAnswer(Platform::ShareLoginClient::Cancel);
    AccreditView *page = openLoaded();
    QVERIFY(page);
    TestSupport::click(cell(page, 2)->AuthSW);
    QVERIFY(TestSupport::waitFor([&] { return !f->social->logins().isEmpty(); }));
    // Waits until nothing is under way, so that a binding sent late would already be in the table
    // when it is read.
    QVERIFY(f->quiet());
    QVERIFY(TestSupport::waitFor([&] { return cell(page, 2) && !cell(page, 2)->AuthSW->isOn(); }));
    // SELECT 1 gives an invalid value when no row matches, which here means that nothing was
    // bound.
    QVERIFY(
        !f->sandbox.server()
             .store()
             .value(QStringLiteral(
                        "SELECT 1 FROM outside_accounts WHERE seller_id = ? AND platform = 'sina'"),
                    { Sandbox::Seed::seller.sellerId })
             .isValid());
    // init() has cleared the last message, so an empty text shows that cancelling is silent.
    QCOMPARE(Kit::Toast::lastText(), QString());
}

void tst_AccreditView::firstFailedStateLeavesAnEmptyList()
{
    // Stopped only after init() has logged in, so the failure hits the page's first request for
    // the states.
    f->sandbox.server().stop();
    auto *page = new AccreditView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(page->DataSource.size(), 0);
    QCOMPARE(page->AVTableView->visibleCells().size(), 0);
}

MALL_TEST_MAIN(tst_AccreditView)
#include "tst_AccreditView.moc"
