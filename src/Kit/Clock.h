#pragma once

#include <QDateTime>

namespace Kit {

// "Now" for the whole application. Normally the system clock; a test sets it and moves it on,
// and Kit::Timer timers then fire from advance() instead of from the event loop.
class Clock
{
public:
    static QDateTime now(); // in UTC
    // Now as Beijing time (UTC+8), whatever the machine's zone.
    static QDateTime beijingNow();
    static qint64 msecsSinceEpoch();

    // Switches to a set clock showing this moment (running Kit timers keep their remaining
    // time and from now on fire from advance()).
    static void setNow(const QDateTime &moment);
    // Moves the set clock on, firing every Kit timer that falls due on the way, in the order of
    // their due times, with now() showing each one's due time while it fires. On the system
    // clock it first sets the clock to the present moment.
    static void advance(qint64 ms);
    // Back to the system clock; running Kit timers keep their remaining time.
    static void useSystemClock();
    static bool isSet();
};

} // namespace Kit
