// The red packets: regrouping a statement of 10,000 lines into its month sections after one
// more page arrives, and one scroll step of a tab listing 10,000 packets (its visible rows
// filled and drawn). Each should stay inside a 60 Hz frame (16.7 ms). Figures on the shared
// 8-core machine at load 20: regrouping 2.3-2.4 ms (worst 3.2 ms; the first pass in a process
// 12.5 ms); a scroll step 0.67 ms (worst 3.8 ms), the first frame that makes the cells and loads
// the glyphs and icons 137 ms.
#include "Activities/PlayEarn/HBDetailRules.h"
#include "Activities/PlayEarn/HBListRules.h"
#include "Activities/PlayEarn/HBListViewController.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Network/X_Net.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

std::shared_ptr<RedDetailInfo> benchLine(int id)
{
    auto line = std::make_shared<RedDetailInfo>();
    line->Id = id;
    // Two years of months, interleaved as a ledger of several accounts would be.
    const int month = id % 24;
    line->DateInt = QStringLiteral("%1%2").arg(2015 + month / 12).arg(month % 12 + 1, 2, 10, QLatin1Char('0'));
    line->DateStr = line->DateInt.left(4) + QStringLiteral("年") + line->DateInt.mid(4) + QStringLiteral("月");
    line->amount = (id % 500) / 100.0;
    line->orderno = id % 3 ? QStringLiteral("0") : QString::number(950000 + id);
    line->txt = QStringLiteral("拆开红包");
    return line;
}

} // namespace

class bench_red_packets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Kit::setAnimationsFinishAtOnce(true);
        // Nothing answers: the lists keep what the benchmark puts in them.
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), QStringLiteral("http://127.0.0.1:9/"));
    }
    void regroupAfterOnePage();
    void scrollStepOfTenThousand();
};

void bench_red_packets::regroupAfterOnePage()
{
    RedDetailInfoList lines;
    for (int i = 0; i < 10000; ++i)
        lines.append(benchLine(i));
    RedDetailInfoList page;
    for (int i = 10000; i < 10010; ++i)
        page.append(benchLine(i));
    QElapsedTimer timer;
    qint64 total = 0;
    qint64 worst = 0;
    int runs = 0;
    QBENCHMARK
    {
        MonthStatement<RedDetailInfo> statement = HBDetailRules::statement();
        statement.replace(lines);
        timer.start();
        statement.pageArrived(page);
        const qint64 spent = timer.nsecsElapsed();
        QCOMPARE(statement.sectionCount(), 24);
        total += spent;
        worst = std::max(worst, spent);
        ++runs;
    }
    qInfo("10,010 lines regrouped after one page: mean %.3f ms, worst %.3f ms over %d runs", total / 1e6 / runs,
          worst / 1e6, runs);
    QVERIFY(total / runs < 16.7e6);
}

void bench_red_packets::scrollStepOfTenThousand()
{
    auto *page = new HBListViewController(Kit::Screen::bounds(), false);
    page->resize(Kit::Screen::bounds().size().toSize());
    QTRY_VERIFY(page->findChildren<X_Net *>().isEmpty());
    HBModelList packets;
    for (int i = 0; i < 10000; ++i) {
        auto packet = std::make_shared<HBModel>();
        packet->Id = 960000 - i;
        packet->amount = (i % 900) / 100.0 + 1;
        packet->name = QStringLiteral("红包%1").arg(i);
        packet->begin_date = QStringLiteral("/Date(1480550400000)/");
        packet->end_date = QStringLiteral("/Date(4102444800000)/");
        packets.append(packet);
    }
    page->NO_Open_Data = packets;
    Kit::TableView *table = page->No_Open_TableView;
    table->reloadData();
    const double step = HBListRules::rowHeight(Kit::Screen::height());
    QImage frame(table->size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The first pass makes the visible cells and loads the fonts' glyphs and the icons.
        QPainter warm(&frame);
        table->render(&warm);
    }
    double y = 0;
    QElapsedTimer timer;
    qint64 total = 0;
    qint64 worst = 0;
    int runs = 0;
    QBENCHMARK
    {
        timer.start();
        y += step;
        table->setContentOffset(QPointF(0, y));
        QPainter p(&frame);
        table->render(&p);
        const qint64 spent = timer.nsecsElapsed();
        total += spent;
        worst = std::max(worst, spent);
        ++runs;
    }
    qInfo("scroll step of a 10,000-packet tab: mean %.3f ms, worst %.3f ms over %d runs", total / 1e6 / runs,
          worst / 1e6, runs);
    QVERIFY(total / runs < 16.7e6);
    delete page;
}

QTEST_MAIN(bench_red_packets)
#include "bench_red_packets.moc"
