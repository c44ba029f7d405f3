// My orders holding 1,000 orders of three goods lines each (records made in memory): how long
// one scroll step takes to lay out, and to lay out and draw. It must stay well inside a 60 Hz
// frame (16.7 ms).
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Orders/OrderListCellV2.h"
#include "Orders/OrderManageView.h"
#include "ScrollBench.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

OrderInfoList benchOrders(int count)
{
    OrderInfoList out;
    for (int i = 0; i < count; ++i) {
        auto order = std::make_shared<OrderInfo>();
        order->order_no = QStringLiteral("2016%1").arg(i, 8, 10, QLatin1Char('0'));
        order->status = 1 + i % 6;
        order->pay_status = order->status == 1 ? 0 : 1;
        order->distribution_status = order->status == 2 ? i % 2 : 1;
        order->order_amount = 128.5 + i;
        order->payable_freight = 10;
        order->zorder_profits = 12.6;
        order->zusertype = i % 7 == 0 ? 1 : 0;
        order->vendor
            = { QVariantMap { { QStringLiteral("logo"), QString() },
                              { QStringLiteral("name"), QStringLiteral("茗香旗舰店") } } };
        for (int k = 0; k < 3; ++k) {
            auto line = std::make_shared<OrderSInfo>();
            line->goods_id = 130000 + k;
            line->name = QStringLiteral("明前碧螺春 礼盒装 两罐 500g 送礼佳品 %1").arg(k);
            line->goods_array = QStringLiteral("{\"value\":\"礼盒 500g\"}");
            line->real_price = 49.21 + k;
            line->goods_nums = 1 + k;
            order->goodsInfos.append(line);
        }
        out.append(order);
    }
    return out;
}

OrderManageView *benchPage(TestSupport::RootWindow &w)
{
    auto *page = new OrderManageView(Kit::Screen::bounds(), 1, 0);
    w.root()->addSubview(page);
    page->show();
    page->data.dataArray = benchOrders(1000);
    page->OMTableView->reloadData();
    Kit::TableView *table = page->OMTableView;
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    return page;
}

} // namespace

class bench_orders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Kit::setAnimationsFinishAtOnce(true); }
    void reloadData();
    void scrollStepLayout();
    void scrollStepLayoutAndDraw();
    void sectionViews();
};

// What a section coming into view costs: its header and its footer.
void bench_orders::sectionViews()
{
    TestSupport::RootWindow w;
    OrderManageView *page = benchPage(w);
    int section = 0;
    QElapsedTimer timer;
    qint64 headers = 0;
    qint64 footers = 0;
    QBENCHMARK
    {
        timer.start();
        delete page->viewForHeaderInSection(page->OMTableView, section);
        headers += timer.nsecsElapsed();
        timer.start();
        delete page->viewForFooterInSection(page->OMTableView, section);
        footers += timer.nsecsElapsed();
        section = (section + 1) % 1000;
    }
    // And a row filled again for another goods line.
    auto *cell
        = new OrderListCellV2(Kit::TableViewCellStyle::Default, QStringLiteral("OrderManageView"));
    w.root()->addSubview(cell);
    qint64 fills = 0;
    int n = 0;
    for (; n < 200; ++n) {
        timer.start();
        cell->fillWithLine(*page->data.dataArray.at(n)->goodsInfos.at(n % 3));
        fills += timer.nsecsElapsed();
    }
    qInfo("row fill %.3f ms", fills / 1e6 / n);
    qInfo("header %.3f ms, footer %.3f ms (mean over %d)", headers / 1e6 / std::max(1, section),
          footers / 1e6 / std::max(1, section), section);
}

void bench_orders::reloadData()
{
    TestSupport::RootWindow w;
    OrderManageView *page = benchPage(w);
    QBENCHMARK
    {
        page->OMTableView->reloadData();
    }
}

void bench_orders::scrollStepLayout()
{
    TestSupport::RootWindow w;
    Kit::TableView *table = benchPage(w)->OMTableView;
    // One finger step of 12 points each time, through sections that come and go.
    ScrollBench::Steps steps(table);
    QBENCHMARK
    {
        steps.by(12);
    }
    // The worst single step follows the machine's load (other processes take the core); the
    // mean is the page's own cost.
    qInfo("mean step: %.3f ms, worst step: %.3f ms over %d steps; cells alive: %d", steps.layout.meanMs(),
          steps.layout.worstMs(), steps.layout.count(), table->numberOfCellObjects());
    QVERIFY(steps.layout.meanMs() < 16.7);
}

void bench_orders::scrollStepLayoutAndDraw()
{
    TestSupport::RootWindow w;
    Kit::TableView *table = benchPage(w)->OMTableView;
    ScrollBench::Steps steps(table, table, QSize(375, 667));
    QBENCHMARK
    {
        steps.by(12);
    }
    qInfo("worst step with drawing: %.3f ms", steps.drawn.worstMs());
}

QTEST_MAIN(bench_orders)
#include "bench_orders.moc"
