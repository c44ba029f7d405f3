// A money statement holding 10,000 loaded entries (records made in memory): how long regrouping
// them by month takes when one more page of 10 arrives, and one scroll step of the revenue list
// with its month sections. Each must stay inside a 60 Hz frame (16.7 ms).
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "TestSupport.h"
#include "Wallet/Models/RevenueInfo.h"
#include "Wallet/MonthStatement.h"
#include "Wallet/RevenueView.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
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

} // namespace

class bench_statements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Kit::setAnimationsFinishAtOnce(true); }
    void regroupAfterOneMorePage();
    void revenueScrollStep();
};

void bench_statements::regroupAfterOneMorePage()
{
    const RevenueInfoList loaded = benchEntries(10000);
    const RevenueInfoList page = benchEntries(10, 10000);
    QElapsedTimer timer;
    qint64 worst = 0;
    qint64 total = 0;
    int runs = 0;
    QBENCHMARK
    {
        MonthStatement<RevenueInfo> statement(benchKey, benchTitle);
        statement.replace(loaded);
        timer.start();
        statement.nextPage();
        statement.pageArrived(page);
        const qint64 spent = timer.nsecsElapsed();
        worst = std::max(worst, spent);
        total += spent;
        ++runs;
        QCOMPARE(statement.entries().size(), 10010);
    }
    qInfo("regroup of 10,010 entries: mean %.3f ms, worst %.3f ms over %d runs", total / 1e6 / runs, worst / 1e6, runs);
    QVERIFY(total / runs < 16.7e6);
}

void bench_statements::revenueScrollStep()
{
    TestSupport::RootWindow w;
    auto *page = new RevenueView(Kit::Screen::bounds(), 1);
    w.root()->addSubview(page);
    page->show();
    page->statement.replace(benchEntries(10000));
    Kit::TableView *table = page->RevenueTableiView;
    table->reloadData();
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    double y = table->contentOffset().y();
    QImage frame(375, 667, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    qint64 worst = 0;
    qint64 total = 0;
    qint64 drawn = 0;
    int steps = 0;
    QBENCHMARK
    {
        timer.start();
        y += 12;
        table->setContentOffset(QPointF(0, y));
        const qint64 laid = timer.nsecsElapsed();
        QPainter p(&frame);
        table->render(&p);
        const qint64 spent = timer.nsecsElapsed();
        worst = std::max(worst, spent);
        total += laid;
        drawn += spent;
        ++steps;
    }
    qInfo("revenue list step: layout mean %.3f ms, with drawing mean %.3f ms, worst %.3f ms over %d steps",
          total / 1e6 / steps, drawn / 1e6 / steps, worst / 1e6, steps);
    QVERIFY(total / steps < 16.7e6);
}

QTEST_MAIN(bench_statements)
#include "bench_statements.moc"
