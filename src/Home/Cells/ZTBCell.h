#pragma once

#include "Home/Cells/HomeSectionCell.h"

namespace Kit {
class Button;
} // namespace Kit

// The theme-street floor "B": two tiles with a grey gap.
class ZTBCell : public HomeSectionCell
{
    Q_OBJECT

public:
    explicit ZTBCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                     const QString &reuseIdentifier = QString());

    // Slots, lines and title picture at the screen width W.
    static HomeCellLayout layout(double W);

    Kit::Button *BtnA1 = nullptr;
    Kit::Button *BtnA2 = nullptr;
};
