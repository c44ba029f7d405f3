// The commission chart: drawing a chart of 1,000 points once grown, and a period switch that
// replaces both charts of the commission page (laying them out and drawing the panel). Each
// should stay inside a 60 Hz frame (16.7 ms). NOX=1 / NODASH=1 leave out the x labels / guides.
//
// Where the time went: drawn afresh, a 1,000-point chart spent it in the dashed guides (a
// thousand dashed strokes, split into some 20,000 dashes), the 3-point antialiased line and the
// thousand labels' text layout, on every repaint and every frame of its growth. The chart now
// lays its labels out once, stamps one guide made once at every x, keeps the whole line's pixels
// and, while the line grows, strokes only its newest points (see tst_CBChartView for the
// pixels). Figures on the shared 8-core machine at load 12-17: drawn 1.5-2.2 ms (afresh
// 73-150 ms); frames while the line grows 1.5-3.9 ms (afresh 20-40 ms); period switch 1.3-1.8 ms,
// the first passes in a process 6-7 ms (the very first switch, fonts still loading, 37-44 ms).
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Wallet/CBChartView.h"
#include "Wallet/MyEarnMoneyVIew.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

QStringList benchValues(int count, int salt)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values.append(QString::number((i * 37 + salt) % 500 + (i % 7) * 0.25));
    return values;
}

QStringList benchLabels(int count)
{
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels.append(QString::number(i + 1));
    return labels;
}

} // namespace

class bench_commission : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Kit::setAnimationsFinishAtOnce(true); }
    void drawThousandPoints();
    void replaceBothCharts();
};

void bench_commission::drawThousandPoints()
{
    std::unique_ptr<CBChartView> chart(CBChartView::charView());
    chart->setFrame(QRectF(0, 10, Kit::Screen::width(), 200));
    chart->setXValues(benchLabels(1000));
    chart->setYValues(benchValues(1000, 3));
    chart->setYValueCount(1000);
    chart->setIsShowX(qEnvironmentVariableIsEmpty("NOX"));
    chart->setIsDrawDashLine(qEnvironmentVariableIsEmpty("NODASH"));
    QVERIFY(QTest::qWaitFor([&] { return chart->islineDrawDone; }));
    QImage frame(chart->size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The first pass loads the font's glyphs.
        QPainter warm(&frame);
        chart->render(&warm);
    }
    QElapsedTimer timer;
    qint64 total = 0;
    qint64 worst = 0;
    int runs = 0;
    QBENCHMARK
    {
        timer.start();
        QPainter p(&frame);
        chart->render(&p);
        const qint64 spent = timer.nsecsElapsed();
        total += spent;
        worst = std::max(worst, spent);
        ++runs;
    }
    qInfo("1,000-point chart drawn: mean %.3f ms, worst %.3f ms over %d runs", total / 1e6 / runs, worst / 1e6, runs);
    QVERIFY(total / runs < 16.7e6);

    // For comparison, not a target: everything drawn afresh (as every repaint did before the
    // chart reused its pieces), and frames while the line still grows, which draw the line afresh.
    const auto mean = [&](double grown, bool afresh) {
        chart->strokeEnd = grown;
        QElapsedTimer clock;
        clock.start();
        constexpr int passes = 5;
        for (int i = 0; i < passes; ++i) {
            QPainter p(&frame);
            p.setRenderHint(QPainter::Antialiasing);
            if (afresh)
                chart->paintChartDirectly(p);
            else
                chart->paintChart(p);
        }
        return clock.nsecsElapsed() / 1e6 / passes;
    };
    qInfo("drawn afresh: %.3f ms; frames while the line grows: half %.3f ms, nearly whole %.3f ms",
          mean(1.0, true), mean(0.5, false), mean(0.99, false));
    chart->strokeEnd = 1.0;
}

void bench_commission::replaceBothCharts()
{
    auto *page = new MyEarnMoneyVIew(Kit::Screen::bounds(), 1);
    page->resize(Kit::Screen::bounds().size().toSize());
    const QStringList labels = benchLabels(30);
    const QStringList sales = benchValues(30, 1);
    const QStringList invites = benchValues(30, 2);
    QImage frame(page->LineChartView->size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    qint64 total = 0;
    qint64 worst = 0;
    qint64 built = 0;
    qint64 drawn = 0;
    int runs = 0;
    QBENCHMARK
    {
        timer.start();
        page->CreatLineChartViewWithDataArr(labels, sales, invites);
        QCoreApplication::processEvents();
        const qint64 made = timer.nsecsElapsed();
        QPainter p(&frame);
        page->LineChartView->render(&p);
        const qint64 spent = timer.nsecsElapsed();
        built += made;
        drawn += spent - made;
        total += spent;
        worst = std::max(worst, spent);
        ++runs;
    }
    qInfo("period switch, both charts replaced and drawn: mean %.3f ms (built %.3f, drawn %.3f), worst %.3f ms over %d runs",
          total / 1e6 / runs, built / 1e6 / runs, drawn / 1e6 / runs, worst / 1e6, runs);
    QVERIFY(total / runs < 16.7e6);
    delete page;
}

QTEST_MAIN(bench_commission)
#include "bench_commission.moc"
