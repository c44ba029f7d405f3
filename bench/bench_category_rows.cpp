// The goods search result list at scale: 10,000 goods with full tag lines (special price or
// promotion with its closing date, purchase limit, pocket money, cash back, gold tickets) in
// buyer rows, the rows all goods result pages share. One scroll step (layout, and layout with
// drawing) must stay well inside a 60 Hz frame (16.7 ms).
//
//   build/bin/bench_category_rows
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "ScrollBench.h"
#include "Search/SearchView.h"
#include "TestSupport.h"

#include <QtTest>
#include <algorithm>

namespace {

constexpr int kRowsBenchGoods = 10000;

PMInfoList rowsBenchGoods()
{
    PMInfoList out;
    out.reserve(kRowsBenchGoods);
    for (int i = 0; i < kRowsBenchGoods; ++i) {
        auto goods = std::make_shared<PMInfo>();
        goods->good_id = 200000 + i;
        goods->good_name = QStringLiteral("竹韵茶杯 第%1号").arg(i + 1);
        goods->sell_price = QStringLiteral("%1.90").arg(10 + i % 90);
        goods->shops_price = QStringLiteral("%1.50").arg(8 + i % 90);
        goods->market_price = QStringLiteral("%1.00").arg(20 + i % 90);
        goods->avg_profits = QStringLiteral("2.40");
        goods->good_store = i % 7 ? QStringLiteral("有库存") : QStringLiteral("无库存");
        goods->zis_special_price = 1 + i % 2;
        goods->zend_date = QStringLiteral("2026-12-25 12:00:00");
        goods->is_xg = 1;
        goods->is_virtual = 1;
        goods->cash_back = 12;
        goods->is_gold = 1;
        out.append(goods);
    }
    return out;
}

} // namespace

class bench_category_rows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scrollStepThroughResults();

private:
    std::unique_ptr<TestSupport::RootWindow> window;
    SearchView *page = nullptr;
};

void bench_category_rows::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    Kit::setAnimationsFinishAtOnce(true);
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 10;
    Singleton::shareInstance()->sellerInfo = info;
    page = new SearchView(Kit::Screen::bounds(), 1);
    window->root()->addSubview(page);
    page->SRData = rowsBenchGoods();
    page->SRTableView->setHidden(false);
    page->SRTableView->reloadData();
}

void bench_category_rows::scrollStepThroughResults()
{
    Kit::TableView *table = page->SRTableView;
    const double end = std::min(table->maximumContentOffset().y(), 125.0 * 2000);
    ScrollBench::Steps steps(table, page, ScrollBench::screenFrame());
    steps.through(0, end, 12);
    // The far end of the list as well.
    steps.throughToEnd(table->maximumContentOffset().y() - 2000, 12);
    qInfo("%d steps through %d goods rows; %s; cells alive %d", steps.drawn.count(), kRowsBenchGoods,
          qPrintable(steps.medians()), table->numberOfCellObjects());
    QVERIFY(steps.drawn.medianMs() < 16.7);
    QVERIFY(table->numberOfCellObjects() < 40);
}

QTEST_MAIN(bench_category_rows)
#include "bench_category_rows.moc"
