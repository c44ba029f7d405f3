// Scrolling the bounty hall's task list with 10,000 tasks: one scroll step (a row's height
// further, each new row filled by the hall's cell from its record) must stay within a 60 Hz
// frame (16 ms), drawing included.
//
//   build/bin/bench_bounty_hall
#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Bounty/Hall/MoneyRewardCell.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

// The hall's own data source, over a list of the given tasks.
class TaskRows : public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
public:
    // Filled before the list reloads, since the row count and the cells are both read from here.
    MoneyRewardModelList rows;
    int numberOfRowsInSection(Kit::TableView *, int) override { return int(rows.size()); }
    // The scroll loop steps by the same 140, so a change here has to be made there too, or a step
    // is no longer one row.
    double heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &) override { return 140; }
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath) override
    {
        // The cast holds because the test registers MoneyRewardCell under this same identifier
        // before the first reload.
        auto *cell = static_cast<MoneyRewardCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("cell"), indexPath));
        // A dequeued cell may have shown another task before, so it is filled at each call; that
        // work is part of what a scroll step measures.
        cell->fill(*rows.at(indexPath.row), indexPath.row);
        return cell;
    }
};

MoneyRewardModelList tenThousandTasks()
{
    MoneyRewardModelList rows;
    // The remainders vary the rows without chance, so each run of the benchmark meets the same
    // mix. Task 14, for example, has two avatars and a join count of 2, amount 14.50, and is a
    // sales task because 14 is a multiple of 7.
    for (int i = 0; i < 10000; ++i) {
        QVariantList avatars;
        for (int k = 0; k < i % 12; ++k)
            avatars.append(QVariantMap { { QStringLiteral("logo"), QString() } });
        auto model = MoneyRewardModel::fromJson(QVariantMap {
            { QStringLiteral("id"), 750001 + i },
            { QStringLiteral("title"), QStringLiteral("赏金任务 %1：转发新品海报到朋友圈").arg(i) },
            { QStringLiteral("t_type"), i % 3 == 0 ? 1 : 0 },
            { QStringLiteral("is_sales"), i % 7 == 0 ? 1 : 0 },
            { QStringLiteral("p_count"), 3 },
            { QStringLiteral("surplus_number"), 50 - i % 50 },
            { QStringLiteral("hots"), (i % 11) / 2.0 },
            { QStringLiteral("amount"), QStringLiteral("%1.50").arg(i % 40) },
            { QStringLiteral("reward_str"), QStringLiteral("赏金<%1.50元>/次").arg(i % 40) },
            { QStringLiteral("task_state"), QVariantList { 0, 2, 5, 7, 8, 10 }.at(i % 6) },
            { QStringLiteral("join_count"), i % 12 },
            { QStringLiteral("join_detail"), avatars },
        });
        rows.append(model);
    }
    return rows;
}

} // namespace

class bench_bounty_hall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scrollStepWithTenThousandTasks();
};

void bench_bounty_hall::scrollStepWithTenThousandTasks()
{
    TestSupport::RootWindow window;
    Kit::setAnimationsFinishAtOnce(true);
    TaskRows source;
    QElapsedTimer timer;
    timer.start();
    // Building the records is timed and printed on its own, so it stays out of the reload and step
    // figures.
    source.rows = tenThousandTasks();
    qInfo("10000 task records built in %.1f ms", timer.nsecsElapsed() / 1e6);
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *list = new Kit::TableView(QRectF(0, 101, W, H - 93), Kit::TableViewStyle::Plain, window.root());
    list->registerClass<MoneyRewardCell>(QStringLiteral("cell"));
    list->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    // The list gets the address of a local object. Both roles are set before the reload, which
    // needs the counts, heights and cells they give.
    list->setDataSource(&source);
    list->setDelegate(&source);
    list->show();
    timer.start();
    list->reloadData();
    qInfo("reload of 10000 rows %.2f ms", timer.nsecsElapsed() / 1e6);

    QImage frame(int(W), int(H), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> steps;
    const int rounds = 300;
    // Each 50th step jumps instead of moving one row: i = 49 goes to row 49 * 37 = 1813, i = 99 to
    // row 3663, and i = 299 wraps round to row 11063 % 9990 = 1073. Such a step leaves no earlier
    // row in sight to keep.
    for (int i = 0; i < rounds; ++i) {
        // Through the whole list, a row's height per step, jumping to far rows now and then.
        const double y = (i % 50 == 49) ? (i * 37 % 9990) * 140.0 : list->contentOffset().y() + 140;
        timer.start();
        // The clamp keeps a step from going past the end of the content, where there would be
        // fewer rows to fill and draw.
        list->setContentOffset(QPointF(0, std::min(y, list->maximumContentOffset().y())));
        QPainter painter(&frame);
        list->render(&painter);
        steps.append(timer.nsecsElapsed());
    }
    std::sort(steps.begin(), steps.end());
    const double median = steps.at(rounds / 2) / 1e6;
    // Rank 285 of 300 leaves 14 slower steps above it. The six jumps fit among those, so even if
    // they are the slowest they do not decide this figure.
    const double p95 = steps.at(rounds * 95 / 100) / 1e6;
    const double worst = steps.last() / 1e6;
    qInfo("one scroll step (fill + draw): median %.2f ms, 95th %.2f ms, worst %.2f ms", median, p95, worst);
    // The 95th percentile is judged, which is stricter than the median yet lets a few stray slow
    // steps pass; the worst is only printed.
    QVERIFY2(p95 < 16.0, qPrintable(QStringLiteral("95th percentile %1 ms over a 16 ms frame").arg(p95)));
}

QTEST_MAIN(bench_bounty_hall)
#include "bench_bounty_hall.moc"
