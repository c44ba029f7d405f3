#include "Kit/ClockAnimation.h"

#include "Kit/Clock.h"
#include "Kit/Timer.h"

#include <limits>

namespace Kit {

namespace {

// Moves one animation on by the clock's time at each frame; a child of the animation, so it
// goes with it.
class ClockDriver : public QObject
{
public:
    explicit ClockDriver(QAbstractAnimation *animation)
        : QObject(animation)
        , m_animation(animation)
        , m_last(Clock::msecsSinceEpoch())
    {
        setObjectName(QStringLiteral("Kit::ClockDriver"));
        m_timer = new Timer(this);
        connect(m_timer, &Timer::timeout, this, &ClockDriver::frame);
        connect(animation, &QAbstractAnimation::stateChanged, this,
                [this](QAbstractAnimation::State state) {
                    if (state == QAbstractAnimation::Stopped)
                        finish();
                });
        m_timer->start(clockAnimationFrameMs, true);
    }

private:
    void frame()
    {
        const qint64 now = Clock::msecsSinceEpoch();
        // A clock set back moves nothing back.
        const qint64 step = qMax<qint64>(0, now - m_last);
        m_last = now;
        const int total = m_animation->totalDuration();
        const qint64 limit = total < 0 ? qint64(std::numeric_limits<int>::max()) : qint64(total);
        const int time = int(qMin(limit, qint64(m_animation->currentTime()) + step));
        // Reaching the end stops the animation, which ends this driver.
        m_animation->setCurrentTime(time);
    }

    void finish()
    {
        m_timer->stop();
        deleteLater();
    }

    QAbstractAnimation *m_animation;
    Timer *m_timer = nullptr;
    qint64 m_last;
};

} // namespace

void playOnClock(QAbstractAnimation *animation, QAbstractAnimation::DeletionPolicy policy)
{
    if (!animation)
        return;
    animation->stop(); // playing again starts over
    const QObjectList children = animation->children();
    for (QObject *child : children)
        if (child->objectName() == QLatin1String("Kit::ClockDriver"))
            delete child;
    // Started (so that it ends and deletes itself as a started animation does), but paused at
    // once so that Qt's own timer never moves it: only the clock does.
    animation->start(policy);
    if (animation->state() != QAbstractAnimation::Running)
        return;
    animation->pause();
    new ClockDriver(animation);
    if (animation->totalDuration() == 0)
        animation->setCurrentTime(0); // nothing to wait for: ends now
}

} // namespace Kit
