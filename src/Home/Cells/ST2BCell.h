#pragma once

#include "Home/Cells/HomeSectionCell.h"

namespace Kit {
class Button;
} // namespace Kit

// The floor "ST2B": four narrow tiles in a row.
class ST2BCell : public HomeSectionCell
{
    Q_OBJECT

public:
    explicit ST2BCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    // Slots, lines and title picture at the screen width W.
    static HomeCellLayout layout(double W);

    Kit::Button *BtnA1 = nullptr;
    Kit::Button *BtnA2 = nullptr;
    Kit::Button *BtnA3 = nullptr;
    Kit::Button *BtnA4 = nullptr;
};
