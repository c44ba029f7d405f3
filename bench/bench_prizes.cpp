// 我的奖品 holding 1,000 prizes (records made in memory): one scroll step, with drawing, must fit a
// 60 Hz frame (16.7 ms).
#include "Activities/Lottery/MyEarnView.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "ScrollBench.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

// Builds the prize records directly, hands them to a shown MyEarnView and times 12 pt scroll steps
// from the middle of its table. No server takes part: scrollStep replaces the page's DataSource
// and reloads the table itself. The records vary by index so that neighbouring rows differ: i = 3
// gives type 2, value 15.5 and state 0, while i = 4 gives type 1, value 2 and state 1.
MyPrizeModelList benchPrizes(int count)
{
    MyPrizeModelList out;
    for (int i = 0; i < count; ++i) {
        auto prize = std::make_shared<MyPrizeModel>();
        prize->draw_id = 900000 + i;
        prize->name = QStringLiteral("奖品%1 蓝牙音箱").arg(i);
        prize->type = 1 + i % 2;
        prize->value = i % 2 ? QVariant(12.5 + i) : QVariant(1 + i % 3);
        prize->state = i % 3;
        prize->state_txt = QStringLiteral("待发货");
        prize->source = QStringLiteral("幸运大转盘");
        prize->datetime = QStringLiteral("/Date(%1)/").arg(1796904900000LL + i * 60000LL);
        out.append(prize);
    }
    return out;
}

} // namespace

class bench_prizes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Kit::setAnimationsFinishAtOnce(true); }
    void scrollStep();
};

void bench_prizes::scrollStep()
{
    TestSupport::RootWindow w;
    auto *page = new MyEarnView(Kit::Screen::bounds(), qint64(1));
    w.root()->addSubview(page);
    page->show();
    page->DataSource = benchPrizes(1000);
    page->tableView->reloadData();
    Kit::TableView *table = page->tableView;
    // The offset is half the content height, so it has to follow reloadData, which makes the table
    // take up the 1,000 records.
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    ScrollBench::Steps steps(table, table, QSize(375, 667));
    QBENCHMARK
    {
        steps.by(12);
    }
    qInfo("scroll step: %s", qPrintable(steps.means()));
    QVERIFY(steps.drawn.meanMs() < 16.7);
}

QTEST_MAIN(bench_prizes)
#include "bench_prizes.moc"
