/*
 * Places the buttons from left to right, carrying the right edge of the last one forward to decide
 * when a row is full.
 */
#include "Search/HotWordLayout.h"

namespace HotWordLayout {

QList<QRectF> frames(double screenWidth, const QList<double> &textWidths)
{
    QList<QRectF> out;
    out.reserve(textWidths.size());
    double right = 0;
    int row = 0;
    for (const double w : textWidths) {
        double x = right + 10;
        // On a width of 100, two texts of 40 give a button from 10 to 70, then a new row, as 30 is
        // left and 70 needed.
        if (screenWidth - right < w + 30) {
            ++row;
            x = 10;
        }
        const QRectF frame(x, row * 30 + 10, w + 20, 20);
        right = frame.right();
        out.append(frame);
    }
    return out;
}

double boxHeight(const QList<QRectF> &frames)
{
    return frames.isEmpty() ? 10 : frames.last().bottom() + 10;
}

} // namespace HotWordLayout
