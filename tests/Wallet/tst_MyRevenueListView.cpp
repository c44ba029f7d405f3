// The income and subsidy statement by month as a seller meets it: the opening tab, sections by
// month number with December first and years merged, paging to the end, tab changes (a late
// reply of the tab left is dropped), revenue rows opening their orders, every request failing.
#include "TestMain.h"
#include "StatementFixture.h"

#include "FaultMatrix.h"
#include "Kit/Screen.h"
#include "Kit/SegmentedControl.h"
#include "Orders/OrderDetailViewV2.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"
#include "Wallet/MyRevenueListView.h"
#include "Wallet/RevenueTableviewCellTableViewCell.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// There is no init() here: openList() builds the fixture on first use, so a test that needs a
// server fault or an extra record in place beforehand can create f itself and openList() will keep
// it. Most checks compare the table's sections, as month number and row count, with lists worked
// out from month offsets. Paging goes through loadMore() and tab changes through tapTab(), and
// both need a wait afterwards because the table changes when the reply arrives.
class tst_MyRevenueListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // openList() reuses an existing fixture, so one left over would carry its account, records and
    // faults into the next row.
    void cleanup() { f.reset(); }
    void openingTabLoadsFromPageOne_data();
    void openingTabLoadsFromPageOne();
    void sameMonthOfTwoYearsSharesASection();
    void emptyPageKeepsTheSections();
    void tabChangeStartsThatTabAgain();
    void lateReplyOfTheTabLeftIsDropped();
    void revenueRowsOpenTheirOrders_data();
    void revenueRowsOpenTheirOrders();
    void subsidyRowsOpenNothing();
    void requestFaults_data();
    void requestFaults();

private:
    // The account counts only when this call builds the fixture. If the test has already made one,
    // the argument is ignored and the page opens for that fixture's account.
    MyRevenueListView *openList(int tab, const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
    {
        if (!f)
            f = std::make_unique<StatementFixture>(account);
        return ShareView::open<MyRevenueListView>(Kit::Screen::bounds(), tab);
    }
    // Waits for the whole list to match, so a missing section, a wrong row count or a different
    // order all end in a timeout. A section reads like "5月:3", the month number and its number of
    // rows.
    static bool shows(MyRevenueListView *page, const QStringList &sections)
    {
        return TestSupport::waitFor([&] { return StatementFixture::sections(page->RevenueTableiView) == sections; });
    }
    // The control is taken as two equal halves. With a width of 200, index 0 is tapped at x = 50
    // and index 1 at x = 150.
    static void tapTab(MyRevenueListView *page, int index)
    {
        const QRect r = page->segment->rect();
        TestSupport::clickAt(page->segment, QPoint(r.width() / 4 + index * r.width() / 2, r.height() / 2));
    }
    // Counts the lines of the server's recent log that name the action. The blank added after the
    // name keeps an action from matching a longer one that begins with the same letters.
    int sent(const QString &action) const
    {
        return int(f->sandbox.server().recentLog().filter(QStringLiteral("action=") + action + QLatin1Char(' ')).size());
    }
    // Seller 1001, ten entries a page, newest first, of the eight months before the sandbox's
    // (-1: the month before), sectioned by month number.
    QStringList revenueFirst() { return f->monthNumberSections({ -1, -2, -2, -3, -4, -5, -5, -6, -6, -7 }); }
    // Thirteen entries make a first page of ten and a second of three. Month -7 is split between
    // them, so loading more has to add a row to a section that is already shown as well as append
    // month -8.
    QStringList revenueWhole() { return f->monthNumberSections({ -1, -2, -2, -3, -4, -5, -5, -6, -6, -7, -7, -8, -8 }); }
    QStringList subsidyFirst() { return f->monthNumberSections({ -1, -1, -2, -2, -3, -4, -5, -5, -6, -7 }); }
    // Twelve entries, ten and then two, with month -7 again split across the pages.
    QStringList subsidyWhole() { return f->monthNumberSections({ -1, -1, -2, -2, -3, -4, -5, -5, -6, -7, -7, -8 }); }
    std::unique_ptr<StatementFixture> f;
};

void tst_MyRevenueListView::openingTabLoadsFromPageOne_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("revenue") << 0;
    QTest::newRow("subsidy") << 1;
}

void tst_MyRevenueListView::openingTabLoadsFromPageOne()
{
    QFETCH(int, tab);
    MyRevenueListView *page = openList(tab);
    const QStringList first = tab == 1 ? subsidyFirst() : revenueFirst();
    const QStringList whole = tab == 1 ? subsidyWhole() : revenueWhole();
    QCOMPARE(page->titleName, QStringLiteral("收支明细"));
    QCOMPARE(page->segment->selectedSegmentIndex(), tab);
    QVERIFY(shows(page, first));
    const MonthStatement<RevenueInfo> &revenue = page->revenue;
    const MonthStatement<SubsidyInfo> &subsidy = page->subsidy;
    // The page counter belongs to each statement. It reads 1 after the first reply and moves to 2
    // once more rows have been loaded.
    QCOMPARE(tab == 1 ? subsidy.page() : revenue.page(), 1);
    // Only the opening tab was asked for.
    QCOMPARE(sent(QStringLiteral("seller_get_earning")), tab == 0 ? 1 : 0);
    // Together with the line above, this proves that opening on one tab does not load the other:
    // the unused action must be absent from the log.
    QCOMPARE(sent(QStringLiteral("seller_get_detailcommi")), tab == 1 ? 1 : 0);
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(shows(page, whole));
    QCOMPARE(tab == 1 ? subsidy.page() : revenue.page(), 2);
    f->settle();
    auto *row = static_cast<RevenueTableviewCellTableViewCell *>(page->RevenueTableiView->cellForRowAtIndexPath({ 1, 0 }));
    QVERIFY(row);
    // The arrow marks rows that lead somewhere. Revenue rows open their orders and have it;
    // subsidy rows open nothing and do without.
    QCOMPARE(row->accessoryType(), tab == 0 ? Kit::TableViewCellAccessoryType::DisclosureIndicator
                                            : Kit::TableViewCellAccessoryType::None);
    TestSupport::screenshot(f->window->window(), tab == 0 ? QStringLiteral("income-statement-revenue")
                                                          : QStringLiteral("income-statement-subsidy"));
}

void tst_MyRevenueListView::sameMonthOfTwoYearsSharesASection()
{
    // The fixture is made here so that the extra record is stored before the page sends its first
    // request.
    f = std::make_unique<StatementFixture>();
    // The fifth month before, a year earlier, the newest entry by number: it comes on the first page.
    f->sandbox.server().store().exec(QStringLiteral(
        "INSERT INTO money_flows (id, seller_id, account, kind, state, fen, order_no, created_at, note)"
        " VALUES (720300, 1001, 'revenue', 'earning', 'done', 1234, NULL, ?, '')"),
        { f->month(17, QStringLiteral("yyyy-MM-10 10:00:00")) });
    MyRevenueListView *page = openList(0);
    // Seventeen months back is twelve plus five, so the new entry shares its month number with
    // offset -5. It also takes the first of the ten places, which moves the single -7 entry of the
    // usual first page to the second.
    const QStringList first = f->monthNumberSections({ -17, -1, -2, -2, -3, -4, -5, -5, -6, -6 });
    // This checks the expected list rather than the page: the shared month must count three, one
    // entry from the year before and two from this one. Without it, a helper that kept the years
    // apart could go unnoticed.
    QVERIFY(first.contains(QStringLiteral("%1月:3").arg(f->monthNumber(-5))));
    QVERIFY(shows(page, first));
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(shows(page, f->monthNumberSections({ -17, -1, -2, -2, -3, -4, -5, -5, -6, -6, -7, -7, -8, -8 })));
}

void tst_MyRevenueListView::emptyPageKeepsTheSections()
{
    MyRevenueListView *page = openList(0);
    QVERIFY(shows(page, revenueFirst()));
    // The second page brings the last three of the thirteen entries. The loadMore() after it asks
    // for a third page, which comes back empty.
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(shows(page, revenueWhole()));
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(TestSupport::waitFor([page] { return StatementFixture::footerSaysNoMore(page->RevenueTableiView); }));
    // The footer text is the sign that the empty reply was handled; the sections are compared
    // after that, when a wrong reset would already be visible.
    QCOMPARE(StatementFixture::sections(page->RevenueTableiView), revenueWhole());
    // The empty page is asked again next time rather than skipped.
    QCOMPARE(page->revenue.page(), 2);
}

void tst_MyRevenueListView::tabChangeStartsThatTabAgain()
{
    MyRevenueListView *page = openList(0);
    QVERIFY(shows(page, revenueFirst()));
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(shows(page, revenueWhole()));
    tapTab(page, 1);
    // The type follows the tap at once, while the rows change only when the reply arrives, hence
    // the wait on the next line.
    QCOMPARE(page->type, 1);
    QVERIFY(shows(page, subsidyFirst()));
    QCOMPARE(page->subsidy.page(), 1);
    StatementFixture::loadMore(page->RevenueTableiView);
    QVERIFY(shows(page, subsidyWhole()));
    QCOMPARE(page->subsidy.page(), 2);
    // Back to revenue: from its page 1 again.
    tapTab(page, 0);
    // Revenue stood at thirteen rows on page 2 when the tab was left. Coming back must show the
    // first ten, neither the old thirteen nor the first page added to them.
    QVERIFY(shows(page, revenueFirst()));
    QCOMPARE(page->revenue.page(), 1);
}

void tst_MyRevenueListView::lateReplyOfTheTabLeftIsDropped()
{
    f = std::make_unique<StatementFixture>();
    // The fault has to be in place before the page opens, since the opening request is the one to
    // be held back. The 1500 ms leave time to change tabs while that request is still on its way.
    Sandbox::Fault slow;
    slow.action = QStringLiteral("seller_get_earning");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    MyRevenueListView *page = openList(0);
    tapTab(page, 1);
    QVERIFY(shows(page, subsidyFirst()));
    // Every reply has come, the revenue one included.
    QVERIFY(f->quiet());
    // One logged request proves that revenue was really asked for. The empty revenue list below
    // then means a dropped reply and not a request that was left out.
    QCOMPARE(sent(QStringLiteral("seller_get_earning")), 1);
    QCOMPARE(StatementFixture::sections(page->RevenueTableiView), subsidyFirst());
    // The table alone could hide the error: revenue entries might be stored unseen and appear
    // later. The statement itself must have stayed empty.
    QVERIFY(page->revenue.entries().isEmpty());
}

void tst_MyRevenueListView::revenueRowsOpenTheirOrders_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("orderNo");
    // Both rows sit in the same month section, so the page that opens has to depend on the entry
    // and not on its section.
    QTest::newRow("an order: the order page") << 0 << "OrderDetailViewV2" << "201603060001";
    QTest::newRow("a top-up order: the top-up page") << 1 << "OrderDetailPhoneViewV2" << "201603050002";
}

void tst_MyRevenueListView::revenueRowsOpenTheirOrders()
{
    QFETCH(int, row);
    QFETCH(QString, page);
    QFETCH(QString, orderNo);
    // No fixture exists yet, so the merchant account passed here is the one the sandbox is opened
    // with.
    MyRevenueListView *list = openList(0, Sandbox::Seed::merchant);
    // Seller 1002's own orders and top-ups of the fourth month before the sandbox's, after the
    // profits of two customer orders of the last months.
    QVERIFY(TestSupport::waitFor([list] { return list->revenue.entries().size() == 6; }));
    // The section is looked up by month number because its index depends on which months have
    // entries. A negative result means that the month is not shown.
    const int section = f->sectionOfMonth(list->RevenueTableiView, -4);
    QVERIFY(section >= 0);
    QCOMPARE(list->RevenueTableiView->numberOfRowsInSection(section), 4);
    // The row is scrolled to the top and the table left to settle, so that there is a visible cell
    // to click.
    list->RevenueTableiView->scrollToRowAtIndexPath({ section, row }, Kit::TableViewScrollPosition::Top, false);
    f->settle();
    TestSupport::click(list->RevenueTableiView->cellForRowAtIndexPath({ section, row }));
    QVERIFY(TestSupport::waitFor([&] { return MineFixture::className(f->topPage(list)) == page; }));
    // The wait above has confirmed which of the two pages is open. If it is not the order page it
    // must be the top-up page, so the other branch can use its pointer without a check.
    if (auto *detail = f->newest<OrderDetailViewV2>())
        QCOMPARE(detail->orderNo, orderNo);
    else
        QCOMPARE(f->newest<OrderDetailPhoneViewV2>()->orderNo, orderNo);
}

void tst_MyRevenueListView::subsidyRowsOpenNothing()
{
    MyRevenueListView *page = openList(1);
    QVERIFY(shows(page, subsidyFirst()));
    // The baseline is taken after all opening requests have finished; otherwise a late one would
    // raise the count and look like the effect of the click.
    QVERIFY(f->quiet());
    const qint64 before = f->pageRequests();
    TestSupport::click(page->RevenueTableiView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), before);
    QVERIFY(!f->topPage(page));
}

void tst_MyRevenueListView::requestFaults_data()
{
    // The last name is not a server action but a label. requestFaults() recognises it, switches to
    // OrderService and provokes the request by clicking a row.
    FaultMatrix::addRows({ QStringLiteral("seller_get_earning"), QStringLiteral("seller_get_detailcommi"),
                           QStringLiteral("order lookup") });
}

void tst_MyRevenueListView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    MyRevenueListView *page = nullptr;
    FaultStep step;
    step.service = request == u"order lookup" ? QStringLiteral("OrderService") : QStringLiteral("LoginService");
    step.action = request == u"order lookup" ? QString() : request;
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"order lookup") {
        // The list is loaded before the faults begin, so the failing request is the one sent by
        // the click and not the one that fills the table.
        page = openList(0);
        QVERIFY(shows(page, revenueFirst()));
        f->settle();
        step.act = [&] { TestSupport::click(page->RevenueTableiView->cellForRowAtIndexPath({ 0, 0 })); };
        step.succeeded = [&] { return f->newest<OrderDetailViewV2>() != nullptr; };
    } else {
        // The fixture is needed here although openList() could build it: the matrix takes
        // f->sandbox before the first act has run.
        f = std::make_unique<StatementFixture>();
        const int tab = request == u"seller_get_earning" ? 0 : 1;
        // tab is copied because it belongs to this block and is gone when the matrix runs the
        // step. page lives until the end of the function, so a reference to it stays valid.
        step.act = [&, tab] {
            if (page)
                page->back();
            page = openList(tab);
        };
        step.succeeded = [&] { return page && page->RevenueTableiView->numberOfSections() > 0; };
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MyRevenueListView)
#include "tst_MyRevenueListView.moc"
