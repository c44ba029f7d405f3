/*
 * Paints a black triangle scaled to the widget: its base spans the top edge and its tip sits at
 * half the height.
 */
#include "Orders/MyDrawView.h"

#include <QPainter>
#include <QPainterPath>

MyDrawView::MyDrawView(const QRectF &frame, QWidget *parent)
    : Kit::View(frame, parent)
{
}

void MyDrawView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 20 by 10, sx is 2 and sy is 1, so the corners are (0,0), (20,0) and (10,5).
    const double sx = width() / 10.0;
    const double sy = height() / 10.0;
    painter.fillRect(rect(), Qt::white);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(10 * sx, 0);
    path.lineTo(5 * sx, 5 * sy);
    path.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    painter.drawPath(path);
}
