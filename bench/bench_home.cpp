// The home tab at scale: 200 floors and 1,000 guess-you-like goods from the sandbox. One scroll
// step (layout, and layout with drawing) must stay inside a 60 Hz frame (16.7 ms) through the
// floors and through the grid; the work after the worth-buy reply (reading 200 floors,
// reloading the table, drawing it) must fit in one frame as well.
//
//   build/bin/bench_home
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GuessLikeCollectView.h"
#include "Home/FirstPagerVC.h"
#include "Home/HomeFloorRules.h"
#include "Kit/Animation.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "SandboxFixture.h"
#include "ScrollBench.h"
#include "TestSupport.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QtTest>

namespace {

constexpr int kBenchFloors = 200;
constexpr int kBenchGoods = 1000;

// Floors take these 15 types in turn. With 200 floors that is 13 full rounds and five more, so the
// first five types appear 14 times and the others 13 times.
const char *const kBenchTypes[] = { "ST1A", "ST1B", "ST1C", "ST2A", "ST2B", "ST2C", "ST2D", "ST3A",
                                    "ST3B", "A", "ZTA2", "B", "C", "ZTA3", "ZTA4" };

// Writes a JSON array of count items with consecutive ids from first: benchItems(5, 30) gives ids
// 30 to 34. A count of 0 gives an empty array.
QByteArray benchItems(int count, int first)
{
    QByteArray out = "[";
    for (int i = 0; i < count; ++i) {
        // The comma goes before each item but the first, since JSON allows none after the last.
        out += (i ? "," : "") + QByteArray(R"({"Id":)") + QByteArray::number(first + i)
            + R"(,"img_url":"{base}/images/home-tile-square.png","type":19})";
    }
    return out + "]";
}

// 200 worth-buy floors of every type and 1,000 goods in the sandbox.
void benchSeed(Sandbox::Store &store)
{
    // Only the rows of the worth reply are replaced; other rows in home_floors stay as they are.
    store.exec(QStringLiteral("DELETE FROM home_floors WHERE reply = 'worth'"));
    for (int i = 0; i < kBenchFloors; ++i) {
        const char *type = kBenchTypes[i % std::size(kBenchTypes)];
        // Ids start at ten times the position, so floors never share one: floor 3 holds 30 to 34
        // and floor 4 holds 40 to 44.
        store.insert(QStringLiteral("INSERT INTO home_floors (reply, list, position, type, data) VALUES ('worth', 'F1', ?, ?, ?)"),
                     { i, QString::fromLatin1(type), QString::fromUtf8(benchItems(5, i * 10)) });
    }
    store.exec(QStringLiteral("DELETE FROM guess_like_goods"));
    // One transaction spares a separate commit for each of the 1000 inserts.
    store.transaction();
    for (int i = 0; i < kBenchGoods; ++i) {
        store.insert(QStringLiteral("INSERT INTO guess_like_goods (position, goods_id, name, img, cost_price) VALUES (?, ?, ?, ?, ?)"),
                     { i, 120000 + i, QStringLiteral("精选好物 第%1号").arg(i + 1),
                       QStringLiteral("{base}/images/home-guess-1.png"), 1990 + i });
    }
    store.commit();
}

} // namespace

class bench_home : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // QtTest runs these slots in the order they are declared. Scrolling has to come first, because
    // worthBuyReplyToShownTable replaces the sections in DataSource that initTestCase loaded.
    void scrollStepThroughFloorsAndGrid();
    void worthBuyReplyToShownTable();

private:
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
    FirstPagerVC *page = nullptr;
};

// Brings the page to full size for both tests: it loads from the seeded sandbox, then the grid is
// paged until all 1000 goods are in.
void bench_home::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), sandbox->servicesUrl());
    Kit::setAnimationsFinishAtOnce(true);
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 10;
    Singleton::shareInstance()->sellerInfo = info;
    // Seeding comes before the page is created, as its first load reads these rows.
    benchSeed(sandbox->server().store());

    page = new FirstPagerVC(QRectF(0, 0, Kit::Screen::width(), FirstPagerVC::pageHeight()));
    page->loadViewIfNeeded();
    window->root()->addSubview(page);
    // Both conditions are needed: the two sections must be there, and no request may still be
    // loading when the paging starts.
    QVERIFY(TestSupport::waitFor([this] {
        return page->DataSource.size() == 2 && Singleton::shareInstance()->loadingCount() == 0;
    }));
    QCOMPARE(page->DataSource.first().size(), kBenchFloors);
    QElapsedTimer paging;
    paging.start();
    // Each pass starts the footer's refresh once and waits for its result before the next, so
    // requests for pages do not overlap.
    while (!page->CollectView->IsOver) {
        const int before = int(page->CollectView->ListDataSource.size());
        page->MainTableView->refreshFooter()->beginRefreshing();
        // A pass ends when the list has grown or IsOver is set. The second case covers a last
        // reply that brings no new goods, which would otherwise wait until the timeout.
        QVERIFY(TestSupport::waitFor([this, before] {
            return int(page->CollectView->ListDataSource.size()) > before || page->CollectView->IsOver;
        }));
    }
    QCOMPARE(int(page->CollectView->ListDataSource.size()), kBenchGoods);
    qInfo("grid of %d goods paged in %.0f ms (%d pages)", kBenchGoods, paging.nsecsElapsed() / 1e6,
          page->CollectView->Page);
}

// The window, and the page in it, goes before the sandbox that serves it.
void bench_home::cleanupTestCase()
{
    window.reset();
    sandbox.reset();
}

void bench_home::scrollStepThroughFloorsAndGrid()
{
    Kit::TableView *table = page->MainTableView;
    // The largest offset the table can take, so the steps end with the last of the grid in view.
    const double end = table->maximumContentOffset().y();
    ScrollBench::Steps steps(table, page, QSize(int(Kit::Screen::width()), int(FirstPagerVC::pageHeight())));
    // One finger step of 12 points at a time, top to bottom: floors, then the grid.
    steps.through(0, end, 12);
    qInfo("%d steps over %.0f pt; %s", steps.drawn.count(), end, qPrintable(steps.medians()));
    qInfo("cells alive: table %d, grid %d of %d goods", table->numberOfCellObjects(),
          page->CollectView->numberOfCellObjects(), kBenchGoods);
    // Layout alone and layout with drawing are held to the same limit, so the printed medians show
    // which of them a slow step comes from.
    QVERIFY(steps.layout.medianMs() < 16.7);
    QVERIFY(steps.drawn.medianMs() < 16.7);
    // Fewer than 40 cells for 1000 goods shows that the grid keeps cells for only a small part of
    // its list, even after a scroll through all of it.
    QVERIFY(page->CollectView->numberOfCellObjects() < 40);
}

// The floors are built once, outside the clock. Each of the 30 runs times reading them into
// models, replacing the page's data, reloading the table and drawing the page.
void bench_home::worthBuyReplyToShownTable()
{
    // The reply as the page receives it.
    QVariantList floors;
    for (int i = 0; i < kBenchFloors; ++i) {
        // This list does not pass through the server, so the {base} mark in the picture addresses
        // is filled in here with the sandbox's own address.
        QByteArray items = benchItems(5, i * 10).replace("{base}", sandbox->server().baseUrl().toUtf8());
        floors.append(QVariantMap { { QStringLiteral("type"), QString::fromLatin1(kBenchTypes[i % std::size(kBenchTypes)]) },
                                    { QStringLiteral("DATA"), QJsonDocument::fromJson(items).toVariant() } });
    }
    // The scroll test leaves the table at its end; back at the top, the drawing shows floors.
    page->MainTableView->setContentOffset(QPointF(0, 0));
    QImage frame(int(Kit::Screen::width()), int(FirstPagerVC::pageHeight()), QImage::Format_ARGB32_Premultiplied);
    ScrollBench::Times runs;
    QElapsedTimer timer;
    for (int run = 0; run < 30; ++run) {
        timer.start();
        Buy_List_ModelList section = HomeFloorRules::floorsFromList(floors);
        // From here on the page holds a single section, the floors, where the first load gave it
        // two.
        page->DataSource.clear();
        page->DataSource.append(section);
        // The table must be reloaded after DataSource changes and before drawing, or it would
        // still show rows from the old data.
        page->MainTableView->reloadData();
        QPainter p(&frame);
        page->render(&p);
        runs.add(timer.nsecsElapsed());
    }
    qInfo("worth-buy reply of %d floors to a drawn table: median %.3f ms, worst %.3f ms", kBenchFloors, runs.medianMs(),
          runs.worstMs());
    QVERIFY(runs.medianMs() < 16.7);
}

QTEST_MAIN(bench_home)
#include "bench_home.moc"
