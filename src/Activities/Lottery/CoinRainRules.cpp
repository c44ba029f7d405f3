#include "Activities/Lottery/CoinRainRules.h"

#include <cmath>

namespace CoinRainRules {

int coinCount(qint64 number)
{
    if (number <= 2999)
        return 3;
    if (number <= 5999)
        return 4;
    if (number <= 8999)
        return 5;
    return 6;
}

qreal coinStartX(int index, qreal width)
{
    // The point moves 40 left when right of the middle, else 40 right: the columns alternate.
    return index % 2 == 0 ? width / 2 - 20 : width / 2 + 20;
}

int ticksToLeave(qreal screenHeight)
{
    // The top lies at 20 × k after k ticks and must pass strictly below the screen.
    return int(std::floor(screenHeight / coinStep)) + 1;
}

float emitterX(qreal px, qreal width)
{
    return 1.6f * float(px / width) - 0.7f;
}

float emitterY(qreal py, qreal height)
{
    return -(2.0f * float(py / height) - 0.85f);
}

} // namespace CoinRainRules
