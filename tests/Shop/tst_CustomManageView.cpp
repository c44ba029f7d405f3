// The customer list as a merchant meets it against the sandbox's 27 customers: pages of ten to an
// empty last page, a pull-down and paging again, the three sorts of the loaded rows (amounts to
// the fen, a next page appended unsorted), a late next page after a reload, the row's texts, and
// the row, search and back actions.
#include "MyShopFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Search/SearchView.h"
#include "Shop/Setup/CustomInfoCell.h"
#include "sandbox/Fault.h"

namespace {

// The customers of 1002 in the server's order.
const QList<int> customPage1 { 1001, 1005, 1004, 2001, 2002, 2003, 2004, 2005, 2006, 2007 };

} // namespace

// Each test opens the list through MyShopFixture, waits for rows or a reply, and then works the
// page's own header, footer, buttons or rows. Results are mostly compared as customer ids in shown
// order, with customPage1 as the unsorted first page. Where the row count cannot tell that an
// answer came, the page's requests and replies counters do.
class tst_CustomManageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AccountPageFixture::settle(); }
    void pagesToAnEmptyLastPage();
    void sortsTheLoadedRows_data();
    void sortsTheLoadedRows();
    void sortThenLoadMoreAppendsUnsorted();
    void lateNextPageAfterReloadIsDropped();
    void rowTexts();
    void rowOpensTheCustomer();
    void searchAndBack();
    void sellerWithoutCustomers();
};

void tst_CustomManageView::pagesToAnEmptyLastPage()
{
    MyShopFixture f;
    CustomManageView *page = f.openCustomers();
    QCOMPARE(page->titleLabel->text(), QStringLiteral("客户管理"));
    QVERIFY(MyShopFixture::waitRows(page, 10));
    QCOMPARE(MyShopFixture::customerIds(page), customPage1);
    auto *footer = page->CMTableView->refreshFooter();
    footer->beginRefreshing();
    QVERIFY(MyShopFixture::waitRows(page, 20));
    QCOMPARE(footer->state(), Kit::RefreshState::Idle);
    footer->beginRefreshing();
    // The 27 customers come as 10, 10 and 7 rows, so this third page is the short one.
    QVERIFY(MyShopFixture::waitRows(page, 27));
    // A short last page ends the load normally; the next, empty one ends the list.
    QCOMPARE(footer->state(), Kit::RefreshState::Idle);
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return footer->state() == Kit::RefreshState::NoMoreData; }));
    QCOMPARE(page->rows().size(), 27);
    // The counter stands at the last page asked for, the empty fourth, and is not stepped back to
    // 3.
    QCOMPARE(page->data.dataFrom, 4);
    const QList<int> ids = MyShopFixture::customerIds(page);
    // A page appended twice in place of another could still give 27 rows. The set drops repeated
    // ids, so its size proves that the rows are different customers.
    QCOMPARE(QSet<int>(ids.begin(), ids.end()).size(), 27);
    // A pull-down shows the first ten again and lets the list grow from page 2.
    const int sent = page->requests;
    page->CMTableView->refreshHeader()->beginRefreshing();
    QVERIFY(MyShopFixture::waitRows(page, 10));
    QCOMPARE(page->requests, sent + 1);
    QCOMPARE(MyShopFixture::customerIds(page), customPage1);
    QCOMPARE(footer->state(), Kit::RefreshState::Idle);
    footer->beginRefreshing();
    QVERIFY(MyShopFixture::waitRows(page, 20));
    // A 2 here shows that the pull-down put the counter back to the first page. Had it gone on
    // from 4, the footer would have asked for page 5 and found nothing.
    QCOMPARE(page->data.dataFrom, 2);
    QCOMPARE(page->CMTableView->numberOfRowsInSection(0), 20);
}

void tst_CustomManageView::sortsTheLoadedRows_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("默认排序: id from the highest")
        << 261 << QList<int> { 2007, 2006, 2005, 2004, 2003, 2002, 2001, 1005, 1004, 1001 };
    // 2003 (10.20) before 2002 (10.90); customers without orders keep the server's order.
    QTest::newRow("交易金额: the smallest first")
        << 262 << QList<int> { 2001, 2007, 2003, 2002, 2005, 2004, 1004, 1005, 2006, 1001 };
    // The row texts below give some of the counts: 2001 has none, 1004 one, 2004 three and 1001
    // six. By amount 1004 (136.00) comes after 2004 (120.50), by count before it, so the two sorts
    // cannot be mistaken for each other.
    QTest::newRow("交易次数: the fewest first")
        << 263 << QList<int> { 2001, 2007, 1004, 2002, 2003, 1005, 2005, 2004, 1001, 2006 };
}

void tst_CustomManageView::sortsTheLoadedRows()
{
    QFETCH(int, tag);
    QFETCH(QList<int>, ids);
    MyShopFixture f;
    CustomManageView *page = f.openCustomers();
    QVERIFY(MyShopFixture::waitRows(page, 10));
    // Counted after the first page has arrived, so the comparison further down shows that sorting
    // works on the loaded rows and asks the server nothing.
    const qint64 sent = f.pageRequests();
    // The tags run from 261 to 263 and the buttons are stored in the same order, so tag 262 is
    // button 1.
    Kit::Button *button = page->btnArray.at(tag - 261);
    TestSupport::click(button);
    QCOMPARE(MyShopFixture::customerIds(page), ids);
    // A second tap sorts the same way again.
    TestSupport::click(button);
    QCOMPARE(MyShopFixture::customerIds(page), ids);
    QCOMPARE(f.pageRequests(), sent);
    for (Kit::Button *other : page->btnArray)
        QCOMPARE(other->titleColor(), other == button ? QColor(Qt::red) : QColor(Qt::black));
    // hView is given time to arrive, unlike the colours, which are right straight after the tap.
    // For tag 263 it has to end at twice Btn_width.
    QVERIFY(TestSupport::waitFor([&] { return page->hView->frame().x() == page->Btn_width * (tag - 261); }));
    // Looks at the drawn cell too, because the list could be in the new order while the table
    // still shows the old first row. Customer 2001 has neither name nor mobile, which leaves the
    // three separating blanks.
    QCOMPARE(static_cast<CustomInfoCell *>(MyShopFixture::cellAt(page->CMTableView, 0))->nameLabel->text(),
             MyShopFixture::customerIds(page).first() == 2001
                 ? QStringLiteral("   ")
                 : page->rows().first()->username + QStringLiteral("   ") + page->rows().first()->mobile);
    if (tag == 262) {
        MyShopFixture::cellAt(page->CMTableView, 0);
        // The screenshot waits until no cell is still loading its avatar, otherwise its content
        // would depend on timing.
        QVERIFY(TestSupport::waitFor([&] {
            for (auto *cell : page->CMTableView->findChildren<CustomInfoCell *>())
                if (cell->avatarView->isLoadingImage())
                    return false;
            return true;
        }));
        TestSupport::screenshot(f.window->window(), QStringLiteral("customers-by-amount"));
    }
}

void tst_CustomManageView::sortThenLoadMoreAppendsUnsorted()
{
    MyShopFixture f;
    CustomManageView *page = f.openCustomers();
    QVERIFY(MyShopFixture::waitRows(page, 10));
    TestSupport::click(page->btnArray.at(2));
    const QList<int> sorted = MyShopFixture::customerIds(page);
    // In the server's order 2007 is last, so finding 2006 here proves that the sort took place
    // before the next page is asked for.
    QCOMPARE(sorted.last(), 2006);
    page->CMTableView->refreshFooter()->beginRefreshing();
    QVERIFY(MyShopFixture::waitRows(page, 20));
    const QList<int> ids = MyShopFixture::customerIds(page);
    QCOMPARE(ids.mid(0, 10), sorted);
    // The second page keeps the server's order behind the sorted ten. Sorting again on arrival
    // would move rows that are already on screen.
    QCOMPARE(ids.mid(10), QList<int>({ 2008, 2009, 2010, 2011, 2012, 2013, 2014, 2015, 2016, 2017 }));
    // The button stays the selected one.
    QCOMPARE(page->btnArray.at(2)->titleColor(), QColor(Qt::red));
}

void tst_CustomManageView::lateNextPageAfterReloadIsDropped()
{
    MyShopFixture f;
    CustomManageView *page = f.openCustomers();
    QVERIFY(MyShopFixture::waitRows(page, 10));
    Sandbox::Fault slow;
    slow.method = QStringLiteral("GetUserInfo");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    // The delay is meant for one request. The next page uses it up, so the reload that follows is
    // answered at normal speed and overtakes it.
    slow.times = 1;
    f.sandbox.server().addFault(slow);
    page->CMTableView->refreshFooter()->beginRefreshing();
    // An empty fault list means the server has taken the next-page request and spent the delay on
    // it. Pulling down earlier could let the reload catch the delay, and the replies would then
    // arrive in the wrong order for this test.
    QVERIFY(TestSupport::waitFor([&] { return f.sandbox.server().faults().isEmpty(); }));
    page->CMTableView->refreshHeader()->beginRefreshing();
    // Both answers have to be in before the rows are compared, or the test would pass simply
    // because the late page had not come yet. If that page were appended, twenty ids would be
    // found in place of ten.
    QVERIFY(TestSupport::waitFor([&] { return page->replies == page->requests; }));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(MyShopFixture::customerIds(page), customPage1);
    QVERIFY(!page->CMTableView->refreshHeader()->isRefreshing());
}

void tst_CustomManageView::rowTexts()
{
    MyShopFixture f;
    CustomManageView *page = f.openCustomers();
    QVERIFY(MyShopFixture::waitRows(page, 10));
    struct Expected
    {
        int row;
        QString name, trade, profit;
        bool avatar;
    };
    // The row numbers are places in customPage1, so row 2 is 1004 and row 3 is 2001. The latter
    // has no name, mobile or orders and must still give a title of three blanks and amounts of
    // 0.00.
    const Expected rows[] = {
        { 0, "小李   13800000001", "共6笔交易   ￥824.00", "总利润：￥51.00", true },
        { 2, "周七   13800000004", "共1笔交易   ￥136.00", "总利润：￥8.50", false },
        { 3, "   ", "共0笔交易   ￥0.00", "总利润：￥0.00", false },
        { 6, "张伟   13900010004", "共3笔交易   ￥120.50", "总利润：￥12.05", true },
    };
    for (const Expected &e : rows) {
        auto *cell = static_cast<CustomInfoCell *>(MyShopFixture::cellAt(page->CMTableView, e.row));
        QVERIFY(cell);
        QCOMPARE(cell->nameLabel->text(), e.name);
        QCOMPARE(cell->tradeLabel->text(), e.trade);
        QCOMPARE(cell->profitLabel->text(), e.profit);
        QCOMPARE(cell->avatarView->imageURL().isEmpty(), !e.avatar);
    }
}

void tst_CustomManageView::rowOpensTheCustomer()
{
    MyShopFixture f;
    CustomManageView *page = f.openCustomers();
    QVERIFY(MyShopFixture::waitRows(page, 10));
    TestSupport::click(page->btnArray.at(0)); // 2007 first
    // Sorted by id, row 1 is 2006; in the server's order it would be 1005. The tap therefore shows
    // that a row opens the customer drawn there and not the one at that place before the sort.
    QVERIFY(MyShopFixture::tapRow(page->CMTableView, 1));
    auto *detail = f.topPageOf<CustomDetailView>();
    QVERIFY(detail);
    QCOMPARE(detail->info, page->rows().at(1));
    QCOMPARE(detail->info->customId, 2006);
    QCOMPARE(detail->showType, 1);
    QCOMPARE(detail->titleLabel->text(), QStringLiteral("客户详情"));
}

void tst_CustomManageView::searchAndBack()
{
    MyShopFixture f;
    CustomManageView *page = f.openCustomers();
    QVERIFY(MyShopFixture::waitRows(page, 10));
    TestSupport::click(page->searchButton);
    auto *search = f.topPageOf<SearchView>();
    QVERIFY(search);
    QCOMPARE(search->type, 2);
    // The cast gives both sides the same pointer type and lets the compiler adjust the address to
    // the delegate base of the page.
    QCOMPARE(search->delegate(), static_cast<SearchViewDelegate *>(page));
    search->back();
    QVERIFY(TestSupport::waitFor([&] { return !f.topPageOf<SearchView>(); }));
    QCOMPARE(MyShopFixture::customerIds(page), customPage1);
    int refreshes = 0;
    QObject listener;
    Kit::NotificationCenter::defaultCenter().addObserver(&listener, QStringLiteral("HomePageViewRefresh"),
                                                         [&refreshes](const Kit::Notification &) { ++refreshes; });
    // The page is not gone when back() returns, so its end is watched through a QPointer, with a
    // flush in each round of the wait. The plain pointer must not be used after that.
    QPointer<CustomManageView> guard(page);
    page->back();
    // The notification has already been delivered when back() returns, before the page is
    // destroyed.
    QCOMPARE(refreshes, 1);
    QVERIFY(TestSupport::waitFor([&] { f.flush(); return guard.isNull(); }));
}

void tst_CustomManageView::sellerWithoutCustomers()
{
    MyShopFixture f(Sandbox::Seed::seller);
    CustomManageView *page = f.openCustomers();
    // An empty list looks the same before and after the answer, so the test waits for the reply
    // and not for a row count.
    QVERIFY(TestSupport::waitFor([&] { return page->replies == 1; }));
    QVERIFY(page->rows().isEmpty());
    QCOMPARE(page->CMTableView->numberOfRowsInSection(0), 0);
}

MALL_TEST_MAIN(tst_CustomManageView)
#include "tst_CustomManageView.moc"
