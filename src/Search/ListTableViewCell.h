#pragma once

#include "Common/Models/PMInfo.h"
#include "Kit/TableViewCell.h"

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// A goods list row: picture with its sold-out or new mark on the left; name, price, label
// images and the struck-through market price on the right.
class ListTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    ListTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const std::shared_ptr<PMInfo> &info);

    Kit::ImageView *Icon = nullptr;
    Kit::Label *Titlelab = nullptr;
    Kit::Label *PriceLab = nullptr;
    Kit::View *IMG_StrView = nullptr;
    Kit::Label *MarketLab = nullptr;
    Kit::View *MarketLine = nullptr;
    Kit::ImageView *StatsIMGView = nullptr;
};
