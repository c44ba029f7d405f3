// Scrolling the publisher's own task list with 1,000 tasks, each a row and its figures panel:
// one scroll step (a row and its panel further, new rows filled and new panels built as the
// list does) must stay within a 60 Hz frame (16 ms), drawing included.
//
//   build/bin/bench_bounty_tasks
#include "Bounty/Hall/Models/TaskAnnouncementModel.h"
#include "Bounty/Hall/TaskAnnouncementCell.h"
#include "Bounty/Hall/TaskAnnouncementPanel.h"
#include "Bounty/Hall/TaskAnnouncementRules.h"
#include "Bounty/Hall/TaskAnnouncementView.h"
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

// The list's sections over the given tasks: a row each and the panel under it.
class OwnTaskSections : public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
public:
    // One task is one section, so a section number is also the index into this list.
    TaskAnnouncementModelList rows;
    int numberOfSectionsInTableView(Kit::TableView *) override { return int(rows.size()); }
    int numberOfRowsInSection(Kit::TableView *, int) override { return 1; }
    double heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &) override { return 105; }
    double heightForHeaderInSection(Kit::TableView *, int) override { return 1; }
    double heightForFooterInSection(Kit::TableView *, int section) override
    {
        // The footer's height follows the task's state, so the sections need not all be equally
        // tall.
        return TaskAnnouncementRules::panelHeight(rows.at(section)->task_state);
    }
    QWidget *viewForFooterInSection(Kit::TableView *, int section) override
    {
        // A new panel is built at each call and no pointer to it is kept here, so there is no
        // reuse as with the cells, and the cost of building falls in the step that asks for the
        // footer.
        return new TaskAnnouncementPanel(rows.at(section), section);
    }
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath) override
    {
        auto *cell = static_cast<TaskAnnouncementCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("cellID"), indexPath));
        // The record is picked by section, as the row is 0 in each of them. Filling goes through
        // the page's own function, so the benchmark measures the same work as the page does.
        TaskAnnouncementView::fillCell(cell, *rows.at(indexPath.section));
        return cell;
    }
};

TaskAnnouncementModelList thousandTasks()
{
    TaskAnnouncementModelList rows;
    for (int i = 0; i < 1000; ++i) {
        // The figures of a task agree with each other. Joined and remaining places add up to the
        // 50 of `task_number`, and `task_amount` is 50 times `amount`: task 3 has 3 joined and 47
        // left, and 50 * 3.50 = 175.00, which is 3 * 50 + 25. The states run through 0 to 6, so
        // neighbouring tasks differ.
        rows.append(TaskAnnouncementModel::fromJson(QVariantMap {
            { QStringLiteral("id"), 930001 + i },
            { QStringLiteral("title"), QStringLiteral("我的赏金任务 %1：到店体验并晒图").arg(i) },
            { QStringLiteral("task_state"), i % 7 },
            { QStringLiteral("task_number"), 50 },
            { QStringLiteral("surplus_number"), 50 - i % 50 },
            { QStringLiteral("join_count"), i % 50 },
            { QStringLiteral("receive_count"), i % 9 },
            { QStringLiteral("hots"), (i % 11) / 2.0 },
            { QStringLiteral("amount"), QStringLiteral("%1.50").arg(i % 40) },
            { QStringLiteral("task_amount"), QStringLiteral("%1.00").arg((i % 40) * 50 + 25) },
            { QStringLiteral("reward_str"), QStringLiteral("赏金<%1.50元>/次").arg(i % 40) },
            { QStringLiteral("begin_time"), QStringLiteral("2026-12-01") },
            { QStringLiteral("end_time"), QStringLiteral("2027-01-31") },
        }));
    }
    return rows;
}

} // namespace

class bench_bounty_tasks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scrollStepWithAThousandOwnTasks();
};

void bench_bounty_tasks::scrollStepWithAThousandOwnTasks()
{
    TestSupport::RootWindow window;
    Kit::setAnimationsFinishAtOnce(true);
    OwnTaskSections source;
    // The records are made before the timer starts, so the reload figure below covers the list's
    // work alone.
    source.rows = thousandTasks();
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *list = new Kit::TableView(QRectF(0, 105, W, H - 93), Kit::TableViewStyle::Grouped, window.root());
    // The identifier must be the one the data source asks for, and the class the one it casts to.
    list->registerClass<TaskAnnouncementCell>(QStringLiteral("cellID"));
    list->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    list->setDataSource(&source);
    list->setDelegate(&source);
    list->show();
    QElapsedTimer timer;
    timer.start();
    // With 1,000 sections the list asks for the heights of many headers, rows and footers; this is
    // printed once and not judged.
    list->reloadData();
    qInfo("reload of 1000 tasks %.2f ms", timer.nsecsElapsed() / 1e6);

    QImage frame(int(W), int(H), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> steps;
    const int rounds = 300;
    // Header 1, row 105 and a panel counted at 160 make 266. The list itself takes each footer's
    // height from the rules, so this is a fixed distance to scroll and not the exact start of a
    // task.
    const double section = 1 + 105 + 160;
    // At i = 49 the target is 1813 % 990 = 823 sections down, 218918 in offset. The next jumps go
    // to 693, 563, 433, 303 and 173, so they lead back up the list and the steps after each run
    // down again.
    for (int i = 0; i < rounds; ++i) {
        // Down the list, a task per step, jumping to far tasks now and then.
        const double y = (i % 50 == 49) ? (i * 37 % 990) * section : list->contentOffset().y() + section;
        timer.start();
        // The next step starts from the offset read back from the list, so a clamped step carries
        // on from where the list really stands.
        list->setContentOffset(QPointF(0, std::min(y, list->maximumContentOffset().y())));
        // The drawing is inside the timed part, so panels and cells that came into sight are paid
        // for in full by this step.
        QPainter painter(&frame);
        list->render(&painter);
        steps.append(timer.nsecsElapsed());
    }
    std::sort(steps.begin(), steps.end());
    const double median = steps.at(rounds / 2) / 1e6;
    // Multiplying first matters in whole numbers: 300 * 95 / 100 is 285, while 95 / 100 alone
    // would be 0 and pick the fastest step.
    const double p95 = steps.at(rounds * 95 / 100) / 1e6;
    qInfo("one scroll step (fill, panels + draw): median %.2f ms, 95th %.2f ms, worst %.2f ms", median, p95, steps.last() / 1e6);
    QVERIFY2(p95 < 16.0, qPrintable(QStringLiteral("95th percentile %1 ms over a 16 ms frame").arg(p95)));
}

QTEST_MAIN(bench_bounty_tasks)
#include "bench_bounty_tasks.moc"
