#pragma once

#include <QList>
#include <QRectF>

// Where the hot-word buttons of the search page go: in rows 30 points apart, each button 20
// wider than its text, a new row at x 10 when the rest of the row is narrower than the text
// plus 30.
namespace HotWordLayout {

// One frame per text width, in the white box's coordinates.
QList<QRectF> frames(double screenWidth, const QList<double> &textWidths);
// The white box's height: 10 below the last button, or 10 without buttons.
double boxHeight(const QList<QRectF> &frames);

} // namespace HotWordLayout
