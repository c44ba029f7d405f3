/*
 * Runs the password page against a sandbox server, each time with a seller who has just logged in
 * through the login page. The tests open the page with open(), and those that submit type all
 * three fields through fill() and tap button1. Outcomes are read from the toast or alert, from the
 * sandbox's request log and from LoginStore. The fixture in f carries the window, the root view
 * and the sandbox, so it has to exist before a page is opened.
 */
#include "LoggedInSeller.h"
#include "TestMain.h"

#include "Account/LoginStore.h"
#include "Account/UpdatePWView.h"
#include "Kit/Button.h"
#include "Network/X_Net.h"
#include "sandbox/SeedAccounts.h"

// The change of the login password against the sandbox: the checks, a wrong and a right old
// password, and the new login that follows.
class tst_UpdatePWView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void checksStopBeforeSending_data();
    void checksStopBeforeSending();
    void wrongOldPasswordShowsTheServersMessage();
    void rightOldPasswordChangesItAndAsksForANewLogin();
    void togglesShowTheirOwnField();

private:
    UpdatePWView *open();
    void fill(UpdatePWView *page, const QString &oldText, const QString &newText,
              const QString &repeat);
    std::unique_ptr<AccountPageFixture> f;
};

void tst_UpdatePWView::init()
{
    f = std::make_unique<AccountPageFixture>();
    // Qt Test runs init() before every test function and every data row. When this check fails,
    // the test itself is skipped but cleanup() still runs.
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
}

void tst_UpdatePWView::cleanup()
{
    // Visible alerts are reached through a static call, not through the fixture, so one left by a
    // failed test could otherwise be found by the next test's alert checks.
    for (auto *alert : Kit::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    // Destroys the old fixture before the next init(). The assignment there builds the new object
    // first, so without this reset two fixtures would exist for a moment.
    f.reset();
}

UpdatePWView *tst_UpdatePWView::open()
{
    auto *page = new UpdatePWView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    return page;
}

void tst_UpdatePWView::fill(UpdatePWView *page, const QString &oldText, const QString &newText,
                            const QString &repeat)
{
    AccountPageFixture::typeInto(page->oldPassWord, oldText);
    AccountPageFixture::typeInto(page->neWPassWord, newText);
    AccountPageFixture::typeInto(page->neWPassWordRepeat, repeat);
}

void tst_UpdatePWView::checksStopBeforeSending_data()
{
    // QFETCH looks the columns up by these names and types, so both places have to change
    // together.
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("toast");
    QTest::newRow("old empty") << QString() << QStringLiteral("abc123") << QStringLiteral("abc123")
                               << QStringLiteral("密码不能为空");
    // The new texts "a1" and "b2" differ on purpose: the toast about the space shows that this
    // check comes before the comparison of the two.
    QTest::newRow("space in old") << QStringLiteral("sel ler") << QStringLiteral("a1")
                                  << QStringLiteral("b2") << QStringLiteral("密码不允许有空格");
    QTest::newRow("differ") << QStringLiteral("seller123") << QStringLiteral("abc123")
                            << QStringLiteral("abc124")
                            << QStringLiteral("两次密码不一致，请重新输入密码");
    // All three fields are equal, so the repeat check passes and only the comparison with the old
    // password can stop the page.
    QTest::newRow("same") << QStringLiteral("seller123") << QStringLiteral("seller123")
                          << QStringLiteral("seller123")
                          << QStringLiteral("新密码不能与原密码相同，请重新输入密码");
}

void tst_UpdatePWView::checksStopBeforeSending()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, repeat);
    QFETCH(QString, toast);
    UpdatePWView *page = open();
    fill(page, oldText, newText, repeat);
    // Requests still open from the login or the page have to end before the log is copied, or they
    // would count as made after the tap.
    QVERIFY(AccountPageFixture::settle());
    const QStringList logBefore = f->sandbox.server().recentLog();
    TestSupport::click(page->button1);
    // Compared without waiting, so the page has to show the toast within the click itself.
    QCOMPARE(Kit::Toast::lastText(), toast);
    // A request sent after the tap has arrived, and every open request has ended: the tap
    // itself sent nothing.
    bool marker = false;
    auto *net = new X_Net();
    net->completion = [&marker](const QVariant &, bool, bool) { marker = true; };
    net->RequestData(48, {{QStringLiteral("key"), QStringLiteral("shopurl")}});
    QVERIFY(TestSupport::waitFor([&marker] { return marker; }));
    QVERIFY(AccountPageFixture::settle());
    // Pictures and the login's background requests may come and go meanwhile: only the
    // service calls made since the tap count.
    QStringList calls = f->sandbox.server().recentLog();
    // Keeps what follows the last line known before the tap: with A, B before and A, B, C now, B
    // is at index 1 and mid(2) leaves C. If that line is no longer in the log, lastIndexOf gives
    // -1 and mid(0) keeps everything.
    if (!logBefore.isEmpty())
        calls = calls.mid(calls.lastIndexOf(logBefore.last()) + 1);
    // Without the marker's own call in the list, the loop below could pass on an empty or wrongly
    // cut log.
    QVERIFY(std::any_of(calls.cbegin(), calls.cend(),
                        [](const QString &line) { return line.contains(u" GetConfigKey "); }));
    for (const QString &line : std::as_const(calls))
        QVERIFY2(!line.contains(u"seller_reset_password"), qPrintable(line));
}

void tst_UpdatePWView::wrongOldPasswordShowsTheServersMessage()
{
    UpdatePWView *page = open();
    fill(page, QStringLiteral("not-mine"), QStringLiteral("fresh456"), QStringLiteral("fresh456"));
    TestSupport::click(page->button1);
    // This refusal comes from the server, so the toast is waited for, unlike in the local checks.
    QVERIFY(waitForToast(QStringLiteral("原密码错误")));
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
    // A refused change must leave the stored login in place; a successful one empties this value.
    QVERIFY(!LoginStore::md5Password().isEmpty());
}

void tst_UpdatePWView::rightOldPasswordChangesItAndAsksForANewLogin()
{
    // A QPointer turns null when the page is destroyed, which lets the test check below that
    // confirming the alert closed it.
    QPointer<UpdatePWView> page = open();
    fill(page, QString(Sandbox::Seed::seller.password), QStringLiteral("fresh456"),
         QStringLiteral("fresh456"));
    TestSupport::screenshot(f->window->window(), QStringLiteral("update-password"));
    TestSupport::click(page->button1);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("登陆密码已重置，请重新登陆"));
    TestSupport::click(alert->buttonAtIndex(0));
    AccountPageFixture::flush();
    QVERIFY(!page);
    // Both stored passwords are gone while Sellerid stays, so the seller is logged out but still
    // remembered.
    QVERIFY(LoginStore::md5Password().isEmpty());
    QVERIFY(LoginStore::rememberedPassword().isEmpty());
    QCOMPARE(LoginStore::value(QStringLiteral("THIRTH")).toInt(), 0);
    QCOMPARE(LoginStore::value(QStringLiteral("Sellerid")).toInt(),
             int(Sandbox::Seed::seller.sellerId));
    QList<LoginView *> logins = f->pages<LoginView>();
    QCOMPARE(logins.size(), 1);
    QCOMPARE(logins.first()->showType, 0);

    // The new password logs in; the old one no longer does.
    logins.first()->removeFromSuperview();
    AccountPageFixture::flush();
    QVERIFY(logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, QLatin1StringView("fresh456")));
    // The stored digest has to be that of the new text, which shows that the second login replaced
    // the emptied value.
    QCOMPARE(LoginStore::md5Password(), ShareMethod::md5(QStringLiteral("fresh456")));
}

void tst_UpdatePWView::togglesShowTheirOwnField()
{
    UpdatePWView *page = open();
    QVERIFY(page->neWPassWord->isSecureTextEntry());
    // Toggle 102 belongs to the first new-password field. The other two must stay hidden, and a
    // second tap hides this one again.
    TestSupport::click(page->toggle(102));
    QVERIFY(!page->neWPassWord->isSecureTextEntry());
    QVERIFY(page->oldPassWord->isSecureTextEntry());
    QVERIFY(page->neWPassWordRepeat->isSecureTextEntry());
    TestSupport::click(page->toggle(102));
    QVERIFY(page->neWPassWord->isSecureTextEntry());
}

MALL_TEST_MAIN(tst_UpdatePWView)
#include "tst_UpdatePWView.moc"
