// The cross-border shelf list holding 10,000 goods: one scroll step (layout, and layout with
// drawing) must stay well inside a 60 Hz frame (16.7 ms); appending a page of 10 to the 10,000
// and reloading the table is timed too.
//
//   build/bin/bench_sea_shelf
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "CrossBorder/SeaBuyChooseVC.h"
#include "Kit/Animation.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/TableView.h"
#include "Kit/UserDefaults.h"
#include "SandboxFixture.h"
#include "SpecPanelBench.h"
#include "TestSupport.h"
#include "sandbox/Server.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// Fills a shelf list in a sandboxed app with 10,000 generated goods and times the bulk load, the
// scroll steps and the page appends. initTestCase opens the window and the sandbox, waits for the
// first ten rows, then hands over the goods by notification; both test slots afterwards work on
// that same list. Qt Test runs the slots in declaration order, so scrollStep sees 10,000 rows, and
// appendPage then grows the list by 300. Medians are checked against 16.7 ms, while the worst
// times are just printed.
constexpr int kSeaShelfGoods = 10000;

// The flags cycle on i with the periods 7, 3, 4 and 5, so neighbouring rows differ in stock, price
// and marks. Ids run on from firstId without gaps; the ranges that start at 500000 and 700000 do
// not meet.
PMInfoList seaShelfGoods(const QString &base, int count, int firstId)
{
    PMInfoList goods;
    goods.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto info = std::make_shared<PMInfo>();
        info->good_id = firstId + i;
        info->good_name = QStringLiteral("海外直采 进口好物 第%1号").arg(i + 1);
        // The second part is padded to two digits: i = 905 gives 10 + 5 and 5, so "15.05".
        info->sell_price = QStringLiteral("%1.%2").arg(10 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0'));
        info->shops_price = info->sell_price;
        info->market_price = QStringLiteral("%1.00").arg(20 + i % 900);
        info->good_store = i % 7 == 0 ? QStringLiteral("缺货") : QStringLiteral("有库存");
        info->zis_special_price = i % 3;
        info->zend_date = QStringLiteral("2026-12-31 23:59:59");
        info->is_xg = i % 4 == 0 ? 1 : 0;
        info->cash_back = i % 5 == 0 ? 3 : 0;
        info->is_show_price = 1;
        info->img_url = base + QStringLiteral("/images/goods-100100.png");
        goods.append(info);
    }
    return goods;
}

} // namespace

class bench_sea_shelf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void scrollStep();
    void appendPage();

private:
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
    // Set in initTestCase and never deleted by this class. Qt Test skips the test slots when
    // initTestCase fails, so they use it without a null check.
    SeaBuyChooseVC *list = nullptr;
};

void bench_sea_shelf::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    // Stored before the list is made, so that the list's first requests can find the sandbox.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), sandbox->servicesUrl());
    Kit::setAnimationsFinishAtOnce(true);
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 1001;
    Singleton::shareInstance()->sellerInfo = info;
    Kit::UserDefaults::standardUserDefaults().setObject(0, QStringLiteral("seller_type"));

    list = new SeaBuyChooseVC(Kit::Screen::bounds(), 1);
    list->present(window->root());
    // Waits for the loading count to reach zero as well as for the rows, so that no late reply
    // changes the list during the timed part.
    QVERIFY(TestSupport::waitFor([this] {
        return list->goodsRows.size() == 10 && Singleton::shareInstance()->loadingCount() == 0;
    }));
    // The list as 1,000 pages would leave it, handed over as the search page hands its goods.
    QElapsedTimer timer;
    timer.start();
    // The goods are built inside this call, so the printed time includes making them. The size
    // check below runs without an event loop in between: the receiver has to replace the ten first
    // rows, not add to them, before this call returns.
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("RefreshHouse"), nullptr,
        { { QStringLiteral("PMinfo"),
            QVariant::fromValue(seaShelfGoods(sandbox->server().baseUrl(), kSeaShelfGoods, 500000)) } });
    qInfo("%d goods into the shelf list and the table reloaded in %.3f ms", kSeaShelfGoods, timer.nsecsElapsed() / 1e6);
    QCOMPARE(list->goodsRows.size(), kSeaShelfGoods);
}

void bench_sea_shelf::cleanupTestCase()
{
    // The window goes first, so the sandbox outlives the pages that talk to it.
    window.reset();
    sandbox.reset();
}

void bench_sea_shelf::scrollStep()
{
    Kit::TableView *table = list->HVTableView;
    // Starting halfway down leaves rows on both sides, so cells both leave and enter the screen.
    // The events are processed before timing, which keeps work queued by this long jump out of the
    // first step.
    const double start = table->maximumContentOffset().y() / 2;
    table->setContentOffset(QPointF(0, start));
    QCoreApplication::processEvents();
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> layout;
    QList<qint64> drawn;
    QElapsedTimer timer;
    // One finger step of 12 points at a time through 6,000 points of rows that come and go.
    for (double y = start; y <= start + 6000; y += 12) {
        // One timer serves both lists: it is read after the layout and again after the drawing, so
        // a value in drawn includes its layout. From start to start + 6000 inclusive there are
        // 6000 / 12 + 1 = 501 steps.
        timer.start();
        table->setContentOffset(QPointF(0, y));
        layout.append(timer.nsecsElapsed());
        QPainter p(&frame);
        list->render(&p);
        drawn.append(timer.nsecsElapsed());
    }
    qInfo("shelf list, %d rows: %lld steps; layout median %.3f ms, worst %.3f ms; layout and draw median %.3f ms, "
          "worst %.3f ms; cells alive %d",
          int(list->goodsRows.size()), qint64(layout.size()), SpecPanelBench::medianMs(layout),
          SpecPanelBench::worstMs(layout), SpecPanelBench::medianMs(drawn), SpecPanelBench::worstMs(drawn),
          table->numberOfCellObjects());
    // The median is checked, so a few slow steps do not fail the run.
    QVERIFY(SpecPanelBench::medianMs(layout) < 16.7);
    QVERIFY(SpecPanelBench::medianMs(drawn) < 16.7);
}

void bench_sea_shelf::appendPage()
{
    Kit::TableView *table = list->HVTableView;
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> runs;
    QElapsedTimer timer;
    for (int page = 0; page < 30; ++page) {
        // Made before the timer starts, so building the goods is not measured here. Ids go on from
        // page to page: page 2 starts at 700020.
        const PMInfoList more = seaShelfGoods(sandbox->server().baseUrl(), 10, 700000 + page * 10);
        timer.start();
        // The rows are changed behind the table's back, so reloadData has to follow before
        // anything is drawn.
        list->goodsRows.append(more);
        table->reloadData();
        QPainter p(&frame);
        list->render(&p);
        runs.append(timer.nsecsElapsed());
    }
    qInfo("a page of 10 appended to %d goods, reloaded and drawn: median %.3f ms, worst %.3f ms",
          kSeaShelfGoods, SpecPanelBench::medianMs(runs), SpecPanelBench::worstMs(runs));
    QVERIFY(SpecPanelBench::medianMs(runs) < 16.7);
}

QTEST_MAIN(bench_sea_shelf)
#include "bench_sea_shelf.moc"
