// The gift statement as a seller meets it: pages to the end in sections by month number (the
// same month of two years in one, month 13 nowhere), a row's texts, a failed next page asked
// again, and its request failing every way.
#include "TestMain.h"
#include "sandbox/GiftSeedAccounts.h"
#include "StatementFixture.h"

#include "Activities/PlayEarn/RedDetailTableViewCell.h"
#include "DeviceZone.h"
#include "FaultMatrix.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"
#include "Wallet/DepositLimitWalletListView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Drives the gift statement page against a sandbox server, using the footer to load more and the
// header to start over. A test opens the page, waits until the first ten lines are in and nothing
// is running, and only then acts. Results are read in three places that have to agree: the entries
// in SaveArr, the page number from offset_id(), and the sections the table shows. Faults and held
// replies are set before the action that sends the request, since they apply to requests still to
// come.
class tst_DepositLimitWalletListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row, so a fault or held reply left by one
    // cannot reach the next.
    void init() { f = std::make_unique<StatementFixture>(Sandbox::Seed::giftSeller); }
    // Without this, the assignment in init() would build the new fixture while the old one was
    // still alive.
    void cleanup() { f.reset(); }
    void pagesToTheEnd();
    void pullDuringANextPageShowsEachLineOnce();
    void rows_data();
    void rows();
    void failedNextPageIsAskedAgain();
    void requestFaults_data();
    void requestFaults();

private:
    static DepositLimitWalletListView *openStatement()
    {
        return ShareView::open<DepositLimitWalletListView>(Kit::Screen::bounds(), qint64(1));
    }
    // The entry count alone does not show that the page is at rest: a request may still be out as
    // a child object of the page, or a refresh control may still be running. All three conditions
    // have to hold.
    static bool idle(DepositLimitWalletListView *page)
    {
        return page->findChildren<X_Net *>().isEmpty() && !page->DetailTableView->refreshFooter()->isRefreshing()
            && !page->DetailTableView->refreshHeader()->isRefreshing();
    }
    std::unique_ptr<StatementFixture> f;
};

void tst_DepositLimitWalletListView::pagesToTheEnd()
{
    DepositLimitWalletListView *page = openStatement();
    QCOMPARE(page->titleName, QStringLiteral("历史记录"));
    // The table starts 70 down and gives up the same 70 in height, so it ends at the bottom of the
    // screen: on a screen 667 high it is 597 high.
    QCOMPARE(page->DetailTableView->frame(), QRectF(0, 70, Kit::Screen::width(), Kit::Screen::height() - 70));
    QVERIFY(TestSupport::waitFor([page] { return page->SaveArr.entries().size() == 10 && idle(page); }));
    f->settle();
    // The lines of one month a year apart share a section; the line listed under month 13 shows nowhere.
    QCOMPARE(StatementFixture::sections(page->DetailTableView),
             f->monthNumberSections({ -1, -6, -7, -8, -9, -10, -11, -12, -13 }));
    TestSupport::screenshot(f->window->window(), QStringLiteral("gift-statement"));
    StatementFixture::loadMore(page->DetailTableView);
    QVERIFY(TestSupport::waitFor([page] { return page->SaveArr.entries().size() == 14 && idle(page); }));
    QCOMPARE(page->offset_id(), 2);
    // Twelve is one section for each month number, so the four lines of the second page fill the
    // remaining months.
    QCOMPARE(page->DetailTableView->numberOfSections(), 12);
    // The third request brings no lines. The footer turns to its end state, and entries and
    // sections stay as they were.
    StatementFixture::loadMore(page->DetailTableView);
    QVERIFY(TestSupport::waitFor([page] { return StatementFixture::footerSaysNoMore(page->DetailTableView); }));
    QCOMPARE(page->SaveArr.entries().size(), 14);
    QCOMPARE(page->DetailTableView->numberOfSections(), 12);
    // A pull-down starts again from page 1.
    StatementFixture::pullDown(page->DetailTableView);
    QVERIFY(TestSupport::waitFor([page] { return page->SaveArr.entries().size() == 10 && idle(page); }));
    // The list was replaced, not extended: 14 entries went back to 10, and the page number went
    // back with them.
    QCOMPARE(page->offset_id(), 1);
}

// A pull from the top while a next page is out: that page belongs to the old list and is dropped.
void tst_DepositLimitWalletListView::pullDuringANextPageShowsEachLineOnce()
{
    DepositLimitWalletListView *page = openStatement();
    QVERIFY(TestSupport::waitFor([page] { return page->SaveArr.entries().size() == 10 && idle(page); }));
    // Has to come before loadMore(), so that the next page's reply is still out when the pull
    // starts.
    f->holdNext(QStringLiteral("get_giving_water"));
    StatementFixture::loadMore(page->DetailTableView);
    StatementFixture::pullDown(page->DetailTableView);
    QVERIFY(StatementFixture::repliesIn(page));
    // Had the late page been added to the new list, there would be 14 entries here and page number
    // 2.
    QCOMPARE(page->SaveArr.entries().size(), 10);
    QCOMPARE(page->offset_id(), 1);
    QVERIFY(TestSupport::waitFor([page] { return idle(page); }));
    // The dropped page can still be loaded. If its reply had moved the page number, this request
    // would skip its four lines.
    StatementFixture::loadMore(page->DetailTableView);
    QVERIFY(TestSupport::waitFor([page] { return page->SaveArr.entries().size() == 14 && idle(page); }));
    QCOMPARE(page->offset_id(), 2);
}

void tst_DepositLimitWalletListView::rows_data()
{
    // The first line of the section of a seeded month (-1: the month before the sandbox's) and its day.
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("use");
    QTest::newRow("a gift") << -1 << 1 << "已拆红包" << "￥1.00" << "回馈赠送";
    QTest::newRow("spent on an order") << -10 << 15 << "已使用红包，订单号:201603150085" << "￥-3.00" << "购物抵扣";
    // With no order number the state label is empty, and only the use text tells what the money
    // went on.
    QTest::newRow("no order number") << -7 << 18 << "" << "￥-2.00" << "随提现使用";
}

void tst_DepositLimitWalletListView::rows()
{
    QFETCH(int, month);
    QFETCH(int, day);
    // The booking days are Beijing's whatever the device's zone (09:00 in Beijing is the day
    // before in New York).
    DeviceZone device("America/New_York");
    DepositLimitWalletListView *page = openStatement();
    QVERIFY(TestSupport::waitFor([page] { return page->SaveArr.entries().size() == 10 && idle(page); }));
    // The position of a section depends on the sandbox's day, so it is looked up by month; a
    // negative result means that no section was found.
    const int section = f->sectionOfMonth(page->DetailTableView, month);
    QVERIFY(section >= 0);
    // The row is scrolled into view first, so that the table has a cell to return for it.
    page->DetailTableView->scrollToRowAtIndexPath({ section, 0 }, Kit::TableViewScrollPosition::Top, false);
    auto *cell = static_cast<RedDetailTableViewCell *>(page->DetailTableView->cellForRowAtIndexPath({ section, 0 }));
    QVERIFY(cell);
    QTEST(cell->RedStatesLab->text(), "state");
    // The column counts back with negative months, while seededDay() takes the months back as a
    // positive number: -10 becomes 10.
    QCOMPARE(cell->RedGetTimeLab->text(), TestSupport::seededDay(f->sandbox.server().store(), -month, day).toString(QStringLiteral("yyyy.MM.dd")));
    QTEST(cell->RedMoneyLab->text(), "amount");
    QTEST(cell->RedUseLab->text(), "use");
}

void tst_DepositLimitWalletListView::failedNextPageIsAskedAgain()
{
    DepositLimitWalletListView *page = openStatement();
    QVERIFY(TestSupport::waitFor([page] { return page->SaveArr.entries().size() == 10 && idle(page); }));
    Sandbox::Fault drop;
    drop.action = QStringLiteral("get_giving_water");
    drop.mode = Sandbox::Fault::Mode::Http500;
    // Only one request fails, so the second loadMore() below reaches the server normally.
    drop.times = 1;
    f->sandbox.server().addFault(drop);
    StatementFixture::loadMore(page->DetailTableView);
    // A failed page does not count: the number stays 1, and the next request is for page 2 again.
    QVERIFY(TestSupport::waitFor([page] { return idle(page) && page->offset_id() == 1; }));
    // The first page's sections are still shown. Its nine listed months make eight, because -1 and
    // -13 are twelve apart and share a month number.
    QCOMPARE(page->DetailTableView->numberOfSections(), 8);
    if (StatementFixture::footerSaysNoMore(page->DetailTableView))
        page->DetailTableView->refreshFooter()->resetNoMoreData();
    StatementFixture::loadMore(page->DetailTableView);
    QVERIFY(TestSupport::waitFor([page] { return page->SaveArr.entries().size() == 14 && idle(page); }));
    QCOMPARE(page->offset_id(), 2);
}

void tst_DepositLimitWalletListView::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("get_giving_water") });
}

void tst_DepositLimitWalletListView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    DepositLimitWalletListView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.action = request;
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // May run more than once: the earlier page is closed before a new one opens. The page is
    // captured by reference, so the success check looks at the latest one.
    step.act = [&] {
        if (page)
            page->back();
        page = openStatement();
    };
    // The null check covers a call made before act has opened a page.
    step.succeeded = [&] { return page && !page->SaveArr.entries().isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_DepositLimitWalletListView)
#include "tst_DepositLimitWalletListView.moc"
