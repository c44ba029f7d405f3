#pragma once

#include "Kit/Clock.h"

#include <QDateTime>
#include <QTimeZone>

namespace TestSupport {

// Sets the one clock of a test: the client's (Kit::Clock), which every in-process sandbox of
// SandboxFixture reads as well, so that a date the sandbox writes (a challenge's start, an
// order's time) and the days the client counts from it agree on any date. Kit::Clock::advance
// then moves both. A test that needs the sandbox apart calls server().setNow() and says why.
inline void setClocks(const QDateTime &moment)
{
    Kit::Clock::setNow(moment);
}

// A moment inside every dated window the demo mall's seeds hold (gold tickets in use, coupons,
// purchase limits, share tasks): 1 June 2027, 10:00 in Beijing.
inline QDateTime seededWindowMoment()
{
    return QDateTime(QDate(2027, 6, 1), QTime(10, 0), QTimeZone(8 * 3600));
}

} // namespace TestSupport
