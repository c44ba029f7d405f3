// The subsidy account as a seller meets it: the header, the statement by month with each
// entry's source and down-line member, taps that only clear the highlight, and every request
// failing.
#include "TestMain.h"
#include "StatementFixture.h"

#include "FaultMatrix.h"
#include "Kit/Screen.h"
#include "Wallet/RevenueTableviewCellTableViewCell.h"
#include "Wallet/SubsidyView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Checks the subsidy page against a sandbox that init() builds afresh before each test function
// and data row, so nothing one run changes reaches the next. openSubsidy() needs that fixture in
// place before it is called. The page fills from two requests, one for the header's totals and one
// for the statement, so the tests wait for each part by its own sign. The fault test runs the same
// opening once per request and fault.
class tst_SubsidyView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<StatementFixture>(); }
    void cleanup() { f.reset(); }
    void headerAndStatementToTheEnd();
    void tapsOnlyClearTheHighlight();
    void requestFaults_data();
    void requestFaults();

private:
    SubsidyView *openSubsidy() { return ShareView::open<SubsidyView>(Kit::Screen::bounds(), qint64(1)); }
    std::unique_ptr<StatementFixture> f;
};

void tst_SubsidyView::headerAndStatementToTheEnd()
{
    SubsidyView *page = openSubsidy();
    QCOMPARE(page->titleName, QStringLiteral("补贴"));
    // Seller 1001's subsidy months, the newest the month before the sandbox's.
    const QStringList first = f->monthSections({ { 1, 2 }, { 2, 2 }, { 3, 1 }, { 4, 1 }, { 5, 2 }, { 6, 1 }, { 7, 1 } });
    // The table and the header are waited for separately, because their requests may be answered
    // in either order.
    QVERIFY(TestSupport::waitFor([&] { return StatementFixture::sections(page->SubsidyTable) == first; }));
    QVERIFY(TestSupport::waitFor([page] { return !page->mention_Lab->text().isEmpty(); }));
    // The amounts fit together: 200.00 settled less 170.00 used leaves 30.00. The unsettled 30.40
    // is no part of that total.
    QCOMPARE(page->can_total_Lab->text(), QStringLiteral("￥30.00"));
    QCOMPARE(page->frozen_Lab->text(), QStringLiteral("未结算补贴(元)：\n30.40"));
    QCOMPARE(page->shop_clearing_Lab->text(), QStringLiteral("已结算总补贴：\n200.00"));
    QCOMPARE(page->mention_Lab->text(), QStringLiteral("已使用补贴：\n170.00"));
    f->settle();
    // The cast is unchecked and relies on the table's rows being of this class; the check below
    // catches only a missing row.
    auto *row = static_cast<RevenueTableviewCellTableViewCell *>(page->SubsidyTable->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(row);
    QCOMPARE(row->GetMoney->text(), QStringLiteral("￥ 10.40"));
    QVERIFY(row->ConnectLab->text().startsWith(QStringLiteral("来自")));
    QVERIFY(row->ConnectLab->text().contains(QStringLiteral(":下级")));
    TestSupport::screenshot(f->window->window(), QStringLiteral("subsidy-account"));
    StatementFixture::loadMore(page->SubsidyTable);
    // The first load held ten entries and this one brings two more. One joins month 7, whose
    // section grows from 1 row to 2 instead of appearing twice, and the other opens month 8.
    const QStringList whole = f->monthSections({ { 1, 2 }, { 2, 2 }, { 3, 1 }, { 4, 1 }, { 5, 2 }, { 6, 1 }, { 7, 2 }, { 8, 1 } });
    QVERIFY(TestSupport::waitFor([&] { return StatementFixture::sections(page->SubsidyTable) == whole; }));
    // All twelve entries are in, so this further load has nothing to add and must end in the
    // footer's notice.
    StatementFixture::loadMore(page->SubsidyTable);
    QVERIFY(TestSupport::waitFor([page] { return StatementFixture::footerSaysNoMore(page->SubsidyTable); }));
}

void tst_SubsidyView::tapsOnlyClearTheHighlight()
{
    SubsidyView *page = openSubsidy();
    QVERIFY(TestSupport::waitFor([page] { return page->SubsidyTable->numberOfSections() > 0; }));
    f->settle();
    Kit::TableViewCell *cell = page->SubsidyTable->cellForRowAtIndexPath({ 0, 0 });
    TestSupport::click(cell);
    // Waiting comes before the checks, so that a request or a page set off by the tap would have
    // time to show.
    QVERIFY(f->quiet());
    QVERIFY(!cell->isSelected());
    QVERIFY(!f->topPage(page));
}

void tst_SubsidyView::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("seller_get_detailcommi"), QStringLiteral("seller_get_overview") });
}

void tst_SubsidyView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    // Both lambdas hold this pointer by reference, so the success check looks at the page that the
    // latest act opened.
    SubsidyView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = request;
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        // When the step is acted again, the earlier page is left first, so that its contents
        // cannot count for the new attempt.
        if (page)
            page->back();
        page = openSubsidy();
    };
    // Success is read from the part of the page the faulty request fills: rows for the statement,
    // the unsettled amount for the overview. The other request may succeed meanwhile, and its part
    // would prove nothing.
    if (request == u"seller_get_detailcommi")
        step.succeeded = [&] { return page && page->SubsidyTable->numberOfSections() > 0; };
    else
        step.succeeded = [&] { return page && !page->frozen_Lab->text().isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_SubsidyView)
#include "tst_SubsidyView.moc"
