// 我的奖品 holding 1,000 prizes (records made in memory): one scroll step, with drawing, must fit a
// 60 Hz frame (16.7 ms).
#include "Activities/Lottery/MyEarnView.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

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
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    QImage frame(375, 667, QImage::Format_ARGB32_Premultiplied);
    double y = table->contentOffset().y();
    QElapsedTimer timer;
    qint64 total = 0;
    qint64 totalDrawn = 0;
    int steps = 0;
    QBENCHMARK
    {
        timer.start();
        y += 12;
        table->setContentOffset(QPointF(0, y));
        total += timer.nsecsElapsed();
        QPainter p(&frame);
        table->render(&p);
        totalDrawn += timer.nsecsElapsed();
        ++steps;
    }
    qInfo("scroll step: mean %.3f ms layout, %.3f ms with drawing over %d steps", total / 1e6 / steps,
          totalDrawn / 1e6 / steps, steps);
    QVERIFY(totalDrawn / steps < 16.7e6);
}

QTEST_MAIN(bench_prizes)
#include "bench_prizes.moc"
