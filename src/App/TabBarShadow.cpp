/*
 * Paints a strip that darkens from top to bottom and takes no touches itself.
 */
#include "App/TabBarShadow.h"

#include <QLinearGradient>
#include <QPainter>

TabBarShadow::TabBarShadow(const QRectF &frame)
    : Kit::View(frame)
{
    setAlpha(0.4);
    setUserInteractionEnabled(false);
}

void TabBarShadow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    // The last stop is at 0.85; below it the gradient keeps its final colour, black at 60%.
    static const double stops[][2] = { { 0, 0 },      { 0.14, 0.1 }, { 0.28, 0.2 }, { 0.42, 0.3 },
                                       { 0.57, 0.4 }, { 0.71, 0.5 }, { 0.85, 0.6 } };
    for (const auto &stop : stops)
        gradient.setColorAt(stop[0], QColor(0, 0, 0, int(stop[1] * 255)));
    painter.fillRect(rect(), gradient);
}
