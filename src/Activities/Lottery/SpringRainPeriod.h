#pragma once

#include <QVariantMap>

// The red-packet rain's counting, apart from any widget: ticks of 0.3 s make periods of
// `valid_time` whole seconds; a period whose catches reached `valid_num` earns one grab.
class SpringRainPeriod
{
public:
    static constexpr int tickMs = 300;

    qint64 valid_num = 0;
    qint64 valid_time = 0;
    qint64 countTime = 0; // ticks in the current period
    qint64 count = 0;     // catches landed in the current period

    // Takes "valid_num" and "valid_time" of the activity log, and "isRob" into `isRob`: each only
    // when present, not empty and a whole number (as a number or a text).
    void takeLog(const QVariantMap &data, qint64 &isRob);

    // One tick; true when it closes a period that earned a grab. A period closes when the whole
    // seconds elapsed, ⌊countTime × 0.3⌋, equal valid_time; both counters then start over.
    bool tick();
    // A catch landed; true when it plays the click sound (after an even count).
    bool landed();
    // The ticks of one period for a valid_time.
    static qint64 ticksPerPeriod(qint64 validTime);
};
