#pragma once

#include <QtGlobal>

namespace Kit {

// The C library's pseudo-random source as the pages use it (`rand`), made seedable so that a
// test knows the sequence. Unseeded it starts from the system's entropy once. Main thread only.
class Random
{
public:
    // The largest value rand() answers.
    static constexpr int max = 0x7fffffff;

    // A non-negative whole number from 0 to max.
    static int rand();
    // A whole number in [low, high); low when the range is empty.
    static int bounded(int low, int high);
    // Starts the sequence over from a seed: the same seed gives the same numbers.
    static void seed(quint32 value);
    // Back to a seed from the system's entropy (tests that seeded call this when done).
    static void reseedFromSystem();
};

} // namespace Kit
