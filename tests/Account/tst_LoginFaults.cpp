/*
 * Runs each account request through FaultMatrix once per fault row. A test first brings its page
 * to the point just before the request, then fills a FaultStep with the request's service and
 * method or action, the act that sends it and the condition that counts as success. The matrix
 * drives those lambdas, and what the test checks afterwards is the state left by the successful
 * try. Login outcomes arrive in results, where 1 means logged in.
 */
#include "AccountPageFixture.h"
#include "RegisterSteps.h"
#include "TestMain.h"
#include "FaultMatrix.h"

#include "Account/LoginStore.h"
#include "Account/RegisterView.h"
#include "Common/Models/MineInfo.h"
#include "Common/ShareButton.h"
#include "Common/UITextFieldSBar.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "sandbox/SeedAccounts.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// The login, registration, password-reset and binding steps when their request fails in each
// way it can: the page stays usable, says what the failure calls for, stores nothing, and
// succeeds on the next try.
class tst_LoginFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void login_data() { FaultMatrix::addRows(); }
    void login();
    void registerSteps_data();
    void registerSteps();
    void registerCodeRequest_data() { FaultMatrix::addRows(); }
    void registerCodeRequest();
    void resetPassword_data() { FaultMatrix::addRows(); }
    void resetPassword();
    void bindingTakenNumber_data() { FaultMatrix::addRows(); }
    void bindingTakenNumber();
    void bindingRegistration_data() { FaultMatrix::addRows(); }
    void bindingRegistration();

private:
    // From the login page's register button (or, after an outside login, the binding steps)
    // up to the given step of a new number.
    RegisterView *registerUpTo(int superType, LoginView *login);
    // Static, so the retry lambda in bindingTakenNumber can call it without capturing this.
    static void dismissAlerts();
    std::unique_ptr<AccountPageFixture> f;
    // One test object serves all rows, so init empties this; a 1 left from an earlier row would
    // make a later success condition true at once.
    QList<int> results;
    const QString newPhone = QStringLiteral("13912345678");
};

void tst_LoginFaults::init()
{
    f = std::make_unique<AccountPageFixture>();
    results.clear();
}

void tst_LoginFaults::cleanup()
{
    // Visible alerts are looked up globally, not through the fixture. One left open here could be
    // taken by the next row for its own success alert.
    dismissAlerts();
    f.reset();
}

void tst_LoginFaults::dismissAlerts()
{
    for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
}

// Walks steps 0, 1, 2 and 3 in order and returns the requested one with its fields still empty.
// Each step is fetched anew, because the button of one step brings up the next on top. With
// superType 1, for example, it types the number, presses the button and returns the code step.
// Null means a step did not open, so callers check the result.
RegisterView *tst_LoginFaults::registerUpTo(int superType, LoginView *login)
{
    // A step already on top means an outside login has opened the binding steps; the register
    // button is pressed only when there is none.
    if (!RegisterSteps::top(*f))
        TestSupport::click(login->viewWithTag(1201));
    RegisterView *step = RegisterSteps::waitFor(*f, 0);
    if (!step || superType == 0)
        return step;
    AccountPageFixture::typeInto(step->phoneField, newPhone);
    TestSupport::click(step->mainButton());
    step = RegisterSteps::waitFor(*f, 1);
    if (!step || superType == 1)
        return step;
    AccountPageFixture::typeInto(step->codeField, QString(Sandbox::Seed::newPhoneSmsCode));
    TestSupport::click(step->mainButton());
    step = RegisterSteps::waitFor(*f, 2);
    if (!step || superType == 2)
        return step;
    AccountPageFixture::typeInto(step->passwordField, "newpass1");
    AccountPageFixture::typeInto(step->cPasswordField, "newpass1");
    TestSupport::click(step->mainButton());
    return RegisterSteps::waitFor(*f, 3);
}

void tst_LoginFaults::login()
{
    QFETCH(FaultKind, fault);
    LoginView *page = RegisterSteps::openLogin(*f, results);
    AccountPageFixture::typeInto(page->userNameField, QString(Sandbox::Seed::seller.mobile));
    AccountPageFixture::typeInto(page->passWordField, QString(Sandbox::Seed::seller.password));
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("SellerLoginVHeader");
    // The credentials are typed once before the run and the act only presses the button, so a
    // later try relies on the page having kept them.
    step.act = [page] { TestSupport::click(page->loginButton()); };
    step.succeeded = [this] { return results.contains(1); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Read after the run, so it shows what the successful login stored.
    QCOMPARE(LoginStore::text(QStringLiteral("mall_phone")), QString(Sandbox::Seed::seller.mobile));
}

// The steps whose button sends one request and opens the next step (or, for the account
// itself, logs the new account in): registration's number check, code check and account, and
// the password reset's number check.
void tst_LoginFaults::registerSteps_data()
{
    // These names come back in the request column and are the keys of the cases table in
    // registerSteps, so both lists must change together.
    FaultMatrix::addRows({ QStringLiteral("register number check"), QStringLiteral("register code check"),
                           QStringLiteral("register account"), QStringLiteral("reset number check") });
}

void tst_LoginFaults::registerSteps()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    struct Case
    {
        int superType; // the step the request is sent from
        const char *method;
        const char *action;
    };
    // Each entry identifies its request either by method or by action and leaves the other empty.
    // A key that is not found gives a zeroed Case, which would quietly run from step 0 with
    // neither name set.
    static const QHash<QString, Case> cases = {
        { QStringLiteral("register number check"), { 0, "", "seller_check_mobile" } },
        { QStringLiteral("register code check"), { 1, "CheckCode4SellerReg", "" } },
        { QStringLiteral("register account"), { 3, "SellerRegister", "" } },
        { QStringLiteral("reset number check"), { 4, "", "seller_check_mobile" } },
    };
    const Case c = cases.value(request);
    LoginView *login = RegisterSteps::openLogin(*f, results);
    RegisterView *page = nullptr;
    // Step 4 starts the password reset and has its own button on the login page; the other steps
    // are reached through registration.
    if (c.superType == 4) {
        TestSupport::click(login->viewWithTag(1202));
        page = RegisterSteps::waitFor(*f, 4);
    } else {
        page = registerUpTo(c.superType, login);
    }
    QVERIFY(page);
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("LoginService");
    step.method = QString::fromLatin1(c.method);
    step.action = QString::fromLatin1(c.action);
    step.act = [page] { TestSupport::click(page->mainButton()); };
    // Only the input of the step under test is filled in here; registerUpTo has already filled the
    // steps before it.
    switch (c.superType) {
    case 0:
        AccountPageFixture::typeInto(page->phoneField, newPhone);
        break;
    case 1:
        AccountPageFixture::typeInto(page->codeField, QString(Sandbox::Seed::newPhoneSmsCode));
        break;
    case 3:
        AccountPageFixture::typeInto(page->NickNameFiled, QStringLiteral("新店主"));
        break;
    case 4:
        AccountPageFixture::typeInto(page->phoneField, QString(Sandbox::Seed::seller.mobile));
        break;
    }
    if (c.superType == 3) {
        // The steps close and the login page logs the new account in.
        step.succeeded = [this] { return results.contains(1); };
    } else {
        // Success is the following step on top: 0 leads to 1, 1 to 2, and 4 to 5.
        const int next = c.superType == 4 ? 5 : c.superType + 1;
        // There may be no step on top at the moment of asking, so that is tested before superType
        // is read.
        step.succeeded = [this, next] { return RegisterSteps::top(*f) && RegisterSteps::top(*f)->superType == next; };
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    if (c.superType == 3)
        QCOMPARE(Singleton::shareInstance()->sellerInfo->mobile, newPhone);
}

void tst_LoginFaults::registerCodeRequest()
{
    QFETCH(FaultKind, fault);
    // The act creates the page, so the lambdas share this variable by reference. The QPointer
    // turns null if the page is destroyed, which the retry and success checks test for.
    QPointer<RegisterView> page;
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("getSellerAddCode");
    // The code request goes out as the code step opens; its button asks again.
    step.act = [this, &page] {
        // The second value picks the step, here 1 for the code step; bindingTakenNumber passes 0
        // there and gets step 0.
        page = new RegisterView(Kit::Screen::bounds(), QVariantList{1, 1, newPhone});
        page->present(f->root());
    };
    // Repeating the act would open a second page, so the retry uses the button of the page already
    // there. It must accept touches again after the failure. A failing QVERIFY leaves only this
    // lambda, not the test.
    step.retry = [&page] {
        QVERIFY(page && page->codeButton()->m_touch);
        TestSupport::click(page->codeButton());
    };
    // The countdown starts only once a code went out.
    step.succeeded = [&page] { return page && !page->codeButton()->m_touch; };
    // Opening the step logs its page view.
    step.mayChangeTables = {QStringLiteral("tb_userbehavior")};
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(f->sandbox.server().lastSentCode(newPhone), QString(Sandbox::Seed::newPhoneSmsCode));
}

void tst_LoginFaults::resetPassword()
{
    QFETCH(FaultKind, fault);
    const auto s = Sandbox::Seed::seller;
    LoginView *login = RegisterSteps::openLogin(*f, results);
    RegisterView *page = RegisterSteps::fillPasswordReset(*f, login, QString(s.mobile), QString(s.smsCode),
                                                          QStringLiteral("renewed99"));
    QVERIFY(page);
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("setSellerPwdByCode");
    step.act = [page] { TestSupport::click(page->mainButton()); };
    // Both parts are needed: the toast reports the new password, and the empty page list shows
    // that the reset steps have closed.
    step.succeeded = [this] { return Kit::Toast::lastText() == u"修改密码成功" && f->pages<RegisterView>().isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // The login page must come back with the number whose password was reset.
    QCOMPARE(login->userNameField->text(), QString(s.mobile));
}

// An outside account unknown to the mall, whose user types a number that has an account.
void tst_LoginFaults::bindingTakenNumber()
{
    QFETCH(FaultKind, fault);
    // Written straight to the store in place of an actual outside login. 2 is the JoinInTYPE that
    // a QQ login leaves behind.
    LoginStore::setValue(QStringLiteral("THIRTH"), 1);
    LoginStore::setValue(QStringLiteral("JoinInTYPE"), 2);
    auto *page = new RegisterView(Kit::Screen::bounds(), QVariantList{1, 0});
    page->present(f->root());
    QVERIFY(RegisterSteps::waitFor(*f, 0));
    AccountPageFixture::typeInto(page->phoneField, QString(Sandbox::Seed::seller.mobile));
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("CheckAuthByMobile");
    step.act = [page] { TestSupport::click(page->mainButton()); };
    step.retry = [page] {
        // An alert still open from the failed try has to go before the button is pressed again.
        dismissAlerts();
        TestSupport::click(page->mainButton());
    };
    step.succeeded = [] {
        const auto alerts = Kit::AlertView::visibleAlerts();
        return !alerts.isEmpty() && alerts.last()->message() == u"该手机号已经被注册，是否直接登陆";
    };
    // Any answer but "0000" is read as a number bound to another outside account.
    step.refusal = TestSupport::RefusalNotice::Fixed;
    step.refusalText = QStringLiteral("此手机号已经关联第三方账户注册，请填写新手机号注册");
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Being told that the number is taken must not end the pending binding.
    QCOMPARE(LoginStore::value(QStringLiteral("THIRTH")).toInt(), 1);
}

// A WeChat account unknown to the mall registers a new number through the binding steps.
void tst_LoginFaults::bindingRegistration()
{
    QFETCH(FaultKind, fault);
    Platform::SocialAccount account;
    account.userName = QStringLiteral("微信新人");
    account.openId = QStringLiteral("wx-open-new");
    account.unionId = QStringLiteral("wx-union-new");
    f->social->setLoginAnswer(Platform::ShareLoginClient::Success, account);
    LoginView *login = RegisterSteps::openLogin(*f, results);
    TestSupport::click(login->weChatButton());
    // The unknown account's binding steps open once the mall has answered.
    QVERIFY(RegisterSteps::waitFor(*f, 0));
    // Step 0 is already on top, so registerUpTo skips the register button and goes on from the
    // binding steps.
    RegisterView *page = registerUpTo(2, login);
    QVERIFY(page);
    // In a binding the password step is the last one, so its button finishes and sends
    // SellerWXReg, where plain registration would go on to step 3.
    QCOMPARE(page->mainButton()->title(), QStringLiteral("完成"));
    AccountPageFixture::typeInto(page->passwordField, "bindme12");
    AccountPageFixture::typeInto(page->cPasswordField, "bindme12");
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("SellerWXReg");
    step.act = [page] { TestSupport::click(page->mainButton()); };
    step.succeeded = [] {
        const auto alerts = Kit::AlertView::visibleAlerts();
        return !alerts.isEmpty() && alerts.last()->message() == u"注册成功";
    };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // The run ends at the success alert, so the login that follows is checked separately, after
    // the alert's button is tapped.
    TestSupport::click(Kit::AlertView::visibleAlerts().last()->buttonAtIndex(0));
    QVERIFY(TestSupport::waitFor([this] { return results.contains(1); }));
}

MALL_TEST_MAIN(tst_LoginFaults)
#include "tst_LoginFaults.moc"
