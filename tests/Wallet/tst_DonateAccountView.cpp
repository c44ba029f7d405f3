// The gift account as a seller meets it: the figures, the notice and the button under it, the
// pack count, the rows and "提现" opening their pages, and its request failing every way.
#include "TestMain.h"
#include "sandbox/GiftSeedAccounts.h"
#include "StatementFixture.h"

#include "FaultMatrix.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Wallet/DepositLimitView.h"
#include "Wallet/DepositLimitWalletListView.h"
#include "Wallet/DepositView.h"
#include "Wallet/DonateAccountView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Runs DonateAccountView against a sandbox seeded with gift accounts and checks its figures,
// footer layout, rows and withdraw button. The metatype declaration lets a data column carry a
// whole SeedAccount, which notice() uses to swap accounts. init() puts up a fresh fixture before
// each data row, openAccount() opens the page, and loaded() has to turn true before anything on it
// is read or tapped.
Q_DECLARE_METATYPE(Sandbox::SeedAccount)

class tst_DonateAccountView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<StatementFixture>(Sandbox::Seed::giftSeller); }
    void cleanup() { f.reset(); }
    void showsTheAccount();
    void notice_data();
    void notice();
    void rowsOpenTheirPages_data();
    void rowsOpenTheirPages();
    void withdrawOpensTheWithdrawalPage();
    void requestFaults_data();
    void requestFaults();

private:
    // No parent is passed in, unlike the pages presented on a fixture's root, so this relies on
    // init() having set up a fixture first.
    static DonateAccountView *openAccount()
    {
        return ShareView::open<DonateAccountView>(Kit::Screen::bounds(), qint64(1));
    }
    // The table is empty until the reply and then has exactly two rows, so the row count doubles
    // as the sign that the figures are in.
    static bool loaded(DonateAccountView *page) { return page->DataSource.size() == 2; }
    std::unique_ptr<StatementFixture> f;
};

void tst_DonateAccountView::showsTheAccount()
{
    DonateAccountView *page = openAccount();
    QCOMPARE(page->titleName, QStringLiteral("赠送账户"));
    // Before the reply the table has no rows to tap.
    QCOMPARE(page->TableView->numberOfRowsInSection(0), 0);
    QVERIFY(TestSupport::waitFor([page] { return loaded(page); }));
    f->settle();
    // The seeded figures agree with each other: 27.50 received less 5.00 used leaves 22.50.
    QCOMPARE(page->BalanceLab->text(), QStringLiteral("￥22.50"));
    QCOMPARE(page->CanDepositLab->text(), QStringLiteral("可用提现额度（元）\n8.00"));
    QCOMPARE(page->UseLab->text(), QStringLiteral("使用（元）\n5.00"));
    QCOMPARE(page->AllLab->text(), QStringLiteral("累计获赠（元）\n27.50"));
    QCOMPARE(StatementFixture::cellText(page->TableView, 0, 0, DonateAccountView::TitleTag), QStringLiteral("提现额度包"));
    QCOMPARE(StatementFixture::cellText(page->TableView, 0, 0, DonateAccountView::AmountTag), QStringLiteral("13个"));
    QCOMPARE(StatementFixture::cellText(page->TableView, 0, 1, DonateAccountView::TitleTag), QStringLiteral("历史记录"));
    // Only the pack row carries a count; the history row's amount label must stay empty.
    QCOMPARE(StatementFixture::cellText(page->TableView, 0, 1, DonateAccountView::AmountTag), QString());
    TestSupport::screenshot(f->window->window(), QStringLiteral("gift-account"));
}

void tst_DonateAccountView::notice_data()
{
    QTest::addColumn<Sandbox::SeedAccount>("account");
    QTest::addColumn<bool>("empty");
    QTest::newRow("a notice") << Sandbox::Seed::giftSeller << false;
    QTest::newRow("an empty notice") << Sandbox::Seed::giftSellerNoNotice << true;
    // With null the page leaves the label alone. On a newly opened page that label has no text
    // yet, hence empty is expected here too.
    QTest::newRow("null: the notice stays as it was") << Sandbox::Seed::seller << true;
}

void tst_DonateAccountView::notice()
{
    QFETCH(Sandbox::SeedAccount, account);
    QFETCH(bool, empty);
    // Replaces the gift seller's fixture from init() with one for the row's account, dropping the
    // old one before the new one is built.
    f.reset();
    f = std::make_unique<StatementFixture>(account);
    DonateAccountView *page = openAccount();
    QVERIFY(TestSupport::waitFor([page] { return loaded(page); }));
    // The frames compared below depend on the notice's height, so the layout has to come to rest
    // first.
    f->settle();
    QCOMPARE(page->MessageLab->text().isEmpty(), empty);
    if (empty)
        QCOMPARE(page->MessageLab->frame().height(), 0.0);
    else
        QVERIFY(page->MessageLab->frame().height() > 20); // more than one line at 375 wide
    // The button follows 10 below the notice, the footer 10 below the button.
    QCOMPARE(page->TXBtn->frame(), QRectF(40, page->MessageLab->frame().bottom() + 10, Kit::Screen::width() - 80, 40));
    // Counted from the notice's bottom edge this is 10 + 40 + 10 = 60. An empty notice has height
    // 0, so the button moves up and leaves no gap.
    QCOMPARE(page->FootView->frame().height(), page->TXBtn->frame().bottom() + 10);
}

void tst_DonateAccountView::rowsOpenTheirPages_data()
{
    // Pages are given by class name and compared with the class of the topmost page, so renaming a
    // page class breaks these rows.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("page");
    QTest::newRow("提现额度包") << 0 << "DepositLimitView";
    QTest::newRow("历史记录") << 1 << "DepositLimitWalletListView";
}

void tst_DonateAccountView::rowsOpenTheirPages()
{
    QFETCH(int, row);
    QFETCH(QString, page);
    DonateAccountView *account = openAccount();
    QVERIFY(TestSupport::waitFor([account] { return loaded(account); }));
    f->settle();
    Kit::TableViewCell *cell = account->TableView->cellForRowAtIndexPath({ 0, row });
    QVERIFY(cell);
    TestSupport::click(cell);
    QVERIFY(TestSupport::waitFor([&] { return MineFixture::className(f->topPage(account)) == page; }));
    // The row must not stay highlighted once its page has opened.
    QVERIFY(!cell->isSelected());
    // Lets the opened page's own requests finish before cleanup() takes the fixture away.
    QVERIFY(f->quiet());
}

void tst_DonateAccountView::withdrawOpensTheWithdrawalPage()
{
    DonateAccountView *account = openAccount();
    QVERIFY(TestSupport::waitFor([account] { return loaded(account); }));
    TestSupport::click(account->TXBtn);
    DepositView *deposit = f->waitForPage<DepositView>();
    QVERIFY(deposit);
    // DepositView has to be told that it was opened from here; the flag is checked because nothing
    // visible shows that it is missing.
    QVERIFY(deposit->isNoFromMine);
    // The withdrawal page's own requests end before the next test.
    QVERIFY(f->quiet());
}

void tst_DonateAccountView::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("get_giving") });
}

void tst_DonateAccountView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    // Starts as null because opening the page is itself the request under test, so no page may
    // exist before the fault is set.
    DonateAccountView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Closes the page of the previous try before opening another. The lambdas capture the pointer
    // by reference, so step.succeeded looks at the newest page and not at the failed one.
    step.act = [&] {
        if (page)
            page->back();
        page = openAccount();
    };
    step.succeeded = [&] { return page && loaded(page); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // After the failure the page showed no figures; the retry filled them.
    QCOMPARE(page->BalanceLab->text(), QStringLiteral("￥22.50"));
}

MALL_TEST_MAIN(tst_DonateAccountView)
#include "tst_DonateAccountView.moc"
