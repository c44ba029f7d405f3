/*
 * Sorts a touch on the floating button into a tap or a drag: the press records where finger and
 * button start, movement past dragDistance turns it into a drag, and the release of a drag is kept
 * from Kit::Button so that it does not count as a tap.
 */
#include "App/ActivityFloatButton.h"

#include "Kit/Screen.h"

#include <QLineF>
#include <QMouseEvent>

ActivityFloatButton::ActivityFloatButton(const QRectF &frame)
    : Kit::Button(frame)
{
    setCornerRadius(8);
    setClipsToBounds(true);
}

QPointF ActivityFloatButton::keptOnScreen(const QPointF &wanted, const QSizeF &size, const QSizeF &screen)
{
    // The inner qMax stops the upper bound falling below zero, which qBound requires: a 60-wide
    // button on a 320-wide screen stops at x = 260, on a 50-wide one at 0.
    return QPointF(qBound(0.0, wanted.x(), qMax(0.0, screen.width() - size.width())),
                   qBound(0.0, wanted.y(), qMax(0.0, screen.height() - size.height())));
}

void ActivityFloatButton::mousePressEvent(QMouseEvent *event)
{
    m_pressGlobal = event->globalPosition();
    m_pressOrigin = frame().topLeft();
    m_dragging = false;
    Kit::Button::mousePressEvent(event);
}

void ActivityFloatButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF moved = event->globalPosition() - m_pressGlobal;
    if (!m_dragging && QLineF(QPointF(), moved).length() > dragDistance) {
        m_dragging = true;
        // The touch is a drag from here on: the button is no longer pressed.
        setHighlighted(false);
    }
    if (!m_dragging) {
        Kit::Button::mouseMoveEvent(event);
        return;
    }
    setFrame(QRectF(keptOnScreen(m_pressOrigin + moved, frame().size(), Kit::Screen::bounds().size()), frame().size()));
}

void ActivityFloatButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging) {
        m_dragging = false;
        setHighlighted(false);
        event->accept();
        return;
    }
    Kit::Button::mouseReleaseEvent(event);
}
