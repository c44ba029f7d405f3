#pragma once

#include <QRectF>

// The earn-points panel's tiles and what a tap on each does, apart from any widget.
class EarnScoreRules
{
public:
    EarnScoreRules() = delete;

    static constexpr int tileCount = 5;

    // Tile i (1 … 5) on a screen W wide: squares of (W − 30)/2, two to a row, 10 apart.
    static QRectF tileFrame(int tag, double screenWidth);
    // The scroll area's content height: all three rows with the margin below the last.
    static double contentHeight(double screenWidth);

    enum class Action {
        None,            // no tile has that tag
        ToMine,          // close the panels, select the mine tab
        ToMineThenInvite, // the same, then the partner-invitation page on top
        ToChooser,       // close the panels, let an open goods chooser show its first segment
        ComingSoon,      // "敬请期待", the panel stays
    };
    static Action actionForTag(int tag);
};
