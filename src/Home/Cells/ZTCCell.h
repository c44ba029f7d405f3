#pragma once

#include "Home/Cells/HomeSectionCell.h"

namespace Kit {
class Button;
} // namespace Kit

// The theme-street floor "C": three tiles with grey gaps.
class ZTCCell : public HomeSectionCell
{
    Q_OBJECT

public:
    explicit ZTCCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                     const QString &reuseIdentifier = QString());

    // Slots, lines and title picture at the screen width W.
    static HomeCellLayout layout(double W);

    Kit::Button *BtnA1 = nullptr;
    Kit::Button *BtnA2 = nullptr;
    Kit::Button *BtnA3 = nullptr;
};
