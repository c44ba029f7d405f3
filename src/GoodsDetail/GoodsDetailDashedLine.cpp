/*
 * Paints one dashed horizontal line along the top of a transparent view, as wide as the view is at
 * that moment.
 */
#include "GoodsDetail/GoodsDetailDashedLine.h"

#include <QPainter>
#include <QPen>

GoodsDetailDashedLine::GoodsDetailDashedLine(const QRectF &frame, const QColor &lineColor)
    : Kit::View(frame)
    , color(lineColor)
{
    setBackgroundColor(Qt::transparent);
    setUserInteractionEnabled(false);
}

void GoodsDetailDashedLine::paintEvent(QPaintEvent *event)
{
    Kit::View::paintEvent(event);
    QPainter painter(this);
    QPen pen(color, 1);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setDashPattern({ 3, 1 });
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide centred on 0.5 covers exactly the strip from 0 to 1.
    painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
}
