#pragma once

#include "Home/Cells/HomeSectionCell.h"

namespace Kit {
class Button;
} // namespace Kit

// The theme-street floor "ZTA3": one tall banner over a grey strip.
class ZTA3Cell : public HomeSectionCell
{
    Q_OBJECT

public:
    explicit ZTA3Cell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    // Slots, lines and title picture at the screen width W.
    static HomeCellLayout layout(double W);

    Kit::Button *BtnA1 = nullptr;
};
