#pragma once

#include "Home/Cells/HomeSectionCell.h"

namespace Kit {
class Button;
class ImageView;
} // namespace Kit

// The theme-street floor "ZTA4": a title picture over one tall banner.
class ZTA4Cell : public HomeSectionCell
{
    Q_OBJECT

public:
    explicit ZTA4Cell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    // Slots, lines and title picture at the screen width W.
    static HomeCellLayout layout(double W);

    Kit::Button *BtnA1 = nullptr;
    Kit::ImageView *IMG = nullptr;
};
