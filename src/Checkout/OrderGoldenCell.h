#pragma once

#include "Kit/TableViewCell.h"

#include <memory>

class GoldPlateModel;
namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// A row of the gold-ticket chooser: the ticket picture with its number, balance and validity.
class OrderGoldenCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit OrderGoldenCell(double rowHeight);

    void fill(const GoldPlateModel &ticket);

    Kit::ImageView *bgImageView = nullptr;
    Kit::Label *noLabel = nullptr;
    Kit::Label *moneyLabel = nullptr;
    Kit::Label *effectiveLabel = nullptr;
};
