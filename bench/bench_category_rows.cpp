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
#include "Search/SearchView.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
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
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> layout;
    QList<qint64> drawn;
    QElapsedTimer timer;
    for (double y = 0; y <= end; y += 12) {
        timer.start();
        table->setContentOffset(QPointF(0, y));
        layout.append(timer.nsecsElapsed());
        QPainter p(&frame);
        page->render(&p);
        drawn.append(timer.nsecsElapsed());
    }
    // The far end of the list as well.
    for (double y = table->maximumContentOffset().y() - 2000; y <= table->maximumContentOffset().y(); y += 12) {
        timer.start();
        table->setContentOffset(QPointF(0, y));
        layout.append(timer.nsecsElapsed());
        QPainter p(&frame);
        page->render(&p);
        drawn.append(timer.nsecsElapsed());
    }
    std::sort(layout.begin(), layout.end());
    std::sort(drawn.begin(), drawn.end());
    qInfo("%lld steps through %d goods rows; layout median %.3f ms, worst %.3f ms; layout and draw median %.3f ms, "
          "worst %.3f ms; cells alive %d",
          qint64(layout.size()), kRowsBenchGoods, layout.at(layout.size() / 2) / 1e6, layout.last() / 1e6,
          drawn.at(drawn.size() / 2) / 1e6, drawn.last() / 1e6, table->numberOfCellObjects());
    QVERIFY(drawn.at(drawn.size() / 2) < 16.7e6);
    QVERIFY(table->numberOfCellObjects() < 40);
}

QTEST_MAIN(bench_category_rows)
#include "bench_category_rows.moc"
