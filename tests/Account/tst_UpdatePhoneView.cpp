/*
 * Changes a seller's login phone through the real page and a sandbox server, starting from a login
 * made in init(). One test follows the whole road: code sent, code confirmed, stored passwords
 * dropped, then a login with the new number. The data-driven test confirms with bad input and
 * checks that the stored login survives. Both get their page from open() and share the fixture f,
 * which is built anew for each test and each data row.
 */
#include "AccountPageFixture.h"
#include "Clocks.h"
#include "TestMain.h"

#include "Account/LoginStore.h"
#include "Account/UpdatePhoneView.h"
#include "Common/Models/MineInfo.h"
#include "Common/ShareButton.h"
#include "Common/UITextFieldSBar.h"
#include "Kit/Button.h"
#include "Kit/Keychain.h"
#include "Kit/Screen.h"
#include "sandbox/SeedAccounts.h"

// The change of the login phone, after a real login of the seeded seller.
class tst_UpdatePhoneView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void changePhoneThenLogInWithIt();
    void confirmChecks_data();
    void confirmChecks();

private:
    void logIn();
    UpdatePhoneView *open(const QString &newPhone);
    std::unique_ptr<AccountPageFixture> f;
};

void tst_UpdatePhoneView::init()
{
    f = std::make_unique<AccountPageFixture>();
    // A failed QVERIFY in logIn() returns only from logIn(), but Qt Test records the failure and
    // skips the test that would follow.
    logIn();
}

void tst_UpdatePhoneView::cleanup()
{
    // Must happen before the next init(), whose assignment would otherwise build a second fixture
    // while this one is still alive.
    f.reset();
}

void tst_UpdatePhoneView::logIn()
{
    bool done = false;
    auto *login = new LoginView(Kit::Screen::bounds(), 0);
    // Set before the tap so that the result can't be missed. Only result 1 counts as a login; with
    // another value the wait below runs on until it times out.
    login->setLoginViewBackBlock([&done](int r) { done = r == 1; });
    login->present(f->root());
    AccountPageFixture::typeInto(login->userNameField, QString(Sandbox::Seed::seller.mobile));
    AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
    TestSupport::click(login->loginButton());
    QVERIFY(TestSupport::waitFor([&] { return done; }));
    // Lets the requests that follow a login end, so that they don't mix with those of the page
    // under test.
    AccountPageFixture::settle();
    AccountPageFixture::flush();
}

UpdatePhoneView *tst_UpdatePhoneView::open(const QString &newPhone)
{
    // The new number travels as the third entry of the list; an empty string there opens the page
    // without one.
    auto *page = new UpdatePhoneView(Kit::Screen::bounds(), QVariantList{1, 0, newPhone});
    page->present(f->root());
    return page;
}

void tst_UpdatePhoneView::changePhoneThenLogInWithIt()
{
    const QString newPhone = QStringLiteral("13900000009");
    // Set before the page opens, because its countdown starts with the page and is compared with
    // an exact text below.
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    UpdatePhoneView *page = open(newPhone);
    // The code goes to the new number at once and the countdown runs.
    QVERIFY(TestSupport::waitFor([&] { return !f->sandbox.server().lastSentCode(newPhone).isEmpty(); }));
    QCOMPARE(page->codeButton()->currentTitle(), QStringLiteral("59S"));
    QCOMPARE(page->identifyCodeTF->text(), QStringLiteral("验证码十分钟内有效"));
    // Seven digits are typed over the hint, and afterwards the field must hold exactly the seeded
    // code, with neither the hint nor a surplus digit left.
    AccountPageFixture::typeInto(page->identifyCodeTF, QStringLiteral("2468101"));
    QCOMPARE(page->identifyCodeTF->text(), QString(Sandbox::Seed::newPhoneSmsCode));
    TestSupport::screenshot(f->window->window(), QStringLiteral("update-phone"));
    TestSupport::click(page->button1);
    QVERIFY(TestSupport::waitFor([] { return !Kit::AlertView::visibleAlerts().isEmpty(); }));
    // last() needs a list that isn't empty, which the wait above ensures.
    Kit::AlertView *alert = Kit::AlertView::visibleAlerts().last();
    QCOMPARE(alert->message(), QStringLiteral("登陆手机号已更换，请重新登陆"));
    TestSupport::click(alert->buttonAtIndex(0));

    // The passwords are forgotten and a login page opens with both fields empty.
    QCOMPARE(LoginStore::text("mall_phone"), newPhone);
    QCOMPARE(LoginStore::text("mall_new_phone"), newPhone);
    // An empty and a null QString compare equal, so this passes for either.
    QCOMPARE(Kit::Keychain::password("mall_password"), QString());
    QCOMPARE(Kit::Keychain::password("mall_md5_password"), QString());
    AccountPageFixture::flush();
    QList<LoginView *> logins = f->pages<LoginView>();
    // Exactly one login page may be open; a second would mean that the alert's answer was handled
    // twice.
    QCOMPARE(logins.size(), 1);
    LoginView *login = logins.first();
    QCOMPARE(login->showType, qint64(1));
    QCOMPARE(login->userNameField->text(), QString());
    QCOMPARE(login->passWordField->text(), QString());
    QVERIFY(f->pages<UpdatePhoneView>().isEmpty());

    bool done = false;
    login->setLoginViewBackBlock([&done](int r) { done = r == 1; });
    AccountPageFixture::typeInto(login->userNameField, newPhone);
    // The password is still the seeded one: only the number changes, and the seller id compared
    // below shows that it is the same account.
    AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
    TestSupport::click(login->loginButton());
    QVERIFY(TestSupport::waitFor([&] { return done; }));
    QCOMPARE(Singleton::shareInstance()->sellerInfo->seller_id.toLongLong(), Sandbox::Seed::seller.sellerId);
}

void tst_UpdatePhoneView::confirmChecks_data()
{
    QTest::addColumn<QString>("newPhone");
    QTest::addColumn<QString>("code"); // null: the field keeps its hint
    QTest::addColumn<QString>("toast");
    // "" gives an empty QString that is not null, so confirmChecks() types it and clears the hint.
    // The QString() further down is null and leaves the hint in the field.
    QTest::newRow("empty code") << "13900000009" << "" << "验证码不能为空!";
    QTest::newRow("no new phone") << "" << "123456" << "新手机号不能为空";
    // The page must treat its own prompt text like a missing number, with the same toast as for an
    // empty one.
    QTest::newRow("the prompt as phone") << "请输入新手机号" << "123456" << "新手机号不能为空";
    QTest::newRow("the hint is sent as code") << "13900000009" << QString() << "验证码错误或已过期";
    QTest::newRow("wrong code") << "13900000009" << "111111" << "验证码错误或已过期";
    QTest::newRow("number taken") << "13800000002" << "222222" << "该手机号已注册";
}

void tst_UpdatePhoneView::confirmChecks()
{
    QFETCH(QString, newPhone);
    QFETCH(QString, code);
    QFETCH(QString, toast);
    UpdatePhoneView *page = open(newPhone);
    // Opening the page can send a code request of its own, which has to end before the toast is
    // cleared.
    AccountPageFixture::settle();
    if (!code.isNull())
        AccountPageFixture::typeInto(page->identifyCodeTF, code);
    // The last toast outlives the page that showed it, so an old text equal to the expected one
    // would end the wait below at once.
    Kit::Toast::clearLastText();
    TestSupport::click(page->button1);
    // Some refusals come from the page and others from the server, so waiting covers both.
    QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == toast; }));
    // Gives a late answer time to do its damage before the stored login is checked.
    AccountPageFixture::settle();
    // The login is untouched.
    QCOMPARE(LoginStore::text("mall_phone"), QString(Sandbox::Seed::seller.mobile));
    QVERIFY(!Kit::Keychain::password("mall_md5_password").isEmpty());
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here too.
MALL_TEST_MAIN(tst_UpdatePhoneView)
#include "tst_UpdatePhoneView.moc"
