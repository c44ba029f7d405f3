// A money statement holding 10,000 loaded entries (records made in memory): how long regrouping
// them by month (key or month number) takes when one more page of 10 arrives, and one scroll
// step of the revenue list and of the income statement with their month sections. Each must
// stay inside a 60 Hz frame (16.7 ms).
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "ScrollBench.h"
#include "TestSupport.h"
#include "Wallet/Models/RevenueInfo.h"
#include "Wallet/MonthStatement.h"
#include "Wallet/MyRevenueListView.h"
#include "Wallet/RevenueView.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimeZone>
#include <QtTest>

namespace {

// Entries of 36 months, newest first as the server sends them, a few a day.
RevenueInfoList benchEntries(int count, int from = 0)
{
    RevenueInfoList out;
    const QDateTime start(QDate(2016, 12, 31), QTime(12, 0), QTimeZone(8 * 3600));
    for (int i = from; i < from + count; ++i) {
        auto entry = std::make_shared<RevenueInfo>();
        entry->Id = 100000 - i;
        const QDateTime when = start.addSecs(-qint64(i) * 9000);
        entry->create_time = QStringLiteral("/Date(%1)/").arg(when.toMSecsSinceEpoch());
        entry->DateInt = when.toString(QStringLiteral("yyyyMM"));
        entry->DataStr = when.toString(QStringLiteral("yyyy年MM月"));
        entry->datetype = when.date().month();
        entry->zorder_profits = 12.5 + i % 100;
        entry->goods_array = QStringLiteral("明前碧螺春 礼盒装 两罐 500g");
        entry->statetxt = i % 3 ? QStringLiteral("已结算") : QStringLiteral("未结算");
        entry->order_no = QStringLiteral("2016%1").arg(i, 8, 10, QLatin1Char('0'));
        out.append(entry);
    }
    return out;
}

QString benchKey(const RevenueInfo &info)
{
    return info.DateInt;
}
QString benchTitle(const RevenueInfo &info)
{
    return info.DataStr;
}
qint64 benchMonth(const RevenueInfo &info)
{
    return info.datetype;
}

// The time of one more page arriving on a statement that holds `loaded`.
void measureRegroup(MonthStatement<RevenueInfo> statement, const char *what)
{
    const RevenueInfoList loaded = benchEntries(10000);
    const RevenueInfoList page = benchEntries(10, 10000);
    QElapsedTimer timer;
    ScrollBench::Times runs;
    QBENCHMARK
    {
        MonthStatement<RevenueInfo> copy = statement;
        copy.replace(loaded);
        timer.start();
        copy.nextPage();
        copy.pageArrived(page);
        runs.add(timer.nsecsElapsed());
        QCOMPARE(copy.entries().size(), 10010);
    }
    qInfo("%s of 10,010 entries: mean %.3f ms, worst %.3f ms over %d runs", what, runs.meanMs(), runs.worstMs(),
          runs.count());
    QVERIFY(runs.meanMs() < 16.7);
}

// One 12-point scroll step from the middle of a list, laid out and drawn.
void measureScroll(Kit::TableView *table, const char *what)
{
    table->reloadData();
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    ScrollBench::Steps steps(table, table, QSize(375, 667));
    QBENCHMARK
    {
        steps.by(12);
    }
    qInfo("%s step: %s", what, qPrintable(steps.means()));
    QVERIFY(steps.layout.meanMs() < 16.7);
}

} // namespace

class bench_statements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Kit::setAnimationsFinishAtOnce(true); }
    void regroupAfterOneMorePage();
    void regroupByMonthNumber();
    void revenueScrollStep();
    void incomeStatementScrollStep();
};

void bench_statements::regroupAfterOneMorePage()
{
    measureRegroup(MonthStatement<RevenueInfo>(benchKey, benchTitle), "regroup by month key");
}

void bench_statements::regroupByMonthNumber()
{
    measureRegroup(MonthStatement<RevenueInfo>(benchMonth), "regroup by month number");
}

void bench_statements::revenueScrollStep()
{
    TestSupport::RootWindow w;
    auto *page = new RevenueView(Kit::Screen::bounds(), 1);
    w.root()->addSubview(page);
    page->show();
    page->statement.replace(benchEntries(10000));
    measureScroll(page->RevenueTableiView, "revenue list");
}

void bench_statements::incomeStatementScrollStep()
{
    TestSupport::RootWindow w;
    auto *page = new MyRevenueListView(Kit::Screen::bounds(), 0);
    w.root()->addSubview(page);
    page->show();
    page->revenue.replace(benchEntries(10000));
    measureScroll(page->RevenueTableiView, "income statement");
}

QTEST_MAIN(bench_statements)
#include "bench_statements.moc"
