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
    void registerNumberCheck_data() { FaultMatrix::addRows(); }
    void registerNumberCheck();
    void registerCodeRequest_data() { FaultMatrix::addRows(); }
    void registerCodeRequest();
    void registerCodeCheck_data() { FaultMatrix::addRows(); }
    void registerCodeCheck();
    void registerAccount_data() { FaultMatrix::addRows(); }
    void registerAccount();
    void resetNumberCheck_data() { FaultMatrix::addRows(); }
    void resetNumberCheck();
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
    static void dismissAlerts();
    std::unique_ptr<AccountPageFixture> f;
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
    dismissAlerts();
    f.reset();
}

void tst_LoginFaults::dismissAlerts()
{
    for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
}

RegisterView *tst_LoginFaults::registerUpTo(int superType, LoginView *login)
{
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
    step.act = [page] { TestSupport::click(page->loginButton()); };
    step.succeeded = [this] { return results.contains(1); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(LoginStore::text(QStringLiteral("mall_phone")), QString(Sandbox::Seed::seller.mobile));
}

void tst_LoginFaults::registerNumberCheck()
{
    QFETCH(FaultKind, fault);
    RegisterView *page = registerUpTo(0, RegisterSteps::openLogin(*f, results));
    QVERIFY(page);
    AccountPageFixture::typeInto(page->phoneField, newPhone);
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("seller_check_mobile");
    step.act = [page] { TestSupport::click(page->mainButton()); };
    step.succeeded = [this] { return RegisterSteps::top(*f) && RegisterSteps::top(*f)->superType == 1; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_LoginFaults::registerCodeRequest()
{
    QFETCH(FaultKind, fault);
    QPointer<RegisterView> page;
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("getSellerAddCode");
    // The code request goes out as the code step opens; its button asks again.
    step.act = [this, &page] {
        page = new RegisterView(Kit::Screen::bounds(), QVariantList{1, 1, newPhone});
        page->present(f->root());
    };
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

void tst_LoginFaults::registerCodeCheck()
{
    QFETCH(FaultKind, fault);
    RegisterView *page = registerUpTo(1, RegisterSteps::openLogin(*f, results));
    QVERIFY(page);
    AccountPageFixture::typeInto(page->codeField, QString(Sandbox::Seed::newPhoneSmsCode));
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("CheckCode4SellerReg");
    step.act = [page] { TestSupport::click(page->mainButton()); };
    step.succeeded = [this] { return RegisterSteps::top(*f) && RegisterSteps::top(*f)->superType == 2; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_LoginFaults::registerAccount()
{
    QFETCH(FaultKind, fault);
    RegisterView *page = registerUpTo(3, RegisterSteps::openLogin(*f, results));
    QVERIFY(page);
    AccountPageFixture::typeInto(page->NickNameFiled, QStringLiteral("新店主"));
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("SellerRegister");
    step.act = [page] { TestSupport::click(page->mainButton()); };
    // The steps close and the login page logs the new account in.
    step.succeeded = [this] { return results.contains(1); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(Singleton::shareInstance()->sellerInfo->mobile, newPhone);
}

void tst_LoginFaults::resetNumberCheck()
{
    QFETCH(FaultKind, fault);
    LoginView *login = RegisterSteps::openLogin(*f, results);
    TestSupport::click(login->viewWithTag(1202));
    RegisterView *page = RegisterSteps::waitFor(*f, 4);
    QVERIFY(page);
    AccountPageFixture::typeInto(page->phoneField, QString(Sandbox::Seed::seller.mobile));
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("seller_check_mobile");
    step.act = [page] { TestSupport::click(page->mainButton()); };
    step.succeeded = [this] { return RegisterSteps::top(*f) && RegisterSteps::top(*f)->superType == 5; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_LoginFaults::resetPassword()
{
    QFETCH(FaultKind, fault);
    const auto s = Sandbox::Seed::seller;
    LoginView *login = RegisterSteps::openLogin(*f, results);
    TestSupport::click(login->viewWithTag(1202));
    RegisterView *step4 = RegisterSteps::waitFor(*f, 4);
    QVERIFY(step4);
    AccountPageFixture::typeInto(step4->phoneField, QString(s.mobile));
    TestSupport::click(step4->mainButton());
    RegisterView *page = RegisterSteps::waitFor(*f, 5);
    QVERIFY(page);
    AccountPageFixture::typeInto(page->codeField, QString(s.smsCode));
    AccountPageFixture::typeInto(page->passwordField, "renewed99");
    AccountPageFixture::typeInto(page->cPasswordField, "renewed99");
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("setSellerPwdByCode");
    step.act = [page] { TestSupport::click(page->mainButton()); };
    step.succeeded = [this] { return Kit::Toast::lastText() == u"修改密码成功" && f->pages<RegisterView>().isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(login->userNameField->text(), QString(s.mobile));
}

// An outside account unknown to the mall, whose user types a number that has an account.
void tst_LoginFaults::bindingTakenNumber()
{
    QFETCH(FaultKind, fault);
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
    RegisterView *page = registerUpTo(2, login);
    QVERIFY(page);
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
    TestSupport::click(Kit::AlertView::visibleAlerts().last()->buttonAtIndex(0));
    QVERIFY(TestSupport::waitFor([this] { return results.contains(1); }));
}

MALL_TEST_MAIN(tst_LoginFaults)
#include "tst_LoginFaults.moc"
