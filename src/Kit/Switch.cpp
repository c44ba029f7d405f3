/*
 * Draws the switch from one number, m_position, which runs from 0 to 1 and sets both the thumb's
 * place and the strength of the on colour. setOn() changes the logical state at once and lets the
 * position follow, directly or by an animation. A release flips the state first and reports it
 * afterwards, so listeners already read the new value.
 */
#include "Kit/Switch.h"

#include "Kit/Animation.h"
#include "Kit/ClockAnimation.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace Kit {

Switch::Switch(const QRectF &frame, QWidget *parent)
    : Control(QRectF(frame.topLeft(), QSizeF(width, height)), parent)
{
}

void Switch::setOn(bool on, bool animated)
{
    // An animation still running would keep overwriting m_position after the new target is set.
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    m_on = on;
    const double target = on ? 1 : 0;
    if (!animated || animationsFinishAtOnce()) {
        m_position = target;
        update();
        return;
    }
    m_animation = new QVariantAnimation(this);
    // Starting from the current position lets a switch that is flipped back halfway turn round
    // without a jump.
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(target);
    m_animation->setDuration(200);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_position = v.toDouble();
        update();
    });
    playOnClock(m_animation);
}

void Switch::setOnTintColor(const QColor &color)
{
    m_onTint = color;
    update();
}

void Switch::setThumbTintColor(const QColor &color)
{
    m_thumbTint = color;
    update();
}

void Switch::mouseReleaseEvent(QMouseEvent *event)
{
    // A finger that slid up to 70 points off the switch still flips it.
    const bool inside = isEnabled() && rect().adjusted(-70, -70, 70, 70).contains(event->position().toPoint());
    if (inside && event->button() == Qt::LeftButton) {
        // An action may delete the switch, so it is checked after each notification before members
        // are touched again.
        QPointer<Switch> self(this);
        setOn(!m_on, true);
        sendActionsForControlEvent(ControlEvent::ValueChanged);
        if (!self)
            return;
        Q_EMIT valueChanged(m_on);
        if (!self)
            return;
    }
    Control::mouseReleaseEvent(event);
}

void Switch::paintEvent(QPaintEvent *event)
{
    Control::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    const QRectF track(0.5, 0.5, width - 1, height - 1);
    const double r = track.height() / 2;
    // The off track is a grey outline; the on colour fills it as the thumb moves over.
    p.setPen(QPen(QColor(229, 229, 234), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(track, r, r);
    if (m_position > 0) {
        QColor fill = m_onTint;
        fill.setAlphaF(fill.alphaF() * m_position);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(track, r, r);
    }
    const double d = height - 3;
    // The thumb is 28 points wide, so x runs from 1.5 when off to 21.5 when on.
    const double x = 1.5 + m_position * (width - 3 - d);
    p.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    p.setBrush(m_thumbTint);
    p.drawEllipse(QRectF(x, 1.5, d, d));
}

} // namespace Kit
