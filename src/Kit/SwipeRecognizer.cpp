#include "Kit/SwipeRecognizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>

namespace Kit {

SwipeRecognizer::SwipeRecognizer(QWidget *view, double minimumDistance)
    : QObject(view)
    , m_view(view)
    , m_minimumDistance(minimumDistance)
{
    // The press lands on whichever child is under the finger: watch them all, keep only ours.
    qApp->installEventFilter(this);
}

int SwipeRecognizer::direction(const QPointF &travel, double minimumDistance)
{
    const double dx = travel.x();
    if (std::abs(dx) < minimumDistance || std::abs(dx) <= 2 * std::abs(travel.y()))
        return 0;
    return dx < 0 ? -1 : 1;
}

bool SwipeRecognizer::isInside(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && m_view && (widget == m_view || m_view->isAncestorOf(widget));
}

bool SwipeRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (!isInside(watched))
        return false;
    if (type == QEvent::MouseButtonPress) {
        // A press a child ignored reaches its parents too: only its first delivery counts.
        if (mouse->button() != Qt::LeftButton || (m_pressed && mouse->timestamp() == m_pressTime))
            return false;
        m_pressed = true;
        m_pressTime = mouse->timestamp();
        m_start = mouse->globalPosition();
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        // A scroll view taking over the drag cancels the touch beneath with a release far
        // outside the window; the finger is still down, so that one does not end the touch.
        QWidget *window = m_view ? m_view->window() : nullptr;
        if (window && !window->rect().contains(window->mapFromGlobal(mouse->globalPosition()).toPoint()))
            return false;
        m_pressed = false;
        return false;
    }
    if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
        return false;
    const int way = direction(mouse->globalPosition() - m_start, m_minimumDistance);
    if (way != 0) {
        m_pressed = false; // one swipe per touch
        Q_EMIT swiped(way < 0);
    }
    return false;
}

} // namespace Kit
