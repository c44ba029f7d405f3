/*
 * Answers the time from two shared statics, a flag and a set moment in milliseconds; while the
 * flag is down, the system clock answers. Each switch is bracketed by two calls to the timers'
 * side, the second carrying the shift in milliseconds.
 */
#include "Kit/Clock.h"

#include "Kit/Timer.h"

#include <QTimeZone>

namespace Kit {

namespace {
bool s_set = false;
qint64 s_nowMs = 0;
} // namespace

// Implemented in Timer.cpp: the timers' side of a clock change.
void timersClockWillChange();
void timersClockDidChange(qint64 shiftMs);
bool fireNextDueTimer(qint64 untilMs);

QDateTime Clock::now()
{
    if (s_set)
        return QDateTime::fromMSecsSinceEpoch(s_nowMs, Qt::UTC);
    return QDateTime::currentDateTimeUtc();
}

QDateTime Clock::beijingNow()
{
    return now().toOffsetFromUtc(8 * 3600);
}

qint64 Clock::msecsSinceEpoch()
{
    return s_set ? s_nowMs : QDateTime::currentMSecsSinceEpoch();
}

bool Clock::isSet()
{
    return s_set;
}

void Clock::setNow(const QDateTime &moment)
{
    const qint64 target = moment.toMSecsSinceEpoch();
    // Read before s_set changes, because that flag decides which clock answers. Going from 5000 to
    // 8000 passes a shift of 3000.
    const qint64 before = msecsSinceEpoch();
    timersClockWillChange();
    s_set = true;
    s_nowMs = target;
    timersClockDidChange(target - before);
}

void Clock::useSystemClock()
{
    if (!s_set)
        return;
    const qint64 before = s_nowMs;
    timersClockWillChange();
    s_set = false;
    timersClockDidChange(QDateTime::currentMSecsSinceEpoch() - before);
}

void Clock::advance(qint64 ms)
{
    if (!s_set)
        setNow(QDateTime::currentDateTimeUtc());
    const qint64 target = s_nowMs + qMax<qint64>(0, ms);
    while (fireNextDueTimer(target)) { }
    // A firing timer may itself have moved the clock past target; it is not pulled back then.
    s_nowMs = qMax(s_nowMs, target);
}

// Used by Timer.cpp while firing: now() shows the due time of the timer that fires.
void clockMoveTo(qint64 ms)
{
    if (s_set && ms > s_nowMs)
        s_nowMs = ms;
}

} // namespace Kit
