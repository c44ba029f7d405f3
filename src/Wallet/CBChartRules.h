#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QStringList>

// Where the commission line chart puts its axis, ticks and points, for a chart W wide and H
// high. Values are the texts the page hands over, read as single-precision numbers (a text
// that is no number reads 0). Nothing here touches a widget.
namespace CBChartRules {

// The label style: the system font at 14 points.
QFont labelFont();
// Width of a text in the label style, unlimited size.
double textWidth(const QString &text);

// L: 6 + the widest value text; 6 for no values.
double leftMargin(const QStringList &yValues);
// B, the baseline, and P, the height of the plotting range.
double baseline(double height);
double plotHeight(double height);
// The tick-row count: 0 stands for 4.
int rowCount(int yValueCount);

// One point per x label on the baseline; none for fewer than two labels (one label gives no
// step to divide by).
QList<QPointF> xPoints(int labelCount, double left, double width, double height);
// The largest of the first k values (k = 0 meaning 4); a k above the number of values takes
// the values there are. 0 for no values.
float maxValue(const QStringList &yValues, int yValueCount);
// One tick per row on the left margin, the first at y 5, none on the baseline.
QList<QPointF> yPoints(double left, double height, int yValueCount);
// The height of a value under maximum m: the maximum at y 3; with m = 0 every value lies at P.
double pointY(float value, float maximum, double height);
// The line's points: x from xPoints (first + 3, last - 3), as many as both lists hold.
QList<QPointF> linePoints(const QList<QPointF> &xs, const QStringList &yValues, float maximum, double height);

float valueOf(const QString &text);

} // namespace CBChartRules
