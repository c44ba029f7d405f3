/*
 * Paints a picture, or a drawn card when there is none, turned about the vertical axis through its
 * middle. Both setters store their value and ask for a repaint, so an animation of the angle
 * property redraws the card at each step.
 */
#include "Activities/PlayEarn/HBCardView.h"

#include <QPainter>
#include <QTransform>

HBCardView::HBCardView(const QRectF &frame, QWidget *parent)
    : Kit::Control(frame, parent)
{
}

void HBCardView::setImage(const QPixmap &image)
{
    m_image = image;
    update();
}

void HBCardView::setAngle(double degrees)
{
    m_angle = degrees;
    update();
}

void HBCardView::paintEvent(QPaintEvent *event)
{
    Kit::Control::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    QTransform turn;
    // Qt applies these to a point in reverse order: the middle moves to the origin, the turn
    // happens there, and the middle moves back. Without the shifts the card would swing about the
    // widget's left edge.
    turn.translate(area.center().x(), area.center().y());
    turn.rotate(m_angle, Qt::YAxis);
    turn.translate(-area.center().x(), -area.center().y());
    painter.setTransform(turn);
    if (m_image.isNull()) {
        // Without the artwork: a plain red card with its seal.
        painter.setBrush(QColor(214, 40, 40));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(area, 12, 12);
        painter.setBrush(QColor(250, 200, 60));
        const double r = area.width() / 6;
        painter.drawEllipse(QPointF(area.center().x(), area.top() + area.height() / 2.5), r, r);
    } else {
        // The 1-point clear edge keeps the border smooth while the card turns.
        painter.drawPixmap(area, m_image, QRectF(m_image.rect()));
    }
}
