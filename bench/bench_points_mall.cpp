// The points mall at scale: 1,000 points goods from the sandbox, paged in ten at a time, shown
// as the list and as the grid. One scroll step of the main scroll area (layout and drawing)
// must stay inside a 60 Hz frame (16.7 ms) in both; only the rows and items in view have cells.
//
//   build/bin/bench_points_mall
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Settings.h"
#include "Points/ScoreMall.h"
#include "SandboxFixture.h"
#include "ScrollBench.h"
#include "SeededLogin.h"
#include "TestSupport.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Fills a sandbox store, pages the whole catalogue into one ScoreMall and then scrolls that same
// page once for each data row. The costly setup runs a single time in initTestCase, which leaves
// the fixture, the window and the page in members, so scrollStep depends on it having finished.
// The scroll position and the list or grid state carry over from one row to the next, so
// scrollStep sets both before it measures.
constexpr int kPointsBenchGoods = 1000;

// The points goods become exactly 1,000.
void pointsBenchSeed(Sandbox::Store &store)
{
    const qint64 have = store.value(QStringLiteral("SELECT COUNT(*) FROM goods WHERE good_type = 1")).toLongLong();
    store.transaction();
    // Only the shortfall is inserted: with 12 such goods present, i runs from 12 to 999 and the
    // new ids from 779012 to 779999. A store that already holds 1,000 or more gets no new rows.
    for (qint64 i = have; i < kPointsBenchGoods; ++i) {
        const qint64 id = 779000 + i;
        store.insert(QStringLiteral("INSERT INTO goods (good_id, good_no, good_type, good_name, sell_price, market_price,"
                                    " shops_price, img_url, zmoney, zmoney_integral, zintegral, zintegral_money, p_parent_id)"
                                    " VALUES (?, ?, 1, ?, 0, 1250, 0, '', 1250, 250, 100, 40, '770101')"),
                     { id, QString::number(id), QStringLiteral("积分商品 %1").arg(id) });
    }
    store.commit();
}

} // namespace

class bench_points_mall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void scrollStep_data();
    void scrollStep();

private:
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
    ScoreMall *mall = nullptr;
};

void bench_points_mall::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    // The sandbox must be up before its address can be stored; address, login and goods are all in
    // place before the page is built and loads its first ten.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), sandbox->servicesUrl());
    Kit::setAnimationsFinishAtOnce(true);
    storeSeededLogin(Sandbox::Seed::seller);
    pointsBenchSeed(sandbox->server().store());

    mall = new ScoreMall(Kit::Screen::bounds(), 1);
    mall->present(window->root());
    QVERIFY(TestSupport::waitFor([this] { return mall->DataSource.size() == 10 && mall->edit; }));
    QElapsedTimer paging;
    paging.start();
    // Each round waits for the list to grow before asking again, so from 10 records it takes 99
    // more pages of ten. If a page never arrives, QVERIFY returns from here and the loop ends.
    while (mall->DataSource.size() < kPointsBenchGoods) {
        const qsizetype before = mall->DataSource.size();
        mall->refreshViewBeginRefreshing(false);
        QVERIFY(TestSupport::waitFor([this, before] { return mall->DataSource.size() > before; }));
    }
    QCOMPARE(int(mall->DataSource.size()), kPointsBenchGoods);
    qInfo("%d goods paged in %.0f ms", kPointsBenchGoods, paging.nsecsElapsed() / 1e6);
}

void bench_points_mall::cleanupTestCase()
{
    // The window goes first, while the server its page talks to still exists.
    window.reset();
    sandbox.reset();
}

void bench_points_mall::scrollStep_data()
{
    QTest::addColumn<bool>("grid");
    QTest::newRow("list") << false;
    QTest::newRow("grid") << true;
}

void bench_points_mall::scrollStep()
{
    QFETCH(bool, grid);
    // The button's selected state stands for the grid, and ChangeStats flips it, so it is called
    // only on a mismatch. Either row can therefore run alone or first.
    if (mall->edit->isSelected() != grid)
        mall->ChangeStats(mall->edit);
    Kit::ScrollView *area = mall->MianScorllView;
    area->setContentOffset(QPointF(0, 0));
    const double end = area->maximumContentOffset().y();
    ScrollBench::Steps steps(area, mall, ScrollBench::screenFrame());
    // The step is a 400th of the scroll range, so 40,000 pt would be crossed 100 pt at a time.
    steps.through(0, end, end / 400);
    qInfo("%s: %d steps over %.0f pt; %s", grid ? "grid" : "list", steps.drawn.count(), end,
          qPrintable(steps.medians()));
    qInfo("cells alive: list %d, grid %d of %d goods", mall->TabView->numberOfCellObjects(),
          mall->CollectView->numberOfCellObjects(), kPointsBenchGoods);
    QVERIFY(steps.drawn.medianMs() < 16.7);
}

QTEST_MAIN(bench_points_mall)
#include "bench_points_mall.moc"
