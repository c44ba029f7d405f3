/*
 * Pure geometry for the line chart. The margin from the value texts fixes the x points, the
 * maximum fixes the heights, and linePoints() joins both; a caller therefore needs leftMargin()
 * and maxValue() first.
 */
#include "Wallet/CBChartRules.h"

#include <QFontMetricsF>

namespace CBChartRules {

QFont labelFont()
{
    QFont font;
    font.setPointSizeF(14);
    return font;
}

double textWidth(const QString &text)
{
    // The huge rectangle keeps long texts from being wrapped or cut.
    const QFontMetricsF metrics(labelFont());
    return metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text).width();
}

double leftMargin(const QStringList &yValues)
{
    double widest = 0;
    for (const QString &text : yValues)
        widest = std::max(widest, textWidth(text));
    return 6 + widest;
}

double baseline(double height)
{
    return height - 20;
}

double plotHeight(double height)
{
    return height - 25;
}

int rowCount(int yValueCount)
{
    return yValueCount == 0 ? 4 : yValueCount;
}

float valueOf(const QString &text)
{
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    return ok ? value : 0.0f;
}

QList<QPointF> xPoints(int labelCount, double left, double width, double height)
{
    QList<QPointF> points;
    if (labelCount < 2)
        return points;
    points.reserve(labelCount);
    // With width 300, left 45 and 6 labels the step is 50, and the points run from 35 to 285.
    const double step = (width - left - 5) / (labelCount - 1);
    for (int i = 0; i < labelCount; ++i)
        points.append(QPointF(left - 10 + i * step, baseline(height)));
    return points;
}

float maxValue(const QStringList &yValues, int yValueCount)
{
    if (yValues.isEmpty())
        return 0;
    const int k = std::min<qsizetype>(rowCount(yValueCount), yValues.size());
    // Starting from the first value, not 0, keeps an all-negative list right.
    float maximum = valueOf(yValues.first());
    for (int i = 1; i < k; ++i)
        maximum = std::max(maximum, valueOf(yValues.at(i)));
    return maximum;
}

QList<QPointF> yPoints(double left, double height, int yValueCount)
{
    const int k = rowCount(yValueCount);
    QList<QPointF> points;
    if (k <= 0)
        return points;
    // For height 205 and 4 rows the ticks lie at 5, 50, 95 and 140.
    for (int i = 0; i < k; ++i)
        points.append(QPointF(left, 5 + i * plotHeight(height) / k));
    return points;
}

double pointY(float value, float maximum, double height)
{
    // Avoids a division by zero.
    if (maximum == 0)
        return plotHeight(height);
    // At height 205 and maximum 10, the value 5 lies at 93 and 0 at 183, just above the baseline
    // of 185.
    return 3 + plotHeight(height) * (1 - double(value) / double(maximum));
}

QList<QPointF> linePoints(const QList<QPointF> &xs, const QStringList &yValues, float maximum, double height)
{
    const qsizetype count = std::min(xs.size(), yValues.size());
    QList<QPointF> points;
    points.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        double x = xs.at(i).x();
        // A single point is both first and last, so the two shifts cancel out.
        if (i == 0)
            x += 3;
        if (i == count - 1)
            x -= 3;
        points.append(QPointF(x, pointY(valueOf(yValues.at(i)), maximum, height)));
    }
    return points;
}

} // namespace CBChartRules
