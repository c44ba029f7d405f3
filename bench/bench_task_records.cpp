// The task records with 1,000 participations: one tick of the countdown (every row's times lowered
// and the rows on screen redrawn) must stay within a 60 Hz frame (16 ms), drawing included.
//
//   build/bin/bench_task_records
#include "Bounty/Hall/AssignmentRecordView.h"
#include "Bounty/Hall/Models/AssignmentRecordModel.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

AssignmentRecordModelList thousandRecords()
{
    AssignmentRecordModelList rows;
    // Seven states taken in turn. Since seven is odd and the rows alternate between two forms of
    // the value, each state occurs in both forms within 14 rows.
    const QList<int> states { 2, 4, 5, 7, 0, 6, 3 };
    for (int i = 0; i < 1000; ++i) {
        // Even rows give the state as text and odd rows as a number, so fromJson() has to take
        // both. The two remaining times differ from row to row, from 172800 down to 171801 and
        // from 86400 down to 85401, so the rows don't all show the same countdown.
        rows.append(AssignmentRecordModel::fromJson(QVariantMap {
            { QStringLiteral("id"), 850000 + i },
            { QStringLiteral("title"), QStringLiteral("赏金任务 %1：转发新品海报到朋友圈").arg(i) },
            { QStringLiteral("state"), i % 2 ? QVariant(states.at(i % 7)) : QVariant(QString::number(states.at(i % 7))) },
            { QStringLiteral("open_date"), QStringLiteral("/Date(%1)/").arg(1765000000000LL + i * 60000LL) },
            { QStringLiteral("amount"), QStringLiteral("%1.50").arg(i % 40) },
            { QStringLiteral("t_type"), i % 3 == 0 ? 1 : 0 },
            { QStringLiteral("join_count"), 1 + i % 4 },
            { QStringLiteral("last_review_time"), 172800 - i },
            { QStringLiteral("last_submit_time"), 86400 - i },
        }));
    }
    return rows;
}

} // namespace

class bench_task_records : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countdownTickWithAThousandRecords();
};

void bench_task_records::countdownTickWithAThousandRecords()
{
    TestSupport::RootWindow window;
    Kit::setAnimationsFinishAtOnce(true);
    auto *page = ShareView::open<AssignmentRecordView>(Kit::Screen::bounds(), 1);
    // The page's own first load goes nowhere here; its failure leaves the rows alone.
    QVERIFY(TestSupport::waitFor([page] { return page->replies == page->requests; }));
    // From here on only the loop below calls countDown(); a tick of the page's own timer would add
    // work outside the measurement.
    page->timer->stop();
    page->dataMutArray = thousandRecords();
    // These two lists run parallel to dataMutArray, with the review and submit seconds of record i
    // at index i. They are emptied first, as entries left over would shift every index.
    page->timeMutArray.clear();
    page->timeMutArray2.clear();
    for (const auto &row : page->dataMutArray) {
        page->timeMutArray.append(row->reviewSeconds());
        page->timeMutArray2.append(row->submitSeconds());
    }
    // Comes after all three lists are filled, so the table builds its rows from matching data.
    page->tableView->reloadData();
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    QImage frame(int(W), int(H), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    QList<qint64> ticks;
    const int rounds = 300;
    for (int i = 0; i < rounds; ++i) {
        // Ten of the 300 rounds first jump to another part of the list, so that different rows get
        // drawn: round 29 gives 1073 % 990 = 83, an offset of 12,284 points, cut to the end of the
        // list if that is nearer. The jump happens before the timer starts, but work it leaves for
        // the drawing is counted.
        if (i % 30 == 29)
            page->tableView->setContentOffset(QPointF(0, std::min((i * 37 % 990) * 148.0, page->tableView->maximumContentOffset().y())));
        timer.start();
        page->countDown();
        // Opened after the tick, so the frame shows the lowered times. It closes at the end of the
        // round, before the next one paints on the same image.
        QPainter painter(&frame);
        page->render(&painter);
        ticks.append(timer.nsecsElapsed());
    }
    std::sort(ticks.begin(), ticks.end());
    const double median = ticks.at(rounds / 2) / 1e6;
    // With 300 sorted ticks this is index 285, which leaves 14 slower ones. The check below
    // therefore tolerates a few outliers, while the worst tick is still printed.
    const double p95 = ticks.at(rounds * 95 / 100) / 1e6;
    qInfo("one countdown tick (1000 records, visible rows redrawn): median %.2f ms, 95th %.2f ms, worst %.2f ms", median, p95,
          ticks.last() / 1e6);
    QVERIFY2(p95 < 16.0, qPrintable(QStringLiteral("95th percentile %1 ms over a 16 ms frame").arg(p95)));
}

QTEST_MAIN(bench_task_records)
#include "bench_task_records.moc"
