/*
 * Runs timers on either of two clocks. With the system clock each timer uses a QTimer; with a set
 * clock it only stores a due time, and fireNextDueTimer moves the clock there and fires it. The
 * registry lists the living timers and carries their remaining times over a change of clock:
 * timersClockWillChange before it, timersClockDidChange after.
 */
#include "Kit/Timer.h"

#include "Kit/Clock.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <limits>

namespace Kit {

void clockMoveTo(qint64 ms);

struct TimerRegistry
{
    QList<Timer *> timers;
    quint64 nextOrder = 1;
    // Remaining time of each running timer, kept across a change of clock.
    QList<std::pair<QPointer<Timer>, qint64>> pending;

    static TimerRegistry &instance()
    {
        static TimerRegistry registry;
        return registry;
    }

    // Must run while the old clock still applies, because remainingTime() reads it.
    static void willChange()
    {
        auto &r = instance();
        r.pending.clear();
        for (Timer *t : std::as_const(r.timers))
            if (t->isActive())
                r.pending.append({ t, qMax<qint64>(0, t->remainingTime()) });
    }

    static void didChange()
    {
        auto &r = instance();
        // Taken out of the registry first, so the list is empty again before timers are armed.
        const auto pending = std::exchange(r.pending, {});
        for (const auto &[timer, remaining] : pending) {
            if (!timer)
                continue;
            if (Clock::isSet())
                timer->armSet(remaining);
            else
                timer->armSystem(remaining);
        }
    }

    // Fires at most one timer, the earliest due by untilMs. If two are due at 500, the one armed
    // first goes. False means none is due.
    static bool fireNext(qint64 untilMs)
    {
        auto &r = instance();
        Timer *next = nullptr;
        for (Timer *t : std::as_const(r.timers)) {
            if (!t->isActive() || t->m_due > untilMs)
                continue;
            if (!next || t->m_due < next->m_due
                || (t->m_due == next->m_due && t->m_order < next->m_order))
                next = t;
        }
        if (!next)
            return false;
        // The clock moves first, so that handlers see the due time as now.
        clockMoveTo(next->m_due);
        next->fireDue();
        return true;
    }
};

void timersClockWillChange()
{
    TimerRegistry::willChange();
}

void timersClockDidChange(qint64)
{
    TimerRegistry::didChange();
}

bool fireNextDueTimer(qint64 untilMs)
{
    return TimerRegistry::fireNext(untilMs);
}

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    TimerRegistry::instance().timers.append(this);
}

Timer::~Timer()
{
    TimerRegistry::instance().timers.removeOne(this);
}

void Timer::start(int intervalMs, bool repeats)
{
    m_interval = qMax(0, intervalMs);
    m_repeats = repeats;
    m_active = true;
    if (Clock::isSet())
        armSet(m_interval);
    else
        armSystem(m_interval);
}

void Timer::stop()
{
    m_active = false;
    if (m_qtimer)
        m_qtimer->stop();
}

void Timer::fire()
{
    // Stopped before the signal, so a handler can start the timer again.
    if (!m_repeats)
        stop();
    Q_EMIT timeout();
}

qint64 Timer::remainingTime() const
{
    if (!m_active)
        return -1;
    if (Clock::isSet())
        return qMax<qint64>(0, m_due - Clock::msecsSinceEpoch());
    // A coarse QTimer may report a little more than its interval; never more than that.
    return m_qtimer ? qBound(0, m_qtimer->remainingTime(), m_interval) : 0;
}

// The QTimer is single-shot because the first wait may differ from the interval: with 300 ms left
// of 1000, it fires after 300, then every 1000. State is updated before the signal, as a handler
// may stop or delete the timer.
void Timer::armSystem(qint64 ms)
{
    if (!m_qtimer) {
        m_qtimer = new QTimer(this);
        m_qtimer->setSingleShot(true);
        connect(m_qtimer, &QTimer::timeout, this, [this] {
            if (!m_active || Clock::isSet())
                return;
            if (m_repeats)
                m_qtimer->start(m_interval);
            else
                m_active = false;
            Q_EMIT timeout();
        });
    }
    m_qtimer->start(int(qBound(qint64(0), ms, qint64(std::numeric_limits<int>::max()))));
}

void Timer::armSet(qint64 ms)
{
    if (m_qtimer)
        m_qtimer->stop();
    m_due = Clock::msecsSinceEpoch() + ms;
    // A timer armed again goes behind others due at the same time.
    m_order = TimerRegistry::instance().nextOrder++;
}

void Timer::fireDue()
{
    // The next due time counts from the last one, not from the clock, so it does not drift: 1000
    // with interval 250 gives 1250.
    if (m_repeats) {
        // A zero interval would fire for ever within one advance(); one millisecond is the least.
        m_due += qMax(1, m_interval);
        m_order = TimerRegistry::instance().nextOrder++;
    } else {
        m_active = false;
    }
    Q_EMIT timeout();
}

void Timer::singleShot(int ms, QObject *context, std::function<void()> action)
{
    auto *timer = new Timer(context);
    connect(timer, &Timer::timeout, timer, [timer, action = std::move(action)] {
        // Copy first: the action may destroy the context and with it this timer.
        const auto run = action;
        // Deleted later, since its own signal is still being delivered.
        timer->deleteLater();
        if (run)
            run();
    });
    timer->start(ms, false);
}

} // namespace Kit
