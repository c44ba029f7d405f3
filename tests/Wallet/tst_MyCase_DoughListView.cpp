// The pocket-money statement as a seller meets it: the ledger's entries by month paged to the
// end (adding up to the account), a pull from the top, a failed next page asked again, and
// every page request failing.
#include "TestMain.h"
#include "StatementFixture.h"

#include "Common/Money.h"
#include "FaultMatrix.h"
#include "Kit/Screen.h"
#include "Wallet/MyCase_DoughListView.h"
#include "Wallet/RevenueTableviewCellTableViewCell.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

class tst_MyCase_DoughListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { f.reset(); }
    void statementPagedToItsEnd();
    void pullFromTheTopStartsAgain();
    void failedNextPageIsAskedAgain();
    void pullDuringANextPageShowsEachRowOnce();
    void statementFaults_data();
    void statementFaults();

private:
    MyCase_DoughListView *openStatement()
    {
        if (!f)
            f = std::make_unique<StatementFixture>();
        return ShareView::open<MyCase_DoughListView>(Kit::Screen::bounds(), qint64(1));
    }
    static bool shows(MyCase_DoughListView *page, const QStringList &sections)
    {
        return TestSupport::waitFor([&] { return StatementFixture::sections(page->RevenueTableiView) == sections; });
    }
    // Seller 1001's pocket-money rows, ten a page, newest first: the months from the third
    // before the sandbox's.
    QStringList pocketFirstPage() { return f->monthSections({ { 3, 2 }, { 4, 1 }, { 5, 2 }, { 6, 2 }, { 7, 2 }, { 8, 1 } }); }
    QStringList pocketWhole() { return f->monthSections({ { 3, 2 }, { 4, 1 }, { 5, 2 }, { 6, 2 }, { 7, 2 }, { 8, 2 }, { 9, 1 } }); }
    std::unique_ptr<StatementFixture> f;
};

void tst_MyCase_DoughListView::statementPagedToItsEnd()
{
    MyCase_DoughListView *page = openStatement();
    QCOMPARE(page->titleName, QStringLiteral("私房钱明细"));
    QVERIFY(shows(page, pocketFirstPage()));
    f->settle();
    auto *row = static_cast<RevenueTableviewCellTableViewCell *>(page->RevenueTableiView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(row);
    QVERIFY(row->GetMoney->text().contains(QStringLiteral("1.00")));
    QVERIFY(!row->GetTime->text().isEmpty());
    // The section header carries the month and the amount caption.
    QWidget *header = page->RevenueTableiView->headerViewForSection(0);
    QVERIFY(header);
    QStringList captions;
    for (auto *label : header->findChildren<Kit::Label *>())
        captions << label->text();
    QCOMPARE(captions, (QStringList{ f->month(3), "金额(元)" }));
    TestSupport::screenshot(f->window->window(), QStringLiteral("pocket-money-statement"));

    // The next page adds to the eighth month before and brings the ninth; then the end.
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(shows(page, pocketWhole()));
    QCOMPARE(page->statement.page(), 2);
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(TestSupport::waitFor([page] { return StatementFixture::footerSaysNoMore(page->RevenueTableiView); }));
    QCOMPARE(StatementFixture::sections(page->RevenueTableiView), pocketWhole());

    // Every entry loaded adds up to the account's balance (usable and not yet exchanged).
    Money sum;
    for (const auto &entry : page->statement.entries())
        sum += Money::fromVariant(entry->amount).value_or(Money());
    QCOMPARE(sum.fen(), f->walletFen(QStringLiteral("virtual_amount")));
}

void tst_MyCase_DoughListView::pullFromTheTopStartsAgain()
{
    MyCase_DoughListView *page = openStatement();
    QVERIFY(shows(page, pocketFirstPage()));
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(shows(page, pocketWhole()));
    StatementFixture::pullDown(page->RevenueTableiView);
    QCOMPARE(page->RevenueTableiView->numberOfSections(), 0);
    QVERIFY(shows(page, pocketFirstPage()));
    QCOMPARE(page->statement.page(), 1);
}

void tst_MyCase_DoughListView::failedNextPageIsAskedAgain()
{
    MyCase_DoughListView *page = openStatement();
    QVERIFY(shows(page, pocketFirstPage()));
    f->failNext(QStringLiteral("get_virtual_water_bill"));
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(TestSupport::waitFor([page] { return StatementFixture::footerSaysNoMore(page->RevenueTableiView); }));
    QCOMPARE(StatementFixture::sections(page->RevenueTableiView), pocketFirstPage());
    // The failed page is the next one asked for: December's second entry and November show.
    QCOMPARE(page->statement.page(), 1);
    page->refreshViewBeginRefreshing(false);
    QVERIFY(shows(page, pocketWhole()));
}

// A pull from the top while a next page is out: that page belongs to the old list and is dropped.
void tst_MyCase_DoughListView::pullDuringANextPageShowsEachRowOnce()
{
    MyCase_DoughListView *page = openStatement();
    QVERIFY(shows(page, pocketFirstPage()));
    QVERIFY(StatementFixture::repliesIn(page));
    f->holdNext(QStringLiteral("get_virtual_water_bill"));
    StatementFixture::loadMore(page->RevenueTableiView);
    StatementFixture::pullDown(page->RevenueTableiView);
    QVERIFY(StatementFixture::repliesIn(page));
    QCOMPARE(StatementFixture::sections(page->RevenueTableiView), pocketFirstPage());
    QCOMPARE(page->statement.page(), 1);
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(shows(page, pocketWhole()));
    QCOMPARE(page->statement.page(), 2);
}

void tst_MyCase_DoughListView::statementFaults_data()
{
    FaultMatrix::addRows();
}

void tst_MyCase_DoughListView::statementFaults()
{
    QFETCH(FaultKind, fault);
    f = std::make_unique<StatementFixture>();
    MyCase_DoughListView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("VirtualService");
    step.action = QStringLiteral("get_virtual_water_bill");
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        if (page)
            page->back();
        page = openStatement();
    };
    step.succeeded = [&] { return page && page->RevenueTableiView->numberOfSections() > 0; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MyCase_DoughListView)
#include "tst_MyCase_DoughListView.moc"
