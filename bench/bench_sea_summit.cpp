// The cross-border order confirmation with 50 lines (records made in memory): how long it takes
// to build and draw. It must stay inside a 60 Hz frame (16.7 ms).
#include "CrossBorder/SeaSummitView.h"
#include "Kit/Screen.h"
#include "PageOpenBench.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

QList<SubProductInfo> benchSeaLines(int count)
{
    QList<SubProductInfo> lines;
    for (int i = 0; i < count; ++i) {
        SubProductInfo p;
        p.product_id = (900001 + i % 25) * 100 + 1;
        p.goods_id = 900001 + i % 25;
        p.goods_price = p.real_price = Money::fromFen(9900 + i);
        p.goods_nums = 1 + i % 3;
        p.productName = QStringLiteral("澳洲进口奶粉 900g %1").arg(i);
        p.spec = QStringLiteral("2段");
        p.Rate_Amount = QStringLiteral("10.%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        p.IsSpecialPrice = i % 9 == 0;
        p.IsCashDough = i % 4 == 0;
        p.CashDough = Money::fromFen(500);
        lines.append(p);
    }
    return lines;
}

} // namespace

class bench_sea_summit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void confirmationOpenAndDraw();
};

void bench_sea_summit::confirmationOpenAndDraw()
{
    TestSupport::RootWindow w;
    const QList<SubProductInfo> lines = benchSeaLines(50);
    PageOpenBench::openAndDraw([&] {
        auto *page = new SeaSummitView(Kit::Screen::bounds(), lines, 1);
        w.root()->addSubview(page);
        return page;
    });
}

QTEST_MAIN(bench_sea_summit)
#include "bench_sea_summit.moc"
