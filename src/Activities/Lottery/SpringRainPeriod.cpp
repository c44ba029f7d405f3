/*
 * Counts ticks and catches for the red-packet rain; takeLog sets the limits, landed() adds
 * catches, and tick() compares both counters with those limits and clears them at a period's end.
 */
#include "Activities/Lottery/SpringRainPeriod.h"

namespace {

void takeInteger(const QVariantMap &data, const QString &key, qint64 &field)
{
    const QVariant value = data.value(key);
    if (value.isNull() || !value.isValid())
        return;
    bool ok = false;
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    if (ok)
        field = n;
}

} // namespace

void SpringRainPeriod::takeLog(const QVariantMap &data, qint64 &isRob)
{
    takeInteger(data, QStringLiteral("valid_num"), valid_num);
    takeInteger(data, QStringLiteral("valid_time"), valid_time);
    takeInteger(data, QStringLiteral("isRob"), isRob);
}

// With valid_time 5, tick 16 gives 48 / 10 = 4 and tick 17 gives 51 / 10 = 5, which closes the
// period.
bool SpringRainPeriod::tick()
{
    ++countTime;
    // Whole seconds in integers: ⌊countTime × 3 / 10⌋, never a binary fraction.
    if ((countTime * 3) / 10 != valid_time)
        return false;
    const bool grab = count >= valid_num;
    countTime = 0;
    count = 0;
    return grab;
}

bool SpringRainPeriod::landed()
{
    ++count;
    return count % 2 == 0;
}

qint64 SpringRainPeriod::ticksPerPeriod(qint64 validTime)
{
    SpringRainPeriod period;
    period.valid_time = validTime;
    // The bound ends the search for a negative validTime, which gives 0.
    for (qint64 ticks = 1; ticks <= 10 * validTime + 10; ++ticks) {
        period.count = 0;
        if (period.tick() || period.countTime == 0)
            return ticks;
    }
    return 0;
}
