// The code withdrawal page as a seller meets it: the real-name box for a seller who has not
// passed the check, the checks before confirming, the code button, the confirmations by amount,
// the close, and the code and withdrawal requests failing in every way.
#include "HeldReply.h"
#include "TestMain.h"
#include "WalletFixture.h"

#include "Common/ShareButton.h"
#include "FaultMatrix.h"
#include "sandbox/Fault.h"
#include "Kit/Button.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Timer.h"
#include "Wallet/AttestationView.h"
#include "Wallet/DepositAccountView.h"
#include "Wallet/IDepositView.h"
#include "Wallet/WithdrawalRules.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Takes IDepositView through a withdrawal against the sandbox: choose an account, get a code, type
// it, tap, confirm. openPage() gives each test a fresh fixture and page, and chooseAccount() does
// the first step where a test needs it. Results are judged from three sides: what the page shows,
// how many requests the fixture counted, and what the server's store holds. Tests that count
// requests wait for f->quiet() before and after, since a count taken during traffic means nothing.
class tst_IDepositView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { f.reset(); }
    void realNameBoxForAnUncheckedSeller();
    void checksBeforeConfirming();
    void cancelledConfirmationSendsNothing_data();
    void cancelledConfirmationSendsNothing();
    void closeStopsTheCountdown();
    void quickCodeTapsSendOneCode();
    void leftDuringTheWithdrawalStillRefreshes();
    void realNameBoxGoesWithThePage();
    void codeFaults_data() { FaultMatrix::addRows(); }
    void codeFaults();
    void withdrawalFaults_data() { FaultMatrix::addRows(); }
    void withdrawalFaults();
    void accountBaseFaults_data() { FaultMatrix::addRows(); }
    void accountBaseFaults();

private:
    // The amount is passed as text in yuan, just as the page before it would hand it over. The
    // page is returned at once, without waiting for replies.
    IDepositView *openPage(const Sandbox::SeedAccount &account, const QString &amount, bool isfirst)
    {
        f.reset();
        f.reset();
    f = std::make_unique<WalletFixture>(account);
        auto *page = new IDepositView(Kit::Screen::bounds(), amount, isfirst);
        page->present(f->root());
        return page;
    }
    // Picks the seller's bound account on the accounts page.
    bool chooseAccount(IDepositView *page)
    {
        // Works only for a seller who has passed the real-name check. For others this tap brings
        // up the real-name box, no accounts page appears, and the result is false. Callers should
        // check it, as the withdraw button refuses to go on without an account.
        TestSupport::click(page->accountRowButton);
        DepositAccountView *pick = f->waitForPage<DepositAccountView>();
        if (!pick)
            return false;
        TestSupport::click(pick->DATableView->cellForRowAtIndexPath({ 0, 0 }));
        return TestSupport::waitFor([page] { return page->choseAcountInfo != nullptr; });
    }
    std::unique_ptr<WalletFixture> f;
};

void tst_IDepositView::realNameBoxForAnUncheckedSeller()
{
    IDepositView *page = openPage(Sandbox::Seed::seller, QStringLiteral("100.00"), true);
    // The title depends on isfirst: a first withdrawal offers a voice code, while
    // checksBeforeConfirming() opens the page with false and finds "获取验证码".
    QCOMPARE(page->CodeBtn->currentTitle(), QStringLiteral("语音验证码"));
    QCOMPARE(page->acountLabel->text(), QStringLiteral("选择提现账户"));
    TestSupport::click(page->accountRowButton);
    // The box appears only after the server has answered the tap, so it is polled for.
    QVERIFY(TestSupport::waitFor([page] { return page->realNameBox() != nullptr; }));
    QVERIFY(!f->newest<DepositAccountView>());
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("withdrawal-code-page-real-name-box"));
    // A touch on the page outside the box closes it and opens nothing.
    TestSupport::clickAt(page, QPoint(20, 100));
    f->flush();
    QVERIFY(!page->realNameBox());
    QVERIFY(!f->newest<AttestationView>());
    // Its link opens the real-name page.
    TestSupport::click(page->accountRowButton);
    QVERIFY(TestSupport::waitFor([page] { return page->realNameBox() != nullptr; }));
    TestSupport::click(page->realNameBox()->findChild<Kit::Button *>());
    QVERIFY(f->waitForPage<AttestationView>());
    f->flush();
    // Following the link must also remove the box, or it would still be lying there when the
    // seller comes back.
    QVERIFY(!page->realNameBox());
}

// The box lies on the root view: a page closed under it takes it along, so no box is left taking touches.
void tst_IDepositView::realNameBoxGoesWithThePage()
{
    IDepositView *page = openPage(Sandbox::Seed::seller, QStringLiteral("100.00"), true);
    TestSupport::click(page->accountRowButton);
    QVERIFY(TestSupport::waitFor([page] { return page->realNameBox() != nullptr; }));
    page->back();
    // Searched by tag on the root, because the page is going away and may no longer be asked for
    // its box.
    QVERIFY(TestSupport::waitFor([this] { return !f->root()->viewWithTag(IDepositView::RealNameBoxTag); }));
    // Checked again once traffic has ended, so that a reply arriving after the close cannot bring
    // the box back unnoticed.
    QVERIFY(f->quiet());
    QVERIFY(!f->root()->viewWithTag(IDepositView::RealNameBoxTag));
}

void tst_IDepositView::checksBeforeConfirming()
{
    IDepositView *page = openPage(Sandbox::Seed::merchant, QStringLiteral("10.00"), false);
    QCOMPARE(page->CodeBtn->currentTitle(), QStringLiteral("获取验证码"));
    // The edition's notice shows whole, down to the service phone.
    QVERIFY(page->noticeLabel->text().endsWith(QStringLiteral("（工作日8:30-17:30）")));
    // Wrapping puts line breaks into the displayed text. With the breaks removed on both sides,
    // only text that was cut off can still make a difference.
    QCOMPARE(page->noticeLabel->displayedText().remove(QLatin1Char('\n')), page->noticeLabel->text().remove(QLatin1Char('\n')));
    const qint64 before = f->pageRequests();
    TestSupport::click(page->withdrawButton);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请选择提现账户"));
    QVERIFY(chooseAccount(page));
    QCOMPARE(page->acountLabel->text(), QStringLiteral("微信王商户的微信"));
    // Choosing an account sends requests of its own, so the count is taken anew here; the tap
    // without a code is measured against this value and not against the first.
    const qint64 afterChoosing = f->pageRequests();
    QVERIFY(afterChoosing > before);
    TestSupport::click(page->withdrawButton);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请输入验证码"));
    // The checks run in order, account first and then code, and no confirmation may appear until
    // both are there.
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), afterChoosing);
}

void tst_IDepositView::cancelledConfirmationSendsNothing_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("tag");
    // The two rows sit on either side of the limit: 199.99 still gets the small confirmation, and
    // 200.00 already gets the large one.
    QTest::newRow("199.99") << "199.99" << WithdrawalRules::smallAlertTag;
    QTest::newRow("200.00") << "200.00" << WithdrawalRules::largeAlertTag;
}

void tst_IDepositView::cancelledConfirmationSendsNothing()
{
    QFETCH(QString, amount);
    QFETCH(int, tag);
    IDepositView *page = openPage(Sandbox::Seed::merchant, amount, false);
    QVERIFY(chooseAccount(page));
    // The code only has to be present to get as far as the confirmation. It is never sent, because
    // the test cancels.
    AccountPageFixture::typeInto(page->checkCodeTextField, QStringLiteral("222222"));
    int reloads = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("RefreshMineView"),
                                                         [&](const Kit::Notification &) { ++reloads; });
    QVERIFY(f->quiet());
    const qint64 before = f->pageRequests();
    TestSupport::click(page->withdrawButton);
    Kit::AlertView *confirm = WalletFixture::alertTagged(tag);
    QVERIFY(confirm);
    TestSupport::click(confirm->buttonAtIndex(0)); // 取消
    // Cancelling posts the reload notice once although nothing was withdrawn, and the page stays
    // open.
    QCOMPARE(reloads, 1);
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), before);
    QVERIFY(!page->isHidden());
}

// The seller leaves while the withdrawal is on its way: the mall made it, so the page beneath is
// refreshed; nothing is shown for the page that is gone, and a second confirmation sent nothing.
void tst_IDepositView::leftDuringTheWithdrawalStillRefreshes()
{
    IDepositView *page = openPage(Sandbox::Seed::merchant, QStringLiteral("10.00"), false);
    QVERIFY(chooseAccount(page));
    TestSupport::click(page->CodeBtn);
    // The button locks only once the code request has succeeded, so from here on the server has a
    // code to read back.
    QVERIFY(TestSupport::waitFor([page] { return !page->CodeBtn->m_touch; }));
    AccountPageFixture::typeInto(page->checkCodeTextField, f->sandbox.server().lastSentCode(QStringLiteral("13800000002")));
    QVERIFY(f->quiet());
    int refreshed = 0;
    // Takes the place of the block the page beneath would set, so the refresh can be counted
    // without that page.
    page->RefreshBlock = [&refreshed] { ++refreshed; };
    // Holding the reply keeps the withdrawal under way long enough for the second tap and the
    // close to happen in between.
    TestSupport::holdNextReply(f->sandbox.server(), QStringLiteral("set_seller_withdrawal"));
    const qint64 before = f->pageRequests();
    TestSupport::click(page->withdrawButton);
    Kit::AlertView *confirm = WalletFixture::alertTagged(WithdrawalRules::smallAlertTag);
    QVERIFY(confirm);
    TestSupport::click(confirm->buttonAtIndex(1));
    // Must be true as soon as the confirmation is tapped, before any reply, since this state is
    // what has to stop the second tap.
    QVERIFY(page->withdrawing());
    // A second tap while it runs.
    TestSupport::tapThrough(page->withdrawButton);
    // The page may be deleted after back(). The guarded pointer turns null then, so the check
    // below can accept either a deleted page or one taken off its parent.
    QPointer<IDepositView> alive(page);
    page->back();
    QVERIFY(f->quiet());
    // One request for two taps. The refresh count of 1 shows that the late reply was still acted
    // on after the page had left.
    QCOMPARE(f->pageRequests(), before + 1);
    QCOMPARE(refreshed, 1);
    QVERIFY(!alive || !alive->parentWidget());
    for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
        QVERIFY(alert->tag() != WithdrawalRules::resultAlertTag);
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM withdrawals WHERE state = 'applied'")).toInt(), 1);
}

void tst_IDepositView::closeStopsTheCountdown()
{
    IDepositView *page = openPage(Sandbox::Seed::merchant, QStringLiteral("10.00"), false);
    TestSupport::click(page->CodeBtn);
    QVERIFY(TestSupport::waitFor([page] { return page->CodeBtn->timer != nullptr; }));
    // The countdown shows 59 from its first moment, not 60.
    QCOMPARE(page->CodeBtn->currentTitle(), QStringLiteral("59S"));
    // A guarded pointer, because closing may delete the timer or only stop it. Both are accepted,
    // but a timer still running is not.
    QPointer<Kit::Timer> timer = page->CodeBtn->timer;
    page->back();
    QVERIFY(!page->CodeBtn->timer);
    QVERIFY(!timer || !timer->isActive());
}

// Taps before the mall answered the first (the countdown starts only with the reply): one code
// request, so one voice call and one code that counts.
void tst_IDepositView::quickCodeTapsSendOneCode()
{
    IDepositView *page = openPage(Sandbox::Seed::merchant, QStringLiteral("10.00"), true);
    QVERIFY(f->quiet());
    const qint64 before = f->pageRequests();
    // With the reply held, the countdown has not begun when the second and third taps arrive, so
    // something other than the countdown must turn them away.
    TestSupport::holdNextReply(f->sandbox.server(), QStringLiteral("getcode_seller_withdrawal"));
    TestSupport::click(page->CodeBtn);
    TestSupport::tapThrough(page->CodeBtn);
    TestSupport::tapThrough(page->CodeBtn);
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), before + 1);
    // Once the reply is in, the button is locked, so the single request did succeed.
    QVERIFY(!page->CodeBtn->m_touch);
}

void tst_IDepositView::codeFaults()
{
    QFETCH(FaultKind, fault);
    IDepositView *page = openPage(Sandbox::Seed::merchant, QStringLiteral("10.00"), false);
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("getcode_seller_withdrawal");
    step.act = [page] { TestSupport::click(page->CodeBtn); };
    // The button gives up taps only after a code was really sent. After a failure it must still
    // take them, otherwise the seller could not ask again.
    step.succeeded = [page] { return !page->CodeBtn->m_touch; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_IDepositView::withdrawalFaults()
{
    QFETCH(FaultKind, fault);
    IDepositView *page = openPage(Sandbox::Seed::merchant, QStringLiteral("10.00"), false);
    QVERIFY(chooseAccount(page));
    TestSupport::click(page->CodeBtn);
    QVERIFY(TestSupport::waitFor([page] { return !page->CodeBtn->m_touch; }));
    AccountPageFixture::typeInto(page->checkCodeTextField, f->sandbox.server().lastSentCode(QStringLiteral("13800000002")));
    // The account and code steps are finished before the step is run, so the fault can only meet
    // the withdrawal request.
    QVERIFY(f->quiet());
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("set_seller_withdrawal");
    // Without a readable reply the page stays and says so.
    step.noReplyNotice = QStringLiteral("网络异常");
    // One try is two taps, the button and then the confirmation. The alert is looked up afresh
    // each time and skipped if absent, so a missing one shows as a failed step and not as a crash.
    step.act = [page] {
        TestSupport::click(page->withdrawButton);
        if (Kit::AlertView *confirm = WalletFixture::alertTagged(WithdrawalRules::smallAlertTag))
            TestSupport::click(confirm->buttonAtIndex(1));
    };
    // A refusal uses the same alert tag, so the tag alone does not mean success; the message has
    // to match too.
    step.succeeded = [] {
        for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts()) {
            if (alert->tag() == WithdrawalRules::resultAlertTag && alert->message() == u"提现申请已提交，请耐心等待到账")
                return true;
        }
        return false;
    };
    step.retry = [this, page] {
        // A refusal's result alert closes the page; a page that stayed tries again.
        for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(-1, false);
        // The page from the first try may be gone after a refusal, so the newest one is looked up
        // and the captured pointer is not used. If none is left, the account and code have to be
        // entered again on a new page.
        IDepositView *target = f->newest<IDepositView>();
        if (!target) {
            target = new IDepositView(Kit::Screen::bounds(), QStringLiteral("10.00"), false);
            target->present(f->root());
            chooseAccount(target);
            AccountPageFixture::typeInto(target->checkCodeTextField, QStringLiteral("222222"));
        }
        TestSupport::click(target->withdrawButton);
        if (Kit::AlertView *confirm = WalletFixture::alertTagged(WithdrawalRules::smallAlertTag))
            TestSupport::click(confirm->buttonAtIndex(1));
    };
    Q_UNUSED(page);
    // The count below covers the faulted try and the retry together: exactly one applied
    // withdrawal, so a reply lost after the server had done the work must not lead to a second
    // one.
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // A fault never shows the withdrawal done; the page stays usable for the second try.
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM withdrawals WHERE state = 'applied'")).toInt(), 1);
}

void tst_IDepositView::accountBaseFaults()
{
    QFETCH(FaultKind, fault);
    IDepositView *page = openPage(Sandbox::Seed::merchant, QStringLiteral("10.00"), false);
    // Ends the page's own loading first, so that the fault meets the request sent by the tap.
    QVERIFY(f->quiet());
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("get_seller_accountbase");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Only an account base with its "Data" leads on: a refusal shows nothing.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.act = [page] { TestSupport::click(page->accountRowButton); };
    step.succeeded = [this] { return f->newest<DepositAccountView>() != nullptr; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // The merchant has passed the check. A failed answer must not be taken for "not passed" and
    // bring up the real-name box.
    QVERIFY(!page->realNameBox());
}

MALL_TEST_MAIN(tst_IDepositView)
#include "tst_IDepositView.moc"
