/*
 * Drives the account pages as a user would, typing and tapping, then waiting for the next page,
 * toast or alert while the sandbox server answers. The long flows start at a login page from
 * RegisterSteps::openLogin and follow the steps by number, 0 to 3 for a registration, 4 and 5 for
 * a password reset; the short ones build one RegisterView straight at a step. LoginStore, the
 * keychain and the last toast are shared by the pages, so values a step depends on are set before
 * the tap that reads them. The outcome of a login lands in results.
 */
#include "AccountPageFixture.h"
#include "HeldReply.h"
#include "Clocks.h"
#include "RegisterSteps.h"
#include "TestMain.h"

#include "Account/LoginStore.h"
#include "Account/RegisterView.h"
#include "Common/Models/MineInfo.h"
#include "Common/ShareButton.h"
#include "Common/UITextFieldSBar.h"
#include "Kit/Button.h"
#include "Kit/Keychain.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "sandbox/SeedAccounts.h"

// Registration, password reset and outside-account binding, step by step against the sandbox.
class tst_RegisterView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init before and cleanup after every data row, not once per function, so the
    // rows of one table do not share a fixture.
    void init();
    void cleanup();
    void registerThenLogIn();
    // A slot ending in _data fills the table for the slot named without the ending, which then
    // runs once per row and reads its columns with QFETCH.
    void stepChecks_data();
    void stepChecks();
    void codeCountdownOnTestClock();
    void quickCodeTapsSendOneCode_data();
    void quickCodeTapsSendOneCode();
    void resetPasswordThenLogIn();
    void resetRefusals_data();
    void resetRefusals();
    void bindingRegistrationLogsInByProvider();
    void takenNumberInBindingMode();

private:
    // Lives from init to cleanup and is null in between; the window, the sandbox server and the
    // social login of a test are all reached through it.
    std::unique_ptr<AccountPageFixture> f;
    // Handed to openLogin and filled by the login pages. The tests compare the whole list with
    // {1}, so a login reported twice fails just as a missing one does.
    QList<int> results;
};

// One test object serves all the functions, so entries left in results by an earlier test have to
// go here or they would pass for a login of the next one.
void tst_RegisterView::init()
{
    f = std::make_unique<AccountPageFixture>();
    results.clear();
}

// Qt Test calls this after a failed check too, so the fixture is torn down even when a test
// function returned halfway.
void tst_RegisterView::cleanup()
{
    f.reset();
}

void tst_RegisterView::registerThenLogIn()
{
    const QString phone = QStringLiteral("13912345678");
    LoginView *login = RegisterSteps::openLogin(*f, results);
    // On the login page the view tagged 1201 opens registration at step 0, and 1202 opens the
    // password reset at step 4.
    TestSupport::click(login->viewWithTag(1201));
    RegisterView *step0 = RegisterSteps::waitFor(*f, 0);
    QVERIFY(step0);
    QCOMPARE(step0->PhoneAreaName->text(), QStringLiteral("中国大陆"));
    QCOMPARE(step0->PhoneAreaNumber->placeholder(), QStringLiteral("+86"));
    QCOMPARE(LoginStore::value("RegistPhoneType").toInt(), 1);
    AccountPageFixture::typeInto(step0->phoneField, phone);
    TestSupport::screenshot(f->window->window(), QStringLiteral("register-step0-phone"));
    TestSupport::click(step0->mainButton());

    RegisterView *step1 = RegisterSteps::waitFor(*f, 1);
    QVERIFY(step1);
    // The first code goes out as the step opens.
    QCOMPARE(f->sandbox.server().lastSentCode(phone), QString(Sandbox::Seed::newPhoneSmsCode));
    // The code request made on opening has already started the countdown, so the button is locked
    // before the user has touched it.
    QCOMPARE(step1->codeButton()->m_touch, false);
    AccountPageFixture::typeInto(step1->codeField, QString(Sandbox::Seed::newPhoneSmsCode));
    TestSupport::screenshot(f->window->window(), QStringLiteral("register-step1-code"));
    TestSupport::click(step1->mainButton());

    RegisterView *step2 = RegisterSteps::waitFor(*f, 2);
    QVERIFY(step2);
    // A plain registration still has the nickname and avatar step ahead, hence a "next" caption;
    // in binding mode the same step is the last one and its button reads 完成.
    QCOMPARE(step2->mainButton()->title(), QStringLiteral("下一步"));
    AccountPageFixture::typeInto(step2->passwordField, "newpass1");
    AccountPageFixture::typeInto(step2->cPasswordField, "newpass1");
    TestSupport::screenshot(f->window->window(), QStringLiteral("register-step2-password"));
    TestSupport::click(step2->mainButton());

    RegisterView *step3 = RegisterSteps::waitFor(*f, 3);
    QVERIFY(step3);
    // Step 2 leaves the MD5 of the password in the keychain. The check below makes sure that it
    // did not also land in the plain user defaults under the same key.
    QCOMPARE(Kit::Keychain::password("mall_md5_password"), ShareMethod::md5(QStringLiteral("newpass1")));
    QVERIFY(!Kit::UserDefaults::standardUserDefaults().objectForKey("mall_md5_password").isValid());
    AccountPageFixture::typeInto(step3->NickNameFiled, QStringLiteral("新店主"));
    TestSupport::screenshot(f->window->window(), QStringLiteral("register-step3-avatar"));
    TestSupport::click(step3->mainButton());

    // The steps close and the login page logs the new account in.
    QVERIFY(TestSupport::waitFor([&] { return results == QList<int>{1}; }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("上传成功!"));
    AccountPageFixture::flush();
    // An empty list means that the whole stack of step pages is gone, not just the last one.
    QVERIFY(TestSupport::waitFor([&] { return f->pages<RegisterView>().isEmpty(); }));
    QCOMPARE(Singleton::shareInstance()->sellerInfo->mobile, phone);
    QCOMPARE(Singleton::shareInstance()->sellerInfo->seller_name, QStringLiteral("新店主"));

    // Later, the new phone and password log in like any account.
    AccountPageFixture::settle();
    // Without this the list would still hold the 1 of the first login: the wait below would be
    // over at once, and a second entry would make it {1, 1}.
    results.clear();
    LoginStore::setValue("AutoLoginType", 0);
    LoginView *again = RegisterSteps::openLogin(*f, results);
    AccountPageFixture::typeInto(again->userNameField, phone);
    AccountPageFixture::typeInto(again->passWordField, "newpass1");
    TestSupport::click(again->loginButton());
    QVERIFY(TestSupport::waitFor([&] { return results == QList<int>{1}; }));
    QCOMPARE(LoginStore::text("mall_phone"), phone);
}

// The column first goes into the step's main field and second into the repeat field, which step 2
// alone uses. An empty toast marks a row that tests the typing limit and never presses the button.
void tst_RegisterView::stepChecks_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("firstShown"); // what the limited field holds
    QTest::newRow("phone empty") << 0 << "" << "" << "手机号码不能为空" << "";
    QTest::newRow("phone 9 digits") << 0 << "139123456" << "" << "请输入正确的手机号码" << "139123456";
    // Twelve digits are typed and eleven stay, 13800000001. That number is already registered, so
    // the toast also proves that the shortened number is the one sent.
    QTest::newRow("twelfth digit cannot be typed") << 0 << "138000000011" << "" << "手机号已存在" << "13800000001";
    QTest::newRow("code of 5 digits") << 1 << "12345" << "" << "验证码错误!" << "12345";
    // Seven digits are typed and 246810 stays. The toast is empty, so the row ends before the
    // button is pressed.
    QTest::newRow("seventh code digit cannot be typed") << 1 << "2468101" << "" << "" << "246810";
    // Both entries are also shorter than six characters; the row fixes that a mismatch is reported
    // before the length.
    QTest::newRow("passwords differ and short") << 2 << "abc" << "abd" << "两次密码不一致,请核对后重新输入!" << "abc";
    QTest::newRow("password too short") << 2 << "abcde" << "abcde" << "密码长度为6-18位!" << "abcde";
    // Seven characters are within 6 to 18 and both entries agree, so the space is the one thing
    // left to refuse.
    QTest::newRow("password with a space") << 2 << "abc def" << "abc def" << "密码不允许有空格" << "abc def";
    // The two entries differ as well, so this row fixes that an empty password is reported ahead
    // of a mismatch.
    QTest::newRow("password empty") << 2 << "" << "abcdef" << "密码不能为空!" << "";
    // Of the 19 letters a to s the field keeps 18, up to r. The differing repeat makes the page
    // refuse locally, so no code or account is needed to check that the cut text survives the
    // press.
    QTest::newRow("nineteenth character cannot be typed")
        << 2 << "abcdefghijklmnopqrs" << "x" << "两次密码不一致,请核对后重新输入!" << "abcdefghijklmnopqr";
}

void tst_RegisterView::stepChecks()
{
    QFETCH(int, step);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, toast);
    QFETCH(QString, firstShown);
    // With THIRTH at 0 the page does a plain registration; a value left at 1 would put it in
    // binding mode, where a taken number brings up an alert instead of the expected toast.
    LoginStore::setValue("THIRTH", 0);
    // The second list entry picks the step and the third carries the phone number, which a page
    // opened at step 1 needs because the user never typed it there.
    auto *page = new RegisterView(Kit::Screen::bounds(), QVariantList{1, step, QStringLiteral("13912345678")});
    page->present(f->root());
    AccountPageFixture::settle();
    // The last toast is kept outside the page. Two rows expect the same mismatch text, so an old
    // one could satisfy the wait before this page had said anything.
    Kit::Toast::clearLastText();
    // Each step has its own main field: the phone at 0, the code at 1, the password at 2. The
    // limit is checked on that field.
    Kit::TextField *firstField = step == 0 ? page->phoneField : step == 1 ? page->codeField : page->passwordField;
    AccountPageFixture::typeInto(firstField, first);
    if (step == 2)
        AccountPageFixture::typeInto(page->cPasswordField, second);
    QCOMPARE(firstField->text(), firstShown);
    if (toast.isEmpty())
        return;
    TestSupport::click(page->mainButton());
    QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == toast; }));
    // A refused step stays with its input.
    QCOMPARE(firstField->text(), firstShown);
    // The page is still on top, so the refusal did not open the next step over it.
    QCOMPARE(RegisterSteps::top(*f), page);
}

void tst_RegisterView::codeCountdownOnTestClock()
{
    // The clock is set before the page exists, so the countdown that starts on opening runs on
    // test time and moves only with Kit::Clock::advance.
    TestSupport::setClocks(QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC));
    auto *page = new RegisterView(Kit::Screen::bounds(), QVariantList{1, 1, QStringLiteral("13912345678")});
    page->present(f->root());
    ShareButton *button = page->codeButton();
    QVERIFY(TestSupport::waitFor([&] { return !button->m_touch; }));
    QCOMPARE(button->currentTitle(), QStringLiteral("59S"));
    // The code request of the opening page must be finished before the requests are counted, or it
    // would be mistaken for one caused by the tap.
    QVERIFY(f->quiet());
    const qint64 requests = f->pageRequests();
    TestSupport::click(button); // during the countdown: nothing is sent
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), requests);
    Kit::Clock::advance(1000);
    QCOMPARE(button->currentTitle(), QStringLiteral("58S"));
    // From 58S, 58 more seconds lead to 0S, and the button is still locked there. It opens one
    // second later, which makes 1 + 58 + 1 = 60 seconds for the whole countdown.
    Kit::Clock::advance(58000);
    QCOMPARE(button->currentTitle(), QStringLiteral("0S"));
    QVERIFY(!button->m_touch);
    Kit::Clock::advance(1000);
    QCOMPARE(button->currentTitle(), QStringLiteral("重新验证"));
    QVERIFY(button->m_touch);
    TestSupport::click(button);
    QVERIFY(TestSupport::waitFor([&] { return !button->m_touch; }));
    QVERIFY(f->quiet());
    // Exactly one more than the count taken during the countdown: the locked tap added nothing and
    // the tap after it added one request.
    QCOMPARE(f->pageRequests(), requests + 1);
}

// Both steps that ask for a code on opening are covered. The method column is the name under which
// the request shows up in the server's log.
void tst_RegisterView::quickCodeTapsSendOneCode_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("method");
    QTest::newRow("registration code") << int(RegisterView::CodeStep) << QStringLiteral("13912345678")
                                       << QStringLiteral("getSellerAddCode");
    QTest::newRow("reset code") << int(RegisterView::ResetStep) << QString(Sandbox::Seed::seller.mobile)
                                << QStringLiteral("getSellerPwdCode");
}

// The step asks for its code as it opens; taps on the button before the mall answered send no
// second code (which would void the first one the user receives).
void tst_RegisterView::quickCodeTapsSendOneCode()
{
    QFETCH(int, step);
    QFETCH(QString, phone);
    QFETCH(QString, method);
    QVERIFY(f->quiet());
    const qint64 before = f->pageRequests();
    // The hold has to be in place before the page is built, since opening the page is what sends
    // the request whose reply is to be held.
    TestSupport::holdNextReply(f->sandbox.server());
    auto *page = new RegisterView(Kit::Screen::bounds(), QVariantList{1, step, phone});
    page->present(f->root());
    ShareButton *button = page->codeButton();
    QVERIFY(button->m_touch); // no countdown before the reply
    // Two taps fall into the gap where the button is still enabled and the reply is outstanding,
    // so the countdown cannot be what stops them.
    TestSupport::tapThrough(button);
    TestSupport::tapThrough(button);
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), before + 1);
    // The spaces around the method name keep longer names that contain it from matching; the log
    // has to show the request a single time.
    QCOMPARE(f->sandbox.server().recentLog().filter(QStringLiteral(" %1 action=").arg(method)).size(), 1);
    QVERIFY(!button->m_touch);
    // The code that went out last is still the one the server holds for this number, so the user
    // can use the message received.
    QCOMPARE(f->sandbox.server().lastSentCode(phone), f->sandbox.server().smsCode(phone));
}

void tst_RegisterView::resetPasswordThenLogIn()
{
    const auto s = Sandbox::Seed::seller;
    LoginView *login = RegisterSteps::openLogin(*f, results);
    // The page stays alive underneath the reset steps; the same login pointer is used again once
    // they have closed.
    TestSupport::click(login->viewWithTag(1202));
    RegisterView *step4 = RegisterSteps::waitFor(*f, 4);
    QVERIFY(step4);
    AccountPageFixture::typeInto(step4->phoneField, QString(s.mobile));
    TestSupport::screenshot(f->window->window(), QStringLiteral("reset-step4-phone"));
    TestSupport::click(step4->mainButton());
    RegisterView *step5 = RegisterSteps::waitFor(*f, 5);
    QVERIFY(step5);
    QCOMPARE(step5->phoneField->text(), QString(s.mobile));
    // The number comes over from step 4 and is locked, so the code and the new password cannot be
    // applied to a different one.
    QVERIFY(!step5->phoneField->isEnabled());
    QCOMPARE(f->sandbox.server().lastSentCode(QString(s.mobile)), QString(s.smsCode));
    AccountPageFixture::typeInto(step5->codeField, QString(s.smsCode));
    AccountPageFixture::typeInto(step5->passwordField, "renewed99");
    AccountPageFixture::typeInto(step5->cPasswordField, "renewed99");
    TestSupport::screenshot(f->window->window(), QStringLiteral("reset-step5-code"));
    TestSupport::click(step5->mainButton());
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("修改密码成功"); }));
    AccountPageFixture::flush();
    QVERIFY(TestSupport::waitFor([&] { return f->pages<RegisterView>().isEmpty(); }));
    QCOMPARE(login->userNameField->text(), QString(s.mobile));
    QCOMPARE(login->passWordField->text(), QString());
    // The reset clears the stored hash, because a hash of the old password would no longer match
    // the account.
    QCOMPARE(Kit::Keychain::password("mall_md5_password"), QString());

    // The old password no longer works; the new one does.
    AccountPageFixture::typeInto(login->passWordField, QString(s.password));
    TestSupport::click(login->loginButton());
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("账号或密码错误"); }));
    // The refused password is still in the field; it is emptied so that the field ends up with the
    // new one and nothing else.
    login->passWordField->setText(QString());
    AccountPageFixture::typeInto(login->passWordField, "renewed99");
    TestSupport::click(login->loginButton());
    // The results were not cleared after the refused attempt, so a list of just one entry also
    // shows that the refusal reported nothing.
    QVERIFY(TestSupport::waitFor([&] { return results == QList<int>{1}; }));
}

void tst_RegisterView::resetRefusals_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("toast");
    QTest::newRow("unregistered number") << 4 << "13912345678" << "" << "成功";
    QTest::newRow("wrong code") << 5 << QString(Sandbox::Seed::seller.mobile) << "000000" << "验证码错误或已过期";
    // The answer is the same as for a wrong code: the page leaves an empty code to the server
    // instead of checking it.
    QTest::newRow("empty code is sent") << 5 << QString(Sandbox::Seed::seller.mobile) << "" << "验证码错误或已过期";
}

void tst_RegisterView::resetRefusals()
{
    QFETCH(int, step);
    QFETCH(QString, phone);
    QFETCH(QString, code);
    QFETCH(QString, toast);
    auto *page = new RegisterView(Kit::Screen::bounds(), QVariantList{1, step, phone});
    page->present(f->root());
    AccountPageFixture::settle();
    // Step 4 has only the number to fill in. Step 5 got it from the list, and its two passwords
    // agree so that the code is the only reason for a refusal.
    if (step == 4) {
        AccountPageFixture::typeInto(page->phoneField, phone);
    } else {
        AccountPageFixture::typeInto(page->codeField, code);
        AccountPageFixture::typeInto(page->passwordField, "renewed99");
        AccountPageFixture::typeInto(page->cPasswordField, "renewed99");
    }
    TestSupport::click(page->mainButton());
    QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == toast; }));
    AccountPageFixture::settle();
    QCOMPARE(RegisterSteps::top(*f), page);
    // The stored password of the device is untouched.
    QVERIFY(!LoginStore::value("mall_phone").isValid());
}

// A WeChat account unknown to the mall registers a new phone through the binding steps, and
// logs in by WeChat afterwards.
void tst_RegisterView::bindingRegistrationLogsInByProvider()
{
    const QString phone = QStringLiteral("13912340000");
    Platform::SocialAccount account;
    account.userName = QStringLiteral("微信新人");
    account.openId = QStringLiteral("wx-open-new");
    account.unionId = QStringLiteral("wx-union-new");
    // The answer is prepared before the tap, since the WeChat button asks for it right away. It
    // stays set and serves the second login below as well.
    f->social->setLoginAnswer(Platform::ShareLoginClient::Success, account);
    LoginView *login = RegisterSteps::openLogin(*f, results);
    TestSupport::click(login->weChatButton());
    RegisterView *step0 = RegisterSteps::waitFor(*f, 0);
    QVERIFY(step0);
    AccountPageFixture::typeInto(step0->phoneField, phone);
    TestSupport::click(step0->mainButton());
    RegisterView *step1 = RegisterSteps::waitFor(*f, 1);
    QVERIFY(step1);
    AccountPageFixture::typeInto(step1->codeField, QString(Sandbox::Seed::newPhoneSmsCode));
    TestSupport::click(step1->mainButton());
    RegisterView *step2 = RegisterSteps::waitFor(*f, 2);
    QVERIFY(step2);
    // Binding ends here without the nickname and avatar step, and the caption says so.
    QCOMPARE(step2->mainButton()->title(), QStringLiteral("完成"));
    AccountPageFixture::typeInto(step2->passwordField, "bindme12");
    AccountPageFixture::typeInto(step2->cPasswordField, "bindme12");
    TestSupport::click(step2->mainButton());
    QVERIFY(TestSupport::waitFor([] { return !Kit::AlertView::visibleAlerts().isEmpty(); }));
    QCOMPARE(Kit::AlertView::visibleAlerts().last()->message(), QStringLiteral("注册成功"));
    // The login follows once this alert has been answered, so the wait for results would time out
    // without the tap.
    TestSupport::click(Kit::AlertView::visibleAlerts().last()->buttonAtIndex(0));
    QVERIFY(TestSupport::waitFor([&] { return results == QList<int>{1}; }));
    QCOMPARE(Singleton::shareInstance()->sellerInfo->mobile, phone);
    QCOMPARE(ShareHeaderInfo::currentHeaderInfo()->usertype, QStringLiteral("2"));

    // Next time WeChat alone logs in.
    AccountPageFixture::settle();
    AccountPageFixture::flush();
    results.clear();
    LoginStore::setValue("AutoLoginType", 0);
    LoginView *again = RegisterSteps::openLogin(*f, results);
    // No phone or password is typed this time; the account is found by the WeChat identity
    // registered above.
    TestSupport::click(again->weChatButton());
    QVERIFY(TestSupport::waitFor([&] { return results == QList<int>{1}; }));
    QCOMPARE(Singleton::shareInstance()->sellerInfo->mobile, phone);
}

void tst_RegisterView::takenNumberInBindingMode()
{
    // The binding mode is written straight to the store here, which spares the test a provider
    // login and the pages that lead up to it.
    LoginStore::setValue("THIRTH", 1);
    LoginStore::setValue("JoinInTYPE", 2);
    // The page is owned by the view tree; a QPointer turns null if it is deleted while the alerts
    // and taps below run.
    QPointer<RegisterView> page = new RegisterView(Kit::Screen::bounds(), QVariantList{1, 0});
    page->present(f->root());
    AccountPageFixture::settle();
    // The seller's account has no QQ binding: it may log in and take it.
    AccountPageFixture::typeInto(page->phoneField, QString(Sandbox::Seed::seller.mobile));
    TestSupport::click(page->mainButton());
    QVERIFY(TestSupport::waitFor([] { return !Kit::AlertView::visibleAlerts().isEmpty(); }));
    Kit::AlertView *alert = Kit::AlertView::visibleAlerts().last();
    QCOMPARE(alert->message(), QStringLiteral("该手机号已经被注册，是否直接登陆"));
    TestSupport::click(alert->buttonAtIndex(0)); // 取消: a plain registration from now on
    QCOMPARE(page->phoneField->text(), QString());
    QCOMPARE(LoginStore::value("THIRTH").toInt(), 0);
    AccountPageFixture::typeInto(page->phoneField, QString(Sandbox::Seed::seller.mobile));
    // The same number as before now gets a toast and no offer to log in, because the cancel tap
    // has set THIRTH back to 0.
    TestSupport::click(page->mainButton());
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("手机号已存在"); }));

    // The promoter's account is bound to QQ already.
    LoginStore::setValue("THIRTH", 1);
    // The refused number is still in the field. The mode has just been changed with the page open,
    // which works because the page looks at THIRTH on the press and not only when it is built.
    page->phoneField->setText(QString());
    AccountPageFixture::typeInto(page->phoneField, QString(Sandbox::Seed::promoter.mobile));
    TestSupport::click(page->mainButton());
    // The list is tested for emptiness before last() is called, since last() on an empty list is
    // not allowed. The full message is awaited, so some other alert does not end the wait.
    QVERIFY(TestSupport::waitFor([] {
        return !Kit::AlertView::visibleAlerts().isEmpty()
            && Kit::AlertView::visibleAlerts().last()->message()
            == QStringLiteral("此手机号已经关联第三方账户注册，请填写新手机号注册");
    }));
}

// A Q_OBJECT class defined in a .cpp file needs its moc output included in that same file, after
// the class, or its meta-object will be missing at link time.
MALL_TEST_MAIN(tst_RegisterView)
#include "tst_RegisterView.moc"
