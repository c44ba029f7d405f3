#pragma once

#include "Home/Cells/HomeSectionCell.h"

namespace Kit {
class Button;
} // namespace Kit

// The worth-buy floor "ST1A": a tall left tile and two wide right tiles.
class ST1ACell : public HomeSectionCell
{
    Q_OBJECT

public:
    explicit ST1ACell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    // Slots, lines and title picture at the screen width W.
    static HomeCellLayout layout(double W);

    Kit::Button *BtnA1 = nullptr;
    Kit::Button *BtnB1 = nullptr;
    Kit::Button *BtnB2 = nullptr;
};
