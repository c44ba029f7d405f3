#pragma once

#include "Home/Cells/HomeSectionCell.h"

namespace Kit {
class Button;
} // namespace Kit

// The floor "ST3B": two rows of two half-width tiles.
class ST3BCell : public HomeSectionCell
{
    Q_OBJECT

public:
    explicit ST3BCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    // Slots, lines and title picture at the screen width W.
    static HomeCellLayout layout(double W);

    Kit::Button *BtnA1 = nullptr;
    Kit::Button *BtnA2 = nullptr;
    Kit::Button *BtnB1 = nullptr;
    Kit::Button *BtnB2 = nullptr;
};
