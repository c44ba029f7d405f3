#pragma once

#include "Kit/TableViewCell.h"

#include <functional>

class GoldPlateModel;
namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// A ticket card of my gold tickets: number, balance, face value, validity and the action button
// worded by the mall, coloured by tab (0 bound, 1 frozen, 2 invalid).
class GoldPlateNIBCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    GoldPlateNIBCell(double rowHeight, int tab);

    void fill(const GoldPlateModel &ticket, int row);

    Kit::ImageView *bgImageView = nullptr;
    Kit::Label *noLabel = nullptr;
    Kit::Label *balanceLabel = nullptr;
    Kit::Label *moneyLabel = nullptr;
    Kit::Label *goldPlateLabel = nullptr;
    Kit::Label *effectiveLabel = nullptr;
    Kit::Label *statusLabel = nullptr;
    // The tap area over the action button.
    Kit::Button *statusButton = nullptr;
    std::function<void(int row)> statusLabelTapAction;
};
