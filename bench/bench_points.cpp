// The points statement holding 2,000 entries over 24 months (records made in memory): one
// scroll step of its list, and the regrouping into month sections after a page of 10 arrives.
// Each must stay well inside a 60 Hz frame (16.7 ms). Measured here (release build, a busy
// two-core share): regrouping 0.10-0.17 ms (worst 0.6 ms), a scroll step 0.04 ms (worst 0.3 ms),
// a step with drawing 0.7-0.8 ms (worst 4 ms).
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Points/MyScoreStatement.h"
#include "Points/MyScoreView.h"
#include "ScrollBench.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QtTest>

namespace {

// Entries newest first, evenly back from December 2026 over 24 months.
ScoreModelList benchEntries(int count, int from = 0)
{
    ScoreModelList out;
    const QDateTime newest(QDate(2026, 12, 31), QTime(12, 0), QTimeZone(8 * 3600));
    for (int i = from; i < from + count; ++i) {
        const QDateTime at = newest.addSecs(-qint64(i) * 730 * 86400 / 2000);
        auto entry = std::make_shared<ScoreModel>();
        entry->createtime = QStringLiteral("/Date(%1)/").arg(at.toMSecsSinceEpoch());
        entry->month = at.date().month();
        entry->txt = i % 3 == 0 ? QStringLiteral("订单赠送积分") : QStringLiteral("每日签到");
        entry->num = i % 5 == 0 ? -20 : 5;
        entry->state_txt = QStringLiteral("已到账");
        entry->order_no = i % 3 == 0 ? QStringLiteral("2016%1").arg(i, 8, 10, QLatin1Char('0')) : QString();
        out.append(entry);
    }
    return out;
}

MyScoreView *benchStatement(TestSupport::RootWindow &w)
{
    auto *page = new MyScoreView(Kit::Screen::bounds(), qint64(1));
    w.root()->addSubview(page);
    page->show();
    page->statement.receive(page->statement.current(), benchEntries(2000));
    page->TableView->reloadData();
    page->TableView->setContentOffset(QPointF(0, page->TableView->contentSize().height() / 2));
    return page;
}

} // namespace

class bench_points : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Kit::setAnimationsFinishAtOnce(true); }
    void regroupAfterAPage();
    void scrollStepLayout();
    void scrollStepLayoutAndDraw();
};

void bench_points::regroupAfterAPage()
{
    MyScoreStatement statement;
    statement.receive(statement.current(), benchEntries(1990));
    const ScoreModelList page = benchEntries(10, 1990);
    QElapsedTimer timer;
    qint64 worst = 0;
    qint64 total = 0;
    int runs = 0;
    QBENCHMARK
    {
        // The 2,000th entry arrives with its page: the sections are built again from all.
        statement.SaveArr.resize(1990);
        timer.start();
        statement.receive(statement.current(), page);
        const qint64 spent = timer.nsecsElapsed();
        worst = std::max(worst, spent);
        total += spent;
        ++runs;
    }
    QCOMPARE(statement.SaveArr.size(), 2000);
    QCOMPARE(statement.monthArray.size(), 12);
    qInfo("regrouping 2,000 entries: mean %.3f ms, worst %.3f ms over %d", total / 1e6 / runs, worst / 1e6, runs);
    QVERIFY(total / runs < 16.7e6);
}

void bench_points::scrollStepLayout()
{
    TestSupport::RootWindow w;
    Kit::TableView *table = benchStatement(w)->TableView;
    ScrollBench::Steps steps(table);
    steps.wrap = true;
    QBENCHMARK
    {
        steps.by(12);
    }
    qInfo("mean step: %.3f ms, worst step: %.3f ms over %d steps; cells alive: %d", steps.layout.meanMs(),
          steps.layout.worstMs(), steps.layout.count(), table->numberOfCellObjects());
    QVERIFY(steps.layout.meanMs() < 16.7);
}

void bench_points::scrollStepLayoutAndDraw()
{
    TestSupport::RootWindow w;
    Kit::TableView *table = benchStatement(w)->TableView;
    ScrollBench::Steps steps(table, table, QSize(375, 667));
    steps.wrap = true;
    QBENCHMARK
    {
        steps.by(12);
    }
    qInfo("step with drawing: mean %.3f ms, worst %.3f ms over %d", steps.drawn.meanMs(), steps.drawn.worstMs(),
          steps.drawn.count());
    QVERIFY(steps.drawn.meanMs() < 16.7);
}

QTEST_MAIN(bench_points)
#include "bench_points.moc"
