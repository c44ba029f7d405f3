// The goods list holding 10,000 goods: one scroll step (layout, and layout with drawing) in
// list mode and in grid mode must stay well inside a 60 Hz frame (16.7 ms); the list/grid
// switch (rebuilding the rows from every goods, reloading and drawing the table) is timed too.
//
//   build/bin/bench_search
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/TableView.h"
#include "SandboxFixture.h"
#include "ScrollBench.h"
#include "Search/FiltrateView.h"
#include "Search/GoodsListVC.h"
#include "Search/SearchResultView.h"
#include "TestSupport.h"
#include "sandbox/Server.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Loads 10,000 generated goods into one goods list and times scrolling it as a list and as a grid,
// switching between the two, and scrolling a separate search result page. The window, the sandbox
// and the goods list are made once and shared, and so is the list's current mode; the two mode
// slots therefore set the mode they need before measuring. The scrolling slots end in scrollTable,
// which takes the times and holds the 16.7 ms checks. The switch is timed and printed without a
// limit.
constexpr int kSearchBenchGoods = 10000;

// A call makes new records with the same ids and values as the call before. Stock is 0 for i = 0,
// 7, 14 and so on, and 50 otherwise, so both states turn up while scrolling.
PMInfoList searchBenchGoods(const QString &base)
{
    PMInfoList goods;
    goods.reserve(kSearchBenchGoods);
    for (int i = 0; i < kSearchBenchGoods; ++i) {
        auto info = std::make_shared<PMInfo>();
        info->good_id = 500000 + i;
        info->good_name = QStringLiteral("精选好茶 第%1号 一级茶叶礼盒装").arg(i + 1);
        // For i = 1234 the parts are 10 + 334 and 34, which gives "344.34".
        info->sell_price = QStringLiteral("%1.%2").arg(10 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0'));
        info->market_price = QStringLiteral("%1.00").arg(20 + i % 900);
        info->store_nums = i % 7 == 0 ? 0 : 50;
        info->is_new = i % 5 == 0 ? 1 : 0;
        info->img_url = base + QStringLiteral("/images/goods-100100.png");
        // The field holds JSON as text. %1 stands in it twice, and a single arg(base) fills both
        // places.
        info->img_str = QStringLiteral(R"([{"imgurl":"%1/images/msg-system.png"},{"imgurl":"%1/images/msg-order.png"}])")
                            .arg(base);
        goods.append(info);
    }
    return goods;
}

} // namespace

class bench_search : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void scrollStepInListMode();
    void scrollStepInGridMode();
    void switchListAndGrid();
    void scrollStepInSearchResults();

private:
    void scrollSteps(const char *mode);
    void scrollTable(Kit::TableView *table, QWidget *page, const char *what, int rows);
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
    GoodsListVC *list = nullptr;
};

void bench_search::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), sandbox->servicesUrl());
    Kit::setAnimationsFinishAtOnce(true);
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 10;
    Singleton::shareInstance()->sellerInfo = info;

    list = new GoodsListVC(Kit::Screen::bounds(), false, QStringLiteral("茶"), QVariant(), false);
    list->present(window->root());
    // Rows, finished loading and built filter buttons are all awaited, because a reply that came
    // later could overwrite the goods put in below.
    QVERIFY(TestSupport::waitFor([this] {
        return list->data.rowCount() > 0 && Singleton::shareInstance()->loadingCount() == 0
            && list->filtrateView->policyButtons.size() > 0;
    }));
    // The list as 1,000 pages would leave it.
    list->data.reload();
    QElapsedTimer timer;
    timer.start();
    // The goods enter through receive, together with what current() returns, instead of being
    // written into the rows. They are built within this statement, so the printed time includes
    // making them.
    list->data.receive(list->data.current(), searchBenchGoods(sandbox->server().baseUrl()));
    list->MainTableView->reloadData();
    qInfo("%d goods into the list and the table reloaded in %.3f ms", kSearchBenchGoods, timer.nsecsElapsed() / 1e6);
    // Holds in list mode, where a row shows one goods, and shows that no row of the first reply is
    // left. The same goods make 5,000 rows in the grid.
    QCOMPARE(list->data.rowCount(), kSearchBenchGoods);
}

void bench_search::cleanupTestCase()
{
    // The window is destroyed while the sandbox still exists, so its pages do not outlive the
    // server they ask.
    window.reset();
    sandbox.reset();
}

void bench_search::scrollSteps(const char *mode)
{
    scrollTable(list->MainTableView, list, mode, list->data.rowCount());
}

// A failed QVERIFY in here returns from this helper, not from the slot that called it: the slot is
// marked as failed but still runs its remaining lines, such as taking the result page off the
// window.
void bench_search::scrollTable(Kit::TableView *table, QWidget *page, const char *what, int rows)
{
    // Half of the largest offset leaves the other half to scroll through. A table with less than
    // 6,000 points below this place is scrolled to its end, which is why the range below is cut
    // with std::min.
    const double start = table->maximumContentOffset().y() / 2;
    table->setContentOffset(QPointF(0, start));
    QCoreApplication::processEvents();
    ScrollBench::Steps steps(table, page, ScrollBench::screenFrame());
    // One finger step of 12 points at a time through up to 6,000 points of rows that come and go.
    steps.through(start, std::min(start + 6000, table->maximumContentOffset().y()), 12);
    qInfo("%s, %d rows: %d steps; %s; cells alive %d", what, rows, steps.drawn.count(), qPrintable(steps.medians()),
          table->numberOfCellObjects());
    QVERIFY(steps.layout.medianMs() < 16.7);
    QVERIFY(steps.drawn.medianMs() < 16.7);
}

void bench_search::scrollStepInListMode()
{
    // ChangeStats flips the mode whatever it is, so it may be called only when the mode is wrong.
    // This way the slot also works when it is run alone or after the grid slot.
    if (list->data.isGrid())
        list->ChangeStats();
    scrollSteps("list");
}

void bench_search::scrollStepInGridMode()
{
    if (!list->data.isGrid())
        list->ChangeStats();
    // Two goods share a grid row, so 10,000 goods make 5,000 rows.
    QCOMPARE(list->data.rowCount(), kSearchBenchGoods / 2);
    scrollSteps("grid");
}

void bench_search::switchListAndGrid()
{
    QImage frame(ScrollBench::screenFrame(), QImage::Format_ARGB32_Premultiplied);
    list->MainTableView->setContentOffset(QPointF(0, list->MainTableView->maximumContentOffset().y() / 3));
    ScrollBench::Times runs;
    QElapsedTimer timer;
    // The 20 runs alternate between the two directions, ten of each, so the median mixes both. As
    // the number is even, the list ends in the mode it started in.
    for (int run = 0; run < 20; ++run) {
        timer.start();
        list->ChangeStats();
        QPainter p(&frame);
        list->render(&p);
        runs.add(timer.nsecsElapsed());
    }
    qInfo("list/grid switch over %d goods, drawn: median %.3f ms, worst %.3f ms", kSearchBenchGoods, runs.medianMs(),
          runs.worstMs());
}

void bench_search::scrollStepInSearchResults()
{
    // A page of its own in the shared window, with its own data and table; the goods list is left
    // as it was.
    auto *results = new SearchResultView(Kit::Screen::bounds(), QStringLiteral("茶"), QVariant(), true);
    results->present(window->root());
    QVERIFY(TestSupport::waitFor([results] {
        return !results->DataSource.isEmpty() && Singleton::shareInstance()->loadingCount() == 0;
    }));
    // The result list after a hundred load-mores: 1,000 goods appended.
    results->DataSource.append(searchBenchGoods(sandbox->server().baseUrl()).mid(0, 1000));
    // The goods were appended straight to DataSource, so the table has to be told before its
    // offsets are used.
    results->TableView->reloadData();
    scrollTable(results->TableView, results, "search results", int(results->DataSource.size()));
    // Taken off again, because the window is shared by the whole run.
    results->removeFromSuperview();
}

QTEST_MAIN(bench_search)
#include "bench_search.moc"
