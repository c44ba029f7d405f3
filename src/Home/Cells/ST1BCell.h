#pragma once

#include "Home/Cells/HomeSectionCell.h"

namespace Kit {
class Button;
} // namespace Kit

// The floor "ST1B": a tall left tile, a wide upper right tile and two small lower right tiles.
class ST1BCell : public HomeSectionCell
{
    Q_OBJECT

public:
    explicit ST1BCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    // Slots, lines and title picture at the screen width W.
    static HomeCellLayout layout(double W);

    Kit::Button *BtnA1 = nullptr;
    Kit::Button *BtnB1 = nullptr;
    Kit::Button *BtnC1 = nullptr;
    Kit::Button *BtnC2 = nullptr;
};
