/*
 * Pure arithmetic and a tag lookup for the earn-points tiles, with tags counted from 1.
 */
#include "Points/EarnScoreRules.h"

QRectF EarnScoreRules::tileFrame(int tag, double screenWidth)
{
    const double side = (screenWidth - 30) / 2;
    // Tag 4 on a width of 320: side 145, column 1, row 1, so the square starts at (165, 165).
    const int column = (tag - 1) % 2;
    const int row = (tag - 1) / 2;
    return QRectF(10 + column * (side + 10), 10 + row * (side + 10), side, side);
}

double EarnScoreRules::contentHeight(double screenWidth)
{
    return tileFrame(tileCount, screenWidth).bottom() + 10;
}

EarnScoreRules::Action EarnScoreRules::actionForTag(int tag)
{
    switch (tag) {
    case 1:
    case 2:
        return Action::ToMine;
    case 3:
        return Action::ToMineThenInvite;
    case 4:
        return Action::ToChooser;
    case 5:
        return Action::ComingSoon;
    default:
        return Action::None;
    }
}
