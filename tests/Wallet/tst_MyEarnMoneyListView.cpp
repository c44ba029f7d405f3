// The commission detail list: periods page by page to the end, a row's income and shares, a
// pull-down that brings rows making loading more possible again, a failed next page asked
// again, and every request failing.
#include "TestMain.h"
#include "StatementFixture.h"

#include "FaultMatrix.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"
#include "Wallet/MyEarnMoneyListView.h"
#include "Wallet/MyEarnMoneyTableViewCell.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Drives the commission detail list against a sandbox seeded with a promoter's 23 periods, which
// arrive in pages of 10, 10 and 3. Loading more appends to `DataSource` and moves `offset_id` to
// the last page loaded; a pull-down replaces the rows and sets it back to 1. The tests follow
// these two values together with the table's footer. Requests in flight are seen as X_Net children
// of the list, so a test waits for them to go before it judges the result or asks again.
class tst_MyEarnMoneyListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so the fixture is always there when
    // openList() is called, and a fault armed in one test cannot reach the next.
    void init() { f = std::make_unique<StatementFixture>(Sandbox::Seed::promoter); }
    void cleanup() { f.reset(); }
    void pagesToTheEnd();
    void rows_data();
    void rows();
    void pullDownAfterTheEndLoadsMoreAgain();
    void failedNextPageIsAskedAgain();
    void pullDuringANextPageShowsEachRowOnce();
    void requestFaults_data();
    void requestFaults();

private:
    MyEarnMoneyListView *openList()
    {
        return ShareView::open<MyEarnMoneyListView>(Kit::Screen::bounds(), qint64(1));
    }
    std::unique_ptr<StatementFixture> f;
};

void tst_MyEarnMoneyListView::pagesToTheEnd()
{
    MyEarnMoneyListView *list = openList();
    QCOMPARE(list->titleName, QStringLiteral("提成明细"));
    QVERIFY(TestSupport::waitFor([list] { return list->DataSource.size() == 10; }));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("commission-details"));
    StatementFixture::loadMore(list->TableView);
    QVERIFY(TestSupport::waitFor([list] { return list->DataSource.size() == 20; }));
    // The first page counts as 1, so after one further page the value is 2 and not 1.
    QCOMPARE(list->offset_id, 2);
    StatementFixture::loadMore(list->TableView);
    QVERIFY(TestSupport::waitFor([list] { return list->DataSource.size() == 23; }));
    // The short third page has brought the count to 23. This further ask finds nothing, which must
    // set the footer to its end state and leave the rows as they are.
    StatementFixture::loadMore(list->TableView);
    QVERIFY(TestSupport::waitFor([list] { return StatementFixture::footerSaysNoMore(list->TableView); }));
    QCOMPARE(list->DataSource.size(), 23);
}

void tst_MyEarnMoneyListView::rows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("inviteShare");
    QTest::addColumn<QString>("inviteMoney");
    // The bar's width is the invitation's share of a 355 track. Row 0 has 12.5 of 22.5, so 55.56%
    // and about 197.2; row 7 has invitation income only and fills all 355. Row 4 has a total of 0,
    // where the share must come out as 0 rather than as a division by zero.
    QTest::addColumn<double>("inviteWidth");
    // Row 0: invitation 12.5, sales 10.
    QTest::newRow("12.5 and 10") << 0 << "22.50" << "邀请商户(元)：55.56%" << "12.5" << 12.5 / 22.5 * 355;
    // Row 4: both commissions 0.
    QTest::newRow("0 and 0") << 4 << "0.00" << "邀请商户(元)：0.00%" << "0" << 0.0;
    // Row 7: invitation only.
    QTest::newRow("invitation only") << 7 << "37.50" << "邀请商户(元)：100.00%" << "37.5" << 355.0;
}

void tst_MyEarnMoneyListView::rows()
{
    QFETCH(int, row);
    MyEarnMoneyListView *list = openList();
    QVERIFY(TestSupport::waitFor([list] { return list->DataSource.size() == 10; }));
    f->settle();
    // The cell the table would show for that row.
    auto *cell = static_cast<MyEarnMoneyTableViewCell *>(list->cellForRowAtIndexPath(list->TableView, { 0, row }));
    QVERIFY(cell);
    // QTEST compares with the named column of the current data row, which is why only the row
    // number and the width are fetched by hand.
    QTEST(cell->GetMoneyLab->text(), "income");
    QTEST(cell->VisitPercentlab->text(), "inviteShare");
    QTEST(cell->VistMoney->text(), "inviteMoney");
    QFETCH(double, inviteWidth);
    QCOMPARE(cell->VistProcessView->frame().width(), inviteWidth);
    // Four weeks a month, the newest month the one before the sandbox's.
    QVERIFY(cell->MonthLab->text().startsWith(QStringLiteral("  ") + f->month(1 + row / 4)));
    // Only the caption after the line break is checked; the number of merchants in front of it is
    // left open.
    QVERIFY(cell->VisitNumLab->text().endsWith(QStringLiteral("\n已邀请商家(户)")));
}

void tst_MyEarnMoneyListView::pullDownAfterTheEndLoadsMoreAgain()
{
    MyEarnMoneyListView *list = openList();
    QVERIFY(TestSupport::waitFor([list] { return list->DataSource.size() == 10; }));
    // Three asks use the list up: the first brings 20 rows, the second 23, the third the end.
    for (int i = 0; i < 3; ++i) {
        StatementFixture::loadMore(list->TableView);
        // The row count cannot serve as the signal here because the third ask adds nothing. Each
        // turn instead waits until no request is left and the footer is idle, so that the next ask
        // does not meet one still running.
        QVERIFY(TestSupport::waitFor([list] {
            return list->findChildren<X_Net *>().isEmpty() && !list->TableView->refreshFooter()->isRefreshing();
        }));
    }
    QVERIFY(StatementFixture::footerSaysNoMore(list->TableView));
    StatementFixture::pullDown(list->TableView);
    // The list held 23 rows before the pull, so 10 shows that the rows were replaced and not added
    // to.
    QVERIFY(TestSupport::waitFor([list] { return list->DataSource.size() == 10 && list->findChildren<X_Net *>().isEmpty(); }));
    QVERIFY(!StatementFixture::footerSaysNoMore(list->TableView));
    QCOMPARE(list->offset_id, 1);
}

void tst_MyEarnMoneyListView::failedNextPageIsAskedAgain()
{
    MyEarnMoneyListView *list = openList();
    QVERIFY(TestSupport::waitFor([list] { return list->DataSource.size() == 10; }));
    Sandbox::Fault drop;
    drop.action = QStringLiteral("get_commission_detail");
    drop.mode = Sandbox::Fault::Mode::Http500;
    // One failure only, so the same request is answered normally when it is asked again. It is
    // armed after the first page is in and therefore hits the second.
    drop.times = 1;
    f->sandbox.server().addFault(drop);
    StatementFixture::loadMore(list->TableView);
    // After the failure the value must be 1, the last page that really arrived. If it stayed at 2,
    // the next ask would fetch page 3 and ten periods would be skipped.
    QVERIFY(TestSupport::waitFor([list] { return list->findChildren<X_Net *>().isEmpty() && list->offset_id == 1; }));
    QVERIFY(TestSupport::waitFor([list] { return !list->TableView->refreshFooter()->isRefreshing(); }));
    // The failure ended the list for now; a pull-down starts it again.
    if (StatementFixture::footerSaysNoMore(list->TableView))
        list->TableView->refreshFooter()->resetNoMoreData();
    StatementFixture::loadMore(list->TableView);
    QVERIFY(TestSupport::waitFor([list] { return list->DataSource.size() == 20; }));
    // The date at index 10 confirms the page. With four weeks a month, 10 = 2 * 4 + 2, which is
    // the third week of the third month back. Page 3 would begin at index 20 of the whole list, in
    // the sixth month back.
    QCOMPARE(list->offset_id, 2);
    // Page 2 is the second page of periods, not the third.
    QCOMPARE(list->DataSource.at(10)->dates, f->month(3) + QStringLiteral("第3周"));
}

// A pull from the top while a next page is out: that page belongs to the old list and is dropped.
void tst_MyEarnMoneyListView::pullDuringANextPageShowsEachRowOnce()
{
    MyEarnMoneyListView *list = openList();
    QVERIFY(TestSupport::waitFor([list] { return list->DataSource.size() == 10; }));
    // Nothing may be in flight before the hold is armed, so that it catches the next-page request
    // sent below and no earlier one.
    QVERIFY(StatementFixture::repliesIn(list));
    f->holdNext(QStringLiteral("get_commission_detail"));
    StatementFixture::loadMore(list->TableView);
    StatementFixture::pullDown(list->TableView);
    QVERIFY(StatementFixture::repliesIn(list));
    // If the held page were still added after the pull, there would be 20 rows here, and the next
    // ask would go on from the wrong page.
    QCOMPARE(list->DataSource.size(), 10);
    QCOMPARE(list->offset_id, 1);
    StatementFixture::loadMore(list->TableView);
    QVERIFY(TestSupport::waitFor([list] { return list->DataSource.size() == 20 && list->findChildren<X_Net *>().isEmpty(); }));
    // The dropped page must not count either: one page from the pull and one from this ask make 2.
    QCOMPARE(list->offset_id, 2);
}

void tst_MyEarnMoneyListView::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("get_commission_detail") });
}

void tst_MyEarnMoneyListView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    MyEarnMoneyListView *list = nullptr;
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    // The action comes from the data row, so another request can be covered by adding its name to
    // the list in requestFaults_data().
    step.action = request;
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Each run leaves the list opened by the run before, if there was one, and opens a new one. A
    // new list starts without rows, so the success check below cannot be met by rows from an
    // earlier run.
    step.act = [&] {
        if (list)
            list->back();
        list = openList();
    };
    step.succeeded = [&] { return list && !list->DataSource.isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MyEarnMoneyListView)
#include "tst_MyEarnMoneyListView.moc"
