// The catalogue holding 10,000 goods: one scroll step (layout, and layout with drawing) and
// select all (marking every row, drawn) must stay inside a 60 Hz frame (16.7 ms).
//
//   build/bin/bench_catalogue
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Home/HouseVC.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/TableView.h"
#include "SandboxFixture.h"
#include "TestSupport.h"
#include "sandbox/Server.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

constexpr int kCatalogueBenchGoods = 10000;

// Sorts its own copy and gives 0 for an empty list.
double catalogueMedianMs(QList<qint64> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs.isEmpty() ? 0 : runs.at(runs.size() / 2) / 1e6;
}

PMInfoList catalogueBenchGoods(const QString &base)
{
    PMInfoList goods;
    goods.reserve(kCatalogueBenchGoods);
    for (int i = 0; i < kCatalogueBenchGoods; ++i) {
        auto info = std::make_shared<PMInfo>();
        info->good_id = 600000 + i;
        info->good_name = QStringLiteral("精选好茶 第%1号 一级茶叶礼盒装").arg(i + 1);
        // The cents are padded to two digits: i = 5 gives 15.05 and, after the 900 wrap, so does i
        // = 905. The market price is the same whole part plus 10, here 25.00.
        info->sell_price = QStringLiteral("%1.%2").arg(10 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0'));
        info->market_price = QStringLiteral("%1.00").arg(20 + i % 900);
        info->shops_price = info->sell_price;
        info->avg_profits = QStringLiteral("3.50");
        info->cash_back = i % 3 == 0 ? 12.6 : 0;
        info->good_store = i % 7 == 0 ? QStringLiteral("缺货") : QStringLiteral("有库存");
        // All goods point at the same picture on the sandbox server, so the rows differ in text
        // but not in image.
        info->img_url = base + QStringLiteral("/images/goods-100100.png");
        goods.append(info);
    }
    return goods;
}

} // namespace

class bench_catalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Both slots work on the one page and run in this order: scrolling is measured before
    // `selectAll` switches the table to editing, which is not undone.
    void scrollStep();
    void selectAll();

private:
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
    HouseVC *page = nullptr;
};

void bench_catalogue::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    // Set before the page is made, so that its first request already goes to the sandbox.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), sandbox->servicesUrl());
    Kit::setAnimationsFinishAtOnce(true);
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 1001;
    Singleton::shareInstance()->sellerInfo = info;
    page = new HouseVC();
    page->present(window->root(), false);
    // Waits for the page's own first load to be over. A reply still on its way could otherwise put
    // its goods in place of the 10,000 set below.
    QVERIFY(TestSupport::waitFor([this] {
        return !page->m_dataArray.isEmpty() && Singleton::shareInstance()->loadingCount() == 0;
    }));
    page->m_dataArray = catalogueBenchGoods(sandbox->server().baseUrl());
    // The array is replaced behind the table's back, so the table must be told to count and lay
    // out its rows anew.
    page->HVTableView->reloadData();
}

void bench_catalogue::cleanupTestCase()
{
    // The page's window goes first, while the server it talks to is still there.
    window.reset();
    sandbox.reset();
}

void bench_catalogue::scrollStep()
{
    Kit::TableView *table = page->HVTableView;
    // Starting halfway leaves rows above and below, as in the middle of a long scroll.
    const double start = table->maximumContentOffset().y() / 2;
    table->setContentOffset(QPointF(0, start));
    // The jump to the start and the work it queued are done before the first timed step.
    QCoreApplication::processEvents();
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> layout, drawn;
    QElapsedTimer timer;
    // 501 steps of 12. The first sets the offset the table already has, so it moves nothing.
    // Events are not processed between steps, so work that a step queues is in none of these
    // times.
    for (double y = start; y <= start + 6000; y += 12) {
        timer.start();
        table->setContentOffset(QPointF(0, y));
        // The timer runs on after this reading, so the second one holds layout and drawing
        // together.
        layout << timer.nsecsElapsed();
        QPainter p(&frame);
        // The whole page is drawn and not the table alone, as a frame on the screen would need.
        page->render(&p);
        drawn << timer.nsecsElapsed();
    }
    qInfo("catalogue, %d goods: scroll step layout median %.3f ms, with drawing %.3f ms", kCatalogueBenchGoods,
          catalogueMedianMs(layout), catalogueMedianMs(drawn));
    QVERIFY(catalogueMedianMs(layout) < 16.7);
    QVERIFY(catalogueMedianMs(drawn) < 16.7);
}

void bench_catalogue::selectAll()
{
    page->HVTableView->setEditing(true, false);
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> marking, unmarking;
    QElapsedTimer timer;
    // Each call turns the marking round, so even runs mark all rows and odd runs unmark them: five
    // times each, with the third smallest as the median. This counts on no row being marked at the
    // start.
    for (int run = 0; run < 10; ++run) {
        timer.start();
        page->selectAll(); // every row marked, drawn
        QPainter p(&frame);
        page->render(&p);
        (run % 2 == 0 ? marking : unmarking) << timer.nsecsElapsed();
    }
    qInfo("catalogue, %d goods: select all, drawn: median %.3f ms; unselect all, drawn: median %.3f ms",
          kCatalogueBenchGoods, catalogueMedianMs(marking), catalogueMedianMs(unmarking));
    // Both directions are judged apart, so a slow one cannot hide behind the other.
    QVERIFY(catalogueMedianMs(marking) < 16.7);
    QVERIFY(catalogueMedianMs(unmarking) < 16.7);
}

QTEST_MAIN(bench_catalogue)
#include "bench_catalogue.moc"
