/*
 * Drives the login page through taps and typing and checks what it leaves in UserDefaults, the
 * Keychain, the Singleton and the request header. Most tests call open(), which presents a page
 * whose outcome codes land in results: 1 for a login, 0 for closing without one. Stored values
 * that affect opening must be written before the page is created, because prefill and automatic
 * login happen as it opens. Outside logins get their answer from the fixture's social client,
 * which has to be set before the button is tapped.
 */
#include "AccountPageFixture.h"
#include "RegisterSteps.h"
#include "TestMain.h"

#include "Account/LoginStore.h"
#include "Account/RegisterView.h"
#include "Common/Models/MineInfo.h"
#include "Common/UITextFieldSBar.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Keychain.h"
#include "Kit/Toast.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "sandbox/SeedAccounts.h"

// The login page as a user meets it, against the sandbox mall service.
class tst_LoginView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void phoneLogin_data();
    void phoneLogin();
    void refusedLoginStoresNothing_data();
    void refusedLoginStoresNothing();
    void emptyFields_data();
    void emptyFields();
    void automaticLoginWithRememberedPassword();
    void openingPrefill_data();
    void openingPrefill();
    void closeStoresGuest();
    void historyRows();
    void historyOpensOnItsChevronOnly();
    void historyStaysShutAfterAPasswordReset();
    void outsideLogin_data();
    void outsideLogin();
    void cancelledOutsideLoginChangesNothing();
    void unknownOutsideAccountBindsAtPhoneLogin();

private:
    // Without a block, outcomes are appended to results; a block passed in takes its place, and
    // results then stays empty.
    LoginView *open(std::function<void(int)> block = {});
    std::unique_ptr<AccountPageFixture> f;
    // Compared as a whole list in most tests, so a second report of the same login would fail as
    // well as a missing one.
    QList<int> results;
};

void tst_LoginView::init()
{
    f = std::make_unique<AccountPageFixture>();
    // The test object outlives each row, so outcomes of the row before must be dropped.
    results.clear();
}

void tst_LoginView::cleanup()
{
    f.reset();
}

LoginView *tst_LoginView::open(std::function<void(int)> block)
{
    auto *page = new LoginView(Kit::Screen::bounds(), 0);
    page->setLoginViewBackBlock(block ? std::move(block) : [this](int r) { results.append(r); });
    page->present(f->root());
    return page;
}

void tst_LoginView::phoneLogin_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("password");
    QTest::addColumn<qint64>("sellerId");
    QTest::addColumn<int>("sellerType");
    const auto s = Sandbox::Seed::seller;
    const auto m = Sandbox::Seed::merchant;
    QTest::newRow("seller") << QString(s.mobile) << QString(s.password) << s.sellerId << s.sellerType;
    QTest::newRow("merchant") << QString(m.mobile) << QString(m.password) << m.sellerId << m.sellerType;
}

void tst_LoginView::phoneLogin()
{
    QFETCH(QString, phone);
    QFETCH(QString, password);
    QFETCH(qint64, sellerId);
    QFETCH(int, sellerType);
    // The page is destroyed some time after a login, so it is held by a QPointer that turns null
    // instead of dangling.
    QPointer<LoginView> page = open();
    // The button is enabled even with both fields empty; missing input is answered when it is
    // pressed, as emptyFields shows.
    QVERIFY(page->loginButton()->isEnabled());
    TestSupport::screenshot(f->window->window(), QStringLiteral("login-page"));
    AccountPageFixture::typeInto(page->userNameField, phone);
    AccountPageFixture::typeInto(page->passWordField, password);
    QVERIFY(page->loginButton()->isEnabled());
    TestSupport::click(page->loginButton());
    QVERIFY(TestSupport::waitFor([&] { return results == QList<int>{1}; }));

    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    QCOMPARE(defaults.objectForKey("Sellerid").toLongLong(), sellerId);
    QCOMPARE(defaults.objectForKey("seller_type").toInt(), sellerType);
    QCOMPARE(defaults.stringForKey("mall_phone"), phone);
    // 0 marks a phone login; outside logins store their kind here, 1 to 3.
    QCOMPARE(defaults.objectForKey("JoinInTYPE").toInt(), 0);
    QCOMPARE(defaults.objectForKey("AutoLoginType").toInt(), 1);
    // The history must hold this number alone, which also requires the fixture to begin each row
    // without stored numbers.
    QCOMPARE(defaults.arrayForKey("PhoneHistory"), QVariantList{phone});
    QCOMPARE(Kit::Keychain::password("mall_password"), password);
    QCOMPARE(Kit::Keychain::password("mall_md5_password"), ShareMethod::md5(password));
    // The password and its hash belong in the Keychain alone; these two checks catch a copy
    // written to the plain defaults.
    QVERIFY(!defaults.objectForKey("mall_password").isValid());
    QVERIFY(!defaults.objectForKey("mall_md5_password").isValid());
    QVERIFY(Singleton::shareInstance()->sellerInfo);
    QCOMPARE(Singleton::shareInstance()->sellerInfo->seller_id.toLongLong(), sellerId);
    const auto header = ShareHeaderInfo::currentHeaderInfo();
    QCOMPARE(header->username, phone);
    // The header carries the MD5 of the password, not the typed text.
    QCOMPARE(header->Pwd, ShareMethod::md5(password));
    QCOMPARE(header->usertype, QStringLiteral("0"));
    // The outcome is reported before the page is gone, so this keeps flushing until the QPointer
    // is null.
    QVERIFY(TestSupport::waitFor([&] {
        AccountPageFixture::flush();
        return !page;
    }));
}

void tst_LoginView::refusedLoginStoresNothing_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("refuseConnections");
    QTest::addColumn<QString>("toast");
    QTest::newRow("wrong password") << QString(Sandbox::Seed::seller.mobile) << "wrong123" << false << "账号或密码错误";
    QTest::newRow("unknown number") << "13999999999" << "whatever1" << false << "该手机号未注册";
    QTest::newRow("account that may not log in")
        << QString(Sandbox::Seed::blocked.mobile) << QString(Sandbox::Seed::blocked.password) << false
        << "该账号不允许登陆";
    // The credentials are valid here, so the refused connection is the only thing that can fail
    // this login.
    QTest::newRow("connection refused") << QString(Sandbox::Seed::seller.mobile)
                                        << QString(Sandbox::Seed::seller.password) << true << "网络异常";
}

void tst_LoginView::refusedLoginStoresNothing()
{
    QFETCH(QString, phone);
    QFETCH(QString, password);
    QFETCH(bool, refuseConnections);
    QFETCH(QString, toast);
    QPointer<LoginView> page = open();
    AccountPageFixture::typeInto(page->userNameField, phone);
    AccountPageFixture::typeInto(page->passWordField, password);
    // Stopped only after the page is open and filled in, so the login request is what meets the
    // closed server.
    if (refuseConnections)
        f->sandbox.server().stop();
    TestSupport::click(page->loginButton());
    QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == toast; }));
    // Lets work that follows the toast finish first, so a late report or a late write would still
    // be caught below.
    AccountPageFixture::settle();
    QVERIFY(results.isEmpty());
    QVERIFY(page);
    // What the user typed stays; nothing of the login is stored.
    QCOMPARE(page->userNameField->text(), phone);
    QCOMPARE(page->passWordField->text(), password);
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    for (const char *key : {"Sellerid", "mall_phone", "mall_new_phone", "JoinInTYPE", "PhoneHistory"})
        QVERIFY2(!defaults.objectForKey(key).isValid(), key);
    QCOMPARE(Kit::Keychain::password("mall_password"), QString());
    QCOMPARE(Kit::Keychain::password("mall_md5_password"), QString());
    // The password never reaches a toast.
    QVERIFY(!Kit::Toast::lastText().contains(password));
}

void tst_LoginView::emptyFields_data()
{
    QTest::addColumn<QString>("storedPhone");
    QTest::addColumn<QString>("toast");
    // Both fields are empty in this row, yet the toast names the account, so the phone is checked
    // before the password.
    QTest::newRow("nothing typed") << "" << "账号不能为空!";
    QTest::newRow("remembered phone only") << "13800000001" << "密码不能为空!";
}

void tst_LoginView::emptyFields()
{
    QFETCH(QString, storedPhone);
    QFETCH(QString, toast);
    // AutoLoginType 1 together with mall_new_phone makes the page open with the number filled in.
    // No password is remembered, so no automatic login starts.
    if (!storedPhone.isEmpty()) {
        LoginStore::setValue("mall_new_phone", storedPhone);
        LoginStore::setValue("AutoLoginType", 1);
    }
    LoginView *page = open();
    QCOMPARE(page->userNameField->text(), storedPhone);
    TestSupport::click(page->loginButton());
    // Compared without waiting: the toast must be there as soon as the tap returns, and the
    // request count shows that the server was not asked.
    QCOMPARE(Kit::Toast::lastText(), toast);
    QCOMPARE(f->sandbox.server().requestCount(), qint64(0));
}

void tst_LoginView::automaticLoginWithRememberedPassword()
{
    const auto s = Sandbox::Seed::seller;
    // All four values must be stored before open(), since the login starts by itself as the page
    // opens and nothing is tapped. Leaving out the password gives the case in openingPrefill,
    // where nothing is sent.
    LoginStore::setValue("AutoLoginType", 1);
    LoginStore::setValue("THIRTH", 0);
    LoginStore::setValue("mall_new_phone", QString(s.mobile));
    LoginStore::setRememberedPassword(QString(s.password));
    LoginView *page = open();
    QVERIFY(page->IsAutoLogin);
    QVERIFY(TestSupport::waitFor([&] { return results == QList<int>{1}; }));
    QCOMPARE(LoginStore::value("Sellerid").toLongLong(), s.sellerId);
}

void tst_LoginView::openingPrefill_data()
{
    // QVariant columns let a row tell an empty number from an absent one: an invalid QVariant
    // means the key is not written at all.
    QTest::addColumn<QVariant>("autoLoginType");
    QTest::addColumn<QVariant>("newPhone");
    QTest::addColumn<QString>("phoneShown");
    QTest::addColumn<int>("autoLoginTypeAfter");
    // mall_phone is 13800000001 in all three rows but is shown only in this one, where
    // mall_new_phone exists and is empty. With the key absent, or with type 0, the field stays
    // empty.
    QTest::newRow("type 1, new phone empty: the login phone") << QVariant(1) << QVariant("") << "13800000001" << 0;
    QTest::newRow("type 1, new phone absent: empty") << QVariant(1) << QVariant() << "" << 0;
    QTest::newRow("type 0: both empty") << QVariant(0) << QVariant("13900000009") << "" << 0;
}

void tst_LoginView::openingPrefill()
{
    QFETCH(QVariant, autoLoginType);
    QFETCH(QVariant, newPhone);
    QFETCH(QString, phoneShown);
    QFETCH(int, autoLoginTypeAfter);
    LoginStore::setValue("AutoLoginType", autoLoginType);
    LoginStore::setValue("mall_phone", "13800000001");
    if (newPhone.isValid())
        LoginStore::setValue("mall_new_phone", newPhone);
    LoginView *page = open();
    QCOMPARE(page->userNameField->text(), phoneShown);
    QCOMPARE(page->passWordField->text(), QString());
    // Type 1 without a remembered password falls back to 0 on opening.
    QCOMPARE(LoginStore::value("AutoLoginType").toInt(), autoLoginTypeAfter);
    QCOMPARE(f->sandbox.server().requestCount(), qint64(0));
}

void tst_LoginView::closeStoresGuest()
{
    QPointer<LoginView> page = open();
    // The close button is found by position, so it must stay the last subview of topImageView or
    // this test will tap something else.
    auto *close = qobject_cast<Kit::Button *>(page->topImageView->subviews().last());
    QVERIFY(close);
    TestSupport::click(close);
    // Checked straight after the tap, so closing has to report 0 synchronously.
    QCOMPARE(results, QList<int>{0});
    // Closing writes Sellerid 10, whereas a refused login leaves the key absent.
    QCOMPARE(LoginStore::value("Sellerid").toInt(), 10);
    AccountPageFixture::flush();
    QVERIFY(TestSupport::waitFor([&] { return !page; }));
}

void tst_LoginView::historyRows()
{
    Kit::UserDefaults::standardUserDefaults().setObject(QVariantList{"13800000001", "13900000002"}, "PhoneHistory");
    LoginView *page = open();
    // Tag 1500 is the chevron that opens the remembered numbers.
    TestSupport::click(page->viewWithTag(1500));
    QVERIFY(!page->HistoryTableView->isHidden());
    QCOMPARE(page->HistoryDataSource, QStringList({"13800000001", "13900000002"}));
    page->userNameField->setText(QString());
    page->userNameField->becomeFirstResponder();
    QVERIFY(!page->HistoryTableView->isHidden());
    // The rows follow the text as it stood before each key.
    QTest::keyClicks(page->userNameField->editor(), "139");
    // When the 9 arrives the filter still sees "13", which both numbers match.
    QCOMPARE(page->HistoryDataSource, QStringList({"13800000001", "13900000002"}));
    QTest::keyClicks(page->userNameField->editor(), "0");
    // The key 0 filters by "139", which leaves only the second number.
    QCOMPARE(page->HistoryDataSource, QStringList{"13900000002"});
    // Row 0 is counted in the narrowed list, so it is 13900000002 and not the first number of the
    // stored history.
    page->didSelectRowAtIndexPath(page->HistoryTableView, Kit::IndexPath{0, 0});
    QCOMPARE(page->userNameField->text(), QStringLiteral("13900000002"));
    QVERIFY(page->HistoryTableView->isHidden());
    page->ClearHistory();
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().arrayForKey("PhoneHistory"), QVariantList());
}

// Taps as a user makes them: the chevron opens and shuts the remembered numbers; going into the
// phone field or typing there leaves them shut, so that a tap on the password field or 登录
// always meets them.
void tst_LoginView::historyOpensOnItsChevronOnly()
{
    Kit::UserDefaults::standardUserDefaults().setObject(QVariantList{"13800000001", "13900000002"}, "PhoneHistory");
    LoginView *page = open();
    // The page slides in; taps made before it rests at x 0 could miss their targets.
    QVERIFY(TestSupport::waitFor([page] { return page->frame().x() == 0; }));
    auto *chevron = qobject_cast<Kit::Button *>(page->viewWithTag(1500));
    QVERIFY(chevron);
    page->userNameField->setText(QString());
    TestSupport::click(page->userNameField);
    QVERIFY(TestSupport::waitFor([page] { return page->userNameField->isEditing(); }));
    QVERIFY(page->HistoryTableView->isHidden());
    // Typing narrows a list that is already open, as in historyRows, but must not open a shut one.
    QTest::keyClicks(page->userNameField->editor(), "1390");
    QVERIFY(page->HistoryTableView->isHidden());
    TestSupport::click(page->passWordField);
    QVERIFY(TestSupport::waitFor([page] { return page->passWordField->isEditing(); }));
    // The unchanged text shows that the tap went to the password field and picked no row.
    QCOMPARE(page->userNameField->text(), QStringLiteral("1390"));

    // The chevron opens the whole list over the fields; typing in the phone field narrows it.
    TestSupport::click(chevron);
    QVERIFY(!page->HistoryTableView->isHidden());
    QVERIFY(chevron->isSelected());
    // The phone field still holds "1390", which would match one number only; opening by the
    // chevron ignores it and lists both.
    QCOMPARE(page->HistoryDataSource, QStringList({"13800000001", "13900000002"}));
    TestSupport::screenshot(page->window(), QStringLiteral("login-history-open"));
    TestSupport::click(chevron);
    QVERIFY(page->HistoryTableView->isHidden());
    QVERIFY(!chevron->isSelected());
    TestSupport::click(chevron);
    // Taps the second row's actual cell, where historyRows calls the selection method directly.
    // The choice must also shut the list and reset the chevron.
    TestSupport::click(page->HistoryTableView->cellForRowAtIndexPath(Kit::IndexPath{0, 1}));
    QCOMPARE(page->userNameField->text(), QStringLiteral("13900000002"));
    QVERIFY(page->HistoryTableView->isHidden());
    QVERIFY(!chevron->isSelected());
}

// After "修改密码成功" the login page comes back with the phone filled in and the list shut: the
// next tap on the password field goes into it.
void tst_LoginView::historyStaysShutAfterAPasswordReset()
{
    const auto s = Sandbox::Seed::seller;
    // The number being reset is in the history, so the list would have something to show when the
    // phone field is filled in on return.
    Kit::UserDefaults::standardUserDefaults().setObject(QVariantList{QString(s.mobile), "13900000002"}, "PhoneHistory");
    LoginView *login = RegisterSteps::openLogin(*f, results);
    QVERIFY(login->HistoryTableView->isHidden());
    RegisterView *step5 = RegisterSteps::fillPasswordReset(*f, login, QString(s.mobile), QString(s.smsCode),
                                                           QStringLiteral("renewed99"));
    QVERIFY(step5);
    TestSupport::click(step5->mainButton());
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("修改密码成功"); }));
    AccountPageFixture::flush();
    // The toast can come before the reset steps are gone, so the login page is examined only after
    // they have closed and settled.
    QVERIFY(TestSupport::waitFor([&] { return f->pages<RegisterView>().isEmpty(); }));
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(login->userNameField->text(), QString(s.mobile));
    TestSupport::screenshot(login->window(), QStringLiteral("login-after-reset"));
    QVERIFY(login->HistoryTableView->isHidden());
    // An open list lies over the fields and would take this tap, so the password field going into
    // editing proves that it is shut.
    TestSupport::click(login->passWordField);
    QVERIFY(TestSupport::waitFor([login] { return login->passWordField->isEditing(); }));
    QCOMPARE(login->userNameField->text(), QString(s.mobile));
    QVERIFY(login->HistoryTableView->isHidden());
    // Logging in with the new password shows that the reset reached the server, not just the
    // toast.
    AccountPageFixture::typeInto(login->passWordField, "renewed99");
    TestSupport::click(login->loginButton());
    QVERIFY(TestSupport::waitFor([this] { return results == QList<int>{1}; }));
}

void tst_LoginView::outsideLogin_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("openId");
    QTest::addColumn<QString>("unionId");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<qint64>("sellerId"); // 0: unknown to the mall
    using namespace Sandbox::Seed;
    // Each provider fills in different identifiers: WeChat an open id and a union id, QQ an open
    // id only, Weibo a uid only.
    QTest::newRow("WeChat known") << 1 << QString(wechatOpenId) << QString(wechatUnionId) << "" << qint64(1001);
    QTest::newRow("QQ known") << 2 << QString(qqOpenId) << "" << "" << qint64(1003);
    QTest::newRow("Weibo known") << 3 << "" << "" << QString(weiboUid) << qint64(1002);
    QTest::newRow("WeChat unknown") << 1 << "wx-new" << "wx-union-new" << "" << qint64(0);
    QTest::newRow("QQ unknown") << 2 << "qq-new" << "" << "" << qint64(0);
    QTest::newRow("Weibo unknown") << 3 << "" << "" << "sina-new" << qint64(0);
}

void tst_LoginView::outsideLogin()
{
    QFETCH(int, kind);
    QFETCH(QString, openId);
    QFETCH(QString, unionId);
    QFETCH(QString, uid);
    QFETCH(qint64, sellerId);
    Platform::SocialAccount account;
    account.userName = QStringLiteral("沙箱用户");
    account.openId = openId;
    account.unionId = unionId;
    account.usid = uid;
    account.accessToken = QStringLiteral("token-xyz");
    account.iconURL = QStringLiteral("http://example.invalid/a.png");
    f->social->setLoginAnswer(Platform::ShareLoginClient::Success, account);
    LoginView *page = open();
    Kit::Button *button = kind == 1 ? page->weChatButton() : kind == 2 ? page->qqButton() : page->weiboButton();
    QVERIFY(button);
    TestSupport::click(button);
    if (sellerId != 0) {
        QVERIFY(TestSupport::waitFor([&] { return results == QList<int>{1}; }));
        QCOMPARE(Singleton::shareInstance()->sellerInfo->seller_id.toLongLong(), sellerId);
        QCOMPARE(LoginStore::value("Sellerid").toLongLong(), sellerId);
        // The user type is the kind plus one: WeChat 2, QQ 3, Weibo 4. Phone logins use 0.
        QCOMPARE(ShareHeaderInfo::currentHeaderInfo()->usertype, QString::number(kind + 1));
    } else {
        QVERIFY(TestSupport::waitFor([&] { return !f->pages<RegisterView>().isEmpty(); }));
        QCOMPARE(f->pages<RegisterView>().first()->superType, 0);
        // An unknown account opens step 0 of the binding and must not be reported as a login.
        QVERIFY(results.isEmpty());
    }
    // Checked for known and unknown accounts alike: the kind is stored and a binding counts as
    // pending in both cases. Completing a binding at phone login clears the pending state.
    QCOMPARE(LoginStore::value("JoinInTYPE").toInt(), kind);
    QVERIFY(LoginStore::bindingPending());
    QVERIFY(!Kit::UserDefaults::standardUserDefaults().objectForKey("WXAccess_token").isValid());
    // All three providers keep their token under this one key, in the Keychain and not in the
    // defaults.
    QCOMPARE(Kit::Keychain::password("WXAccess_token"), QStringLiteral("token-xyz"));
}

void tst_LoginView::cancelledOutsideLoginChangesNothing()
{
    f->social->setLoginAnswer(Platform::ShareLoginClient::Cancel);
    LoginView *page = open();
    TestSupport::click(page->weChatButton());
    // Waits until the social client has actually been asked; otherwise the checks below could pass
    // before anything had happened.
    QVERIFY(TestSupport::waitFor([&] { return !f->social->logins().isEmpty(); }));
    // The refusal comes back in a queued turn; whatever it starts has reached the services
    // once the pages are quiet.
    QVERIFY(f->quiet());
    QVERIFY(results.isEmpty());
    QVERIFY(!LoginStore::value("THIRTH").isValid());
    QCOMPARE(f->pageRequests(), qint64(0));
}

// An outside account the mall does not know, bound to an existing phone account by the next
// phone login, then logging in by that provider.
void tst_LoginView::unknownOutsideAccountBindsAtPhoneLogin()
{
    Platform::SocialAccount account;
    account.userName = QStringLiteral("新用户");
    account.openId = QStringLiteral("qq-bind-me");
    f->social->setLoginAnswer(Platform::ShareLoginClient::Success, account);
    LoginView *page = open();
    TestSupport::click(page->qqButton());
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<RegisterView>().isEmpty(); }));
    AccountPageFixture::settle();
    // The number given belongs to an account: the user logs in with it instead.
    const auto s = Sandbox::Seed::seller;
    RegisterView *step = f->pages<RegisterView>().first();
    AccountPageFixture::typeInto(step->phoneField, QString(s.mobile));
    TestSupport::click(step->mainButton());
    QVERIFY(TestSupport::waitFor([] { return !Kit::AlertView::visibleAlerts().isEmpty(); }));
    QCOMPARE(Kit::AlertView::visibleAlerts().last()->message(), QStringLiteral("该手机号已经被注册，是否直接登陆"));
    // Button 1 accepts logging in directly: it carries the number over to the login page and
    // closes the binding steps.
    TestSupport::click(Kit::AlertView::visibleAlerts().last()->buttonAtIndex(1));
    QCOMPARE(page->userNameField->text(), QString(s.mobile));
    QVERIFY(TestSupport::waitFor([&] {
        AccountPageFixture::flush();
        return f->pages<RegisterView>().isEmpty();
    }));
    // The old alert has to be gone before the login is sent, or the next wait for any visible
    // alert would be met by it at once.
    QVERIFY(TestSupport::waitFor([] { return Kit::AlertView::visibleAlerts().isEmpty(); }));
    AccountPageFixture::typeInto(page->passWordField, QString(s.password));
    TestSupport::click(page->loginButton());
    // On failure the message shows the last toast and the server's recent log.
    QVERIFY2(TestSupport::waitFor([] { return !Kit::AlertView::visibleAlerts().isEmpty(); }),
             qPrintable(Kit::Toast::lastText() + f->sandbox.server().recentLog().join("\n")));
    Kit::AlertView *alert = Kit::AlertView::visibleAlerts().last();
    QCOMPARE(alert->message(), QStringLiteral("绑定成功"));
    // The outcome is awaited only after the success alert has been answered.
    TestSupport::click(alert->buttonAtIndex(0));
    QVERIFY(TestSupport::waitFor([&] { return results == QList<int>{1}; }));
    QCOMPARE(LoginStore::value("Sellerid").toLongLong(), s.sellerId);
    QVERIFY(!LoginStore::bindingPending());
    // 3 is the QQ type, kind 2 plus one, although a phone number and password were typed.
    QCOMPARE(ShareHeaderInfo::currentHeaderInfo()->usertype, QStringLiteral("3"));
    // A binding writes no phone keys.
    QCOMPARE(Kit::Keychain::password("mall_password"), QString());

    // The QQ account now logs in by itself.
    results.clear();
    AccountPageFixture::settle();
    LoginView *again = open();
    // The social client still gives the same QQ answer as before. This time the account is known,
    // so the tap ends in a login instead of the binding steps.
    TestSupport::click(again->qqButton());
    QVERIFY(TestSupport::waitFor([&] { return results == QList<int>{1}; }));
    QCOMPARE(Singleton::shareInstance()->sellerInfo->seller_id.toLongLong(), s.sellerId);
}

MALL_TEST_MAIN(tst_LoginView)
#include "tst_LoginView.moc"
