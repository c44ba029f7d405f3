/*
 * Turns mouse events into control events and runs the actions registered for them. A press starts
 * tracking, moves update the highlight, and the release sends an inside or outside event, unless a
 * long press has already been reported. The state setters call stateChanged() only when a value
 * really differs. Actions may destroy the control, so the sending loops work on copies and watch a
 * QPointer.
 */
#include "Kit/Control.h"

#include "Kit/Timer.h"

#include <QMouseEvent>

namespace Kit {

Control::Control(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
{
}

void Control::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Cleared directly, not through setHighlighted(), so that stateChanged() runs once. With
    // tracking off, the later release sends nothing.
    if (!enabled) {
        m_tracking = false;
        m_highlighted = false;
    }
    stateChanged();
}

void Control::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    stateChanged();
}

void Control::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateChanged();
}

ControlState Control::state() const
{
    int s = 0;
    if (m_highlighted)
        s |= int(ControlState::Highlighted);
    if (!m_enabled)
        s |= int(ControlState::Disabled);
    if (m_selected)
        s |= int(ControlState::Selected);
    return ControlState(s);
}

void Control::addTarget(QObject *context, std::function<void()> action, ControlEvent event)
{
    if (!action)
        return;
    // With no context the control itself stands in, since a null context would mark the target as
    // dead and have it removed.
    m_targets.append(Target { context ? context : this, std::move(action), event });
}

void Control::removeTarget(QObject *context, ControlEvent event)
{
    m_targets.removeIf([&](const Target &t) {
        return t.event == event && (!context || t.context == context);
    });
}

void Control::sendActionsForControlEvent(ControlEvent event)
{
    // An action may close the page and this control with it: work on a copy, stop when gone.
    const QList<Target> targets = m_targets;
    QPointer<Control> self(this);
    for (const Target &t : targets) {
        if (!self)
            return;
        if (t.event == event && t.context)
            t.action();
    }
    if (self && event == ControlEvent::TouchUpInside)
        Q_EMIT touchUpInside();
    if (self)
        m_targets.removeIf([](const Target &t) { return t.context.isNull(); });
}

bool Control::isNear(const QPointF &pos) const
{
    // The pointer may stray 70 units beyond each edge: a 100 by 40 control accepts x from -70 to
    // 170 and y from -70 to 110.
    return QRectF(rect()).adjusted(-70, -70, 70, 70).contains(pos);
}

void Control::mousePressEvent(QMouseEvent *event)
{
    if (!m_enabled || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_tracking = true;
    m_longPressed = false;
    // Numbers this press so that its timer can recognise it. Releasing press 1 makes the counter 2
    // and a new press makes it 3, so the first timer, still holding 1, does nothing.
    const quint64 press = ++m_press;
    setHighlighted(true);
    sendActionsForControlEvent(ControlEvent::TouchDown);
    if (!m_longPressTargets.isEmpty())
        Timer::singleShot(m_longPressMs, this, [this, press] { longPressFired(press); });
}

void Control::addLongPressTarget(QObject *context, std::function<void()> action, int minimumMs)
{
    m_longPressMs = minimumMs;
    m_longPressTargets.append(Target{context, std::move(action), ControlEvent::TouchDown});
}

void Control::longPressFired(quint64 press)
{
    // Only the press still held, with the finger still on the control.
    if (press != m_press || !m_tracking || !m_highlighted || !m_enabled)
        return;
    m_longPressed = true;
    setHighlighted(false);
    const QList<Target> targets = m_longPressTargets;
    QPointer<Control> self(this);
    for (const Target &target : targets) {
        if (!self)
            return;
        if (target.context && target.action)
            target.action();
    }
}

void Control::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking) {
        event->ignore();
        return;
    }
    setHighlighted(isNear(event->position()));
}

void Control::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_tracking = false;
    ++m_press;
    setHighlighted(false);
    // A long press has already been answered, so its release sends neither touch-up event.
    if (m_longPressed) {
        m_longPressed = false;
        return;
    }
    const bool inside = m_enabled && isNear(event->position());
    sendActionsForControlEvent(inside ? ControlEvent::TouchUpInside
                                      : ControlEvent::TouchUpOutside);
}

} // namespace Kit
