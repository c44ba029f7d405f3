#pragma once

#include "Home/Cells/HomeSectionCell.h"

namespace Kit {
class Button;
} // namespace Kit

// The floor "ST1C": a tall left tile and four small right tiles.
class ST1CCell : public HomeSectionCell
{
    Q_OBJECT

public:
    explicit ST1CCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = QString());

    // Slots, lines and title picture at the screen width W.
    static HomeCellLayout layout(double W);

    Kit::Button *BtnA1 = nullptr;
    Kit::Button *BtnC1 = nullptr;
    Kit::Button *BtnC2 = nullptr;
    Kit::Button *BtnC3 = nullptr;
    Kit::Button *BtnC4 = nullptr;
};
