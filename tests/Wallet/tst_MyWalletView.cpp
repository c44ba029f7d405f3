// The wallet overview as a seller meets it: the eight accounts from the sandbox's wallet, each
// row opening its page, and the wallet request failing in every way.
#include "TestMain.h"
#include "Clocks.h"
#include "WalletFixture.h"

#include "FaultMatrix.h"
#include "Kit/Screen.h"
#include "Wallet/MyWalletView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Each test drives a MyWalletView against a fresh sandbox. Opening the page sends the
// get_my_wallet request, and the reply turns a table of no sections into two: one row for the
// balance and seven for the other accounts. That change from 0 to 2 sections is the signal the
// tests wait for before they read a cell, click a row or count a request as succeeded.
class tst_MyWalletView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row too, so no row sees what an earlier one left in its sandbox. The
    // clocks are set before a test opens its page.
    void init()
    {
        f = std::make_unique<WalletFixture>();
        // Inside the seeded gold tickets' time of use (to the end of 2027, Beijing time).
        TestSupport::setClocks(TestSupport::seededWindowMoment());
    }
    void cleanup() { f.reset(); }
    void showsTheSellersAccounts();
    void rowsOpenTheirPages_data();
    void rowsOpenTheirPages();
    void walletRequestFaults_data() { FaultMatrix::addRows(); }
    void walletRequestFaults();

private:
    // Returns before the reply has arrived, so the table is still empty. A caller that needs rows
    // has to wait for the two sections first.
    MyWalletView *openWallet()
    {
        auto *page = new MyWalletView(Kit::Screen::bounds(), 1);
        page->present(f->root());
        return page;
    }
    std::unique_ptr<WalletFixture> f;
};

void tst_MyWalletView::showsTheSellersAccounts()
{
    MyWalletView *page = openWallet();
    QCOMPARE(page->titleName, QStringLiteral("我的钱包"));
    // Must be read before waitFor lets the reply in; afterwards the table has two sections.
    QCOMPARE(page->TableView->numberOfSections(), 0);
    QVERIFY(TestSupport::waitFor([page] { return page->TableView->numberOfSections() == 2; }));
    QCOMPARE(page->TableView->numberOfRowsInSection(0), 1);
    QCOMPARE(page->TableView->numberOfRowsInSection(1), 7);
    const auto text = [page](int s, int r, int tag) { return WalletFixture::cellText(page->TableView, s, r, tag); };
    QCOMPARE(text(0, 0, MyWalletView::TitleTag), QStringLiteral("余额"));
    QCOMPARE(text(0, 0, MyWalletView::AmountTag), QStringLiteral("￥128.50"));
    QCOMPARE(text(1, 3, MyWalletView::TitleTag), QStringLiteral("私房钱"));
    QCOMPARE(text(1, 3, MyWalletView::AmountTag), QStringLiteral("￥12.34"));
    // This row's amount is a number of tickets, so it reads 3张 and has no currency sign.
    QCOMPARE(text(1, 5, MyWalletView::AmountTag), QStringLiteral("3张"));
    QCOMPARE(text(1, 6, MyWalletView::AmountTag), QStringLiteral("￥50.00"));
    TestSupport::screenshot(f->window->window(), QStringLiteral("wallet-overview"));
}

void tst_MyWalletView::rowsOpenTheirPages_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("row");
    // The class name expected on top after the click, compared as text so that one test body
    // serves all the rows.
    QTest::addColumn<QString>("page");
    QTest::newRow("余额") << 0 << 0 << "BalanceView";
    QTest::newRow("营收") << 1 << 0 << "RevenueView";
    QTest::newRow("补贴") << 1 << 1 << "SubsidyView";
    QTest::newRow("赠送") << 1 << 2 << "DonateAccountView";
    QTest::newRow("私房钱") << 1 << 3 << "MyCase_DoughView";
    QTest::newRow("红包") << 1 << 4 << "HBMainView";
    QTest::newRow("优惠劵") << 1 << 5 << "YHJViewController";
    QTest::newRow("金票") << 1 << 6 << "GoldPlateView";
}

void tst_MyWalletView::rowsOpenTheirPages()
{
    QFETCH(int, section);
    QFETCH(int, row);
    QFETCH(QString, page);
    MyWalletView *wallet = openWallet();
    QVERIFY(TestSupport::waitFor([wallet] { return wallet->TableView->numberOfSections() == 2; }));
    // The cell is fetched only after pending work has ended, so the click goes to the one the
    // table shows then.
    f->settle();
    Kit::TableViewCell *cell = wallet->TableView->cellForRowAtIndexPath({ section, row });
    QVERIFY(cell);
    TestSupport::click(cell);
    QVERIFY(TestSupport::waitFor([&] { return MineFixture::className(f->topPage(wallet)) == page; }));
    // The wallet stays underneath.
    QVERIFY(!wallet->isHidden());
    // The opened page's own loads end here, not in the next test's sandbox.
    QVERIFY(f->settle());
}

// One fault kind per data row. The matrix calls act to send the request and succeeded to see
// whether the accounts are shown.
void tst_MyWalletView::walletRequestFaults()
{
    QFETCH(FaultKind, fault);
    MyWalletView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("get_my_wallet");
    // A table the step may write to, although the wallet request itself only reads accounts.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        // The first call has no page yet. On a later call the previous wallet is closed first, so
        // succeeded looks at the newly opened one.
        if (page)
            page->back();
        page = openWallet();
    };
    step.succeeded = [&] { return page && page->TableView->numberOfSections() == 2; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MyWalletView)
#include "tst_MyWalletView.moc"
