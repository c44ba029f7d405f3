// The sharing material page holding 200 items of nine pictures each (material made in memory;
// the picture addresses are not fetched): building one row and one scroll step, each of which
// must fit a 60 Hz frame (16.7 ms).
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/UserDefaults.h"
#include "Promotion/WeArmsViewController.h"
#include "ScrollBench.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Builds one section holding all the items. Ids and captions count from 1 while picture names
// count from 0, so the first item has armid 1, the caption number 1 and pictures 0-0.png to
// 0-8.png. No two items share a picture address.
WeArmsRules::Material benchMaterial(int items)
{
    WeArmsRules::Material material;
    WeArmsGoodsList list;
    for (int i = 0; i < items; ++i) {
        auto item = std::make_shared<WeArmsGoodsModel>();
        item->armid = 1 + i;
        item->desc = QStringLiteral("第%1条素材：新茶上市，明前头采，限量一百份，转发朋友圈立享九折。").arg(i + 1);
        item->share_times = i;
        for (int p = 0; p < 9; ++p)
            item->imgUrls << QStringLiteral("bench://pictures/%1-%2.png").arg(i).arg(p);
        list << item;
    }
    // sections and goods each get one entry, so index 0 in both means the same section. The row
    // path { 0, row } in rowBuild counts on that.
    material.sections << QVariantMap { { QStringLiteral("type_name"), QStringLiteral("朋友圈素材") } };
    material.goods << list;
    material.shopUrl = QStringLiteral("http://bench.test/shop.html?seller_id=1001");
    material.shareUrl = QStringLiteral("http://bench.test/share.html?seller_id=1001&from=arms");
    return material;
}

WeArmsViewController *benchArms(TestSupport::RootWindow &w)
{
    // Stored before the controller is built and presented, so the value is already in place for
    // both steps.
    Kit::UserDefaults::standardUserDefaults().setBool(true, QStringLiteral("everLaunched"));
    auto *vc = new WeArmsViewController();
    vc->present(w.root(), false);
    vc->showMaterial(benchMaterial(200));
    return vc;
}

} // namespace

class bench_material : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Kit::setAnimationsFinishAtOnce(true); }
    void rowBuild();
    void scrollStep();
};

// QBENCHMARK decides how often its body runs, so the function keeps its own total, worst time and
// row count. The row index wraps after 199 back to 0, which keeps it inside the 200 items however
// many passes there are.
void bench_material::rowBuild()
{
    TestSupport::RootWindow w;
    WeArmsViewController *vc = benchArms(w);
    QElapsedTimer timer;
    qint64 total = 0;
    qint64 worst = 0;
    int rows = 0;
    int row = 0;
    QBENCHMARK
    {
        const Kit::IndexPath path { 0, row };
        timer.start();
        vc->heightForRowAtIndexPath(vc->WeArmsTableView, path);
        vc->cellForRowAtIndexPath(vc->WeArmsTableView, path);
        const qint64 spent = timer.nsecsElapsed();
        total += spent;
        worst = std::max(worst, spent);
        ++rows;
        row = (row + 1) % 200;
    }
    qInfo("row build: mean %.3f ms, worst %.3f ms over %d rows", total / 1e6 / rows, worst / 1e6, rows);
    // total is in nanoseconds, so the limit is written as 16.7e6, which is 16.7 ms. Only the mean
    // is held to the frame; the worst row is just logged.
    QVERIFY(total / rows < 16.7e6);
}

void bench_material::scrollStep()
{
    TestSupport::RootWindow w;
    Kit::TableView *table = benchArms(w)->WeArmsTableView;
    // Starting halfway down leaves rows on both sides of the visible part, and room for many
    // 12-point steps before the end of the list.
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    ScrollBench::Steps steps(table, table, QSize(375, 667));
    // The list as it stands on screen before the finger moves (fonts and rows drawn once).
    steps.drawUntimed();
    QBENCHMARK
    {
        steps.by(12);
    }
    qInfo("scroll step: %s", qPrintable(steps.means()));
    QVERIFY(steps.drawn.meanMs() < 16.7);
}

QTEST_MAIN(bench_material)
#include "bench_material.moc"
