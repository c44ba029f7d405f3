/*
 * Maps a horizontal position to a value and back, and turns a mouse drag into value changes.
 * Press, move and release all go through track, which stores the new value and decides when to
 * notify. Code that sets the value or the range goes through setValue, which clamps and repaints
 * without notifying.
 */
#include "Kit/Slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace Kit {

Slider::Slider(const QRectF &frame, QWidget *parent)
    : Control(frame, parent)
{
    // The thumb follows a sideways finger: an enclosing list leaves those drags to the slider
    // and takes only the drags up and down.
    setProperty("kitKeepsDrag", int(Qt::Horizontal));
}

void Slider::setValue(double value, bool animated)
{
    // NaN would pass through the clamp unchanged and spoil the thumb's position.
    if (std::isnan(value))
        return;
    m_value = std::clamp(value, m_min, m_max);
    update();
}

void Slider::setMinimumValue(double value)
{
    m_min = value;
    // The other bound is pushed along because std::clamp needs min <= max. From 0..1, a minimum of
    // 10 makes both bounds 10, and a maximum of 20 then gives 10..20.
    if (m_max < m_min)
        m_max = m_min;
    setValue(m_value);
}

void Slider::setMaximumValue(double value)
{
    m_max = value;
    if (m_min > m_max)
        m_min = m_max;
    setValue(m_value);
}

void Slider::setMinimumTrackTintColor(const QColor &color)
{
    m_minTint = color;
    update();
}

void Slider::setMaximumTrackTintColor(const QColor &color)
{
    m_maxTint = color;
    update();
}

void Slider::setThumbTintColor(const QColor &color)
{
    m_thumbTint = color;
    update();
}

double Slider::valueForX(double x) const
{
    // The thumb's centre travels from 14 to width - 14. At width 128 the span is 100, so x = 64
    // gives (64 - 14) / 100 = 0.5, the middle of the range.
    const double span = frame().width() - thumb;
    if (span <= 0 || m_max <= m_min)
        return m_min;
    const double t = std::clamp((x - thumb / 2) / span, 0.0, 1.0);
    return m_min + t * (m_max - m_min);
}

double Slider::xForValue(double value) const
{
    const double span = std::max(0.0, frame().width() - thumb);
    // A range of zero length puts the thumb at the left end and avoids dividing by zero.
    const double t = m_max > m_min ? (std::clamp(value, m_min, m_max) - m_min) / (m_max - m_min) : 0;
    return thumb / 2 + t * span;
}

void Slider::track(double x, bool finished)
{
    const double v = valueForX(x);
    // The actions may delete the slider, so self is checked before each later use of a member.
    QPointer<Slider> self(this);
    if (v != m_value) {
        m_value = v;
        m_changedInDrag = true;
        update();
        if (m_continuous) {
            sendActionsForControlEvent(ControlEvent::ValueChanged);
            if (self)
                Q_EMIT valueChanged(m_value);
        }
    }
    // When not continuous, one notification covers the whole drag, even if the thumb ended where
    // it began.
    if (self && finished && !m_continuous && m_changedInDrag) {
        sendActionsForControlEvent(ControlEvent::ValueChanged);
        if (self)
            Q_EMIT valueChanged(m_value);
    }
}

void Slider::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = true;
    m_changedInDrag = false;
    // Gives the release a position to use when no move comes between.
    m_lastX = event->position().x();
    QPointer<Slider> self(this);
    Control::mousePressEvent(event);
    // Tracking at once makes a press on the track move the thumb there without a drag.
    if (self)
        track(event->position().x(), false);
}

void Slider::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    m_lastX = event->position().x();
    track(m_lastX, false);
}

void Slider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    m_dragging = false;
    QPointer<Slider> self(this);
    // The value stays where the finger last moved it: a list that took the drag over ends the
    // press with a release far outside, which is no place of the finger.
    track(m_lastX, true);
    if (self)
        Control::mouseReleaseEvent(event);
}

void Slider::paintEvent(QPaintEvent *event)
{
    Control::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    const double h = frame().height();
    const double cx = xForValue(m_value);
    const double y = h / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(m_maxTint);
    p.drawRoundedRect(QRectF(thumb / 2, y - 1, frame().width() - thumb, 2), 1, 1);
    p.setBrush(m_minTint);
    // The filled part ends at the thumb's centre, which is drawn last and covers the join.
    p.drawRoundedRect(QRectF(thumb / 2, y - 1, cx - thumb / 2, 2), 1, 1);
    p.setPen(QPen(QColor(0, 0, 0, 50), 0.5));
    p.setBrush(m_thumbTint);
    p.drawEllipse(QPointF(cx, y), thumb / 2 - 0.5, thumb / 2 - 0.5);
}

} // namespace Kit
