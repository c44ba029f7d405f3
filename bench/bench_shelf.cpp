// The shop goods list with 10,000 goods loaded: one scroll step (layout and drawing) and a move
// to the top of ten selected goods must each fit a 60 Hz frame (16.7 ms).
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "ScrollBench.h"
#include "Shop/Shelf/ShopGoodsListPart.h"
#include "Shop/Shelf/ShopManageView.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Puts 10,000 generated goods straight into a shop shelf page, then times scroll steps and moving
// ten selected goods to the top. Each slot gets a new window and a page from shelfWithGoods, so
// the reordering in one cannot affect the other. Both slots check the worst time, not a median, so
// a single slow step or move fails the run.
ShopInfoList tenThousandGoods()
{
    ShopInfoList list;
    for (int i = 0; i < 10000; ++i) {
        auto info = std::make_shared<ShopInfo>();
        info->m_id = 900000 + i;
        info->name = QStringLiteral("店铺商品 %1").arg(i);
        info->sell_price = 10 + i % 90;
        info->profit = 1.5;
        info->store_nums = i % 7;
        info->commend_id = i % 11 == 0;
        // Set for i % 5 == 0, while isCX is set for i % 5 == 1, so no goods carries both marks.
        info->zis_special_price = i % 5 == 0;
        info->isCX = i % 5 == 1;
        info->zbegin_date = QStringLiteral("2026/12/01");
        info->zend_date = QStringLiteral("2026/12/31");
        list << info;
    }
    return list;
}

// The page is hung into w, which the caller must keep alive while it uses the returned pointer.
ShopManageView *shelfWithGoods(TestSupport::RootWindow &w)
{
    Kit::setAnimationsFinishAtOnce(true);
    auto *page = new ShopManageView(Kit::Screen::bounds(), qint64(1));
    w.root()->addSubview(page);
    page->list->data.m_dataArray = tenThousandGoods();
    // Needed because the array was assigned directly, without the table hearing of it.
    page->list->table->reloadData();
    return page;
}

} // namespace

class bench_shelf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scrollStep();
    void moveTenToTop();
};

void bench_shelf::scrollStep()
{
    TestSupport::RootWindow w;
    ShopManageView *page = shelfWithGoods(w);
    Kit::TableView *table = page->list->table;
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    ScrollBench::Steps steps(table, table, QSize(int(table->width()), int(table->height())));
    QBENCHMARK {
        steps.by(12);
    }
    qInfo("scroll step (layout and drawing), worst: %.3f ms", steps.drawn.worstMs());
    QVERIFY(steps.drawn.worstMs() < 16.7);
}

void bench_shelf::moveTenToTop()
{
    TestSupport::RootWindow w;
    ShopManageView *page = shelfWithGoods(w);
    page->AddOrPXGoods(page->Editbtn);
    QElapsedTimer timer;
    qint64 worst = 0;
    // Shifts the picks by one place from pass to pass. They lie at 500 + k * 950 + round % 50, so
    // between 500 and 9,050 + 49 = 9,099, inside the 10,000 goods.
    int round = 0;
    // The selection is emptied and filled again in each pass before the timer starts, so the move
    // alone is measured.
    QBENCHMARK {
        // Ten goods spread over the list, selected as the user would have.
        page->SelectData.clear();
        for (int k = 0; k < 10; ++k)
            page->SelectData << page->list->data.m_dataArray.at(500 + k * 950 + round % 50);
        ++round;
        timer.start();
        page->AddOrPXGoods(page->GoTopBtn);
        worst = std::max(worst, timer.nsecsElapsed());
    }
    qInfo("move ten to the top of 10,000, worst: %.3f ms", worst / 1e6);
    QVERIFY(worst < 16.7e6);
}

QTEST_MAIN(bench_shelf)
#include "bench_shelf.moc"
