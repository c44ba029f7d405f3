#include "Kit/Random.h"

#include <QRandomGenerator>

#include <random>

namespace Kit {

namespace {

std::mt19937 &engine()
{
    static std::mt19937 generator(QRandomGenerator::system()->generate());
    return generator;
}

} // namespace

int Random::rand()
{
    // The engine gives 32 bits; the top 31 keep the result non-negative, as rand() is.
    return int(engine()() >> 1);
}

int Random::bounded(int low, int high)
{
    if (high <= low)
        return low;
    const quint64 span = quint64(qint64(high) - qint64(low));
    return int(qint64(low) + qint64(quint64(rand()) % span));
}

void Random::seed(quint32 value)
{
    engine().seed(value);
}

void Random::reseedFromSystem()
{
    engine().seed(QRandomGenerator::system()->generate());
}

} // namespace Kit
