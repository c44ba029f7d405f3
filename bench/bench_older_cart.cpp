// The older cart holding 200 lines (records made in memory): how long one scroll step takes to
// lay out and draw; and a goods-list order confirmation of 50 lines: how long it takes to open
// and draw. Each must stay inside a 60 Hz frame (16.7 ms).
#include "Cart/ShoppingCartView.h"
#include "Checkout/SubmitOrderView.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "ScrollBench.h"
#include "PageOpenBench.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

ShoppingCartRules::Lines benchCartLines(int count)
{
    ShoppingCartRules::Lines lines;
    for (int i = 0; i < count; ++i) {
        auto line = std::make_shared<ShoppingCartInfo>();
        line->gouWuCheId = QString::number(1010100 + i);
        line->goodsId = line->productsId = QString::number(1010000 + i);
        line->name = QStringLiteral("明前碧螺春 礼盒装 两罐 500g 送礼佳品 %1").arg(i);
        line->content = QStringLiteral("礼盒;500g;");
        line->sellPrice = QStringLiteral("49.%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        line->number = QString::number(1 + i % 5);
        line->storeNums = QStringLiteral("999");
        line->vendor_id = 1 + i % 2;
        line->zis_special_price = i % 7 == 0;
        line->is_xg = i % 5 == 0;
        // The quantity above runs from 1 to 5, so no line goes over this number.
        line->xgnum = 5;
        lines.append(line);
    }
    return lines;
}

QList<SubProductInfo> benchOrderLines(int count)
{
    QList<SubProductInfo> lines;
    for (int i = 0; i < count; ++i) {
        SubProductInfo p;
        p.product_id = p.goods_id = 1010000 + i;
        p.goods_price = p.real_price = Money::fromFen(4921 + i);
        p.goods_nums = 1 + i % 3;
        p.productName = QStringLiteral("明前碧螺春 礼盒装 %1").arg(i);
        p.spec = QStringLiteral("礼盒;500g;");
        p.IsSpecialPrice = i % 9 == 0;
        p.IsCashDough = i % 4 == 0;
        lines.append(p);
    }
    return lines;
}

} // namespace

class bench_older_cart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cartScrollStep();
    void goodsListOpenAndDraw();
};

void bench_older_cart::cartScrollStep()
{
    TestSupport::RootWindow w;
    auto *cart = new ShoppingCartView(Kit::Screen::bounds(), qint64(1));
    w.root()->addSubview(cart);
    cart->dataList = benchCartLines(200);
    // The lines were put straight into dataList, so the table is reloaded before its content
    // height is read for the offset below.
    cart->PVTableView->reloadData();
    Kit::TableView *table = cart->PVTableView;
    table->setContentOffset(QPointF(0, table->contentSize().height() / 3));
    ScrollBench::Steps steps(table, table, ScrollBench::screenFrame());
    QBENCHMARK {
        steps.by(12);
    }
    qInfo("worst step: %.3f ms", steps.drawn.worstMs());
    // The worst step is held to the limit here, not the mean, so a single slow step fails the run.
    // No untimed draw comes first, which means the cost of drawing fonts and rows for the first
    // time counts too.
    QVERIFY(steps.drawn.worstMs() < 16.7);
}

void bench_older_cart::goodsListOpenAndDraw()
{
    TestSupport::RootWindow w;
    // Made once, outside the callback, so that building the records is not part of opening a page.
    // The callback captures the window and the lines by reference; both live until openAndDraw
    // returns.
    const QList<SubProductInfo> lines = benchOrderLines(50);
    PageOpenBench::openAndDraw([&] {
        auto *page = new SubmitOrderView(Kit::Screen::bounds(), lines, 1);
        w.root()->addSubview(page);
        return page;
    });
}

QTEST_MAIN(bench_older_cart)
#include "bench_older_cart.moc"
