#pragma once

#include <QVariant>
#include <functional>

namespace Kit {
class View;
}

// The bounty image grid: rows of four squares of side W/4 − 20, 20 points apart across and 10
// down, tagged 4000 + position, each loading its entry's "img_url" over the placeholder
// "image_BountyMissions_none". An entry that is empty or no object keeps the placeholder and
// still takes taps.
namespace BountyImageGrid {

constexpr int firstTag = 4000;

// Lays the cells of `entries` into `card` from y 10; a tap runs `tapped` with the position.
// Answers the height the card needs: 10 under the last cell, 10 when there is none.
double build(Kit::View *card, const QVariantList &entries, std::function<void(int position)> tapped);

} // namespace BountyImageGrid
