// A shop front at scale: 200 floor rows and 1,000 hot goods from the sandbox. One scroll step
// (layout and drawing) must stay inside a 60 Hz frame (16.7 ms) through the floors and the
// grid, and so must the work of one appended grid page (ten goods added, the grid resized and
// reloaded, the table drawn).
//
//   build/bin/bench_shop_front
#include "Kit/Animation.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Plaza/ShopFront/PGShopHotCollectView.h"
#include "Plaza/ShopFront/ShopFrontRules.h"
#include "Plaza/ShopFront/ShopInfoView.h"
#include "SandboxFixture.h"
#include "ScrollBench.h"
#include "SeededLogin.h"
#include "TestSupport.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Seeds a sandbox shop with floor rows and hot goods, opens its front and pages the goods grid to
// its end, then times scrolling and appending. The grid is the footer view of the floor table, so
// one table scrolls through both, and a new grid height has to be handed to that table again. Both
// slots rely on the fully paged grid that initTestCase leaves. appendedGridPage cuts the grid's
// list and fills it up again in each run, so it ends with all the goods.
constexpr int kShopRows = 200;
constexpr int kShopGoods = 1000;

// Gives one floor item as JSON text. extra is pasted in before the closing brace, so it must be
// empty or start with a comma. {base} is stored as it stands; arg replaces just %1 and %2.
QString shopBenchItem(int id, const char *extra = "")
{
    return QStringLiteral(R"({"Id":%1,"type":19,"img_url":"{base}/images/home-tile-square.png"%2})")
        .arg(id)
        .arg(QString::fromLatin1(extra));
}

// Shop 1 gets 200 rows of every kind and 1,000 hot goods.
void shopBenchSeed(Sandbox::Store &store)
{
    // The F1 and TITLE rows of shop 1 stay, as do the floors of other shops. The next statement
    // has no condition and empties the hot goods of all shops.
    store.exec(QStringLiteral("DELETE FROM shop_floors WHERE vid = 1 AND floor <> 'F1' AND floor <> 'TITLE'"));
    store.exec(QStringLiteral("DELETE FROM shop_hot_goods"));
    // One transaction holds the 2 + 199 + 1,000 = 1,201 inserts, which spares a commit per row.
    store.transaction();
    const QString insert = QStringLiteral("INSERT INTO shop_floors (vid, floor, position, type, data) VALUES (1, ?, ?, ?, ?)");
    store.insert(insert, { QStringLiteral("F2"), 0, QVariant(), shopBenchItem(1) });
    store.insert(insert, { QStringLiteral("F2"), 1, QVariant(), shopBenchItem(2) });
    for (int i = 0; i < kShopRows - 1; ++i) {
        // The four kinds take turns over i = 0 to 198, giving 50 title rows, 50 pairs, 50 triples
        // and 49 F4 rows, so a scroll meets them mixed.
        switch (i % 4) {
        case 0:
            store.insert(insert, { QStringLiteral("F3TITLE"), i, QVariant(), shopBenchItem(100 + i) });
            break;
        case 1:
            // A pair is one record whose data is a JSON array. The offsets 100, 5000 and 9000 keep
            // the item ids apart: i = 1 gives 101 and 5001, and i = 2 gives 102, 5002 and 9002.
            store.insert(insert, { QStringLiteral("F3"), i, QStringLiteral("B"),
                                   QStringLiteral("[%1,%2]").arg(shopBenchItem(100 + i), shopBenchItem(5000 + i)) });
            break;
        case 2:
            store.insert(insert, { QStringLiteral("F3"), i, QStringLiteral("C"),
                                   QStringLiteral("[%1,%2,%3]").arg(shopBenchItem(100 + i), shopBenchItem(5000 + i),
                                                                   shopBenchItem(9000 + i)) });
            break;
        default:
            store.insert(insert, { QStringLiteral("F4"), i, QVariant(),
                                   shopBenchItem(100 + i, R"(,"title_img":"{base}/images/home-tile-square.png")") });
        }
    }
    // Sorted, so that the seed comes out the same each time. The goods are reused in turn by i %
    // goods.size(), which needs at least one goods in the table.
    const QList<QVariantMap> goods = store.all(QStringLiteral("SELECT good_id FROM goods ORDER BY good_id"));
    for (int i = 0; i < kShopGoods; ++i)
        store.insert(QStringLiteral("INSERT INTO shop_hot_goods (vid, position, goods_id) VALUES (1, ?, ?)"),
                     { i, goods.at(i % goods.size()).value(QStringLiteral("good_id")) });
    store.commit();
}

} // namespace

class bench_shop_front : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void scrollStepThroughFloorsAndGrid();
    void appendedGridPage();

private:
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
    ShopInfoView *page = nullptr;
};

void bench_shop_front::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), sandbox->servicesUrl());
    Kit::setAnimationsFinishAtOnce(true);
    // The guest's stored login: shop fronts are asked for in the name of the logged-in seller.
    storeSeededLogin(Sandbox::Seed::guest);
    // Seeded before the page is made, so its first request already finds the large shop.
    shopBenchSeed(sandbox->server().store());

    page = new ShopInfoView(Kit::Screen::bounds(), 1, 1);
    page->present(window->root());
    // The floors and the first grid page are both awaited, because the lines below count the one
    // and extend the other.
    QVERIFY(TestSupport::waitFor([this] { return !page->MainTableView->isHidden() && page->CollectView->IsHaveData(); }));
    // Expects exactly 200 + 1 = 201 rows, so a change to the seeded floors, or to those it keeps,
    // has to be matched here.
    QCOMPARE(page->DataSource.size(), kShopRows + 1);
    QElapsedTimer paging;
    paging.start();
    // Starts one footer refresh at a time and waits for it. A refresh may bring no more goods and
    // just set IsOver, so the wait accepts that too; otherwise it would run into its timeout at
    // the end.
    while (!page->CollectView->IsOver) {
        const int before = int(page->CollectView->ListDataSource.size());
        page->MainTableView->refreshFooter()->beginRefreshing();
        QVERIFY(TestSupport::waitFor([this, before] {
            return int(page->CollectView->ListDataSource.size()) > before || page->CollectView->IsOver;
        }));
    }
    QCOMPARE(int(page->CollectView->ListDataSource.size()), kShopGoods);
    qInfo("grid of %d goods paged in %.0f ms", kShopGoods, paging.nsecsElapsed() / 1e6);
}

void bench_shop_front::cleanupTestCase()
{
    // The window goes before the sandbox, so the page is not left without its server.
    window.reset();
    sandbox.reset();
}

void bench_shop_front::scrollStepThroughFloorsAndGrid()
{
    Kit::TableView *table = page->MainTableView;
    // The largest offset takes in the grid as well, so the steps run from the first floor to the
    // last goods.
    const double end = table->maximumContentOffset().y();
    ScrollBench::Steps steps(table, page, ScrollBench::screenFrame());
    steps.through(0, end, 12);
    qInfo("%d steps over %.0f pt; %s", steps.drawn.count(), end, qPrintable(steps.medians()));
    // Shows how far cells are reused: the counts can be held against the 201 rows and the 1,000
    // goods.
    qInfo("cells alive: table %d, grid %d of %d goods", table->numberOfCellObjects(),
          page->CollectView->numberOfCellObjects(), kShopGoods);
    QVERIFY(steps.drawn.medianMs() < 16.7);
}

void bench_shop_front::appendedGridPage()
{
    PGShopHotCollectView *grid = page->CollectView;
    Kit::TableView *table = page->MainTableView;
    // At the end of the table, where the appended goods come into view and have to be drawn.
    table->setContentOffset(QPointF(0, table->maximumContentOffset().y()));
    // A copy of the full list, so cutting ListDataSource below leaves it whole.
    const GuessLikeModelList all = grid->ListDataSource;
    QImage frame(ScrollBench::screenFrame(), QImage::Format_ARGB32_Premultiplied);
    ScrollBench::Times runs;
    QElapsedTimer timer;
    const double W = Kit::Screen::width();
    // The work of a page that arrives at the end of the list: ten goods appended, the grid
    // resized and reloaded, the table told and drawn.
    for (int run = 0; run < 30; ++run) {
        // Untimed preparation: the grid goes back to 990 goods, with its height and the table's
        // footer to match, so each run appends the same ten goods to the same state.
        grid->ListDataSource = all.mid(0, all.size() - 10);
        grid->setFrame(QRectF(0, 0, W, ShopFrontRules::gridHeight(grid->ListDataSource.size(), W)));
        table->setTableFooterView(grid);
        grid->reloadData();
        timer.start();
        grid->ListDataSource.append(all.mid(all.size() - 10));
        // The height comes from the number of goods, so it is worked out after the append.
        grid->setFrame(QRectF(0, 0, W, ShopFrontRules::gridHeight(grid->ListDataSource.size(), W)));
        // Set again although it is the same view, because its height has changed and the table's
        // content has to grow with it.
        table->setTableFooterView(grid);
        grid->reloadData();
        QPainter p(&frame);
        page->render(&p);
        runs.add(timer.nsecsElapsed());
    }
    qInfo("one appended page of 10 goods after %d: median %.3f ms, worst %.3f ms", kShopGoods - 10, runs.medianMs(),
          runs.worstMs());
    // Checks the median of the 30 runs; the worst one is just printed.
    QVERIFY(runs.medianMs() < 16.7);
}

QTEST_MAIN(bench_shop_front)
#include "bench_shop_front.moc"
