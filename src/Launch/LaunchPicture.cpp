/*
 * Draws everything from the widget's current width and height at each paint and keeps no state, so
 * the picture fits the size it is given.
 */
#include "Launch/LaunchPicture.h"

#include <QPainter>
#include <QPainterPath>

LaunchPicture::LaunchPicture(QWidget *parent)
    : QWidget(parent)
{
    // Clicks go to the widget beneath when the picture covers another one.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LaunchPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(240, 240, 240));
    painter.setRenderHint(QPainter::Antialiasing);
    // A bag a fifth of the screen wide, a little above the middle.
    const qreal side = qMax<qreal>(48, width() / 5.0);
    // At 375x667 the side is 75, so the bag starts at x 150 and y about 243 and is 67.5 high;
    // below a width of 240 the side stays 48.
    const QRectF bag(QPointF((width() - side) / 2, height() * 0.42 - side / 2),
                     QSizeF(side, side * 0.9));
    const QColor red(230, 46, 60);
    painter.setPen(QPen(red, side / 12, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const qreal handle = side * 0.42;
    painter.drawArc(QRectF(bag.center().x() - handle / 2, bag.top() - handle / 2, handle, handle),
                    0, 180 * 16);
    QPainterPath body;
    body.addRoundedRect(bag, side / 10, side / 10);
    painter.fillPath(body, red);
    painter.setPen(QPen(Qt::white, side / 14, Qt::SolidLine, Qt::RoundCap));
    const qreal eye = side * 0.2;
    painter.drawPoint(QPointF(bag.center().x() - eye, bag.top() + side * 0.25));
    painter.drawPoint(QPointF(bag.center().x() + eye, bag.top() + side * 0.25));
    // Angles are sixteenths of a degree, counterclockwise from three o'clock: 200 to 340 degrees
    // is the lower arc, the smile.
    painter.drawArc(QRectF(bag.center().x() - eye, bag.top() + side * 0.2, eye * 2, eye * 1.6),
                    200 * 16, 140 * 16);
}
