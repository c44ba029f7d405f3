#include "Kit/ShakeEvent.h"

#include "Kit/Timer.h"

namespace Kit {

ShakeEvent &ShakeEvent::instance()
{
    static ShakeEvent event;
    return event;
}

void ShakeEvent::becomeFirstResponder(QObject *responder, std::function<void(Phase)> handler)
{
    ShakeEvent &e = instance();
    e.m_responder = responder;
    e.m_handler = responder ? std::move(handler) : nullptr;
}

void ShakeEvent::resignFirstResponder(QObject *responder)
{
    ShakeEvent &e = instance();
    if (e.m_responder == responder) {
        e.m_responder = nullptr;
        e.m_handler = nullptr;
    }
}

QObject *ShakeEvent::firstResponder()
{
    return instance().m_responder;
}

void ShakeEvent::post(Phase phase)
{
    ShakeEvent &e = instance();
    Q_EMIT e.motion(phase);
    if (!e.m_responder) {
        e.m_handler = nullptr; // the responder was destroyed
        return;
    }
    // The handler may make another object first responder; call the one in place now.
    const std::function<void(Phase)> handler = e.m_handler;
    if (handler)
        handler(phase);
}

void ShakeEvent::shake(int durationMs)
{
    post(Phase::Began);
    Timer::singleShot(qMax(0, durationMs), &instance(), [] { post(Phase::Ended); });
}

void ShakeEvent::attachTo(QObject *window)
{
    if (!window)
        return;
    // Any window with a shake() signal will do; the connection goes with the window.
    QObject::connect(window, SIGNAL(shake()), &instance(), SLOT(deviceShake()), Qt::UniqueConnection);
}

} // namespace Kit
