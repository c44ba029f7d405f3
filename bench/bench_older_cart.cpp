// The older cart holding 200 lines (records made in memory): how long one scroll step takes to
// lay out and draw; and a goods-list order confirmation of 50 lines: how long it takes to open
// and draw. Each must stay inside a 60 Hz frame (16.7 ms).
#include "Cart/ShoppingCartView.h"
#include "Checkout/SubmitOrderView.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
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
    cart->PVTableView->reloadData();
    Kit::TableView *table = cart->PVTableView;
    table->setContentOffset(QPointF(0, table->contentSize().height() / 3));
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    double y = table->contentOffset().y();
    QElapsedTimer timer;
    qint64 worst = 0;
    QBENCHMARK {
        timer.start();
        y += 12;
        table->setContentOffset(QPointF(0, y));
        QPainter p(&frame);
        table->render(&p);
        worst = std::max(worst, timer.nsecsElapsed());
    }
    qInfo("worst step: %.3f ms", worst / 1e6);
    QVERIFY(worst < 16.7e6);
}

void bench_older_cart::goodsListOpenAndDraw()
{
    TestSupport::RootWindow w;
    const QList<SubProductInfo> lines = benchOrderLines(50);
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    const auto openAndDraw = [&] {
        auto *page = new SubmitOrderView(Kit::Screen::bounds(), lines, 1);
        w.root()->addSubview(page);
        QPainter p(&frame);
        page->render(&p);
        return page;
    };
    // The first page of the process also loads fonts and pictures: not a frame of its own.
    delete openAndDraw();
    QElapsedTimer timer;
    QList<qint64> times;
    QBENCHMARK {
        timer.start();
        QWidget *page = openAndDraw();
        times.append(timer.nsecsElapsed());
        page->hide();
        page->deleteLater();
    }
    std::sort(times.begin(), times.end());
    const qint64 median = times.at(times.size() / 2);
    qInfo("open and draw: median %.3f ms, worst %.3f ms", median / 1e6, times.last() / 1e6);
    QVERIFY(median < 16.7e6);
}

QTEST_MAIN(bench_older_cart)
#include "bench_older_cart.moc"
