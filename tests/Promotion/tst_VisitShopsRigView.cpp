// Merchant invitation as promoter 1003 uses it: the form's checks with their exact texts, the
// code button's countdown on the test clock, a merchant registered, logged in through the login
// page and found in my merchants, a refused registration that keeps the input, the keyboard's
// lift on a 568-point screen, the invitation panel, the download share page with and without a
// picture, and every request under every fault.
#include "MerchantsFixture.h"
#include "Clocks.h"
#include "HeldReply.h"
#include "TestMain.h"
#include "sandbox/Fault.h"

#include "Account/LoginView.h"
#include "Common/ShareButton.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "FaultMatrix.h"
#include "Kit/Clock.h"
#include "Kit/Control.h"
#include "Kit/Keyboard.h"
#include "Kit/ScrollView.h"
#include "Promotion/LoadShareView.h"
#include "Promotion/VisitShopsRigRules.h"
#include "Promotion/VisitShopsRigView.h"

namespace {

// Runs the invitation page against the sandbox server and checks both sides: what the page shows,
// and which requests and accounts the server ends up with. Most tests open the page and wait for
// its opening replies, fill the fields, tap, then wait for a reply. Registering depends on an
// earlier step, since the code has to be requested before the server holds one for the phone. The
// page's request and reply counters, and the fixture's request count, tell when it is quiet and
// whether extra taps sent anything. The tests register this phone as a new merchant.
const QString newPhone = QStringLiteral("13900840001");

// Opening the page sends requests of its own. Waiting until replies match requests keeps them out
// of later counts; if they never match, the result is null and callers stop at their QVERIFY.
VisitShopsRigView *openInvite(MerchantsFixture &f)
{
    auto *page = f.open<VisitShopsRigView>(Kit::Screen::bounds(), qint64(1));
    return TestSupport::waitFor([page] { return page->replies == page->requests; }) ? page : nullptr;
}

// Sets the texts directly instead of typing them, so a test can reach the register button with any
// values in one step.
void fillForm(VisitShopsRigView *page, const QString &phone, const QString &code, const QString &password,
              const QString &repeat)
{
    page->phoneNumTextField->setText(phone);
    page->numTextField->setText(code);
    page->passwordTextField->setText(password);
    page->passwordTextField1->setText(repeat);
}

// The clear areas laid straight on the root view (the pages are ShareViews).
QList<Kit::Control *> masksOn(Kit::View *root)
{
    // Only direct children count: the buttons inside a page are controls too and would otherwise
    // be found.
    return root->findChildren<Kit::Control *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class tst_VisitShopsRigView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // Cleanup also runs after a failed check has left a test early, so nothing a test began is
        // carried into the next one.
        AccountPageFixture::settle();
        // The keyboard test shrinks the screen; the other tests expect this size again.
        Kit::Screen::setSize(QSizeF(375, 667));
    }
    void registrationChecks_data();
    void registrationChecks();
    void codeCountdownOnTheTestClock();
    void quickCodeTapsSendOneCode();
    void registerLogInAndFindTheMerchant();
    void refusedRegistrationKeepsTheInput();
    void quickTapsRegisterOnce();
    void keyboardLift_data();
    void keyboardLift();
    void invitationPanel();
    void downloadShare_data();
    void downloadShare();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_VisitShopsRigView::registrationChecks_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("message");
    QTest::newRow("10-digit phone") << "1390084000" << "246810" << "abc123" << "abc123" << "手机号错误";
    QTest::newRow("5-digit code") << newPhone << "24681" << "abc123" << "abc123" << "验证码错误";
    QTest::newRow("password of 5") << newPhone << "246810" << "abc12" << "abc12" << "密码长度应为6～18位";
    QTest::newRow("password of 19") << newPhone << "246810" << QString(19, u'a') << QString(19, u'a') << "密码长度应为6～18位";
    // The repeat is both too short and different, yet the length message is expected: lengths are
    // checked before the two passwords are compared.
    QTest::newRow("repeat of 5") << newPhone << "246810" << "abc123" << "abc12" << "密码长度应为6～18位";
    // Both are six characters long, so only the comparison can refuse this row.
    QTest::newRow("different") << newPhone << "246810" << "abc123" << "abc124" << "两次输入密码不一致";
    // An empty message means the form may be sent. This row and the next hold the limits
    // themselves: 6 and 18 are allowed, 5 and 19 are not.
    QTest::newRow("6 passes") << newPhone << "246810" << "abc123" << "abc123" << "";
    QTest::newRow("18 passes") << newPhone << "246810" << QString(18, u'a') << QString(18, u'a') << "";
}

void tst_VisitShopsRigView::registrationChecks()
{
    QFETCH(QString, phone);
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, repeat);
    QFETCH(QString, message);
    QCOMPARE(VisitShopsRigRules::checkRegistration(phone, code, password, repeat), message);
}

void tst_VisitShopsRigView::codeCountdownOnTheTestClock()
{
    // The clocks are set before the page opens, so that the countdown can be moved by hand below
    // instead of waiting a real minute.
    TestSupport::setClocks(QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC));
    MerchantsFixture f;
    auto *page = openInvite(f);
    QVERIFY(page);
    TestSupport::click(page->CodeBtn); // no phone yet
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请输入手机号"));
    AccountPageFixture::typeInto(page->phoneNumTextField, newPhone.left(10)); // its length is not checked here
    TestSupport::click(page->CodeBtn);
    // The button's touch flag drops once the code request has succeeded, which marks the start of
    // the countdown.
    QVERIFY(TestSupport::waitFor([&] { return !page->CodeBtn->m_touch; }));
    QCOMPARE(page->CodeBtn->currentTitle(), QStringLiteral("59S"));
    QVERIFY(f.quiet());
    // Counted only after the page is quiet, or a request still on its way would be taken for one
    // sent by the next tap.
    const qint64 requests = f.pageRequests();
    TestSupport::click(page->CodeBtn); // during the countdown: nothing is sent
    QVERIFY(f.quiet());
    QCOMPARE(f.pageRequests(), requests);
    // The title began at 59S, so 59 seconds bring it to 0S with the button still locked. One more
    // second unlocks it and changes the title: 60 in all.
    Kit::Clock::advance(59000);
    QCOMPARE(page->CodeBtn->currentTitle(), QStringLiteral("0S"));
    Kit::Clock::advance(1000);
    QCOMPARE(page->CodeBtn->currentTitle(), QStringLiteral("重新验证"));
    QVERIFY(page->CodeBtn->m_touch);
}

// Taps before the mall answered the first (the countdown starts only with the reply): one SMS,
// and its code is the one that registers.
void tst_VisitShopsRigView::quickCodeTapsSendOneCode()
{
    MerchantsFixture f;
    auto *page = openInvite(f);
    QVERIFY(page);
    AccountPageFixture::typeInto(page->phoneNumTextField, newPhone);
    QVERIFY(f.quiet());
    const qint64 before = f.pageRequests();
    // Holding the reply keeps the first request unanswered while the next two taps arrive. With a
    // quick answer the countdown would already block them and the test would prove nothing.
    TestSupport::holdNextReply(f.sandbox.server());
    TestSupport::click(page->CodeBtn);
    TestSupport::tapThrough(page->CodeBtn);
    TestSupport::tapThrough(page->CodeBtn);
    QVERIFY(f.quiet());
    QCOMPARE(f.pageRequests(), before + 1);
    QVERIFY(!page->CodeBtn->m_touch);
    // The last code sent to the phone has to be the one the server accepts, or the promoter would
    // type a code that fails.
    QCOMPARE(f.sandbox.server().lastSentCode(newPhone), f.sandbox.server().smsCode(newPhone));
}

void tst_VisitShopsRigView::registerLogInAndFindTheMerchant()
{
    MerchantsFixture f;
    auto *page = openInvite(f);
    QVERIFY(page);
    f.screenshot(QStringLiteral("merchant-invitation"));
    AccountPageFixture::typeInto(page->phoneNumTextField, newPhone);
    TestSupport::click(page->CodeBtn);
    QVERIFY(TestSupport::waitFor([&] { return !page->CodeBtn->m_touch; }));
    // Read from the server in place of the SMS the merchant would receive.
    const QString code = f.sandbox.server().smsCode(newPhone);
    QVERIFY(!code.isEmpty());
    AccountPageFixture::typeInto(page->numTextField, code);
    AccountPageFixture::typeInto(page->passwordTextField, QStringLiteral("shop2026"));
    AccountPageFixture::typeInto(page->passwordTextField1, QStringLiteral("shop2026"));
    // The page may be deleted when it closes, and a plain pointer would then dangle. This one
    // turns null, so the wait below accepts a page that is gone or merely taken off its parent.
    QPointer<VisitShopsRigView> invite(page);
    TestSupport::click(page->registerButton);
    QVERIFY(TestSupport::waitFor([&] { return f.lastPage<LoadShareView>() != nullptr; }));
    QVERIFY(TestSupport::waitFor([&] { return !invite || !invite->parent(); }));
    auto *share = f.lastPage<LoadShareView>();
    QVERIFY(share->Dic.value(QStringLiteral("downUrl")).toString().contains(QStringLiteral("download.html")));
    QCOMPARE(share->titleLabel->text(), QStringLiteral("App分享"));
    const QVariantMap account = f.sandbox.server().store().one(QStringLiteral("SELECT * FROM accounts WHERE mobile = ?"), { newPhone });
    // The new account must hang under the promoter who invited it, 1003, whose login the page was
    // opened with.
    QCOMPARE(account.value(QStringLiteral("up_seller_id")).toLongLong(), 1003);
    QCOMPARE(account.value(QStringLiteral("seller_type")).toInt(), 1);
    QCOMPARE(account.value(QStringLiteral("register_type")).toString(), QStringLiteral("In_House"));

    // The new merchant logs in with its phone and password.
    QList<int> results;
    auto *login = new LoginView(Kit::Screen::bounds(), 0);
    login->setLoginViewBackBlock([&results](int r) { results.append(r); });
    login->present(f.root());
    AccountPageFixture::typeInto(login->userNameField, newPhone);
    AccountPageFixture::typeInto(login->passWordField, QStringLiteral("shop2026"));
    TestSupport::click(login->loginButton());
    // The whole list is compared, so the login has to report success exactly once by then.
    QVERIFY(TestSupport::waitFor([&] { return results == QList<int> { 1 }; }));
    // Logging in replaces the stored seller with the new merchant, which is why the promoter's
    // login is stored again before the list is opened.
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("Sellerid")).toLongLong(),
             account.value(QStringLiteral("id")).toLongLong());

    // Back as its promoter: the merchant is in my merchants, after the seeded ones.
    f.storeLogin(Sandbox::Seed::promoter, 0);
    auto *list = f.openMerchants();
    QVERIFY(list);
    QCOMPARE(list->downCount, 7);
    MerchantsFixture::search(list, newPhone);
    // The list can look settled before the search has gone out, so the wait also asks for a sent
    // search key.
    QVERIFY(TestSupport::waitFor([&] { return MerchantsFixture::settled(list, 1) && !list->sentSearchKeys.isEmpty(); }));
    QCOMPARE(list->dataMutArray.first()->mobileStr, newPhone);
}

void tst_VisitShopsRigView::refusedRegistrationKeepsTheInput()
{
    MerchantsFixture f;
    auto *page = openInvite(f);
    QVERIFY(page);
    AccountPageFixture::typeInto(page->phoneNumTextField, newPhone);
    TestSupport::click(page->CodeBtn);
    QVERIFY(TestSupport::waitFor([&] { return !page->CodeBtn->m_touch; }));
    // Six digits pass the form's own check, so the wrong code reaches the server and the refusal
    // is the server's.
    fillForm(page, newPhone, QStringLiteral("000000"), QStringLiteral("shop2026"), QStringLiteral("shop2026"));
    TestSupport::click(page->registerButton);
    QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == u"验证码错误或已过期"; }));
    QCOMPARE(page->phoneNumTextField->text(), newPhone);
    QCOMPARE(page->numTextField->text(), QStringLiteral("000000"));
    QCOMPARE(page->passwordTextField->text(), QStringLiteral("shop2026"));
    // The same page is still on top and no download page was opened: a refusal must leave the
    // promoter where the input can be corrected.
    QCOMPARE(f.lastPage<VisitShopsRigView>(), page);
    QVERIFY(!f.lastPage<LoadShareView>());
    QVERIFY(f.sandbox.server().store().one(QStringLiteral("SELECT id FROM accounts WHERE mobile = ?"), { newPhone }).isEmpty());
    // A registered phone is refused with the server's word.
    fillForm(page, QStringLiteral("13800001095"), QStringLiteral("246810"), QStringLiteral("shop2026"), QStringLiteral("shop2026"));
    // The test requests no code for this phone, yet the expected answer is about the phone: being
    // registered already is reported ahead of the code.
    TestSupport::click(page->registerButton);
    QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == u"该手机号已注册"; }));
}

// Taps on "完成注册" before the mall answered send one registration; one merchant is made.
void tst_VisitShopsRigView::quickTapsRegisterOnce()
{
    MerchantsFixture f;
    auto *page = openInvite(f);
    QVERIFY(page);
    AccountPageFixture::typeInto(page->phoneNumTextField, newPhone);
    TestSupport::click(page->CodeBtn);
    // Waits for the code's reply as well as the lock, so the counts that follow cover the
    // registration alone.
    QVERIFY(TestSupport::waitFor([&] { return !page->CodeBtn->m_touch && page->replies == page->requests; }));
    fillForm(page, newPhone, f.sandbox.server().smsCode(newPhone), QStringLiteral("shop2026"),
             QStringLiteral("shop2026"));
    // Only the reply to this request is held, which leaves the registration open while the extra
    // taps arrive.
    TestSupport::holdNextReply(f.sandbox.server(), QStringLiteral("set_machseller_reg"));
    const int before = page->requests;
    TestSupport::click(page->registerButton);
    TestSupport::tapThrough(page->registerButton);
    TestSupport::tapThrough(page->registerButton);
    // Compared straight after the taps, while the first registration is still unanswered; any
    // further request would already be counted.
    QCOMPARE(page->requests, before + 1);
    QVERIFY(TestSupport::waitFor([&] { return f.lastPage<LoadShareView>() != nullptr; }));
    QVERIFY(f.quiet());
    QCOMPARE(f.sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE mobile = ?"), { newPhone }).toInt(), 1);
    // A second registration would have been refused with this text, so its absence shows that none
    // went out behind the first.
    QVERIFY(Kit::Toast::lastText() != u"该手机号已注册");
}

void tst_VisitShopsRigView::keyboardLift_data()
{
    QTest::addColumn<int>("field");
    // A double, because QCOMPARE below needs both sides to have the same type.
    QTest::addColumn<double>("lift");
    QTest::newRow("phone") << 0 << 0.0;
    QTest::newRow("code") << 1 << 216.0;
    QTest::newRow("password") << 2 << 216.0;
    QTest::newRow("password again") << 3 << 216.0;
}

void tst_VisitShopsRigView::keyboardLift()
{
    QFETCH(int, field);
    QFETCH(double, lift);
    // Set before the page is built, so its fields are laid out for the small screen.
    QVERIFY(Kit::Screen::setSize(QSizeF(320, 568)));
    MerchantsFixture f;
    auto *page = openInvite(f);
    QVERIFY(page);
    Kit::TextField *fields[] = { page->phoneNumTextField, page->numTextField, page->passwordTextField, page->passwordTextField1 };
    // A 216-point keyboard leaves 568 - 216 = 352 points free. The expected lift is all or
    // nothing: 0 for the phone field, the keyboard's full height for the others.
    QCOMPARE(VisitShopsRigRules::lift(216, 568, fields[field]->frame().bottom()), lift);
    // The page must know which field is being edited before the keyboard is announced, since the
    // lift depends on that field.
    page->textFieldDidBeginEditing(fields[field]);
    Kit::Keyboard::postWillShow(216);
    QCOMPARE(page->liftedBy, lift);
    // The form rests at 60, so a lift of 216 puts it at -156; the phone field leaves it at 60.
    QCOMPARE(page->MainScorll->frame().y(), 60 - lift);
    Kit::Keyboard::postWillHide();
    QCOMPARE(page->MainScorll->frame().y(), 60.0);
    // Taking the focus brings the notification by itself.
    fields[field]->becomeFirstResponder();
    QVERIFY(TestSupport::runQueued());
    // The field may not get the focus where the test runs, and then no keyboard is announced; the
    // lift is checked only if it did.
    if (fields[field]->isEditing())
        QCOMPARE(page->liftedBy, lift);
}

void tst_VisitShopsRigView::invitationPanel()
{
    MerchantsFixture f;
    auto *page = openInvite(f);
    QVERIFY(page);
    QVERIFY(page->ShareView);
    QCOMPARE(page->ShareView->title, QStringLiteral("邀请您开店"));
    QCOMPARE(page->ShareView->Name, QStringLiteral("注册成为商户，开一家自己的网店"));
    // The shared address carries the promoter's id, which ties the invitation to this promoter.
    QVERIFY(page->ShareView->url.contains(QStringLiteral("seller_id=1003")));
    QVERIFY(!page->ShareView->IMGUrl.isEmpty());
    QCOMPARE(page->ShareView->type, 2);
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    TestSupport::click(page->inviteButton);
    // On a 667-point screen the centre rises to about 444.7; the parked centre checked below, H *
    // 4 / 3, is about 889.3 and lies under the screen's edge.
    QCOMPARE(page->ShareView->center(), QPointF(W / 2, H * 2 / 3));
    QVERIFY(page->submitView);
    QCOMPARE(page->submitView->frame(), QRectF(0, 20, W, H / 3));
    TestSupport::click(page->submitView);
    QCOMPARE(page->ShareView->center(), QPointF(W / 2, H * 4 / 3));
    // The area above the panel may outlive the tap for a moment, so its removal is waited for,
    // while the panel's position is checked at once.
    QVERIFY(TestSupport::waitFor([&] { return !page->submitView; }));
}

void tst_VisitShopsRigView::downloadShare_data()
{
    QTest::addColumn<bool>("withLogo");
    QTest::newRow("with logo") << true;
    QTest::newRow("without logo") << false;
}

void tst_VisitShopsRigView::downloadShare()
{
    QFETCH(bool, withLogo);
    MerchantsFixture f;
    QVariantMap dic { { QStringLiteral("downUrl"), QStringLiteral("http://127.0.0.1/download.html") },
                      { QStringLiteral("title"), QStringLiteral("商户App下载") },
                      { QStringLiteral("text"), QStringLiteral("下载App即可开店") } };
    if (withLogo)
        dic.insert(QStringLiteral("logo"), QStringLiteral("http://127.0.0.1/logo.png"));
    auto *page = f.open<LoadShareView>(Kit::Screen::bounds(), dic);
    QCOMPARE(page->ShareView->url, dic.value(QStringLiteral("downUrl")).toString());
    QCOMPARE(page->ShareView->title, QStringLiteral("商户App下载"));
    QCOMPARE(page->ShareView->Name, QStringLiteral("下载App即可开店"));
    // A reply without a picture must leave the address empty and still give a working panel.
    QCOMPARE(page->ShareView->IMGUrl, withLogo ? QStringLiteral("http://127.0.0.1/logo.png") : QString());
    QCOMPARE(page->Btn->title(), QStringLiteral("分享App下载地址"));
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // Up, down by the mask, up again.
    for (int round = 0; round < 2; ++round) {
        TestSupport::click(page->Btn);
        // Half of the 230-point panel is 115, so its centre is at H - 115 when raised and at H +
        // 115 when parked just below the screen.
        QCOMPARE(page->ShareView->center(), QPointF(W / 2, H - 115));
        QVERIFY(page->submitView);
        QCOMPARE(page->submitView->frame(), QRectF(0, 20, W, H - 230));
        if (round == 1 && withLogo)
            f.screenshot(QStringLiteral("download-share"));
        if (round == 0) {
            TestSupport::click(page->submitView);
            QCOMPARE(page->ShareView->center(), QPointF(W / 2, H + 115));
            QVERIFY(!page->submitView);
        }
    }
    // The last round leaves the panel up, so exactly one mask remains; a second would be left over
    // from the first round.
    QCOMPARE(masksOn(f.root()).size(), 1);
}

void tst_VisitShopsRigView::requestsSurviveFaults_data()
{
    // Builds a row for each of these requests with each fault; the names come back as the request
    // column and pick the branch in the test.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("get_share_url"), QStringLiteral("getSellerAddCode"),
                                        QStringLiteral("set_machseller_reg") });
}

void tst_VisitShopsRigView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MerchantsFixture f;
    VisitShopsRigView *page = nullptr;
    TestSupport::FaultStep step;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"get_share_url") {
        step.service = QStringLiteral("AddressService");
        step.action = request;
        // This request is sent by the page as it opens, so opening the page is the step itself.
        // The other two branches open it beforehand, so the fault meets only their own request.
        step.act = [&] { page = f.open<VisitShopsRigView>(Kit::Screen::bounds(), qint64(1)); };
        // The page is looked up before its panel, as there may be none yet. The panel exists only
        // once the address has arrived, so it marks success.
        step.succeeded = [&] { return f.lastPage<VisitShopsRigView>() && f.lastPage<VisitShopsRigView>()->ShareView; };
        // Without its panel the page says nothing; the invitation button stays.
        step.refusal = TestSupport::RefusalNotice::Nothing;
    } else if (request == u"getSellerAddCode") {
        page = openInvite(f);
        QVERIFY(page);
        page->phoneNumTextField->setText(newPhone);
        step.service = QStringLiteral("LoginService");
        // This request is picked out by its method; the other two are picked out by their action.
        step.method = request;
        step.act = [&] { TestSupport::click(page->CodeBtn); };
        step.succeeded = [&] { return !page->CodeBtn->m_touch; };
    } else {
        page = openInvite(f);
        QVERIFY(page);
        page->phoneNumTextField->setText(newPhone);
        TestSupport::click(page->CodeBtn);
        QVERIFY(TestSupport::waitFor([&] { return !page->CodeBtn->m_touch; }));
        // A genuine code is needed here: with a wrong one the server would refuse the form even
        // without a fault, and the step could never succeed.
        fillForm(page, newPhone, f.sandbox.server().smsCode(newPhone), QStringLiteral("shop2026"), QStringLiteral("shop2026"));
        step.service = QStringLiteral("LoginService");
        step.action = request;
        step.act = [&] { TestSupport::click(page->registerButton); };
        step.succeeded = [&] { return f.lastPage<LoadShareView>() != nullptr; };
    }
    // The step's functions refer to the fixture and page above, so they have to run here, while
    // those are alive.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_VisitShopsRigView)
#include "tst_VisitShopsRigView.moc"
