// The search result list and the overseas goods page as a user meets them: what they ask the
// services for (actions, sort codes, the goods group), where a row and its cart lead, the
// footer after an empty page, and a slow page overtaken by a sort.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "App/CodeAwareNet.h"
#include "Common/ShareButton.h"
#include "CrossBorder/SeaGoodShowView.h"
#include "CrossBorder/SeaSearchView.h"
#include "CrossBorder/SeaSelectGoods.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "GoodsDetail/GoodsManageView.h"
#include "Kit/Button.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Kit/Toast.h"
#include "Search/BYListItem.h"
#include "Search/ButtonWithPic.h"
#include "Search/GoodsResultView.h"
#include "Search/HouseVCCell.h"
#include "Search/ResultListPage.h"
#include "Search/SearchResultView.h"
#include "Search/SearchTableView.h"
#include "Search/SortBarRules.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// An activity entry of this test's own, naming the cross-border goods group 138.
constexpr int overseasEntry = 1020001;

// Keeps the order of the goods, so comparing two such lists checks the sorting as well as the
// contents.
QList<int> goodsIds(const PMInfoList &goods)
{
    QList<int> ids;
    for (const auto &g : goods)
        ids << g->good_id;
    return ids;
}

// A running request is a CodeAwareNet among the page's descendants, so none left means that no
// reply is outstanding. Settling is tried only after that. An idle page may still be empty, which
// is why most callers test DataSource as well.
bool resultPageIdle(QObject *page)
{
    return page->findChildren<CodeAwareNet *>().isEmpty() && AccountPageFixture::settle(1);
}

} // namespace

// The pages are judged by their traffic: the server records each goods request, and queries()
// reads it back by table and action. Most waits join a condition on the goods or the request count
// with resultPageIdle(), so that no reply arrives in the middle of the next step.
class tst_SearchResultPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void requestsPerModeAndSortCodes_data();
    void requestsPerModeAndSortCodes();
    void crossBorderGoodsOpenCrossBorderPages_data();
    void crossBorderGoodsOpenCrossBorderPages();
    void emptyPageThenPullDownLoadsAgain();
    void slowPageOvertakenBySortShowsNoneOfItsGoods();
    void fieldHandsTheKeywordToTheSearchPage();
    // The fault rows come from the shared matrix, which also defines the "fault" column that the
    // test fetches.
    void resultListSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void resultListSurvivesFaults();
    void overseasGoodsFollowTheActivity_data();
    void overseasGoodsFollowTheActivity();
    void overseasRowOpensTheGoodsWebPage();
    void overseasSearchIconOpensTheGroupSearch();
    void overseasActivitySurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void overseasActivitySurvivesFaults();
    void rowTapSurvivesFaults_data();
    void rowTapSurvivesFaults();
    void screenshots();

private:
    QList<QJsonObject> queries(const QString &table, const QString &action) const;
    SearchResultView *openResults(const QString &keyword, const QVariant &brand, bool keywordMode);
    std::unique_ptr<MineFixture> f;
};

// The store is changed here, before any page exists, so that the very first request already sees
// the cross-border group.
void tst_SearchResultPages::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
    Sandbox::Store &store = f->sandbox.server().store();
    // The cross-border goods carry their category as `parent_id`, as the mall sends them.
    store.exec(QStringLiteral("UPDATE goods SET parent_id = 138 WHERE good_id IN"
                              " (SELECT good_id FROM search_goods WHERE category_id = 138)"));
    // The entry goes into two tables with group 138 in both, because
    // overseasGoodsFollowTheActivity expects that group whichever of the two ways the page is
    // opened.
    store.exec(QStringLiteral("INSERT INTO play_earn_items (Id, type, title, goods_id) VALUES (?, 7, ?, 138)"),
               { overseasEntry, QStringLiteral("海外直邮") });
    store.exec(QStringLiteral("INSERT INTO play_earn_types (pid, goods_id) VALUES (?, 138)"), { overseasEntry });
}

void tst_SearchResultPages::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

// A table name cannot be bound to a placeholder in SQL, so it is put into the text, while the
// action is bound as a value. Rows come back oldest first.
QList<QJsonObject> tst_SearchResultPages::queries(const QString &table, const QString &action) const
{
    QList<QJsonObject> out;
    for (const QVariantMap &row : f->sandbox.server().store().all(
             QStringLiteral("SELECT params FROM %1 WHERE action = ? ORDER BY id").arg(table), { action }))
        out << QJsonDocument::fromJson(row.value(QStringLiteral("params")).toString().toUtf8()).object();
    return out;
}

// Returns before anything has loaded. slowPageOvertakenBySortShowsNoneOfItsGoods needs just that;
// the others wait for the goods themselves.
SearchResultView *tst_SearchResultPages::openResults(const QString &keyword, const QVariant &brand, bool keywordMode)
{
    auto *page = new SearchResultView(Kit::Screen::bounds(), keyword, brand, keywordMode);
    page->present(f->root());
    return page;
}

// The mode decides both the action and the table in which the server records it.
void tst_SearchResultPages::requestsPerModeAndSortCodes_data()
{
    QTest::addColumn<bool>("keywordMode");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("action");
    QTest::newRow("keyword") << true << "cross_border_queries" << "get_AllClassGoods";
    QTest::newRow("brand") << false << "result_list_queries" << "get_goods_list";
}

void tst_SearchResultPages::requestsPerModeAndSortCodes()
{
    QFETCH(bool, keywordMode);
    QFETCH(QString, table);
    QFETCH(QString, action);
    // Both a keyword and a brand are given in either mode, so the checks on the request show that
    // the mode alone picks which of them is sent.
    SearchResultView *page = openResults(QStringLiteral("进口"), 21, keywordMode);
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty() && resultPageIdle(page); }));
    // Three taps on the price show that it switches to and fro. With the opening request in front,
    // the codes are 0 for the start, 4, 3 and 4 for the price, 5 for the profit and 0 for the
    // overall order.
    const QList<int> taps { SortBarRules::Price, SortBarRules::Price, SortBarRules::Price, SortBarRules::Profit,
                            SortBarRules::Overall };
    for (int tag : taps) {
        // Counted before each tap, so that the wait below asks for exactly one more request.
        const qsizetype before = queries(table, action).size();
        TestSupport::click(page->listItem->viewWithTag(tag));
        // The list empties at once, before the reply.
        QVERIFY(page->DataSource.isEmpty());
        QVERIFY(TestSupport::waitFor([&] { return queries(table, action).size() == before + 1 && resultPageIdle(page); }));
    }
    const QList<QJsonObject> sent = queries(table, action);
    QList<int> codes;
    for (const QJsonObject &q : sent) {
        codes << q.value(QStringLiteral("sort")).toVariant().toInt();
        // Each change of sort starts again at the first page. toVariant() accepts a number or a
        // numeric text here, whereas the plain toString() for rows demands a text.
        QCOMPARE(q.value(QStringLiteral("offset")).toVariant().toInt(), 1);
        QCOMPARE(q.value(QStringLiteral("rows")).toString(), QStringLiteral("10"));
        // Exactly one of the two keys may be present, in every request and not only in the first.
        QCOMPARE(q.contains(QStringLiteral("keyword")), keywordMode);
        QCOMPARE(q.contains(QStringLiteral("brand_id")), !keywordMode);
    }
    QCOMPARE(codes, (QList<int> { 0, 4, 3, 4, 5, 0 }));
    if (keywordMode)
        QCOMPARE(sent.first().value(QStringLiteral("keyword")).toString(), QStringLiteral("进口"));
    else
        QCOMPARE(sent.first().value(QStringLiteral("brand_id")).toVariant().toInt(), 21);
    QVERIFY(!page->DataSource.isEmpty());
}

// The class of the page that opens depends on the kind of goods and on the part of the row that is
// tapped, which gives four combinations.
void tst_SearchResultPages::crossBorderGoodsOpenCrossBorderPages_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("cart");
    QTest::addColumn<QString>("opens");
    QTest::newRow("cross-border row") << "澳洲进口奶粉" << false << "SeaGoodShowView";
    QTest::newRow("cross-border cart") << "澳洲进口奶粉" << true << "SeaSelectGoods";
    QTest::newRow("mall row") << "有机高山绿茶" << false << "GoodsDetailView";
    QTest::newRow("mall cart") << "有机高山绿茶" << true << "BuyView";
}

void tst_SearchResultPages::crossBorderGoodsOpenCrossBorderPages()
{
    QFETCH(QString, keyword);
    QFETCH(bool, cart);
    QFETCH(QString, opens);
    SearchResultView *page = openResults(keyword, QVariant(), true);
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty() && resultPageIdle(page); }));
    QCoreApplication::processEvents();
    // The keyword is the name of the goods wanted, so the first row is the one to tap.
    auto *row = qobject_cast<HouseVCRow *>(page->TableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(row);
    if (cart) {
        QVERIFY(!row->BuyBtn->isHidden());
        TestSupport::click(row->BuyBtn);
    } else {
        TestSupport::click(row->contentView());
    }
    QWidget *opened = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        opened = f->topPage(page);
        // Compares the class by name, which lets the data rows name classes with no common type.
        // No page on top yet simply keeps the wait going.
        return opened && MineFixture::className(opened) == opens;
    }));
    // The cast succeeds only in the cross-border row case, so the other three cases skip these
    // checks. The address and the handed-over goods must both name the first good of the list.
    if (auto *show = qobject_cast<SeaGoodShowView *>(opened)) {
        const int id = page->DataSource.first()->good_id;
        QVERIFY(show->Url.contains(QStringLiteral("pid=%1&from=app").arg(id)));
        QCOMPARE(show->pmInfo->good_id, id);
    }
    // The list stays beneath.
    QVERIFY(page->parentWidget());
}

// Runs through four loads: page 1, an empty page 2, page 1 again by pulling down, and page 2
// again.
void tst_SearchResultPages::emptyPageThenPullDownLoadsAgain()
{
    // Fewer than ten goods: the second page comes back empty.
    SearchResultView *page = openResults(QStringLiteral("澳洲进口奶粉"), QVariant(), true);
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty() && resultPageIdle(page); }));
    const QList<int> first = goodsIds(page->DataSource);
    Kit::RefreshFooter *footer = page->TableView->refreshFooter();
    footer->beginRefreshing();
    // The empty page is what turns the footer to its final state.
    QVERIFY(TestSupport::waitFor([&] { return footer->state() == Kit::RefreshState::NoMoreData && resultPageIdle(page); }));
    // An empty page adds nothing and takes nothing away.
    QCOMPARE(goodsIds(page->DataSource), first);

    page->TableView->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty() && resultPageIdle(page); }));
    // Equal to the first load, so pulling down replaces the goods instead of appending them a
    // second time.
    QCOMPARE(goodsIds(page->DataSource), first);
    QVERIFY(footer->state() != Kit::RefreshState::NoMoreData);
    // Counted only now, because the earlier loads have been recorded in the same table.
    const qsizetype before = queries(QStringLiteral("cross_border_queries"), QStringLiteral("get_AllClassGoods")).size();
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] {
        return queries(QStringLiteral("cross_border_queries"), QStringLiteral("get_AllClassGoods")).size() == before + 1
            && resultPageIdle(page);
    }));
    // Page 2 and not 3: pulling down has set the page count back together with the footer.
    QCOMPARE(queries(QStringLiteral("cross_border_queries"), QStringLiteral("get_AllClassGoods")).last()
                 .value(QStringLiteral("offset")).toVariant().toInt(),
             2);
}

void tst_SearchResultPages::slowPageOvertakenBySortShowsNoneOfItsGoods()
{
    Sandbox::Fault slow;
    slow.service = QStringLiteral("GoodsWebService");
    slow.action = QStringLiteral("get_AllClassGoods");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    // Only the first request is held back. The sorted one that follows is answered at once, so the
    // older reply arrives last.
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    SearchResultView *page = openResults(QStringLiteral("进口"), QVariant(), true);
    // The first page is still on its way when the user sorts by profit.
    QVERIFY(TestSupport::waitFor([&] {
        // The request is already recorded although its reply is delayed, so the tap below falls
        // between the two.
        return queries(QStringLiteral("cross_border_queries"), QStringLiteral("get_AllClassGoods")).size() == 1;
    }));
    TestSupport::click(page->listItem->viewWithTag(SortBarRules::Profit));
    // Both replies have come once the page holds no exchange.
    QVERIFY(TestSupport::waitFor([&] { return resultPageIdle(page) && !page->DataSource.isEmpty(); }));
    // Work queued by the late reply has to run before the goods are read, or wrongly added ones
    // could be missed.
    QVERIFY(TestSupport::runQueued());
    const QList<int> shown = goodsIds(page->DataSource);
    // One page exactly; if the late reply were appended there would be more than ten.
    QCOMPARE(shown.size(), 10);
    // What profit order gives as its first page, and nothing else.
    QList<int> expected;
    // Works out the expected page from the store itself. The keyword may match the name of the
    // goods or of their category, and equal profits are ordered by good_id, so the order is
    // definite and can be compared item by item.
    for (const QVariantMap &row : f->sandbox.server().store().all(QStringLiteral(
             "SELECT g.good_id FROM goods g JOIN search_goods s ON s.good_id = g.good_id WHERE g.good_type = 0 AND"
             " (instr(g.good_name, '进口') > 0 OR s.category_id IN (SELECT category_id FROM categories WHERE"
             " instr(name, '进口') > 0)) ORDER BY g.avg_profits DESC, g.good_id ASC LIMIT 10")))
        expected << row.value(QStringLiteral("good_id")).toInt();
    QCOMPARE(shown, expected);
}

void tst_SearchResultPages::fieldHandsTheKeywordToTheSearchPage()
{
    // A QPointer, because the result page goes away when the search page takes its place.
    QPointer<SearchResultView> page = openResults(QStringLiteral("进口"), QVariant(), true);
    QVERIFY(TestSupport::waitFor([&] { return resultPageIdle(page); }));
    TestSupport::click(page->SearchBar);
    QWidget *opened = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        opened = f->topPage(nullptr);
        return qobject_cast<SearchTableView *>(opened) != nullptr;
    }));
    // The wait above has ended only if the cast to this class succeeded, so the static cast holds.
    QCOMPARE(static_cast<SearchTableView *>(opened)->SearchBar->text(), QStringLiteral("进口"));
    QVERIFY(page.isNull() || page->parentWidget() == nullptr);
}

void tst_SearchResultPages::resultListSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    SearchResultView *page = openResults(QStringLiteral("进口"), QVariant(), true);
    // The goods are loaded once without a fault, so the fault meets a pull-down on a filled list
    // and not the first load.
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty() && resultPageIdle(page); }));
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.method = QStringLiteral("getMainShowGoods");
    step.action = QStringLiteral("get_AllClassGoods");
    step.noReplyNotice = QStringLiteral("网络异常");
    // The server records the request itself in this table, so a change there is no side effect of
    // the fault.
    step.mayChangeTables = { QStringLiteral("cross_border_queries") };
    step.act = [page] { page->TableView->refreshHeader()->beginRefreshing(); };
    // Goods alone would not prove success, since a request could still be running; the page must
    // have none left.
    step.succeeded = [page] { return !page->DataSource.isEmpty() && page->findChildren<CodeAwareNet *>().isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The failed load left the footer able to load more.
    QVERIFY(page->TableView->refreshFooter()->state() != Kit::RefreshState::NoMoreData);
}

// The brand entry brings a title with its reply; the kind entry is expected to leave it empty.
void tst_SearchResultPages::overseasGoodsFollowTheActivity_data()
{
    QTest::addColumn<bool>("fromBrand");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::newRow("brand entry") << true << "get_play_earn_info" << "海外直邮";
    QTest::newRow("kind entry") << false << "get_play_earn_info_type" << "";
}

void tst_SearchResultPages::overseasGoodsFollowTheActivity()
{
    QFETCH(bool, fromBrand);
    QFETCH(QString, action);
    QFETCH(QString, title);
    auto *page = new GoodsResultView(Kit::Screen::bounds(), overseasEntry, fromBrand);
    page->present(f->root());
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == 10 && resultPageIdle(page); }));
    QCOMPARE(page->titleName, title);
    const QList<QJsonObject> sent = queries(QStringLiteral("cross_border_queries"), QStringLiteral("get_OverseasGoods"));
    QCOMPARE(sent.size(), 1);
    // The group number comes from the activity entry and not from the page's arguments. The
    // request names it parentid, so the similar key parent_id must be absent.
    QCOMPARE(sent.first().value(QStringLiteral("parentid")).toVariant().toInt(), 138);
    QVERIFY(!sent.first().contains(QStringLiteral("parent_id")));
    QVERIFY(f->sandbox.server().recentLog().join(u'\n').contains(action));
    // Load-more appends the next page.
    page->TableView->refreshFooter()->beginRefreshing();
    // Twenty goods are the first ten and the next ten, so the page is extended and not replaced.
    QVERIFY(TestSupport::waitFor([&] { return page->DataSource.size() == 20 && resultPageIdle(page); }));
}

void tst_SearchResultPages::overseasRowOpensTheGoodsWebPage()
{
    auto *page = new GoodsResultView(Kit::Screen::bounds(), overseasEntry, true);
    page->present(f->root());
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty() && resultPageIdle(page); }));
    QCoreApplication::processEvents();
    TestSupport::click(page->TableView->cellForRowAtIndexPath({ 0, 0 })->contentView());
    QWidget *opened = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        opened = f->topPage(page);
        return qobject_cast<GoodsManageView *>(opened) != nullptr;
    }));
}

void tst_SearchResultPages::overseasSearchIconOpensTheGroupSearch()
{
    auto *page = new GoodsResultView(Kit::Screen::bounds(), overseasEntry, true);
    page->present(f->root());
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty() && resultPageIdle(page); }));
    TestSupport::click(page->SearchBtn);
    QWidget *opened = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        opened = f->topPage(page);
        return qobject_cast<SeaSearchView *>(opened) != nullptr;
    }));
    // BrandID is a QVariant; validity and null are checked before its number is compared with
    // group 138, which the page has learned from the activity.
    const QVariant group = qobject_cast<SeaSearchView *>(opened)->BrandID;
    QVERIFY(group.isValid() && !group.isNull());
    QCOMPARE(group.toLongLong(), 138);
}

void tst_SearchResultPages::overseasActivitySurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    // The action below replaces the page on every run, and both lambdas reach it through this one
    // pointer, so it must never be left dangling.
    QPointer<GoodsResultView> page;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("get_play_earn_info");
    step.noReplyNotice = QStringLiteral("网络异常");
    // Opening the page writes its page-view entry.
    step.mayChangeTables = { QStringLiteral("cross_border_queries"), QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        // The page asks for its activity when it opens, so repeating the step means opening a new
        // page. The previous one is removed first, so that the pages do not pile up.
        if (page)
            page->removeFromSuperview();
        page = new GoodsResultView(Kit::Screen::bounds(), overseasEntry, true);
        page->present(f->root());
    };
    step.succeeded = [&] { return page && !page->DataSource.isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

void tst_SearchResultPages::rowTapSurvivesFaults_data()
{
    // The two names become the "request" column, so every fault is run for both kinds of row.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("search result row"), QStringLiteral("overseas row") });
}

void tst_SearchResultPages::rowTapSurvivesFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    const bool overseas = request == u"overseas row";
    // Both pages derive from ResultListPage, which holds the goods and the table, so one step
    // serves them both.
    ResultListPage *page = nullptr;
    if (overseas) {
        page = new GoodsResultView(Kit::Screen::bounds(), overseasEntry, true);
        page->present(f->root());
    } else {
        // A mall good, so a tap that succeeds leads to GoodsDetailView and not to the cross-border
        // page.
        page = openResults(QStringLiteral("有机高山绿茶"), QVariant(), true);
    }
    // The list is loaded before the fault is set, so that only the request behind the tap meets
    // it.
    QVERIFY(TestSupport::waitFor([&] { return !page->DataSource.isEmpty() && resultPageIdle(page); }));
    QCoreApplication::processEvents();
    TestSupport::FaultStep step;
    // The goods-page address template (request 48 "produbasecturl").
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("GetConfigKey");
    step.noReplyNotice = QStringLiteral("网络异常");
    step.act = [page] { TestSupport::click(page->TableView->cellForRowAtIndexPath({ 0, 0 })->contentView()); };
    // The overseas row and the mall row open different pages, so only the class that belongs to
    // the tapped row counts as success.
    step.succeeded = [&] {
        QWidget *top = f->topPage(page);
        return overseas ? qobject_cast<GoodsManageView *>(top) != nullptr
                        : qobject_cast<GoodsDetailView *>(top) != nullptr;
    };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // Whatever the fault, the list must still be on screen afterwards.
    QVERIFY(page->parentWidget());
}

void tst_SearchResultPages::screenshots()
{
    SearchResultView *results = openResults(QStringLiteral("进口"), QVariant(), true);
    QVERIFY(TestSupport::waitFor([&] { return !results->DataSource.isEmpty() && resultPageIdle(results); }));
    // A loaded page may still be sliding in; the picture is taken only once it stands at the left
    // edge.
    QVERIFY(TestSupport::waitFor([&] { return results->pos().x() == 0; }));
    QVERIFY(!TestSupport::screenshot(results, QStringLiteral("SearchResultView")).isEmpty());
    // Presented over the first page, whose picture has already been taken.
    auto *overseas = new GoodsResultView(Kit::Screen::bounds(), overseasEntry, true);
    overseas->present(f->root());
    QVERIFY(TestSupport::waitFor([&] { return !overseas->DataSource.isEmpty() && resultPageIdle(overseas); }));
    QVERIFY(TestSupport::waitFor([&] { return overseas->pos().x() == 0; }));
    QVERIFY(!TestSupport::screenshot(overseas, QStringLiteral("GoodsResultView")).isEmpty());
}

MALL_TEST_MAIN(tst_SearchResultPages)
#include "tst_SearchResultPages.moc"
