// The search page and the goods list as a user meets them, against the sandbox: typing a
// keyword, paging to the end, sorting by price both ways, the grid, a goods opened, a late
// reply of an earlier order, a failed load-more asked again, and the filter panel.
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Button.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "Search/SudokuTableViewCell.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Kit/UserDefaults.h"
#include "Search/FiltrateView.h"
#include "Search/GoodsListVC.h"
#include "Search/PullDownMenu.h"
#include "Search/SearchTableView.h"
#include "sandbox/Fault.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Plays a user's way through search and goods list against the sandbox and checks both ends: the
// rows the list holds and the query parameters the server stored. The fixture logs the seller in,
// opens lists and reads the query log, in which the opening load is entry 0 and each later page,
// sort or filter adds one. The tests act on the real buttons, footer and menu, wait until the log
// or the row count reaches the expected number, and only then compare. Each test builds its own
// fixture, so log positions start afresh.
struct GoodsListPagesFixture : MineFixture
{
    GoodsListPagesFixture() { storeLogin(Sandbox::Seed::seller, 0); }

    GoodsListVC *openList(const QString &keyword)
    {
        auto *list = new GoodsListVC(Kit::Screen::bounds(), false, keyword, QVariant(), false);
        list->present(root());
        return list;
    }
    // Waits for exactly this many rows, and settle is tried only once the count fits. A reload
    // that goes from 10 rows to 10 rows looks the same before and after, so the sort tests also
    // wait for the query log to grow.
    static bool loaded(GoodsListVC *list, int rows)
    {
        return TestSupport::waitFor([&] { return list->data.rowCount() == rows && settle(1); });
    }
    // Prices come as decimal text and are compared in hundredths. Rounding matters: "19.99" times
    // 100 is slightly below 1999 as a double, and a plain cast would give 1998.
    QList<qint64> prices(GoodsListVC *list) const
    {
        QList<qint64> out;
        for (const auto &goods : list->data.AllData)
            out.append(qRound64(goods->sell_price.toDouble() * 100));
        return out;
    }
    // The goods-list queries the sandbox answered, oldest first.
    QList<QJsonObject> queries() const
    {
        QList<QJsonObject> out;
        for (const QVariantMap &row :
             sandbox.server().store().all(QStringLiteral("SELECT params FROM goods_list_queries ORDER BY id")))
            out.append(QJsonDocument::fromJson(row.value("params").toString().toUtf8()).object());
        return out;
    }
    // Works out the expected hit count in SQL, apart from the list. A goods of good_type 0 counts
    // if the keyword is in its name, in its category's name or in the parent category's name,
    // hence the same keyword bound three times. The LEFT JOIN keeps categories that have no
    // parent.
    int matching(const QString &keyword) const
    {
        return sandbox.server()
            .store()
            .value(QStringLiteral("SELECT COUNT(*) FROM goods g JOIN search_goods s ON s.good_id = g.good_id "
                                  "WHERE g.good_type = 0 AND (instr(g.good_name, ?) > 0 OR s.category_id IN "
                                  "(SELECT c.category_id FROM categories c LEFT JOIN categories p ON p.category_id = "
                                  "c.parent_id WHERE instr(c.name, ?) > 0 OR instr(COALESCE(p.name, ''), ?) > 0))"),
                   { keyword, keyword, keyword })
            .toInt();
    }
};

} // namespace

class tst_GoodsListPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void searchAKeywordAndPageToTheEnd();
    void priceSortsBothWays();
    void gridPairsAndOpensAGoods();
    void replyOfAnEarlierOrderIsDropped();
    void failedLoadMoreAsksTheSamePageAgain();
    void filterByPoliciesAndPrice();
    void dropDownOpensWithoutARequest();
    void sortTabIconsClearTheirTitles_data();
    void sortTabIconsClearTheirTitles();
};

void tst_GoodsListPages::searchAKeywordAndPageToTheEnd()
{
    GoodsListPagesFixture f;
    // One saved keyword is needed beforehand: the page must show it, and the new keyword must
    // later be stored behind it, not in its place.
    Kit::UserDefaults::standardUserDefaults().setObject(QVariantList { "红茶" }, QStringLiteral("SearchList"));
    auto *search = new SearchTableView(Kit::Screen::bounds(), 1);
    search->present(f.root());
    QVERIFY(TestSupport::waitFor([&] { return search->SearchBar != nullptr; }));
    QVERIFY(search->HotData.size() > 0);
    QVERIFY(search->HotView->findChild<Kit::Button *>() != nullptr);
    QCOMPARE(search->HistoryData, QStringList { "红茶" });
    TestSupport::screenshot(f.window->window(), QStringLiteral("search-page"));

    AccountPageFixture::typeInto(search->SearchBar->textField(), QStringLiteral("茶"));
    search->searchBarSearchButtonClicked(search->SearchBar);
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().arrayForKey("SearchList"), (QVariantList { "红茶", "茶" }));
    GoodsListVC *list = nullptr;
    // The search opens the list page itself, so the test has to find it among the fixture's pages.
    // The pointer is set inside the wait and stays null until a page exists.
    QVERIFY(TestSupport::waitFor([&] {
        const auto lists = f.pages<GoodsListVC>();
        list = lists.isEmpty() ? nullptr : lists.first();
        return list != nullptr;
    }));
    const int total = f.matching(QStringLiteral("茶"));
    // With ten goods or fewer there would be no second page, and the paging loop below would check
    // nothing.
    QVERIFY(total > 10);
    QVERIFY(f.loaded(list, 10));
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-list"));
    // The page count is rounded up: 23 goods give (23 + 9) / 10 = 3 pages, so the loop loads pages
    // 2 and 3 and expects 20 and then 23 rows.
    for (int page = 2; page <= (total + 9) / 10; ++page) {
        list->MainTableView->refreshFooter()->beginRefreshing();
        QVERIFY(f.loaded(list, std::min(total, page * 10)));
    }
    // The page past the end brings nothing and keeps the rows, without "暂无数据".
    Kit::Toast::clearLastText();
    list->MainTableView->refreshFooter()->beginRefreshing();
    // The row count cannot show that this last request was answered, since it does not change. The
    // log can: 23 goods mean 3 pages and one empty page, 4 queries in all.
    QVERIFY(TestSupport::waitFor([&] { return f.queries().size() == (total + 9) / 10 + 1 && AccountPageFixture::settle(1); }));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(list->data.rowCount(), total);
    QVERIFY(Kit::Toast::lastText() != QStringLiteral("暂无数据"));
    const QJsonObject first = f.queries().first();
    QCOMPARE(first.value("keyword").toString(), QStringLiteral("茶"));
    // The offset is a page number starting at 1 and is sent as a JSON number, while rows is sent
    // as a string; toInt and toString would give 0 and an empty text for the other type.
    QCOMPARE(first.value("offset").toInt(), 1);
    QCOMPARE(first.value("rows").toString(), QStringLiteral("10"));
    QVERIFY(!first.contains("brand_id") && !first.contains("screen_id"));
}

void tst_GoodsListPages::priceSortsBothWays()
{
    GoodsListPagesFixture f;
    auto *list = f.openList(QStringLiteral("茶"));
    QVERIFY(f.loaded(list, 10));
    TestSupport::click(list->segButtons[2]);
    // Ten rows are there before and after the tap, so the second log entry is what shows that the
    // sorted page was asked for.
    QVERIFY(TestSupport::waitFor([&] { return f.queries().size() == 2 && f.loaded(list, 10); }));
    QList<qint64> prices = f.prices(list);
    // Walking backwards in rising order means the list itself falls in price. Equal neighbours are
    // accepted.
    QVERIFY(std::is_sorted(prices.rbegin(), prices.rend()));
    TestSupport::click(list->segButtons[2]);
    QVERIFY(TestSupport::waitFor([&] { return f.queries().size() == 3 && f.loaded(list, 10); }));
    prices = f.prices(list);
    QVERIFY(std::is_sorted(prices.begin(), prices.end()));
    const auto q = f.queries();
    QCOMPARE(q[1].value("sort").toInt(), 3);
    QCOMPARE(q[2].value("sort").toInt(), 4);
    // Changing the order starts again at the first page.
    QCOMPARE(q[2].value("offset").toInt(), 1);
}

void tst_GoodsListPages::gridPairsAndOpensAGoods()
{
    GoodsListPagesFixture f;
    auto *list = f.openList(QStringLiteral("茶"));
    QVERIFY(f.loaded(list, 10));
    list->MainTableView->refreshFooter()->beginRefreshing();
    // Two pages are wanted, but the seed may hold fewer than 20 matches; the expected number
    // follows the store.
    const int total = std::min(20, f.matching(QStringLiteral("茶")));
    QVERIFY(f.loaded(list, total));
    TestSupport::click(list->edit);
    QVERIFY(list->data.isGrid());
    // Two goods share a grid row. The first ten fill 5 rows and the rest is rounded up: 17 goods
    // give 5 + (7 + 1) / 2 = 9 rows, the last one half filled.
    QCOMPARE(list->data.rowCount(), 5 + (total - 10 + 1) / 2);
    QCoreApplication::processEvents();
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-grid"));
    auto *cell = qobject_cast<SudokuTableViewCell *>(list->MainTableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(cell);
    // value(1) is the second goods of the first row, the one Cell2 shows. Its id is noted before
    // the tap and compared with the detail page.
    const int wanted = list->data.DataSource[0].value(1)->good_id;
    TestSupport::click(cell->Cell2);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<GoodsDetailView>().isEmpty(); }));
    QCOMPARE(f.pages<GoodsDetailView>().first()->info->good_id, wanted);
}

void tst_GoodsListPages::replyOfAnEarlierOrderIsDropped()
{
    GoodsListPagesFixture f;
    Sandbox::Fault late;
    late.action = QStringLiteral("get_goods_list_all");
    late.mode = Sandbox::Fault::Mode::Delay;
    late.delayMs = 1500;
    // Only the first request is held back. The one sent by the price tap is answered at once and
    // so overtakes it.
    late.times = 1;
    f.sandbox.server().addFault(late);
    auto *list = f.openList(QStringLiteral("茶"));
    TestSupport::click(list->segButtons[2]); // 价格, before the first page answers
    QVERIFY(TestSupport::waitFor([&] { return f.queries().size() == 2 && AccountPageFixture::settle(1); }));
    QVERIFY(TestSupport::runQueued());
    // Twenty rows would mean that the late page was added to the sorted one. The price order and
    // the ten different ids below rule out that it replaced or mixed with it.
    QCOMPARE(list->data.rowCount(), 10);
    const QList<qint64> prices = f.prices(list);
    QVERIFY(std::is_sorted(prices.rbegin(), prices.rend()));
    QSet<int> ids;
    for (const auto &goods : list->data.AllData)
        ids.insert(goods->good_id);
    QCOMPARE(ids.size(), 10);
}

void tst_GoodsListPages::failedLoadMoreAsksTheSamePageAgain()
{
    GoodsListPagesFixture f;
    auto *list = f.openList(QStringLiteral("茶"));
    QVERIFY(f.loaded(list, 10));
    Sandbox::Fault broken;
    broken.action = QStringLiteral("get_goods_list_all");
    broken.mode = Sandbox::Fault::Mode::Close;
    broken.times = 1;
    f.sandbox.server().addFault(broken);
    list->MainTableView->refreshFooter()->beginRefreshing();
    // The fault is good for one request, so an empty fault list shows that the load-more really
    // ran into it.
    QVERIFY(TestSupport::waitFor([&] { return f.sandbox.server().faults().isEmpty() && AccountPageFixture::settle(1); }));
    // The next load-more (the user's, or the footer's own while it stays in view).
    if (!list->MainTableView->refreshFooter()->isRefreshing())
        list->MainTableView->refreshFooter()->beginRefreshing();
    // The footer may go on to the page after it by itself: at least the second page is in.
    const int second = std::min(20, f.matching(QStringLiteral("茶")));
    QVERIFY(TestSupport::waitFor([&] { return list->data.rowCount() >= second && AccountPageFixture::settle(1); }));
    const auto q = f.queries();
    QVERIFY(q.size() >= 2);
    // Entry 0 is the opening load. The next entry must ask for page 2; a page number moved on by
    // the failed try would show up here as 3.
    QCOMPARE(q[1].value("offset").toInt(), 2);
}

void tst_GoodsListPages::filterByPoliciesAndPrice()
{
    GoodsListPagesFixture f;
    auto *list = f.openList(QString());
    QVERIFY(f.loaded(list, 10));
    // The policy buttons are waited for separately from the goods, and more than two are needed
    // because index 2 is tapped below.
    QVERIFY(TestSupport::waitFor([&] { return list->filtrateView->policyButtons.size() > 2; }));
    TestSupport::click(list->FilterBtn);
    QVERIFY(TestSupport::waitFor([&] { return !list->ListMaskView.isNull(); }));
    auto *panel = list->filtrateView;
    // The third policy is tapped before the first on purpose: screen_id lists the ids in the order
    // of the taps, each followed by a comma.
    TestSupport::click(panel->policyButtons[2]);
    TestSupport::click(panel->policyButtons[0]);
    // The bounds are typed the wrong way round, 500 as minimum and 20 as maximum. The query and
    // the minimum field must come out as 20 to 500.
    AccountPageFixture::typeInto(panel->MinTextFiled, QStringLiteral("500"));
    AccountPageFixture::typeInto(panel->MaxTextFiled, QStringLiteral("a2.0"));
    // The field keeps digits only: "a2.0" loses the letter and the point and becomes "20".
    QCOMPARE(panel->MaxTextFiled->text(), QStringLiteral("20"));
    TestSupport::screenshot(f.window->window(), QStringLiteral("filter-panel"));
    TestSupport::click(panel->sureButton);
    QVERIFY(TestSupport::waitFor([&] { return f.queries().size() == 2 && AccountPageFixture::settle(1); }));
    const QJsonObject q = f.queries().last();
    const QString third = panel->SellPolicyArr[2]->Id.toString();
    const QString first = panel->SellPolicyArr[0]->Id.toString();
    QCOMPARE(q.value("screen_id").toString(), third + "," + first + ",");
    QCOMPARE(q.value("min_price").toString(), QStringLiteral("20"));
    QCOMPARE(q.value("max_price").toString(), QStringLiteral("500"));
    QCOMPARE(panel->MinTextFiled->text(), QStringLiteral("20"));
    QVERIFY(list->FilterBtn->isSelected());
    for (const auto &goods : list->data.AllData) {
        const double price = goods->sell_price.toDouble();
        QVERIFY2(price >= 20 && price <= 500, qPrintable(goods->sell_price));
    }
}

void tst_GoodsListPages::dropDownOpensWithoutARequest()
{
    GoodsListPagesFixture f;
    auto *list = f.openList(QStringLiteral("茶"));
    QVERIFY(f.loaded(list, 10));
    TestSupport::click(list->segButtons[0]);
    QVERIFY(list->MenuView->ViewisShow());
    QVERIFY(TestSupport::waitFor([&] { return list->MenuView->frame().height() == 90; }));
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-list-dropdown"));
    list->MenuView->chooseRow(1); // 新品
    // Two queries in all, the opening load and the chosen row. Opening the menu has added none.
    QVERIFY(TestSupport::waitFor([&] { return f.queries().size() == 2 && f.loaded(list, 10); }));
    QCOMPARE(f.queries().last().value("sort").toInt(), 7);
    QCOMPARE(list->segButtons[0]->title(), QStringLiteral("新品"));
    QVERIFY(!list->MenuView->ViewisShow());
    QVERIFY(list->ListMaskView.isNull());
}

void tst_GoodsListPages::sortTabIconsClearTheirTitles_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375x667") << QSizeF(375, 667);
    QTest::newRow("320x480") << QSizeF(320, 480);
}

void tst_GoodsListPages::sortTabIconsClearTheirTitles()
{
    QFETCH(QSizeF, screen);
    // Set before the fixture exists, because the list takes its frame from Screen::bounds() when
    // it is created.
    QVERIFY(Kit::Screen::setSize(screen));
    {
        // The inner block destroys the fixture and its list before the screen size is put back.
        GoodsListPagesFixture f;
        GoodsListVC *list = f.openList(QStringLiteral("茶"));
        QVERIFY(f.loaded(list, 10));
        // 价格 twice, so that both of its tapped icons are checked too.
        for (int taps = 0; taps < 3; ++taps) {
            for (Kit::Button *tab : std::as_const(list->segButtons)) {
                // Laid out by hand so that the frames read below belong to the current title and
                // icon.
                tab->layoutSubviews();
                if (tab->imageView()->isHidden() || tab->imageView()->frame().isEmpty())
                    continue;
                const QRectF title = tab->titleLabel()->frame();
                const QRectF icon = tab->imageView()->frame();
                // The icon may touch the title's right edge but not overlap it; the next two
                // checks keep both within the tab, which is tightest on the 320 wide screen.
                QVERIFY2(icon.left() >= title.right(), qPrintable(tab->currentTitle()));
                QVERIFY(title.left() >= 0);
                QVERIFY(icon.right() <= tab->frame().width());
            }
            if (taps == 0)
                TestSupport::screenshot(f.window->window(),
                                        QStringLiteral("goods-list-sort-bar-%1x%2")
                                            .arg(QString::number(screen.width()), QString::number(screen.height())));
            TestSupport::click(list->segButtons[2]);
            QVERIFY(f.loaded(list, 10));
        }
    }
    Kit::Screen::setSize(QSizeF(375, 667));
}

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the class.
MALL_TEST_MAIN(tst_GoodsListPages)
#include "tst_GoodsListPages.moc"
