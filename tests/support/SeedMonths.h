#pragma once

// The months of the demo mall's seeds as a test names them: a seed dated "{month-N}-DD" lies in
// the Nth month before the sandbox's day, which this gives in the pages' format, on any date.
#include "sandbox/Store.h"

#include <QDate>
#include <QString>

#include <algorithm>

namespace TestSupport {

inline QString seededMonth(const Sandbox::Store &store, int monthsBefore, const QString &format = QStringLiteral("yyyy年MM月"))
{
    const QDate day = store.seedDay();
    return QDate(day.year(), day.month(), 1).addMonths(-monthsBefore).toString(format);
}

// The day a seed's "{month-N}-DD" stands for: day DD of that month, its last day where it has fewer.
inline QDate seededDay(const Sandbox::Store &store, int monthsBefore, int day)
{
    const QDate first = QDate::fromString(seededMonth(store, monthsBefore, QStringLiteral("yyyy-MM-01")), Qt::ISODate);
    return QDate(first.year(), first.month(), std::min(day, first.daysInMonth()));
}

} // namespace TestSupport
