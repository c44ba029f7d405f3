// A shop's goods and the search among them as a user meets them: the shop goods request in
// both modes, a shop of exactly ten goods, a refused shop, a failed load-more asked again,
// the keyword history the cross-border search shares, and where searching leads.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "App/CodeAwareNet.h"
#include "Common/ShareButton.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Button.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Search/BrandSearchView.h"
#include "Search/HouseVCCell.h"
#include "Search/MoreGoodsResult.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Seeded shops: one of exactly ten goods, one of thirteen.
constexpr int tenGoodsShop = 1020000;
// With ten goods to a page, this shop fills page 1 and leaves three for page 2, so load-more has
// something to bring.
constexpr int thirteenGoodsShop = 1020001;

// Meant to be polled inside waitFor, since a page just opened or refreshed still has its request
// under way. findChildren searches the whole tree below the page, so a request object held by a
// nested view also counts as busy.
bool shopPageIdle(QObject *page)
{
    // The order matters: settle(1) runs only once no request object is left, so a poll during a
    // running request answers false at once.
    return page->findChildren<CodeAwareNet *>().isEmpty() && AccountPageFixture::settle(1);
}

} // namespace

// The tests share one pattern: open a page on the fixture's root, wait until it is idle, then
// compare what the page holds with what the server logged. Checking both sides tells a wrong
// request from a wrongly shown reply.
class tst_ShopGoodsPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void requestPerMode_data();
    void requestPerMode();
    void shopOfExactlyTenGoods();
    void refusedShopShowsItsMessage();
    void failedLoadMoreIsAskedAgain();
    void rowAndCartOpenTheGoodsPage_data();
    void rowAndCartOpenTheGoodsPage();
    void shopGoodsSurviveFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void shopGoodsSurviveFaults();
    void historySharedWithTheCrossBorderSearch();
    void searchReplacesThePageWithResults_data();
    void searchReplacesThePageWithResults();
    void emptyTextIsRefused();
    void screenshots();

private:
    // Reads the server's log, not the page, so it shows what really arrived.
    QList<QJsonObject> queries() const;
    MoreGoodsResult *openShop(int vid, bool brandMode, const QString &keyword = QString());
    // Rebuilt for every test function and every data row, because Qt Test runs init() and
    // cleanup() around each. No page, login or logged query may be expected from an earlier row.
    std::unique_ptr<MineFixture> f;
};

void tst_ShopGoodsPages::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_ShopGoodsPages::cleanup()
{
    // Settling comes before the reset because f holds the root the pages were presented on and the
    // sandbox they talk to.
    AccountPageFixture::settle();
    f.reset();
}

QList<QJsonObject> tst_ShopGoodsPages::queries() const
{
    QList<QJsonObject> out;
    // Ordering by id is what lets callers take first() as the oldest request and last() as the
    // newest. The action filter keeps other queries in the same table from shifting those ends.
    // Params that are not valid JSON would come out as an empty object, not as a missing entry.
    for (const QVariantMap &row : f->sandbox.server().store().all(
             QStringLiteral("SELECT params FROM result_list_queries WHERE action IN ('get_all_goods', 'get_goods')"
                            " ORDER BY id")))
        out << QJsonDocument::fromJson(row.value(QStringLiteral("params")).toString().toUtf8()).object();
    return out;
}

// Returns as soon as the page is presented, before any goods need have come, so callers wait on
// DataSource and shopPageIdle() before they check or tap.
MoreGoodsResult *tst_ShopGoodsPages::openShop(int vid, bool brandMode, const QString &keyword)
{
    // The shop name is fixed here, and requestPerMode() expects the same text in titleName.
    auto *page = new MoreGoodsResult(Kit::Screen::bounds(), vid, brandMode, QStringLiteral("竹韵小店"), keyword);
    page->present(f->root());
    return page;
}

void tst_ShopGoodsPages::requestPerMode_data()
{
    QTest::addColumn<bool>("brandMode");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("goods");
    // Of the thirteen goods only ten are expected, as the test stops at page 1; the keyword row
    // expects the two goods that match.
    QTest::newRow("all goods") << true << "get_all_goods" << 10;
    QTest::newRow("keyword") << false << "get_goods" << 2;
}

void tst_ShopGoodsPages::requestPerMode()
{
    QFETCH(bool, brandMode);
    QFETCH(QString, action);
    QFETCH(int, goods);
    // The keyword is passed in both modes on purpose: the brand mode row then proves that the page
    // leaves it out of the request, not merely that it had none.
    MoreGoodsResult *page = openShop(thirteenGoodsShop, brandMode, QStringLiteral("茶杯"));
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty() && shopPageIdle(page); }));
    QCOMPARE(page->DataSource.size(), goods);
    // Goods on the page mean a request has been answered, so the log has a first entry here.
    const QJsonObject sent = queries().first();
    QCOMPARE(sent.value(QStringLiteral("ActionName")).toString(), action);
    // Going through QVariant accepts the shop id as a number or as numeric text; the page size
    // below is held to the stricter rule.
    QCOMPARE(sent.value(QStringLiteral("vid")).toVariant().toInt(), thirteenGoodsShop);
    // The page size goes as a number.
    QVERIFY(sent.value(QStringLiteral("PageSize")).isDouble());
    QCOMPARE(sent.value(QStringLiteral("PageSize")).toInt(), 10);
    QCOMPARE(sent.value(QStringLiteral("CurPage")).toInt(), 1);
    // One comparison covers both rows: the key must be absent in brand mode and present otherwise.
    QCOMPARE(sent.contains(QStringLiteral("keywords")), !brandMode);
    if (!brandMode)
        QCOMPARE(sent.value(QStringLiteral("keywords")).toString(), QStringLiteral("茶杯"));
    QCOMPARE(page->titleName, QStringLiteral("竹韵小店"));
}

void tst_ShopGoodsPages::shopOfExactlyTenGoods()
{
    MoreGoodsResult *page = openShop(tenGoodsShop, true);
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == 10 && shopPageIdle(page); }));
    Kit::RefreshFooter *footer = page->TableView->refreshFooter();
    // Ten goods fill page 1 exactly, so its size alone cannot show that the shop has no more. Only
    // the request for page 2, which adds nothing, brings the footer to NoMoreData.
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return footer->state() == Kit::RefreshState::NoMoreData && shopPageIdle(page); }));
    QCOMPARE(page->DataSource.size(), 10);
    // Proves that the end was found by asking for page 2, not guessed from the first reply.
    QCOMPARE(queries().last().value(QStringLiteral("CurPage")).toInt(), 2);
    // A pull-down lifts the no-more-data state.
    page->TableView->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == 10 && shopPageIdle(page); }));
    QVERIFY(footer->state() != Kit::RefreshState::NoMoreData);
}

void tst_ShopGoodsPages::refusedShopShowsItsMessage()
{
    // The toast text is read through a static call and is not tied to a page, so a message left by
    // an earlier test could otherwise satisfy the wait below.
    Kit::Toast::clearLastText();
    MoreGoodsResult *page = openShop(404, true);
    // The count of one makes sure that the request reached the server, since a page with no
    // request object is also idle before it has asked.
    QVERIFY(TestSupport::waitFor([&] { return shopPageIdle(page) && queries().size() == 1; }));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("店铺不存在"); }));
    QVERIFY(page->DataSource.isEmpty());
    // A refusal has to end the refresh as well, or the header would stay in its loading state.
    QVERIFY(page->TableView->refreshHeader()->state() == Kit::RefreshState::Idle);
}

void tst_ShopGoodsPages::failedLoadMoreIsAskedAgain()
{
    MoreGoodsResult *page = openShop(thirteenGoodsShop, true);
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == 10 && shopPageIdle(page); }));
    Sandbox::Fault refusal;
    refusal.service = QStringLiteral("SquareMainService");
    refusal.action = QStringLiteral("get_all_goods");
    refusal.mode = Sandbox::Fault::Mode::Code;
    // One refusal only, and added after page 1 is in, so it strikes the first load-more and lets
    // the second through.
    refusal.times = 1;
    f->sandbox.server().addFault(refusal);
    Kit::RefreshFooter *footer = page->TableView->refreshFooter();
    footer->beginRefreshing();
    // Idle, not NoMoreData: a failure says nothing about the end of the list, so the footer must
    // stay ready for another pull.
    QVERIFY(TestSupport::waitFor([&] { return footer->state() == Kit::RefreshState::Idle && shopPageIdle(page); }));
    QCOMPARE(Kit::Toast::lastText(), refusal.message);
    QCOMPARE(page->DataSource.size(), 10);
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == 13 && shopPageIdle(page); }));
    // The retry must ask for page 2 again. Had the failure moved the page number on, it would ask
    // for page 3 and the last three goods, 11 to 13, would never show.
    QCOMPARE(queries().last().value(QStringLiteral("CurPage")).toInt(), 2);
}

void tst_ShopGoodsPages::rowAndCartOpenTheGoodsPage_data()
{
    QTest::addColumn<bool>("cart");
    QTest::newRow("row") << false;
    QTest::newRow("cart") << true;
}

void tst_ShopGoodsPages::rowAndCartOpenTheGoodsPage()
{
    QFETCH(bool, cart);
    MoreGoodsResult *page = openShop(tenGoodsShop, true);
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty() && shopPageIdle(page); }));
    // Gives the table a chance to handle its pending events before a cell is asked for; the check
    // on row stops the test if there is none.
    QCoreApplication::processEvents();
    auto *row = qobject_cast<HouseVCRow *>(page->TableView->cellForRowAtIndexPath({ 0, 1 }));
    QVERIFY(row);
    // The cast gives both arms of the conditional a common pointer type. Both taps must lead to
    // the same kind of page.
    TestSupport::click(cart ? static_cast<QWidget *>(row->BuyBtn) : row->contentView());
    QWidget *opened = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        opened = f->topPage(page);
        return qobject_cast<GoodsDetailView *>(opened) != nullptr;
    }));
}

void tst_ShopGoodsPages::shopGoodsSurviveFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    MoreGoodsResult *page = openShop(tenGoodsShop, true);
    // The first load runs without a fault, so the fault meets a reload of a page that already
    // shows goods.
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty() && shopPageIdle(page); }));
    TestSupport::FaultStep step;
    step.service = QStringLiteral("SquareMainService");
    step.method = QStringLiteral("MainPage");
    step.action = QStringLiteral("get_all_goods");
    step.noReplyNotice = QStringLiteral("网络异常");
    // The server logs each goods request in this table, so a change there is expected and must not
    // count as a side effect of the fault.
    step.mayChangeTables = { QStringLiteral("result_list_queries") };
    // The page pointer is captured by value, so the stored callbacks do not depend on this
    // function's local variable.
    step.act = [page] { page->TableView->refreshHeader()->beginRefreshing(); };
    step.succeeded = [page] { return page->DataSource.size() == 10 && page->findChildren<CodeAwareNet *>().isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

void tst_ShopGoodsPages::historySharedWithTheCrossBorderSearch()
{
    // What the cross-border search stored, oldest first.
    Kit::UserDefaults::standardUserDefaults().setObject(QStringList { "奶粉", "面膜" }, QStringLiteral("SeaSearchList"));
    auto *search = new BrandSearchView(Kit::Screen::bounds(), tenGoodsShop, QString());
    search->present(f->root());
    QCOMPARE(search->HistoryData, (QStringList { "奶粉", "面膜" }));
    QCOMPARE(search->HistoryTableView->numberOfRowsInSection(0), 2);
    // A known keyword keeps its place; a new one goes last.
    search->SearchBar->setText(QStringLiteral("奶粉"));
    // Calls the handler directly in place of a press on the search key.
    search->searchBarSearchButtonClicked(search->SearchBar);
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().arrayForKey("SeaSearchList"), (QVariantList { "奶粉", "面膜" }));
    // A search takes its page off the screen, so the next one starts from a new page, which also
    // has to read the stored history afresh.
    auto *again = new BrandSearchView(Kit::Screen::bounds(), tenGoodsShop, QString());
    again->present(f->root());
    again->SearchBar->setText(QStringLiteral("茶巾"));
    again->searchBarSearchButtonClicked(again->SearchBar);
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().arrayForKey("SeaSearchList"),
             (QVariantList { "奶粉", "面膜", "茶巾" }));
    // Clearing stores the empty list.
    auto *third = new BrandSearchView(Kit::Screen::bounds(), tenGoodsShop, QString());
    third->present(f->root());
    // The clear button is reached as the Kit::Button inside the history table's footer.
    TestSupport::click(third->HistoryTableView->tableFooterView()->findChild<Kit::Button *>());
    QVERIFY(third->HistoryData.isEmpty());
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().arrayForKey("SeaSearchList"), QVariantList());
    // The searches above may have left result pages loading; they are given time to finish before
    // cleanup() drops the fixture.
    QVERIFY(TestSupport::waitFor([&] { return AccountPageFixture::settle(1); }));
}

void tst_ShopGoodsPages::searchReplacesThePageWithResults_data()
{
    QTest::addColumn<bool>("fromHistory");
    QTest::newRow("search key") << false;
    QTest::newRow("history row") << true;
}

void tst_ShopGoodsPages::searchReplacesThePageWithResults()
{
    QFETCH(bool, fromHistory);
    // The stored keyword is the one both rows search for. It gives the history row something to
    // tap, and shows that typing a known keyword does not store it twice.
    Kit::UserDefaults::standardUserDefaults().setObject(QStringList { "茶巾" }, QStringLiteral("SeaSearchList"));
    MoreGoodsResult *shop = openShop(thirteenGoodsShop, true);
    QVERIFY(TestSupport::waitFor([&] { return !shop->DataSource.isEmpty() && shopPageIdle(shop); }));
    TestSupport::click(shop->SearchBtn);
    // A QPointer, because the search page may be deleted once the results take its place; a plain
    // pointer would dangle at the check below.
    QPointer<BrandSearchView> search;
    QVERIFY(TestSupport::waitFor([&] {
        search = qobject_cast<BrandSearchView *>(f->topPage(shop));
        return !search.isNull();
    }));
    if (fromHistory) {
        QCoreApplication::processEvents();
        TestSupport::click(search->HistoryTableView->cellForRowAtIndexPath({ 0, 0 }));
    } else {
        search->SearchBar->setText(QStringLiteral("茶巾"));
        search->searchBarSearchButtonClicked(search->SearchBar);
    }
    MoreGoodsResult *results = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        results = qobject_cast<MoreGoodsResult *>(f->topPage(shop));
        // The shop page is a MoreGoodsResult too, so the cast alone would not tell the results
        // from it.
        return results && results != shop && shopPageIdle(results) && !results->DataSource.isEmpty();
    }));
    // Either outcome counts as gone: already deleted, or detached from its parent and still
    // waiting for deletion.
    QVERIFY(search.isNull() || !search->parentWidget());
    QCOMPARE(results->titleName, QStringLiteral("搜索结果"));
    QCOMPARE(results->DataSource.size(), 8);
    // The newest query is taken because the shop page's own request stands before it in the log.
    QCOMPARE(queries().last().value(QStringLiteral("keywords")).toString(), QStringLiteral("茶巾"));
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().arrayForKey("SeaSearchList"), QVariantList { "茶巾" });
    // The shop's own page stays open beneath.
    QVERIFY(shop->parentWidget());
}

void tst_ShopGoodsPages::emptyTextIsRefused()
{
    auto *search = new BrandSearchView(Kit::Screen::bounds(), tenGoodsShop, QString());
    search->present(f->root());
    search->searchBarSearchButtonClicked(search->SearchBar);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请输入搜索关键字"));
    // A refused search must leave its page open so that the user can type again.
    QVERIFY(search->parentWidget());
    // An invalid value means the key was never written, which differs from the empty list that
    // clearing the history stores.
    QVERIFY(!Kit::UserDefaults::standardUserDefaults().objectForKey("SeaSearchList").isValid());
    // A text of spaces is a keyword.
    search->SearchBar->setText(QStringLiteral("  "));
    // The text is not trimmed: two spaces pass the empty check and are stored as they are.
    search->searchBarSearchButtonClicked(search->SearchBar);
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().arrayForKey("SeaSearchList"), QVariantList { "  " });
    QVERIFY(TestSupport::waitFor([&] { return AccountPageFixture::settle(1) && TestSupport::roundTrip(); }));
}

void tst_ShopGoodsPages::screenshots()
{
    Kit::UserDefaults::standardUserDefaults().setObject(QStringList { "奶粉", "茶巾" }, QStringLiteral("SeaSearchList"));
    MoreGoodsResult *shop = openShop(tenGoodsShop, true);
    QVERIFY(TestSupport::waitFor([&] { return !shop->DataSource.isEmpty() && shopPageIdle(shop); }));
    // Waits until the page stands at x 0, so the picture does not catch it on its way in.
    QVERIFY(TestSupport::waitFor([&] { return shop->pos().x() == 0; }));
    QVERIFY(!TestSupport::screenshot(shop, QStringLiteral("MoreGoodsResult")).isEmpty());
    auto *search = new BrandSearchView(Kit::Screen::bounds(), tenGoodsShop, QStringLiteral("竹韵"));
    search->present(f->root());
    QVERIFY(TestSupport::waitFor([&] { return search->pos().x() == 0; }));
    QVERIFY(!TestSupport::screenshot(search, QStringLiteral("BrandSearchView")).isEmpty());
}

MALL_TEST_MAIN(tst_ShopGoodsPages)
#include "tst_ShopGoodsPages.moc"
