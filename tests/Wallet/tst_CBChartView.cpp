// The commission line chart: where its axis, ticks and points fall for a data set, checked
// against what the chart lays out once its axis has grown, and that repainting adds nothing.
#include "TestMain.h"

#include "Kit/Animation.h"
#include "TestSupport.h"
#include "Wallet/CBChartRules.h"
#include "Wallet/CBChartView.h"

#include <QTest>

using namespace CBChartRules;

namespace {

constexpr double chartWidth = 375;
constexpr double chartHeight = 200;

QStringList labels(qsizetype n)
{
    QStringList texts;
    for (qsizetype i = 0; i < n; ++i)
        texts.append(QString::number(i + 1));
    return texts;
}

// A chart laid out and grown: animations end at once.
std::unique_ptr<CBChartView> grownChart(const QStringList &xs, const QStringList &ys, int k)
{
    auto chart = std::unique_ptr<CBChartView>(CBChartView::charView());
    chart->setFrame(QRectF(0, 10, chartWidth, chartHeight));
    chart->setXValues(xs);
    chart->setYValues(ys);
    chart->setYValueCount(k);
    chart->setIsShowX(true);
    chart->show();
    return chart;
}

} // namespace

class tst_CBChartView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Kit::setAnimationsFinishAtOnce(true); }
    void cleanup() { Kit::setAnimationsFinishAtOnce(false); }
    void leftMarginFromTheWidestValue();
    void geometry_data();
    void geometry();
    void repaintsAddNothing();
    void noLineWithoutEnoughData_data();
    void noLineWithoutEnoughData();
};

void tst_CBChartView::leftMarginFromTheWidestValue()
{
    QCOMPARE(leftMargin({}), 6.0);
    const double wide = textWidth(QStringLiteral("12345.67"));
    QVERIFY(wide > textWidth(QStringLiteral("8")));
    QCOMPARE(leftMargin({ QStringLiteral("8"), QStringLiteral("12345.67"), QStringLiteral("-3") }), 6 + wide);
}

void tst_CBChartView::geometry_data()
{
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<int>("k");
    QTest::addColumn<double>("maximum");
    // Each row: value text → expected y (P = 175).
    QTest::addColumn<QList<double>>("expectedY");

    QTest::newRow("maximum at 3, half way, zero at H - 22")
        << QStringList { "10", "5", "0", "10" } << 4 << 10.0 << QList<double> { 3, 3 + 87.5, 178, 3 };
    QTest::newRow("all zeros lie on P") << QStringList { "0", "0", "0" } << 3 << 0.0 << QList<double> { 175, 175, 175 };
    QTest::newRow("two points") << QStringList { "4", "8" } << 2 << 8.0 << QList<double> { 3 + 87.5, 3 };
    QTest::newRow("k = 0 means the first four")
        << QStringList { "1", "2", "4", "2", "8" } << 0 << 4.0 << QList<double> { 3 + 131.25, 3 + 87.5, 3, 3 + 87.5, 3 - 175 };
    QTest::newRow("k above the count takes the values there are")
        << QStringList { "2", "4" } << 7 << 4.0 << QList<double> { 3 + 87.5, 3 };
    QTest::newRow("negative values fall below zero")
        << QStringList { "10", "-10", "0" } << 3 << 10.0 << QList<double> { 3, 3 + 350, 178 };
    QTest::newRow("a text that is no number reads 0")
        << QStringList { "abc", "10" } << 2 << 10.0 << QList<double> { 178, 3 };
}

void tst_CBChartView::geometry()
{
    QFETCH(QStringList, ys);
    QFETCH(int, k);
    QFETCH(double, maximum);
    QFETCH(QList<double>, expectedY);
    const QStringList xs = labels(ys.size());
    auto chart = grownChart(xs, ys, k);
    QVERIFY(TestSupport::waitFor([&] { return chart->islineDrawDone; }));

    const double left = leftMargin(ys);
    QCOMPARE(chart->leftLineMargin, left);
    QCOMPARE(chart->maxYValue, maximum);
    // The axis ends 3 before the right edge.
    QCOMPARE(chart->axisView->frame(), QRectF(left, 180, chartWidth - left - 3, 1));

    const qsizetype n = xs.size();
    QCOMPARE(chart->xPoints.size(), n);
    for (qsizetype i = 0; i < n; ++i)
        QCOMPARE(chart->xPoints.at(i), QPointF(left - 10 + i * (chartWidth - left - 5) / (n - 1), 180));
    QCOMPARE(chart->xPoints.last().x(), chartWidth - 15);

    const int rows = k == 0 ? 4 : k;
    QCOMPARE(chart->yPoints.size(), qsizetype(rows));
    QCOMPARE(chart->yPoints.first(), QPointF(left, 5));
    QVERIFY(chart->yPoints.last().y() < 180);

    QCOMPARE(chart->linePoints.size(), n);
    for (qsizetype i = 0; i < n; ++i) {
        double x = chart->xPoints.at(i).x();
        if (i == 0)
            x += 3;
        if (i == n - 1)
            x -= 3;
        QCOMPARE(chart->linePoints.at(i).x(), x);
        QCOMPARE(chart->linePoints.at(i).y(), expectedY.at(i));
    }
    QCOMPARE(chart->fadeProgress, 1.0);
    QCOMPARE(chart->strokeEnd, 1.0);
    TestSupport::screenshot(chart.get(), QStringLiteral("chart-") + QString::fromLatin1(QTest::currentDataTag()).left(12));
}

void tst_CBChartView::repaintsAddNothing()
{
    auto chart = grownChart(labels(7), { "1", "3", "2", "5", "4", "0", "6" }, 7);
    QVERIFY(TestSupport::waitFor([&] { return chart->islineDrawDone; }));
    const QList<QPointF> points = chart->linePoints;
    for (int i = 0; i < 5; ++i) {
        chart->repaint();
        chart->grab();
    }
    QCOMPARE(chart->xPoints.size(), 7);
    QCOMPARE(chart->yPoints.size(), 7);
    QCOMPARE(chart->linePoints, points);
    QCOMPARE(chart->lineBuilds, 1);
    QCOMPARE(chart->strokeEnd, 1.0);
}

void tst_CBChartView::noLineWithoutEnoughData_data()
{
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<bool>("grows");
    QTest::newRow("no y values: axis only") << labels(3) << QStringList() << true;
    QTest::newRow("one x label: no step") << labels(1) << QStringList { "5" } << true;
    QTest::newRow("no x values: nothing starts") << QStringList() << QStringList { "1", "2" } << false;
}

void tst_CBChartView::noLineWithoutEnoughData()
{
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(bool, grows);
    auto chart = grownChart(xs, ys, int(ys.size()));
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(chart->axisView != nullptr, grows);
    if (grows)
        QVERIFY(TestSupport::waitFor([&] { return chart->islineDrawDone; }));
    chart->repaint();
    QVERIFY(chart->linePoints.size() < 2);
    QCOMPARE(chart->lineBuilds, 0);
}

MALL_TEST_MAIN(tst_CBChartView)
#include "tst_CBChartView.moc"
