#pragma once

#include "Home/Cells/HomeSectionCell.h"

namespace Kit {
class Button;
} // namespace Kit

// The floor "ST2D": two narrow tiles and a wide right tile in one row.
class ST2DCell : public HomeSectionCell
{
    Q_OBJECT

public:
    explicit ST2DCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    // Slots, lines and title picture at the screen width W.
    static HomeCellLayout layout(double W);

    Kit::Button *BtnA1 = nullptr;
    Kit::Button *BtnC1 = nullptr;
    Kit::Button *BtnC2 = nullptr;
};
