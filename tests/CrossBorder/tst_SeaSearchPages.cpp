// The cross-border search and results as a user meets them, against the sandbox: the history,
// the page replaced by its results and back, what the results ask for by sort and page, a page
// past the end asked again, a late page overtaken by a new order, routing by parent category,
// and every request under the fault matrix.
#include "TestMain.h"

#include "Common/ShareButton.h"
#include "CrossBorder/SeaGoodShowView.h"
#include "CrossBorder/SeaResultRules.h"
#include "CrossBorder/SeaResultView.h"
#include "CrossBorder/SeaSearchView.h"
#include "CrossBorder/SeaSelectGoods.h"
#include "FaultMatrix.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "SeaListSteps.h"
#include "Search/BYListItem.h"
#include "Search/HouseVCCell.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString seaNothingFound = QStringLiteral("抱歉，没有找到符合条件的商品！");

QList<QJsonObject> seaResultQueries(MineFixture &f)
{
    // Requests are read from the sandbox in the order they were sent. The tests rely on this:
    // first() is the request that opened the results, last() is the newest, and the size tells
    // whether a new one has gone out.
    return SeaListSteps::queries(f, QStringLiteral("get_AllClassGoods"));
}

QStringList seaStoredHistory()
{
    // A missing key and a stored empty list both come back as an empty list here. A test that must
    // tell them apart has to look at the stored object itself.
    return Kit::UserDefaults::standardUserDefaults().objectForKey(SeaSearchView::historyKey).toStringList();
}

void seaSearchFor(SeaSearchView *search, const QString &text)
{
    // The text goes into the bar before the handler is called, because the handler is given the
    // bar and not the keyword. Calling it directly stands for pressing the search key.
    search->SearchBar->setText(text);
    search->searchBarSearchButtonClicked(search->SearchBar);
}

SeaResultView *seaResults(MineFixture &f, int rows)
{
    // Waits for exactly one results page holding exactly this many rows. On a timeout the caller
    // gets nullptr and must check for it: QVERIFY cannot be used in here, since it returns without
    // a value.
    if (!TestSupport::waitFor([&f, rows] {
            const auto pages = f.pages<SeaResultView>();
            return pages.size() == 1 && pages.first()->DataSource.size() == rows;
        }))
        return nullptr;
    return f.pages<SeaResultView>().first();
}

SeaResultView *seaOpenResults(MineFixture &f, const QString &keyword, const QVariant &parent, int rows = 10)
{
    // The default of 10 rows is one full page of results. A keyword with fewer matches needs its
    // own count, or the wait runs out and nullptr comes back.
    auto *page = new SeaResultView(Kit::Screen::bounds(), keyword, parent, true);
    page->present(f.root());
    return seaResults(f, rows);
}

QList<int> seaIds(SeaResultView *page)
{
    QList<int> ids;
    for (const auto &goods : page->DataSource)
        ids << goods->good_id;
    return ids;
}

// The cross-border goods by price, low first, as the sandbox orders them.
QList<int> seaCheapestFirst(MineFixture &f, int count)
{
    // The expected order is taken straight from the store, independently of the request under
    // test. Equal prices are ordered by good_id, so there is exactly one right sequence to compare
    // with. A count of 10 covers one page of results and 20 covers two.
    QList<int> ids;
    const auto rows = f.sandbox.server().store().all(
        QStringLiteral("SELECT g.good_id FROM goods g JOIN search_goods s ON s.good_id = g.good_id"
                       " WHERE s.category_id = 138 AND g.good_type = 0 ORDER BY g.sell_price ASC, g.good_id ASC LIMIT ?"),
        { count });
    for (const QVariantMap &row : rows)
        ids << row.value(QStringLiteral("good_id")).toInt();
    return ids;
}

void seaSortTap(SeaResultView *page, int tag)
{
    // The sort bar's buttons carry the SortBarRules values as tags, so the tests name the button
    // by its rule and do not depend on its position.
    TestSupport::click(qobject_cast<Kit::Button *>(page->listItem->viewWithTag(tag)));
}

HouseVCRow *seaResultCell(SeaResultView *page, int row)
{
    return SeaListSteps::cell(page->TableView, row);
}

} // namespace

class tst_SeaSearchPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void searchReplacesThePageAndKeepsHistory();
    void historyRowAndClearing();
    void sortCodesSent();
    void pagePastTheEndIsAskedAgain();
    void latePageOvertakenByNewOrderNeverShows();
    void rowsRouteByParentCategory_data();
    void rowsRouteByParentCategory();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_SeaSearchPages::searchReplacesThePageAndKeepsHistory()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    auto *search = new SeaSearchView(Kit::Screen::bounds(), QVariant(138));
    search->present(f.root());
    QVERIFY(MineFixture::settle());
    QCOMPARE(search->titleName, QString());
    QCOMPARE(search->SearchBar->placeholder(), Kit::Bundle::appSetValue(QStringLiteral("SearchTitle")));
    // Only the empty text is refused.
    Kit::Toast::clearLastText();
    // The refusal happens inside the call, so the toast is read straight afterwards without
    // waiting. Nothing may be stored and no results page may open.
    seaSearchFor(search, QString());
    QCOMPARE(Kit::Toast::lastText(), QString("请输入搜索关键字"));
    QVERIFY(seaStoredHistory().isEmpty());
    QVERIFY(f.pages<SeaResultView>().isEmpty());
    TestSupport::screenshot(f.window->window(), "sea-search");

    seaSearchFor(search, QStringLiteral("进口"));
    SeaResultView *results = seaResults(f, 10);
    QVERIFY(results);
    // The results take the place of the search page and are not stacked on top of it, so no search
    // page may be left at this point.
    QVERIFY(f.pages<SeaSearchView>().isEmpty());
    QCOMPARE(seaStoredHistory(), QStringList { "进口" });
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("IsFromScore")).toInt(), 0);
    // JSON values do not convert: toInt() on a string gives 0 and toString() on a number gives an
    // empty text. These checks therefore also pin the types, with rows sent as a string and the
    // others as numbers.
    const QJsonObject first = seaResultQueries(f).first();
    QCOMPARE(first.value("keyword").toString(), QString("进口"));
    QCOMPARE(first.value("parentid").toInt(), 138);
    QCOMPARE(first.value("offset").toInt(), 1);
    QCOMPARE(first.value("rows").toString(), QString("10"));
    QCOMPARE(first.value("sort").toInt(), 0);
    QCOMPARE(results->SearchBar->text(), QString("进口"));
    QVERIFY(MineFixture::settle());
    TestSupport::screenshot(f.window->window(), "sea-results");

    // Touching the bar brings the search page back in its place, with the keyword and category.
    TestSupport::click(results->SearchBar->textField());
    // The new search page and the removal of the results are waited for separately, since both may
    // exist together for a moment while one replaces the other.
    QVERIFY(TestSupport::waitFor([&f] { return f.pages<SeaSearchView>().size() == 1; }));
    QVERIFY(TestSupport::waitFor([&f] { return f.pages<SeaResultView>().isEmpty(); }));
    SeaSearchView *again = f.pages<SeaSearchView>().first();
    QCOMPARE(again->SearchBar->text(), QString("进口"));
    QCOMPARE(again->BrandID.toInt(), 138);
    // The page was built anew, so its list shows that the history was read back from the store and
    // not kept by the old page.
    QCOMPARE(again->HistoryData, QStringList { "进口" });
    // The same keyword again and one of spaces: each stored once, in order.
    seaSearchFor(again, QStringLiteral("进口"));
    QVERIFY(seaResults(f, 10));
    QCOMPARE(seaStoredHistory(), QStringList { "进口" });
    // Closes the results left by the second search, so that the third one starts without any
    // earlier page behind it.
    f.closePagesBut(nullptr);
    auto *third = new SeaSearchView(Kit::Screen::bounds(), qint64(1));
    third->present(f.root());
    // Two spaces are not an empty text, so the search goes ahead and the keyword is stored as
    // typed, without trimming.
    seaSearchFor(third, QStringLiteral("  "));
    QCOMPARE(seaStoredHistory(), (QStringList { "进口", "  " }));
    // Three searches got through: the keyword twice and the spaces once. The refused empty text
    // sent nothing. The wait is for the request and not for rows, because what it sends is the
    // point here.
    QVERIFY(TestSupport::waitFor([&f] { return seaResultQueries(f).size() == 3; }));
    // Opened without a category, the search is not limited to one.
    QVERIFY(!seaResultQueries(f).last().contains("parentid"));
    QVERIFY(MineFixture::settle());
}

void tst_SeaSearchPages::historyRowAndClearing()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    // The history is written before the page is created, so the page meets it as something left by
    // an earlier session.
    Kit::UserDefaults::standardUserDefaults().setObject(QStringList { "奶粉", "红茶" }, SeaSearchView::historyKey);
    auto *search = new SeaSearchView(Kit::Screen::bounds(), QVariant(138));
    search->present(f.root());
    QVERIFY(MineFixture::settle());
    QCOMPARE(search->HistoryTableView->numberOfRowsInSection(0), 2);
    // Rows count from zero in stored order, so row 1 is 红茶, the second entry. It matches a single
    // product, hence the one row expected below.
    TestSupport::click(search->HistoryTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(1, 0)));
    SeaResultView *results = seaResults(f, 1);
    QVERIFY(results);
    QCOMPARE(results->KeyWord, QString("红茶"));
    // Searching for a stored keyword leaves the list as it was: 红茶 is neither added again nor
    // moved to the front.
    QCOMPARE(seaStoredHistory(), (QStringList { "奶粉", "红茶" }));
    f.closePagesBut(nullptr);

    search = new SeaSearchView(Kit::Screen::bounds(), QVariant(138));
    search->present(f.root());
    TestSupport::click(search->clearButton);
    QVERIFY(seaStoredHistory().isEmpty());
    // Clearing stores an empty list and does not remove the key. The emptiness check above would
    // pass in both cases, so this one looks at the stored object.
    QVERIFY(Kit::UserDefaults::standardUserDefaults().objectForKey(SeaSearchView::historyKey).isValid());
    QCOMPARE(search->HistoryTableView->numberOfRowsInSection(0), 0);
    seaSearchFor(search, QStringLiteral("奶粉"));
    QCOMPARE(seaStoredHistory(), QStringList { "奶粉" });
    // Three rows are the complete answer for 奶粉 within category 138, which is less than a full
    // page.
    QVERIFY(seaResults(f, 3));
    // Cancel on a search page takes it away at once.
    auto *cancelled = new SeaSearchView(Kit::Screen::bounds(), QVariant(138));
    cancelled->present(f.root());
    // The pointer turns null when the page is deleted, so the wait below can ask about a page that
    // may already be gone. It accepts either state: deleted, or taken out of its parent.
    QPointer<SeaSearchView> weak(cancelled);
    TestSupport::click(cancelled->cancelButton);
    QVERIFY(TestSupport::waitFor([weak] { return !weak || !weak->parentWidget(); }));
    QVERIFY(MineFixture::settle());
}

void tst_SeaSearchPages::sortCodesSent()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaResultView *page = seaOpenResults(f, QStringLiteral("进口"), 138);
    QVERIFY(page);
    // Tapping the price button repeatedly switches between low first (4) and high first (3). After
    // another button has been used it starts at low first again, which is why the price tap
    // following the sales tap expects 4 and not 3.
    const QList<int> taps { SortBarRules::Price, SortBarRules::Price, SortBarRules::Price, SortBarRules::Sales,
                            SortBarRules::Price, SortBarRules::Profit, SortBarRules::Overall };
    const QList<int> codes { 4, 3, 4, 1, 4, 5, 0 };
    for (int i = 0; i < taps.size(); ++i) {
        seaSortTap(page, taps.at(i));
        // One request came from opening the page and one comes from each tap, so after tap i there
        // must be i + 2: two after the first tap and eight after the last.
        QVERIFY(TestSupport::waitFor([&f, i] { return seaResultQueries(f).size() == i + 2; }));
        const QJsonObject sent = seaResultQueries(f).last();
        QCOMPARE(sent.value("sort").toInt(), codes.at(i));
        // A new order makes the old page position meaningless, so each tap has to ask from page 1.
        QCOMPARE(sent.value("offset").toInt(), 1);
        // The rows must be back before the next tap, so that each tap acts on a page that has
        // finished loading.
        QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() == 10; }));
        QCOMPARE(page->pxType, codes.at(i));
    }
    // Price low first really orders the rows.
    QVERIFY(MineFixture::settle());
    // Moves off the price button first, so that the price tap below starts at low first.
    seaSortTap(page, SortBarRules::Sales);
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() == 10; }));
    QVERIFY(MineFixture::settle());
    seaSortTap(page, SortBarRules::Price);
    // The loop ended at eight requests, the sales tap made the ninth and the price tap the tenth.
    // Waiting for the tenth keeps the comparison from reading the rows of the sales order.
    QVERIFY(TestSupport::waitFor([&f] { return seaResultQueries(f).size() == 10; }));
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() == 10; }));
    QCOMPARE(seaIds(page).mid(0, 10), seaCheapestFirst(f, 10));
    QVERIFY(MineFixture::settle());
}

void tst_SeaSearchPages::pagePastTheEndIsAskedAgain()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaResultView *page = seaOpenResults(f, QStringLiteral("进口"), 138);
    QVERIFY(page);
    Kit::RefreshFooter *footer = page->TableView->refreshFooter();
    // The keyword matches 25 goods in this category, so the pages bring 10, 10 and 5 rows, and the
    // third is the last that has any.
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() == 20; }));
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() == 25; }));
    QCOMPARE(page->offset, 3);
    // Past the end: the toast each time, and the same page is asked again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Cleared in each round, so the second attempt needs a toast of its own and cannot pass on
        // the one left by the first.
        Kit::Toast::clearLastText();
        footer->beginRefreshing();
        QVERIFY(waitForToast(seaNothingFound));
        // The footer has to finish before it can be started again; the next round begins with
        // another load-more.
        QVERIFY(TestSupport::waitFor([footer] { return !footer->isRefreshing(); }));
        // Both rounds must ask for page 4. A page without rows does not move the position, so
        // offset stays at 3 and the second attempt asks for 4 again instead of 5.
        QCOMPARE(seaResultQueries(f).last().value("offset").toInt(), 4);
        QCOMPARE(page->offset, 3);
        QCOMPARE(page->DataSource.size(), 25);
    }
    // A pull-down starts again from page 1.
    page->TableView->refreshHeader()->beginRefreshing();
    // Falling from 25 rows to 10 shows that the pull-down replaced the list and did not append to
    // it.
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() == 10; }));
    QCOMPARE(seaResultQueries(f).last().value("offset").toInt(), 1);
    QCOMPARE(page->offset, 1);
}

void tst_SeaSearchPages::latePageOvertakenByNewOrderNeverShows()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaResultView *page = seaOpenResults(f, QStringLiteral("进口"), 138);
    QVERIFY(page);
    // The delay applies to one request. It is added after the first page has loaded, so the
    // load-more takes it, and the request for the new order is answered without waiting.
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_AllClassGoods");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1200;
    slow.times = 1;
    f.sandbox.server().addFault(slow);
    page->TableView->refreshFooter()->beginRefreshing();
    // Page 2 must have reached the server before the order is changed. Otherwise the request for
    // the new order could be the one that is delayed, and nothing would arrive late.
    QVERIFY(TestSupport::waitFor([&f] { return seaResultQueries(f).size() == 2; }));
    // A new order goes out while page 2 of the old order is on its way, and is answered first.
    // The bar's tap gets through while page 2 is on its way (the loading indicator keeps a finger
    // away, not a reload asked otherwise).
    QVERIFY(TestSupport::waitFor([page] { return page->TableView->refreshFooter()->isRefreshing(); }));
    page->listItem->btnClicked(qobject_cast<Kit::Button *>(page->listItem->viewWithTag(SortBarRules::Price)));
    // The list is emptied during the tap itself, so the ten rows waited for next must have arrived
    // afterwards and cannot be what was left of the old order.
    QCOMPARE(page->DataSource.size(), 0);
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() == 10; }));
    QCOMPARE(page->pxType, 4);
    // Page 2 of the new order, sent after the late page and answered after it.
    slow.delayMs = 2400;
    // The new load-more is held for 2400 ms, twice as long as the 1200 ms of the old page 2, and
    // is sent later. The old reply therefore arrives while the new one is still awaited.
    f.sandbox.server().addFault(slow);
    page->TableView->refreshFooter()->beginRefreshing();
    // If the late page were wrongly taken in, 10 + 10 rows would end this wait early, and the
    // comparison of ids below would then fail on the goods of the old order.
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() >= 20; }));
    QVERIFY(TestSupport::runQueued());
    // Pages 1 and 2 of the new order, nothing of the old one.
    QCOMPARE(seaIds(page), seaCheapestFirst(f, 20));
}

void tst_SeaSearchPages::rowsRouteByParentCategory_data()
{
    QTest::addColumn<bool>("crossBorder");
    QTest::addColumn<bool>("details");
    // The four rows combine the kind of goods with the place that is tapped. Each combination
    // leads to a page of a different class.
    QTest::newRow("cross-border row") << true << true;
    QTest::newRow("cross-border buy button") << true << false;
    QTest::newRow("ordinary row") << false << true;
    QTest::newRow("ordinary buy button") << false << false;
}

void tst_SeaSearchPages::rowsRouteByParentCategory()
{
    QFETCH(bool, crossBorder);
    QFETCH(bool, details);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    // From the plaza: no category, ordinary goods among the results.
    auto *search = new SeaSearchView(Kit::Screen::bounds(), qint64(1));
    search->present(f.root());
    seaSearchFor(search, QStringLiteral("奶粉"));
    // The number of matches without a category is not assumed here, so the wait is for one results
    // page with any rows at all, not for a fixed count.
    QVERIFY(TestSupport::waitFor([&f] {
        const auto pages = f.pages<SeaResultView>();
        return pages.size() == 1 && !pages.first()->DataSource.isEmpty();
    }));
    SeaResultView *page = f.pages<SeaResultView>().first();
    QVERIFY(MineFixture::settle());
    int row = -1;
    // Goods of the wanted kind need not be on the first page. Each round scans the rows held so
    // far and, if none fits, loads one more page, for at most six rounds.
    for (int loads = 0; row < 0 && loads < 6; ++loads) {
        for (int i = 0; i < page->DataSource.size() && row < 0; ++i) {
            if (SeaResultRules::isCrossBorder(*page->DataSource.at(i)) == crossBorder)
                row = i;
        }
        if (row < 0) {
            // The size is taken before the load-more so that growth can be recognised; the next
            // scan then includes the new rows.
            const auto before = page->DataSource.size();
            page->TableView->refreshFooter()->beginRefreshing();
            QVERIFY(TestSupport::waitFor([page, before] { return page->DataSource.size() > before; }));
            QVERIFY(MineFixture::settle());
        }
    }
    // Stops with a readable reason when no row was found, before -1 is used as an index.
    QVERIFY2(row >= 0, "the results hold both kinds of goods");
    HouseVCRow *cell = seaResultCell(page, row);
    QVERIFY(cell);
    QVERIFY(!cell->BuyBtn->isHidden());
    QVERIFY(cell->SJBtn->isHidden());
    // Read before the tap, so the page that opens is compared with the row as it was when it was
    // chosen.
    const int goodsId = page->DataSource.at(row)->good_id;
    if (details)
        TestSupport::click(cell->contentView());
    else
        TestSupport::click(cell->BuyBtn);
    QWidget *opened = nullptr;
    // value(0) gives a null pointer for an empty list, so the lambda can be called repeatedly
    // until the expected page is there. Only the class that belongs to this row is looked for: if
    // another one opens, the wait runs out and the test fails.
    QVERIFY(TestSupport::waitFor([&] {
        if (details && crossBorder)
            opened = f.pages<SeaGoodShowView>().value(0);
        else if (details)
            opened = f.pages<GoodsDetailView>().value(0);
        else if (crossBorder)
            opened = f.pages<SeaSelectGoods>().value(0);
        else
            opened = f.pages<BuyView>().value(0);
        return opened != nullptr;
    }));
    if (details && crossBorder) {
        // The cast is sound because in this case the pointer was filled from the list of
        // SeaGoodShowView pages.
        auto *goods = static_cast<SeaGoodShowView *>(opened);
        QCOMPARE(goods->pmInfo->good_id, goodsId);
        // The goods id must have been put into the address: for goods 900005 it has to end in
        // pid=900005&from=app.
        QVERIFY2(goods->Url.endsWith(QStringLiteral("pid=%1&from=app").arg(goodsId)), qPrintable(goods->Url));
    }
    // The wait above proves that the right page opened. The sum over all four classes proves that
    // no second one opened with it, for example the sheet together with the goods page.
    QCOMPARE(f.pages<SeaGoodShowView>().size() + f.pages<GoodsDetailView>().size() + f.pages<SeaSelectGoods>().size()
                 + f.pages<BuyView>().size(),
             1);
    QVERIFY(MineFixture::settle());
    QVERIFY(TestSupport::roundTrip());
}

void tst_SeaSearchPages::requestsSurviveFaults_data()
{
    // The goods-page address goes through the same path as on the shelf list, tried there.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("first page"), QStringLiteral("load-more") });
}

void tst_SeaSearchPages::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    // For the first-page request this is still null until the step's action creates the page, and
    // the conditions below read it through references. A QPointer also turns null if the page is
    // deleted meanwhile.
    QPointer<SeaResultView> page;
    // A load-more needs a page that already has its first rows, loaded before any fault is set.
    // For the first page, opening the page is itself the request under test, so nothing may be
    // opened here.
    if (request != u"first page") {
        page = seaOpenResults(f, QStringLiteral("进口"), 138);
        QVERIFY(page);
        QVERIFY(MineFixture::settle());
    }
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.action = QStringLiteral("get_AllClassGoods");
    // Names the one table whose contents this request may change while the fault runs.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // A failed search is no search without goods: the server's message, or "网络异常".
    step.noReplyNotice = QStringLiteral("网络异常");
    if (request == u"first page") {
        step.act = [&] {
            page = new SeaResultView(Kit::Screen::bounds(), QStringLiteral("进口"), QVariant(138), true);
            page->present(f.root());
        };
        // The retry is a pull-down on the page that failed, as a user would do it, and not a
        // second page. The load-more case sets no separate retry.
        step.retry = [&] { page->TableView->refreshHeader()->beginRefreshing(); };
        // The page is tested for null first, because this condition may be asked before the action
        // has created it.
        step.succeeded = [&] { return page && page->DataSource.size() == 10; };
    } else {
        step.act = [&] { page->TableView->refreshFooter()->beginRefreshing(); };
        step.succeeded = [&] { return page->DataSource.size() == 20; };
    }
    // The step's functions hold references to the local page pointer, so the step must be run
    // within this function and not kept for later.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    QVERIFY(page);
    // Success is judged by the rows alone, so the header and footer are waited for separately:
    // after a fault, neither may be left spinning.
    QVERIFY(TestSupport::waitFor([&] { return !page->TableView->refreshFooter()->isRefreshing()
                                              && !page->TableView->refreshHeader()->isRefreshing(); }));
    if (request == u"load-more") {
        // The page that failed was asked again: no goods skipped, none twice.
        QSet<int> ids;
        for (const auto &goods : page->DataSource)
            ids.insert(goods->good_id);
        // A set drops repeats, so 20 rows with one product twice would give 19. Together with the
        // offset of 2, this shows that the retry brought the real page 2.
        QCOMPARE(ids.size(), 20);
        QCOMPARE(page->offset, 2);
    }
    QVERIFY(MineFixture::settle());
}

MALL_TEST_MAIN(tst_SeaSearchPages)
#include "tst_SeaSearchPages.moc"
