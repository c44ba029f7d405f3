// The share-task list with a reply of 1,000 tasks: the reply read into records, the table
// reloaded and the screen drawn (on a page already on screen, as the reply finds it), and one
// scroll step with its drawing; each must fit a 60 Hz frame (16.7 ms).
//
//   build/bin/bench_share_tasks
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Promotion/ShareTaskRules.h"
#include "Promotion/ShareTaskView.h"
#include "ScrollBench.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// Builds a reply of made-up tasks in memory, feeds it to a share-task page and times reading,
// handling, drawing and scrolling, without starting a sandbox. Each of the two timed slots makes
// its own window and page, so neither depends on what the other left behind. Both measure with
// 1,000 tasks and check the mean against 16.7 ms. The reply is built before any timer starts, so
// making it is not counted.
QVariant benchShareReply(int count)
{
    QVariantList tasks;
    for (int i = 0; i < count; ++i) {
        // The two types run through all six pairs in six tasks: amount changes with every task,
        // reward after three. For i = 4 that is 1 + 1 = 2 and 1 + 1 % 2 = 2.
        const int amountType = 1 + i % 3;
        const int rewardType = 1 + (i / 3) % 2;
        // End times lie one minute apart, so task 2 ends 120,000 ms after task 0, and
        // surplus_number is 0 for every fifth task.
        tasks.append(QVariantMap{{"sid", 740000 + i},
                                 {"title", QStringLiteral("分享任务 %1").arg(i)},
                                 {"icon", QString()},
                                 {"link_url", QStringLiteral("http://127.0.0.1:1/sharetask.html?sid=%1&amp;from=app").arg(i)},
                                 {"share_url", QStringLiteral("http://127.0.0.1:1/share.html?sid=%1").arg(i)},
                                 {"amount_type", amountType},
                                 {"reward_type", rewardType},
                                 {"red_amount", 0.5 + i % 7},
                                 {"reward_total", 12.34 + i},
                                 {"virtual_amount", 0.66},
                                 {"integral_amount", 10},
                                 {"red_total", 12.34 + i},
                                 {"virtual_total", 12.34 + i},
                                 {"integral_total", 99},
                                 {"surplus_number", i % 5},
                                 {"share_total", 8},
                                 {"end_time", QStringLiteral("/Date(%1)/").arg(1830254400000LL + i * 60000LL)}});
    }
    return QVariantMap{{"Code", "0000"}, {"Message", "成功"}, {"Data", tasks}, {"Content", QStringLiteral("分享任务说明").repeated(8)}};
}

} // namespace

class bench_share_tasks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Kit::setAnimationsFinishAtOnce(true); }
    void replyToDrawnList();
    void scrollStep();
};

// Takes the same reply in 20 times on one page. Reading the records is timed by a separate call of
// readListReply, whose result is thrown away after the size check; that time is not part of the
// total but shows how much of the handling is reading.
void bench_share_tasks::replyToDrawnList()
{
    TestSupport::RootWindow w;
    auto *page = new ShareTaskView(Kit::Screen::bounds(), 1);
    w.root()->addSubview(page);
    page->show();
    const QVariant reply = benchShareReply(1000);
    QImage frame(375, 667, QImage::Format_ARGB32_Premultiplied);
    // The page is on screen before its reply comes: drawn once, with a first reply's glyphs.
    page->handleListReply(reply);
    {
        // The block ends this painter before the loop opens the next one, since Qt allows one
        // active painter on an image at a time.
        QPainter p(&frame);
        page->render(&p);
    }
    constexpr int rounds = 20;
    QElapsedTimer timer;
    qint64 total = 0;
    qint64 worst = 0;
    qint64 reading = 0;
    qint64 handling = 0;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        const auto read = ShareTaskRules::readListReply(reply);
        reading += timer.nsecsElapsed();
        QCOMPARE(read.tasks.size(), 1000);
        // Restarted, so the reading above is not counted. The timer then runs on through handling
        // and drawing: handled is the first part and spent is both, which is why the drawing time
        // is printed as total - handling.
        timer.start();
        page->handleListReply(reply);
        const qint64 handled = timer.nsecsElapsed();
        QPainter p(&frame);
        page->render(&p);
        const qint64 spent = timer.nsecsElapsed();
        handling += handled;
        total += spent;
        worst = std::max(worst, spent);
    }
    // After 1 + 20 replies of 1,000 tasks there must still be 1,000, so a reply has to replace the
    // tasks and not add to them.
    QCOMPARE(page->DataSource.size(), 1000);
    qInfo("1,000 tasks to a drawn list: mean %.3f ms (reply %.3f ms, of which reading the records %.3f ms; "
          "drawing %.3f ms), worst %.3f ms over %d rounds",
          total / 1e6 / rounds, handling / 1e6 / rounds, reading / 1e6 / rounds, (total - handling) / 1e6 / rounds,
          worst / 1e6, rounds);
    // Nanoseconds on both sides: 16.7e6 ns is 16.7 ms.
    QVERIFY(total / rounds < 16.7e6);
}

void bench_share_tasks::scrollStep()
{
    TestSupport::RootWindow w;
    auto *page = new ShareTaskView(Kit::Screen::bounds(), 1);
    w.root()->addSubview(page);
    page->show();
    page->handleListReply(benchShareReply(1000));
    Kit::TableView *table = page->TableView;
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    ScrollBench::Steps steps(table, table, QSize(375, 667));
    // QBENCHMARK decides how often the block runs, so the number of steps varies. The check below
    // therefore uses the times that steps gathers itself, not the figure Qt Test reports.
    QBENCHMARK
    {
        steps.by(12);
    }
    qInfo("scroll step with drawing: mean %.3f ms over %d steps", steps.drawn.meanMs(), steps.drawn.count());
    QVERIFY(steps.drawn.meanMs() < 16.7);
}

QTEST_MAIN(bench_share_tasks)
#include "bench_share_tasks.moc"
