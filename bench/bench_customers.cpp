// The customer list holding 10,000 loaded customers (records made in memory): a tap on each sort
// button (sort and reload) and one scroll step, each of which must fit a 60 Hz frame (16.7 ms).
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "ScrollBench.h"
#include "Shop/Setup/CustomManageView.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// The fixed seed makes each call return the same list, so each sort has the same work. Mobile
// numbers are padded to eight digits after 139: customer 42 gets 13900000042. Amounts run from
// 0.00 to 99999.99, and customer ids may repeat.
CustomInfoList benchCustomers(int count)
{
    QRandomGenerator random(7);
    CustomInfoList out;
    for (int i = 0; i < count; ++i) {
        auto info = std::make_shared<CustomInfo>();
        info->customId = 100000 + int(random.bounded(900000));
        info->username = QStringLiteral("客户%1").arg(i);
        info->mobile = QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'));
        info->order_count = int(random.bounded(50));
        info->order_amount = double(random.bounded(10000000)) / 100.0;
        info->zorder_profits = info->order_amount / 10;
        out.append(info);
    }
    return out;
}

// Puts the rows straight into the page's data, so the table has to be reloaded by hand. The page
// hangs under the root view of w, which the caller must keep alive while using the returned
// pointer.
CustomManageView *benchPage(TestSupport::RootWindow &w)
{
    auto *page = new CustomManageView(Kit::Screen::bounds(), 1);
    w.root()->addSubview(page);
    page->show();
    page->data.rows = benchCustomers(10000);
    page->CMTableView->reloadData();
    return page;
}

} // namespace

class bench_customers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Kit::setAnimationsFinishAtOnce(true); }
    void sortTap_data();
    void sortTap();
    void scrollStep();
};

void bench_customers::sortTap_data()
{
    QTest::addColumn<int>("tag");
    QTest::newRow("默认排序") << 261;
    QTest::newRow("交易金额") << 262;
    QTest::newRow("交易次数") << 263;
}

void bench_customers::sortTap()
{
    QFETCH(int, tag);
    TestSupport::RootWindow w;
    CustomManageView *page = benchPage(w);
    QElapsedTimer timer;
    qint64 total = 0;
    qint64 worst = 0;
    int taps = 0;
    // QBENCHMARK may run this block many times, and its own figure includes rebuilding the 10,000
    // records. The separate timer covers the tap alone, and the limit below is checked against its
    // mean.
    QBENCHMARK
    {
        // Each tap starts from the server's order again, so that every tap really sorts.
        page->data.rows = benchCustomers(10000);
        timer.start();
        page->BtnClick(tag);
        const qint64 spent = timer.nsecsElapsed();
        total += spent;
        worst = std::max(worst, spent);
        ++taps;
    }
    qInfo("sort tap: mean %.3f ms, worst %.3f ms over %d taps", total / 1e6 / taps, worst / 1e6, taps);
    QVERIFY(total / taps < 16.7e6);
}

void bench_customers::scrollStep()
{
    TestSupport::RootWindow w;
    Kit::TableView *table = benchPage(w)->CMTableView;
    // Starting halfway down leaves rows on both sides, far from either end of the list.
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    ScrollBench::Steps steps(table, table, QSize(375, 667));
    QBENCHMARK
    {
        steps.by(12);
    }
    qInfo("scroll step: %s", qPrintable(steps.means()));
    QVERIFY(steps.drawn.meanMs() < 16.7);
}

QTEST_MAIN(bench_customers)
#include "bench_customers.moc"
