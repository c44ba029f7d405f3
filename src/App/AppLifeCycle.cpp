/*
 * Turns window events into life-cycle signals through a small state machine. The event filter and
 * the window's own signals call the transition methods, and each of these returns early when the
 * state does not call for it, so overlapping events raise no second signal. Longer transitions
 * call the shorter ones: activating from the background first enters the foreground, and entering
 * the background first deactivates.
 */
#include "App/AppLifeCycle.h"

#include "Kit/MainWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindowStateChangeEvent>

AppLifeCycle::AppLifeCycle(QObject *parent)
    : QObject(parent)
{
}

AppLifeCycle::~AppLifeCycle()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void AppLifeCycle::attach(Kit::MainWindow *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (!window)
        return;
    window->installEventFilter(this);
    // The home action: the window's own cover shows the phone's home screen.
    connect(window, &Kit::MainWindow::didEnterBackground, this, &AppLifeCycle::enterBackground);
    connect(window, &Kit::MainWindow::didBecomeActive, this, &AppLifeCycle::activate);
    // The application object stays the same across attach() calls, so the unique connection keeps
    // a second attach from connecting terminate() twice.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &AppLifeCycle::terminate,
            Qt::UniqueConnection);
}

bool AppLifeCycle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    // Behind the home cover the application stays in the background whatever the window does.
    const bool homeCover = m_window->isInBackground();
    switch (event->type()) {
    case QEvent::WindowStateChange:
        if (m_window->isMinimized())
            enterBackground();
        else if (!homeCover && m_state == Background)
            m_window->isActiveWindow() ? activate() : enterForeground();
        break;
    case QEvent::WindowActivate:
        if (!homeCover && !m_window->isMinimized())
            activate();
        break;
    case QEvent::WindowDeactivate:
        if (!homeCover && !m_window->isMinimized())
            deactivate();
        break;
    default:
        break;
    }
    // Returning false lets the window still handle the event; this filter only observes.
    return false;
}

void AppLifeCycle::launched()
{
    if (m_state == NotRunning)
        m_state = Inactive;
}

void AppLifeCycle::activate()
{
    if (m_state == Active)
        return;
    if (m_state == Background)
        enterForeground();
    // The state changes before the signal, so slots that ask isActive() see the new answer.
    m_state = Active;
    Q_EMIT didBecomeActive();
}

void AppLifeCycle::deactivate()
{
    if (m_state != Active)
        return;
    m_state = Inactive;
    Q_EMIT willResignActive();
}

void AppLifeCycle::enterBackground()
{
    if (m_state == Background)
        return;
    // From Active this emits willResignActive first; from Inactive it does nothing.
    deactivate();
    m_state = Background;
    Q_EMIT didEnterBackground();
}

void AppLifeCycle::enterForeground()
{
    if (m_state != Background)
        return;
    m_state = Inactive;
    Q_EMIT willEnterForeground();
}

void AppLifeCycle::terminate()
{
    if (m_state == NotRunning)
        return;
    deactivate();
    m_state = NotRunning;
    Q_EMIT willTerminate();
}
