// Order search as a user meets it, against the sandbox's orders of the promoter: the keyword
// history, the empty keyword, pages and the not-found toast, late replies, rows opening their
// order, and the actions of the result sections.
#include "OrdersFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Cart/MyShoppingCartView.h"
#include "Checkout/FenQiPayWebVeiw.h"
#include "Checkout/SubmitOrderView.h"
#include "Common/UITextFieldSBar.h"
#include "Kit/AlertView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Orders/OrderDetailViewV2.h"
#include "Orders/OrderSearchView.h"
#include "PhoneTopUp/TelephoneFeeChargingView.h"
#include "sandbox/Fault.h"

#include <QJsonObject>

// Named, not anonymous: the test class below holds one of these.
namespace OrderSearchTest {

// Exercises the order search page from both ends: what it lists, stores and opens, and which
// parameters the sandbox recorded for its searches. The fixture opens the page, types keywords and
// reads those records back. Most tests take the same path: open, search, wait in answered, then
// inspect the page. The number given to answered is the running total of searches since the test
// began, so inserting a search means raising the later numbers of that test.
const QString orderSearchTestNotFound = QStringLiteral("抱歉，没有找到符合条件的订单！");

struct OrderSearchFixture : OrdersFixture
{
    OrderSearchView *open()
    {
        auto *page = new OrderSearchView(Kit::Screen::bounds(), 1);
        page->present(root());
        return page;
    }
    // Types the keyword into the field as a user would and taps "搜索".
    static void search(OrderSearchView *page, const QString &keyword)
    {
        // Emptied first so that a further search in the same test does not start from the former
        // keyword.
        page->m_textField->setText(QString());
        AccountPageFixture::typeInto(page->m_textField, keyword);
        TestSupport::click(page->SBtn);
    }
    // Returns the recorded parameters in the order the searches arrived, so first() is the oldest
    // and last() the newest. Text that is not a JSON object would come back as an empty object and
    // still count as a search.
    QList<QJsonObject> queries() const
    {
        QList<QJsonObject> out;
        for (const QVariantMap &row : sandbox.server().store().all(
                 QStringLiteral("SELECT params FROM order_search_queries ORDER BY id")))
            out.append(QJsonDocument::fromJson(row.value("params").toString().toUtf8()).object());
        return out;
    }
    // Waits until `count` searches were answered and the page has taken the replies.
    bool answered(OrderSearchView *page, int count) const
    {
        // Three waits in a fixed order. The record only proves that the server got the search; the
        // page's request objects must then disappear, and calls already queued must run, before
        // the list can be trusted to be up to date. The count is compared for equality, so a wait
        // that starts with too many searches on record fails.
        return TestSupport::waitFor([&] { return queries().size() == count; })
            && TestSupport::waitFor([page] { return page->findChildren<X_Net *>().isEmpty(); })
            && TestSupport::runQueued();
    }
    // Reads the saved defaults and not the page, so it shows what the next page will start from.
    static QStringList stored()
    {
        QStringList out;
        for (const QVariant &word : Kit::UserDefaults::standardUserDefaults().arrayForKey(
                 QStringLiteral("OrderSearchList")))
            out << word.toString();
        return out;
    }
    // Keeps the order of the results. The position of a number here is also the section of that
    // order in the table.
    static QStringList numbers(OrderSearchView *page)
    {
        QStringList out;
        for (const auto &order : page->SRData.dataArray)
            out << order->order_no;
        return out;
    }
    // The footer's button of a section (1000: first, 2000: second), scrolled into view.
    static Kit::Button *button(OrderSearchView *page, int section, int offset)
    {
        Kit::TableView *table = page->SRTableView;
        // Stops 200 points above the footer, but not before the start of the table: a footer at
        // 900 gives an offset of 700, one at 150 gives 0 instead of -50.
        table->setContentOffset(
            QPointF(0, std::max(0.0, table->rectForFooterInSection(section).top() - 200)));
        // Lets the table react to the new offset before it is asked for the footer's view.
        QCoreApplication::processEvents();
        QWidget *view = table->footerViewForSection(section);
        // The tag is the button's base number plus the section, so the second button of section 3
        // carries 2003. If the table has no view for the footer, the loop runs over an empty list
        // and the caller gets null.
        for (auto *b : view ? view->findChildren<Kit::Button *>() : QList<Kit::Button *>())
            if (b->tag() == section + offset)
                return b;
        return nullptr;
    }
};

} // namespace OrderSearchTest
using namespace OrderSearchTest;

class tst_OrderSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void historyNewestFirstClearedAndKept();
    void emptyKeywordSendsNoKeyword();
    void pagesThenNotFoundThenNewSearch();
    void fieldEmptiedBeforeTheReply();
    void newerSearchIsNeverOverwritten();
    void rowOpensItsOwnOrder();
    void payAlwaysOpensTheCashier();
    void cancelReloadsTheResults();
    void buyAgainOpensOneCartPage();
    void topUpOrderBuysOnTheTopUpPage();

private:
    std::unique_ptr<OrderSearchFixture> f;
};

void tst_OrderSearch::init()
{
    // A new sandbox for each test also restarts the record of searches, on which the counts given
    // to answered depend.
    f = std::make_unique<OrderSearchFixture>();
    // The last toast is kept outside the fixture, so text from an earlier test would otherwise
    // still be there.
    Kit::Toast::clearLastText();
}

void tst_OrderSearch::cleanup()
{
    // Done while the fixture exists; the reset after it takes the sandbox away from the pages.
    AccountPageFixture::settle();
    f.reset();
}

// Follows the history through four searches on one page, a second page that shows and clears it,
// and a third page that must start empty.
void tst_OrderSearch::historyNewestFirstClearedAndKept()
{
    OrderSearchView *page = f->open();
    // Until the field is focused neither table shows and the search button takes no taps. Focusing
    // it brings up the history and enables the button.
    QVERIFY(page->SVTableview->isHidden());
    QVERIFY(page->SRTableView->isHidden());
    QVERIFY(!page->SBtn->isUserInteractionEnabled());
    page->m_textField->becomeFirstResponder();
    QVERIFY(!page->SVTableview->isHidden());
    QVERIFY(page->SBtn->isUserInteractionEnabled());

    OrderSearchFixture::search(page, QStringLiteral("绿茶"));
    // Checked before waiting for the reply: the tap itself switches from the history to the
    // results.
    QVERIFY(page->SVTableview->isHidden());
    QVERIFY(!page->SRTableView->isHidden());
    QVERIFY(f->answered(page, 1));
    OrderSearchFixture::search(page, QStringLiteral("龙井"));
    QVERIFY(f->answered(page, 2));
    QCOMPARE(OrderSearchFixture::stored(), (QStringList { "龙井", "绿茶" }));
    // A keyword already listed keeps its place; a history row searches its keyword.
    page->m_textField->becomeFirstResponder();
    // Row 1 is the second entry, the older keyword. Tapping it searches without typing, and the
    // comparison below shows that it does not move to the front.
    TestSupport::click(
        page->SVTableview->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(1, 0)));
    QCOMPARE(page->m_textField->text(), QStringLiteral("绿茶"));
    QCOMPARE(OrderSearchFixture::stored(), (QStringList { "龙井", "绿茶" }));
    QVERIFY(f->answered(page, 3));
    QCOMPARE(f->queries().last().value("keyword").toString(), QStringLiteral("绿茶"));
    TestSupport::screenshot(page, QStringLiteral("order-search-results"));

    // Quotation marks and emoji are kept as typed; the history outlives the page.
    OrderSearchFixture::search(page, QStringLiteral("\"茶\"😀"));
    QVERIFY(f->answered(page, 4));
    page->back();
    OrderSearchView *again = f->open();
    QCOMPARE(again->SearchHistoryData, (QStringList { "\"茶\"😀", "龙井", "绿茶" }));
    again->m_textField->becomeFirstResponder();
    TestSupport::screenshot(again, QStringLiteral("order-search-history"));

    // The clear button is the one button looked for in the history table's footer. It has to empty
    // both the saved list and the visible rows.
    TestSupport::click(again->SVTableview->tableFooterView()->findChild<Kit::Button *>());
    QCOMPARE(OrderSearchFixture::stored(), QStringList());
    QCOMPARE(again->SVTableview->numberOfRowsInSection(0), 0);
    again->back();
    // A third page reads the history afresh, which shows that clearing reached the storage and not
    // just the page on screen.
    QVERIFY(f->open()->SearchHistoryData.isEmpty());
}

void tst_OrderSearch::emptyKeywordSendsNoKeyword()
{
    OrderSearchView *page = f->open();
    // Needed before the tap, because the search button is disabled until the field has been
    // focused.
    page->m_textField->becomeFirstResponder();
    TestSupport::click(page->SBtn);
    QVERIFY(f->answered(page, 1));
    const QJsonObject query = f->queries().first();
    // The key has to be absent; an empty text under it would fail here.
    QVERIFY(!query.contains("keyword"));
    QCOMPARE(query.value("orderAction").toString(), QStringLiteral("search_order"));
    // The two paging values differ in type: dataFrom is a JSON number, dataLength a string.
    // QJsonValue does not convert between them, so a change of type on the page's side fails these
    // lines.
    QVERIFY(query.value("dataFrom").isDouble());
    QCOMPARE(query.value("dataFrom").toInt(), 1);
    QCOMPARE(query.value("dataLength").toString(), QStringLiteral("10"));
    // The keyboard stays, nothing is stored, the list stays empty.
    QVERIFY(page->m_textField->isEditing());
    QVERIFY(OrderSearchFixture::stored().isEmpty());
    QVERIFY(page->SRData.dataArray.isEmpty());
}

// The seeded orders give the numbers: the first keyword matches 16, so pages of 10, 6 and 0, and
// the second matches 13, so pages of 10 and 3.
void tst_OrderSearch::pagesThenNotFoundThenNewSearch()
{
    OrderSearchView *page = f->open();
    OrderSearchFixture::search(page, QStringLiteral("绿茶"));
    QVERIFY(f->answered(page, 1));
    QCOMPARE(page->SRData.dataArray.size(), 10);
    auto *footer = page->SRTableView->refreshFooter();
    footer->beginRefreshing();
    QVERIFY(f->answered(page, 2));
    QCOMPARE(page->SRData.dataArray.size(), 16);
    QCOMPARE(f->queries().last().value("dataFrom").toInt(), 2);
    // A page of 6 out of 10 is not reported as the end. The toast comes only when a page brings
    // nothing.
    QVERIFY(Kit::Toast::lastText().isEmpty());

    // Past the last page: nothing appended, the toast, and the counter stays.
    footer->beginRefreshing();
    QVERIFY(f->answered(page, 3));
    QCOMPARE(f->queries().last().value("dataFrom").toInt(), 3);
    QCOMPARE(page->SRData.dataArray.size(), 16);
    QCOMPARE(Kit::Toast::lastText(), orderSearchTestNotFound);
    QVERIFY(!footer->isRefreshing());
    // Asks once more after the empty page. Had that page moved the counter on, this request would
    // say 4.
    footer->beginRefreshing();
    QVERIFY(f->answered(page, 4));
    QCOMPARE(f->queries().last().value("dataFrom").toInt(), 3);

    // A new search asks page 1 and replaces; its next page is 2.
    OrderSearchFixture::search(page, QStringLiteral("白茶"));
    QVERIFY(f->answered(page, 5));
    QCOMPARE(f->queries().last().value("dataFrom").toInt(), 1);
    QCOMPARE(page->SRData.dataArray.size(), 10);
    footer->beginRefreshing();
    QVERIFY(f->answered(page, 6));
    QCOMPARE(f->queries().last().value("dataFrom").toInt(), 2);
    QCOMPARE(page->SRData.dataArray.size(), 13);

    // A keyword without orders empties the list and says so.
    Kit::Toast::clearLastText();
    // The empty third page left the very same toast text behind, so without the clearing above the
    // last check would pass even if no toast appeared now.
    OrderSearchFixture::search(page, QStringLiteral("咖啡"));
    QVERIFY(f->answered(page, 7));
    QVERIFY(page->SRData.dataArray.isEmpty());
    QCOMPARE(Kit::Toast::lastText(), orderSearchTestNotFound);
}

void tst_OrderSearch::fieldEmptiedBeforeTheReply()
{
    OrderSearchView *page = f->open();
    Sandbox::Fault slow;
    slow.action = QStringLiteral("search_order");
    slow.mode = Sandbox::Fault::Mode::Delay;
    // Holds back one reply for a second and a half, which leaves time to change the field while
    // the search is under way.
    slow.delayMs = 1500;
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    OrderSearchFixture::search(page, QStringLiteral("绿茶"));
    // The fault applies once and leaves the list when used, so an empty list means that the server
    // has taken up this search while its reply is still being held back.
    QVERIFY(TestSupport::waitFor([&] { return f->sandbox.server().faults().isEmpty(); }));
    page->m_textField->setText(QString());
    QVERIFY(f->answered(page, 1));
    // The keyword does have orders, as the paging test shows, so the list is empty because the
    // field was emptied and not for lack of results.
    QVERIFY(page->SRData.dataArray.isEmpty());
    QCOMPARE(page->SRTableView->numberOfSections(), 0);
}

// Only the first search is delayed, so the second one is answered sooner and the first reply is
// the late one.
void tst_OrderSearch::newerSearchIsNeverOverwritten()
{
    OrderSearchView *page = f->open();
    Sandbox::Fault slow;
    slow.action = QStringLiteral("search_order");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    OrderSearchFixture::search(page, QStringLiteral("绿茶"));
    QVERIFY(TestSupport::waitFor([&] { return f->sandbox.server().faults().isEmpty(); }));
    // The loading indicator takes the taps; the return key of the field searches anew.
    page->m_textField->setText(QStringLiteral("201604010004"));
    page->textFieldShouldReturn(page->m_textField);
    // Waits until both searches are recorded and the page has no request left, so the older reply
    // has had its chance to replace the list.
    QVERIFY(f->answered(page, 2));
    QCOMPARE(OrderSearchFixture::numbers(page), QStringList { "201604010004" });
}

void tst_OrderSearch::rowOpensItsOwnOrder()
{
    OrderSearchView *page = f->open();
    OrderSearchFixture::search(page, QStringLiteral("20160401000"));
    QVERIFY(f->answered(page, 1));
    // Looked up by number so the test does not depend on the sort order. A missing number gives
    // -1, which the next line catches before it is used as a section.
    const int section = int(OrderSearchFixture::numbers(page).indexOf("201604010004"));
    QVERIFY(section >= 0);
    Kit::TableView *table = page->SRTableView;
    const QRectF second = table->rectForRowAtIndexPath(Kit::IndexPath::indexPathForRow(1, section));
    // Brings the row into view first; a cell is then asked for at a position the table is showing.
    table->setContentOffset(QPointF(0, std::max(0.0, second.top() - 200)));
    QCoreApplication::processEvents();
    TestSupport::click(table->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(1, section)));
    const auto opened = f->pages<OrderDetailViewV2>();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first()->orderNo, QStringLiteral("201604010004"));
}

void tst_OrderSearch::payAlwaysOpensTheCashier()
{
    // An installment order too: the search page never opens the installment page.
    OrderSearchView *page = f->open();
    OrderSearchFixture::search(page, QStringLiteral("201604010002"));
    QVERIFY(f->answered(page, 1));
    Kit::Button *pay = OrderSearchFixture::button(page, 0, 1000);
    QVERIFY(pay);
    QCOMPARE(pay->currentTitle(), QStringLiteral("去支付"));
    TestSupport::click(pay);
    QCOMPARE(f->pages<SubmitOrderView>().size(), 1);
    // 0 is the order type for ordinary orders; a top-up order would be passed on as 4, as the
    // state table tests show.
    QCOMPARE(f->pages<SubmitOrderView>().first()->orderType, 0);
    QVERIFY(f->pages<FenQiPayWebVeiw>().isEmpty());
}

void tst_OrderSearch::cancelReloadsTheResults()
{
    OrderSearchView *page = f->open();
    OrderSearchFixture::search(page, QStringLiteral("201604010001"));
    QVERIFY(f->answered(page, 1));
    TestSupport::click(OrderSearchFixture::button(page, 0, 2000));
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("确定要取消订单吗？"));
    // Index 1 is the button that goes through with the cancellation, as the success toast shows.
    TestSupport::click(alert->buttonAtIndex(1));
    QVERIFY(waitForToast(QStringLiteral("操作成功")));
    // The same keyword's first page again: the order is cancelled and offers buying again.
    QVERIFY(f->answered(page, 2));
    QCOMPARE(f->queries().last().value("keyword").toString(), QStringLiteral("201604010001"));
    QCOMPARE(f->queries().last().value("dataFrom").toInt(), 1);
    // Status 3 is one of the two that the state table reads as cancelled.
    QCOMPARE(page->SRData.dataArray.first()->status, 3);
    // Fetched anew because the reload may have replaced the footer's views; the button tapped
    // before must not be used again.
    QCOMPARE(OrderSearchFixture::button(page, 0, 1000)->currentTitle(), QStringLiteral("再次购买"));
}

void tst_OrderSearch::buyAgainOpensOneCartPage()
{
    int refreshes = 0;
    // Declared after the counter and so destroyed before it, which matters because the callback
    // holds a reference to that counter.
    QObject listener;
    Kit::NotificationCenter::defaultCenter().addObserver(
        &listener, QStringLiteral("MyShopCartRefresh"),
        [&refreshes](const Kit::Notification &) { ++refreshes; });
    // Only growth is compared at the end, so the test does not depend on how many lines the seeded
    // cart has.
    const int before = f->cartLines(1003);
    OrderSearchView *page = f->open();
    OrderSearchFixture::search(page, QStringLiteral("201604010017"));
    QVERIFY(f->answered(page, 1));
    Kit::Button *again = OrderSearchFixture::button(page, 0, 1000);
    QCOMPARE(again->currentTitle(), QStringLiteral("再次购买"));
    TestSupport::click(again);
    // The cart page opens at once, once; each of the two lines that comes back posts a refresh.
    QCOMPARE(f->pages<MyShoppingCartView>().size(), 1);
    QVERIFY(TestSupport::waitFor([&] { return refreshes == 2; }));
    // Gives late replies time to act before counting the pages again: a second cart page opened by
    // one of them would be found below.
    QVERIFY(AccountPageFixture::settle());
    TestSupport::runQueued();
    QCOMPARE(f->pages<MyShoppingCartView>().size(), 1);
    QVERIFY(f->cartLines(1003) > before);
}

void tst_OrderSearch::topUpOrderBuysOnTheTopUpPage()
{
    OrderSearchView *page = f->open();
    OrderSearchFixture::search(page, QStringLiteral("201604010007"));
    QVERIFY(f->answered(page, 1));
    QWidget *header = page->SRTableView->headerViewForSection(0);
    QVERIFY(header);
    QCOMPARE(header->findChildren<Kit::Label *>().last()->text(), QStringLiteral("正在充值"));
    Kit::Button *again = OrderSearchFixture::button(page, 0, 1000);
    QCOMPARE(again->currentTitle(), QStringLiteral("再次购买"));
    // The search page's buttons stand 100 and 200 points from the right edge.
    QCOMPARE(again->frame().x(), Kit::Screen::bounds().width() - 100);
    // The second button stands to the left of the first: on a screen 375 points wide they would
    // start at 175 and 275.
    QCOMPARE(OrderSearchFixture::button(page, 0, 2000)->frame().x(),
             Kit::Screen::bounds().width() - 200);
    TestSupport::click(again);
    QCOMPARE(f->pages<TelephoneFeeChargingView>().size(), 1);
    QVERIFY(f->pages<MyShoppingCartView>().isEmpty());
    TestSupport::runQueued();
    // Buying a top-up again must bypass the cart. Queued calls run first, so that a request
    // waiting to be sent would be counted.
    QCOMPARE(f->logged(QStringLiteral("addcart_info")), 0);
}

MALL_TEST_MAIN(tst_OrderSearch)
#include "tst_OrderSearch.moc"
