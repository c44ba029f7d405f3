// The withdrawal page as a seller meets it: the sandbox's overview, the detail panel, the gift
// quota's tick, the withdraw button's way on, the real-name row by state, the accounts and
// records rows, the close, and every request of the page failing in every way.
#include "HeldReply.h"
#include "TestMain.h"
#include "WalletLedger.h"
#include "WalletFixture.h"

#include "FaultMatrix.h"
#include "Kit/Button.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Wallet/AttestationView.h"
#include "Wallet/DepositAccountView.h"
#include "Wallet/DepositView.h"
#include "Wallet/IDepositView.h"
#include "Wallet/MineDetailView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;
using TestSupport::RefusalNotice;

// Drives a live DepositView on a sandboxed server and compares its labels, the pages it opens, its
// toasts and alerts, and the rows left in the server's store. The fixture in f is the one piece of
// shared state; tests replace it, present a page on its root and work on that page. Most tests go
// through openDeposit() and then poll loaded(), because the figures arrive with an asynchronous
// reply. Where a test expects that nothing happens, it waits for f->quiet() first, so that a late
// reply or page would still be caught.
class tst_DepositView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after every data row as well as after every plain test, so faults, held
    // replies and store changes end with the row that made them.
    void cleanup() { f.reset(); }
    void overviewAndGiftTick();
    void buttonLeadsByAccountBase_data();
    void buttonLeadsByAccountBase();
    void withdrawingBlocksTheButton();
    void nothingToWithdraw();
    void failedOverviewIsNotNothingToWithdraw();
    void realNameRow_data();
    void realNameRow();
    void accountsAndRecordsRows();
    void quickTapsOpenOnePage_data();
    void quickTapsOpenOnePage();
    void closeAsksTheCentreToReload();
    void requestFaults_data();
    void requestFaults();

private:
    // Returns as soon as the page is presented, before its overview has arrived. A caller that
    // needs figures must wait on loaded(); one that changes the store may do so straight away.
    DepositView *openDeposit(const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
    {
        // make_unique builds the new fixture before the assignment drops the old one, so without
        // this reset two fixtures would exist side by side for a moment.
        f.reset();
        f = std::make_unique<WalletFixture>(account);
        auto *page = new DepositView(Kit::Screen::bounds(), 1);
        page->present(f->root());
        return page;
    }
    // Stays false when the overview request fails, so it tells a page with figures from one that
    // merely finished asking. After a reload it proves nothing, as the first overview already made
    // it true.
    static bool loaded(DepositView *page) { return page->rules.hasOverview(); }
    std::unique_ptr<WalletFixture> f;
};

void tst_DepositView::overviewAndGiftTick()
{
    DepositView *page = openDeposit();
    QCOMPARE(page->label2->text(), QString());
    QCOMPARE(page->TXBtn->currentTitle(), QString());
    // The starting text has no ￥ before its amounts, while the text after the reply has one. That
    // difference shows below that l4 was really rewritten although both amounts are still 0.00.
    QCOMPARE(page->l4->text(), QStringLiteral("        提现中(元):0.00        已提现总额(元):0.00"));
    QVERIFY(TestSupport::waitFor([page] { return loaded(page); }));
    // The total is its four parts: revenue 84.70, subsidy 30.00, pocket money 11.34, red packets 8.80.
    QCOMPARE(page->label2->text(), QStringLiteral("￥134.84"));
    QCOMPARE(page->Can_useYY->text(), QStringLiteral("￥84.70"));
    QCOMPARE(page->Can_useBT->text(), QStringLiteral("￥30.00"));
    QCOMPARE(page->Can_UseCase_DoughLab->text(), QStringLiteral("￥11.34"));
    QCOMPARE(page->Can_useHB->text(), QStringLiteral("￥8.80"));
    QCOMPARE(page->Balancelab->text(), QStringLiteral("￥5.00"));
    QCOMPARE(page->Can_Use_GiveLab->text(), QStringLiteral("可用提现额度（元）\n5.00"));
    QCOMPARE(page->l4->text(), QStringLiteral("        提现中(元):￥0.00        已提现总额(元):￥0.00"));
    QCOMPARE(page->TXBtn->currentTitle(), QStringLiteral("立刻提现"));
    QVERIFY(page->rules.isfirst());

    // The detail panel opens and closes; what lies below follows.
    const double giftTop = page->GiveView->frame().y();
    // The vertical position taken just above is the reference: opening the panel must push
    // GiveView down by 130, and closing it must bring back exactly the same value.
    TestSupport::click(page->DownView->findChild<Kit::Button *>());
    QVERIFY(!page->Use_View->isHidden());
    QCOMPARE(page->GiveView->frame().y(), giftTop + 130);
    TestSupport::click(page->SelectBtn);
    // The tick adds the gift quota to the four parts: 134.84 + 5.00 = 139.84.
    QCOMPARE(page->label2->text(), QStringLiteral("￥139.84"));
    QVERIFY(page->SelectBtn->isSelected());
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("withdrawal-page-open-ticked"));
    // The panel is closed by the last button found in it, so a button added behind that one would
    // break this step.
    TestSupport::click(page->Use_View->findChildren<Kit::Button *>().last());
    QVERIFY(page->Use_View->isHidden());
    QCOMPARE(page->GiveView->frame().y(), giftTop);

    // Ticked, the button asks the account base with the gift quota.
    TestSupport::click(page->TXBtn);
    QVERIFY(f->waitForPage<AttestationView>());
    // The page opened could be right even if the tick were lost on the way, so the flag is read
    // back from the row the server wrote for this seller.
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT is_giving FROM real_name_checks WHERE seller_id = 1001")).toInt(), 1);
}

void tst_DepositView::buttonLeadsByAccountBase_data()
{
    QTest::addColumn<bool>("passed");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("isfirst");
    // The merchant's total without the quota. This account has withdrawn before, hence false for
    // isfirst.
    QTest::newRow("passed, untouched") << true << false << "17.25" << false;
    // 134.84 with the quota of 5.00 added. The amount handed on must be the ticked sum, not the
    // bare total.
    QTest::newRow("passed, first withdrawal, ticked") << true << true << "139.84" << true;
    // The amount and isfirst of this row are never compared, since the test returns once it has
    // checked the real-name page.
    QTest::newRow("not passed") << false << false << "" << true;
}

void tst_DepositView::buttonLeadsByAccountBase()
{
    QFETCH(bool, passed);
    QFETCH(bool, tick);
    QFETCH(QString, amount);
    QFETCH(bool, isfirst);
    // The merchant has passed the check and withdrawn before; the seller passes it here when asked.
    DepositView *page = openDeposit(tick ? Sandbox::Seed::seller : passed ? Sandbox::Seed::merchant : Sandbox::Seed::seller);
    // State 1 makes the seller count as passed. The row goes into the store before the button is
    // tapped, and the tap is what asks for the account base, so the page need not be reopened.
    if (tick)
        f->sandbox.server().store().exec(QStringLiteral("INSERT INTO real_name_checks (seller_id, state) VALUES (1001, 1)"));
    QVERIFY(TestSupport::waitFor([page] { return loaded(page); }));
    if (tick)
        TestSupport::click(page->SelectBtn);
    TestSupport::click(page->TXBtn);
    // A seller who has not passed must land on the real-name page with acountinfo filled in, and
    // no IDepositView may exist beside it.
    if (!passed) {
        AttestationView *attestation = f->waitForPage<AttestationView>();
        QVERIFY(attestation);
        QVERIFY(attestation->acountinfo);
        QCOMPARE(attestation->acountinfo->setid, 0);
        QVERIFY(!f->newest<IDepositView>());
        return;
    }
    IDepositView *next = f->waitForPage<IDepositView>();
    QVERIFY(next);
    QCOMPARE(next->mamount, amount);
    QCOMPARE(next->isfirst, isfirst);
    QVERIFY(next->RefreshBlock);
    // The refresh block reloads the overview.
    for (const qint64 seller : { 1001, 1002 })
        TestSupport::setWalletAccounts(f->sandbox.server().store(), seller, { { QStringLiteral("withdrawal"), 500 } });
    // Both sellers were given a pending 500 because the data row decides which account is open.
    // The title can change only if this call fetches the overview again, as nothing else on the
    // page asks for it here.
    next->RefreshBlock();
    QVERIFY(TestSupport::waitFor([page] { return page->TXBtn->currentTitle() == u"提现中..."; }));
}

void tst_DepositView::withdrawingBlocksTheButton()
{
    DepositView *page = openDeposit();
    TestSupport::setWalletAccounts(f->sandbox.server().store(), 1001, { { QStringLiteral("withdrawal"), 500 } });
    page->GetDataFromNet();
    // Waits for the title and not for loaded(), which the page's first overview may already have
    // made true.
    QVERIFY(TestSupport::waitFor([page] { return page->TXBtn->currentTitle() == u"提现中..."; }));
    QVERIFY(!page->TXBtn->isUserInteractionEnabled());
    // The store counts in fen, so 500 there reads ￥5.00 here.
    QCOMPARE(page->l4->text(), QStringLiteral("        提现中(元):￥5.00        已提现总额(元):￥0.00"));
    TestSupport::setWalletAccounts(f->sandbox.server().store(), 1001, { { QStringLiteral("withdrawal"), 0 } });
    // The way back matters as much: once nothing is pending, a reload has to restore both the
    // title and the taps, or the button would stay dead until the page is reopened.
    page->GetDataFromNet();
    QVERIFY(TestSupport::waitFor([page] { return page->TXBtn->currentTitle() == u"立刻提现"; }));
    QVERIFY(page->TXBtn->isUserInteractionEnabled());
}

void tst_DepositView::nothingToWithdraw()
{
    DepositView *page = openDeposit();
    // Before the first reply, and with a total of 0 even with the quota ticked.
    TestSupport::setWalletAccounts(f->sandbox.server().store(), 1001,
                                   { { QStringLiteral("giving"), 1250 }, { QStringLiteral("limit"), 1250 }, { QStringLiteral("revenue"), 0 },
                                     { QStringLiteral("subsidies"), 0 }, { QStringLiteral("red"), 0 }, { QStringLiteral("virtual"), 0 } });
    // (The loading indicator takes the taps while the overview loads.)
    page->BtnClicked();
    // With no overview yet and no failed one either, the page answers that there is nothing to
    // withdraw. A failed load gets a different answer, tested in
    // failedOverviewIsNotNothingToWithdraw().
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("亲, 你还没有可提现金额"));
    QVERIFY(TestSupport::waitFor([page] { return loaded(page); }));
    TestSupport::click(page->SelectBtn);
    // The label shows 0.00 + 12.50 = 12.50, yet the tap below is refused: the check goes by the
    // total without the quota, so a gift quota alone cannot be withdrawn.
    QCOMPARE(page->label2->text(), QStringLiteral("￥12.50"));
    // The same toast was already shown by the first call; without clearing it the comparison below
    // would pass even if the second tap did nothing.
    Kit::Toast::clearLastText();
    const qint64 before = f->pageRequests();
    TestSupport::click(page->TXBtn);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("亲, 你还没有可提现金额"));
    // The counts may be compared only after traffic has ended, otherwise a request that had just
    // started could be missed.
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), before);
}

void tst_DepositView::failedOverviewIsNotNothingToWithdraw()
{
    // Built by hand instead of through openDeposit(), because the fault has to be in place before
    // the page sends its first overview request.
    f.reset();
    f = std::make_unique<WalletFixture>(Sandbox::Seed::seller);
    Sandbox::Fault fault;
    fault.service = QStringLiteral("LoginService");
    fault.action = QStringLiteral("seller_get_overview");
    fault.mode = Sandbox::Fault::Mode::Code;
    fault.code = QStringLiteral("9999");
    f->sandbox.server().addFault(fault);
    auto *page = new DepositView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    // Waiting for loaded() would run into its timeout here, since the overview is refused; the end
    // of traffic is the signal instead.
    QVERIFY(f->quiet());
    QVERIFY(!loaded(page));
    // The tap says the load failed, not that there is nothing, and asks again.
    f->sandbox.server().clearFaults();
    Kit::Toast::clearLastText();
    page->BtnClicked();
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("网络异常"));
    // The overview can arrive only because the tap itself sent the request again; the test calls
    // no reload.
    QVERIFY(TestSupport::waitFor([page] { return loaded(page); }));
    QCOMPARE(page->label2->text(), QStringLiteral("￥134.84"));
}

void tst_DepositView::realNameRow_data()
{
    // The flag decides how tapShows is read: a page class for 0, a toast for 1, an alert's message
    // for 2 and 3, and nothing at all for 7.
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tapShows"); // toast, alert title, page class or ""
    QTest::newRow("0") << 0 << "未认证" << "AttestationView";
    QTest::newRow("1") << 1 << "已认证" << "已完成实名认证";
    QTest::newRow("2") << 2 << "认证中" << "如您已完成实名认证支付，请耐心等待认证结果；如未完成认证支付，请继续前往完成实名认证！";
    QTest::newRow("3") << 3 << "认证失败" << "您当前实名认证失败，请重新选择其他银行卡后认证，已支付金额将退回红包账户，请选择重新实名认证！";
    // A state outside 0 to 3 gives an empty label, and a tap on the row then opens no page and no
    // alert.
    QTest::newRow("7") << 7 << "" << "";
}

void tst_DepositView::realNameRow()
{
    QFETCH(int, flag);
    QFETCH(QString, text);
    QFETCH(QString, tapShows);
    f.reset();
    f = std::make_unique<WalletFixture>();
    // The state is stored before the page exists, so the first answer the page gets already
    // carries it.
    f->sandbox.server().store().exec(QStringLiteral("INSERT INTO real_name_checks (seller_id, state) VALUES (1001, ?)"), { flag });
    auto *page = new DepositView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    QVERIFY(f->quiet());
    QCOMPARE(page->authStateText, text);
    QCOMPARE(WalletFixture::cellText(page->MTableView, 0, 0, 4300), text);
    Kit::TableViewCell *cell = page->MTableView->cellForRowAtIndexPath({ 0, 0 });
    TestSupport::click(cell);
    QVERIFY(f->quiet());
    if (tapShows.isEmpty()) {
        QVERIFY(!f->newest<AttestationView>());
        QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
        return;
    }
    if (tapShows == u"AttestationView") {
        QVERIFY(f->newest<AttestationView>());
        return;
    }
    if (flag == 1) {
        QCOMPARE(Kit::Toast::lastText(), tapShows);
        return;
    }
    QVERIFY(WalletFixture::alertSays(tapShows));
    Kit::AlertView *alert = Kit::AlertView::visibleAlerts().last();
    QCOMPARE(alert->numberOfButtons(), 2);
    // Cancelling must leave the page as it was and the row usable: the second tap has to bring the
    // same alert again, and only its button 1 leads to the real-name page.
    TestSupport::click(alert->buttonAtIndex(0)); // 取消
    QVERIFY(f->quiet());
    QVERIFY(!f->newest<AttestationView>());
    TestSupport::click(cell);
    QVERIFY(WalletFixture::alertSays(tapShows));
    TestSupport::click(Kit::AlertView::visibleAlerts().last()->buttonAtIndex(1));
    QVERIFY(f->waitForPage<AttestationView>());
}

void tst_DepositView::accountsAndRecordsRows()
{
    DepositView *page = openDeposit(Sandbox::Seed::merchant);
    QVERIFY(TestSupport::waitFor([page] { return loaded(page); }));
    TestSupport::click(page->MTableView->cellForRowAtIndexPath({ 0, 1 }));
    DepositAccountView *accounts = f->waitForPage<DepositAccountView>();
    QVERIFY(accounts);
    QCOMPARE(WalletFixture::cellText(accounts->DATableView, 0, 0, DepositAccountView::NameTag), QStringLiteral("王商户的微信"));
    // The accounts page has to be closed and the events run before the next row is tapped, as that
    // row belongs to the page beneath.
    accounts->back();
    f->flush();
    TestSupport::click(page->MTableView->cellForRowAtIndexPath({ 0, 2 }));
    MineDetailView *records = f->waitForPage<MineDetailView>();
    QVERIFY(records);
    // The values and their order are what the records page receives from this row, so a change on
    // either side shows up here.
    QCOMPARE(records->superData, QVariantList({ 1, 3 }));
    QVERIFY(records->iSNeedChangeColor);
}

// Taps that come before the answer of the first open one page, not one each.
void tst_DepositView::quickTapsOpenOnePage_data()
{
    // The action column names the request whose reply is held back, and opens is a class name,
    // because the pages are counted by their meta-object's name.
    QTest::addColumn<int>("row"); // -1: the withdrawal button
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("opens");
    QTest::newRow("立刻提现") << -1 << "get_seller_accountbase" << "IDepositView";
    QTest::newRow("accounts row") << 1 << "get_seller_accountbase" << "DepositAccountView";
    QTest::newRow("real-name row") << 0 << "get_auth_state" << "AttestationView";
}

void tst_DepositView::quickTapsOpenOnePage()
{
    QFETCH(int, row);
    QFETCH(QString, action);
    QFETCH(QString, opens);
    // The merchant has passed the real-name check; the row's test needs a seller who has not.
    DepositView *page = openDeposit(row == 0 ? Sandbox::Seed::seller : Sandbox::Seed::merchant);
    QVERIFY(TestSupport::waitFor([page] { return loaded(page); }));
    // The hold applies to the next reply for the action. If a request of the page's own loading
    // were still open, it could use up the hold and the tap would be answered at once.
    QVERIFY(f->quiet());
    TestSupport::holdNextReply(f->sandbox.server(), action);
    // The cast gives both branches of the conditional a common type; a button pointer and a cell
    // pointer alone would not compile.
    QWidget *control = row < 0 ? static_cast<QWidget *>(page->TXBtn) : page->MTableView->cellForRowAtIndexPath({ 0, row });
    TestSupport::click(control);
    TestSupport::tapThrough(control);
    TestSupport::tapThrough(control);
    QVERIFY(f->quiet());
    // Looking for one page would not reveal a second one lying on top, so all descendants of the
    // root are counted. Three taps that each opened a page would give 3.
    int opened = 0;
    for (QWidget *child : f->root()->findChildren<QWidget *>()) {
        if (QString::fromLatin1(child->metaObject()->className()) == opens)
            ++opened;
    }
    QCOMPARE(opened, 1);
}

void tst_DepositView::closeAsksTheCentreToReload()
{
    DepositView *page = openDeposit();
    int reloads = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("RefreshMineView"),
                                                         [&](const Kit::Notification &) { ++reloads; });
    page->setIsNoFromMine(true);
    QVERIFY(page->isNoFromMine);
    page->ViewBack();
    // Compared right after ViewBack() with no wait, so the notification has to be posted during
    // that call. The page itself may go later, which is why its removal is polled.
    QCOMPARE(reloads, 1);
    QVERIFY(TestSupport::waitFor([&] { return f->pages<DepositView>().isEmpty(); }));
}

void tst_DepositView::requestFaults_data()
{
    // Crosses the three requests with the fault kinds; the test reads the pair from the columns
    // "request" and "fault".
    FaultMatrix::addRows({ QStringLiteral("seller_get_overview"), QStringLiteral("get_seller_accountbase"),
                           QStringLiteral("get_auth_state") });
}

void tst_DepositView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    f.reset();
    f = std::make_unique<WalletFixture>(Sandbox::Seed::merchant);
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The page reads only whether reply and "Data" are there: a refusal shows nothing.
    step.refusal = RefusalNotice::Nothing;
    auto *page = new DepositView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    // The page loads in full before the step is run, so the fault meets the request sent by
    // step.act and not the page's own first load.
    QVERIFY(TestSupport::waitFor([page] { return loaded(page); }));
    QVERIFY(f->quiet());
    if (request == u"seller_get_overview") {
        // The reload the code withdrawal asks for after a withdrawal.
        TestSupport::setWalletAccounts(f->sandbox.server().store(), 1002, { { QStringLiteral("revenue"), 199900 } });
        step.act = [page] { page->GetDataFromNet(); };
        // The merchant started at 17.25, and 199900 fen is 1999.00, so this text can come only
        // from an overview fetched after the store was changed.
        step.succeeded = [page] { return page->label2->text() == u"￥1999.00"; };
    } else {
        if (request == u"get_seller_accountbase") {
            step.noReplyNotice = QStringLiteral("服务器请求异常，请稍后再试");
            step.act = [&] { TestSupport::click(page->TXBtn); };
            step.succeeded = [&] { return f->newest<IDepositView>() != nullptr; };
        } else {
            step.act = [&] { TestSupport::click(page->MTableView->cellForRowAtIndexPath({ 0, 0 })); };
            // The merchant has passed the check, so a good answer ends in this toast and opens no
            // page.
            step.succeeded = [] { return Kit::Toast::lastText() == u"已完成实名认证"; };
        }
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

// The moc output included below holds the meta-object of the class. As the class is defined in a
// .cpp, leaving the include out breaks the build.
MALL_TEST_MAIN(tst_DepositView)
#include "tst_DepositView.moc"
