// The commission line chart: where its axis, ticks and points fall for a data set, checked
// against what the chart lays out once its axis has grown, and that repainting adds nothing.
#include "TestMain.h"

#include "Kit/Animation.h"
#include "TestSupport.h"
#include "Wallet/CBChartRules.h"
#include "Wallet/CBChartView.h"

#include <QPainter>
#include <QTest>

using namespace CBChartRules;

namespace {

// The expected positions further down are worked out from these two numbers: with a height of 200
// the axis lies at 180, a zero value at 178 and the data set of zeros at 175. Changing either one
// means working those out again.
constexpr double chartWidth = 375;
constexpr double chartHeight = 200;

// Gives "1" to "n" as axis labels; n = 0 gives an empty list, the same as having no x values.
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
    // The factory hands out a raw pointer; the unique_ptr takes it over at once, so the chart is
    // deleted when the test ends, also after a failed check.
    auto chart = std::unique_ptr<CBChartView>(CBChartView::charView());
    chart->setFrame(QRectF(0, 10, chartWidth, chartHeight));
    chart->setXValues(xs);
    chart->setYValues(ys);
    chart->setYValueCount(k);
    chart->setIsShowX(true);
    // Comes last, so that the chart is not shown before its frame, values and tick count are in
    // place.
    chart->show();
    return chart;
}

} // namespace

class tst_CBChartView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The switch is global, not part of a chart, so cleanup() has to turn it off again or it would
    // reach beyond the test.
    void init() { Kit::setAnimationsFinishAtOnce(true); }
    void cleanup() { Kit::setAnimationsFinishAtOnce(false); }
    void leftMarginFromTheWidestValue();
    void geometry_data();
    void geometry();
    void repaintsAddNothing();
    void noLineWithoutEnoughData_data();
    void noLineWithoutEnoughData();
    void repaintGivesTheSamePixels_data();
    void repaintGivesTheSamePixels();
};

// The margin is 6 plus the width of the widest text, or 6 alone for an empty list. The widest text
// stands in the middle of the list, so taking the first or the last value would fail.
void tst_CBChartView::leftMarginFromTheWidestValue()
{
    QCOMPARE(leftMargin({}), 6.0);
    const double wide = textWidth(QStringLiteral("12345.67"));
    QVERIFY(wide > textWidth(QStringLiteral("8")));
    QCOMPARE(leftMargin({ QStringLiteral("8"), QStringLiteral("12345.67"), QStringLiteral("-3") }), 6 + wide);
}

// A value v lands at 3 + 175 * (1 - v / maximum): with maximum 10, the value 5 gives 3 + 87.5 and
// 0 gives 178. A maximum of 0 cannot be divided by, so that row expects 175 for each point
// instead.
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
    // The maximum comes from 1, 2, 4, 2 and is 4. The fifth value, 8, is still drawn but is twice
    // the maximum, so it lands at 3 - 175 = -172, above the chart's top edge.
    QTest::newRow("k = 0 means the first four")
        << QStringList { "1", "2", "4", "2", "8" } << 0 << 4.0 << QList<double> { 3 + 131.25, 3 + 87.5, 3, 3 + 87.5, 3 - 175 };
    QTest::newRow("k above the count takes the values there are")
        << QStringList { "2", "4" } << 7 << 4.0 << QList<double> { 3 + 87.5, 3 };
    // -10 lies a whole range below zero: 3 + 175 * (1 + 1) = 353, past the chart's height of 200.
    // Points are not clamped to the chart.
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
    // The line's points exist once the axis has grown, so nothing about them can be read before
    // this flag is set.
    QVERIFY(TestSupport::waitFor([&] { return chart->islineDrawDone; }));

    const double left = leftMargin(ys);
    QCOMPARE(chart->leftLineMargin, left);
    QCOMPARE(chart->maxYValue, maximum);
    // The axis ends 3 before the right edge.
    QCOMPARE(chart->axisView->frame(), QRectF(left, 180, chartWidth - left - 3, 1));

    // The n - 1 below is a divisor, so a row needs at least two values. The points start at left -
    // 10 and spread over 375 - left - 5, which puts the last one at 360 whatever the margin is.
    const qsizetype n = xs.size();
    QCOMPARE(chart->xPoints.size(), n);
    for (qsizetype i = 0; i < n; ++i)
        QCOMPARE(chart->xPoints.at(i), QPointF(left - 10 + i * (chartWidth - left - 5) / (n - 1), 180));
    QCOMPARE(chart->xPoints.last().x(), chartWidth - 15);

    // Ticks follow k and not the number of values: k = 0 gives four, and k = 7 gives seven even
    // when there are two values.
    const int rows = k == 0 ? 4 : k;
    QCOMPARE(chart->yPoints.size(), qsizetype(rows));
    QCOMPARE(chart->yPoints.first(), QPointF(left, 5));
    QVERIFY(chart->yPoints.last().y() < 180);

    QCOMPARE(chart->linePoints.size(), n);
    // The line uses the x of the axis points, except that both ends are drawn in by 3: the first
    // moves right to left - 7, the last moves left from 360 to 357.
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
    // The row name is cut to twelve characters for the picture's name, so a new row has to differ
    // from the others within its first twelve.
    TestSupport::screenshot(chart.get(), QStringLiteral("chart-") + QString::fromLatin1(QTest::currentDataTag()).left(12));
}

void tst_CBChartView::repaintsAddNothing()
{
    auto chart = grownChart(labels(7), { "1", "3", "2", "5", "4", "0", "6" }, 7);
    QVERIFY(TestSupport::waitFor([&] { return chart->islineDrawDone; }));
    // A copy made before the extra painting, so that points appended or moved later show up as a
    // difference.
    const QList<QPointF> points = chart->linePoints;
    for (int i = 0; i < 5; ++i) {
        // repaint() paints the widget directly and grab() renders it into a pixmap, so the
        // painting code is run in both ways in each round.
        chart->repaint();
        chart->grab();
    }
    QCOMPARE(chart->xPoints.size(), 7);
    QCOMPARE(chart->yPoints.size(), 7);
    QCOMPARE(chart->linePoints, points);
    // Counts how often the line was built; a second build would show here even if it gave the same
    // points.
    QCOMPARE(chart->lineBuilds, 1);
    QCOMPARE(chart->strokeEnd, 1.0);
}

// The last column tells whether an axis appears at all: missing y values or a single label still
// give one, missing x values do not.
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
    // The row where nothing starts has no finish to wait for, so the event loop gets two turns
    // before the axis is looked for.
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(chart->axisView != nullptr, grows);
    // Without an axis the flag is not waited for, since no growth would set it.
    if (grows)
        QVERIFY(TestSupport::waitFor([&] { return chart->islineDrawDone; }));
    chart->repaint();
    // A single point is allowed, as one point makes no line; the count of builds below has to stay
    // at 0 either way.
    QVERIFY(chart->linePoints.size() < 2);
    QCOMPARE(chart->lineBuilds, 0);
}

void tst_CBChartView::repaintGivesTheSamePixels_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("fade");
    QTest::addColumn<double>("grown");
    // How far a channel may differ: 0 but where a long line grows (rounding at the cut).
    QTest::addColumn<int>("tolerance");
    QTest::newRow("1,000 points, whole") << 1000 << 1.0 << 1.0 << 0;
    QTest::newRow("1,000 points, fading in, half grown") << 1000 << 0.4 << 0.5 << 0;
    QTest::newRow("1,000 points, half grown") << 1000 << 1.0 << 0.5 << 3;
    QTest::newRow("1,000 points, nearly whole") << 1000 << 1.0 << 0.97 << 3;
    QTest::newRow("7 points with negatives") << 7 << 1.0 << 1.0 << 0;
    QTest::newRow("7 points, half grown") << 7 << 1.0 << 0.5 << 0;
    QTest::newRow("30 points, fading in") << 30 << 0.73 << 0.2 << 0;
}

// The chart reuses labels laid out once, a guide made once and the grown line's pixels; every
// pass, the first and the later ones, gives exactly what drawing everything afresh gives.
void tst_CBChartView::repaintGivesTheSamePixels()
{
    QFETCH(int, points);
    QFETCH(double, fade);
    QFETCH(double, grown);
    QStringList ys;
    // A fixed formula, so each run draws the same line. For i = 2 it gives 77 + 0.5 = 77.5, and
    // with seven points 77 - 250 + 0.5 = -172.5.
    for (int i = 0; i < points; ++i)
        ys.append(QString::number((i * 37 + 3) % 500 - (points == 7 ? 250 : 0) + (i % 7) * 0.25));
    auto chart = grownChart(labels(points), ys, points);
    QVERIFY(TestSupport::waitFor([&] { return chart->islineDrawDone; }));
    // Set by hand after the animations are over; earlier, the animation would write its own values
    // over them. This holds the chart still at the wanted stage.
    chart->fadeProgress = fade;
    chart->strokeEnd = grown;
    // Both ways of painting get the same size, background, antialiasing and opacity, so a
    // difference can come from the painting methods alone.
    const auto drawn = [&](bool afresh) {
        QImage image(chart->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(250, 252, 255));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(fade);
        if (afresh)
            chart->paintChartDirectly(painter);
        else
            chart->paintChart(painter);
        return image;
    };
    QFETCH(int, tolerance);
    const QImage expected = drawn(true);
    // The largest difference in one colour or alpha channel over the whole picture. 0 means
    // identical, and a single wrong pixel is enough to raise it.
    const auto largestDifference = [&expected](const QImage &image) {
        int largest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb a = image.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                largest = std::max({ largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b)) });
            }
        }
        return largest;
    };
    // The first pass makes what later passes reuse; both give the same pixels.
    QVERIFY(largestDifference(drawn(false)) <= tolerance);
    QVERIFY(largestDifference(drawn(false)) <= tolerance);
    // Something was drawn at all.
    QImage blank(expected.size(), expected.format());
    blank.fill(QColor(250, 252, 255));
    // If both ways drew nothing, they would agree perfectly and the checks above would pass.
    QVERIFY(expected != blank);
}

MALL_TEST_MAIN(tst_CBChartView)
#include "tst_CBChartView.moc"
