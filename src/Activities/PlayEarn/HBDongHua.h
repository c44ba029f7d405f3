#pragma once

#include <QObject>

class HBCardView;

// The card's turning while a packet is opened: half a turn about the vertical axis per second,
// each turn starting where the last ended, played on the clock until the card goes.
class HBDongHua
{
public:
    static constexpr int turnMs = 1000;
    static constexpr int turns = 1000;

    // Stops the card taking taps and starts its turning; answers the card.
    HBCardView *rotate360DegreeWithImageView(HBCardView *imageView);
};
