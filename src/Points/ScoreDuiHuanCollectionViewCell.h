#pragma once

#include "Kit/CollectionViewCell.h"
#include "Points/Models/ScoreDuiHuanModel.h"

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// A coupon of the points coupon grid: its square picture, its name and its points price.
class ScoreDuiHuanCollectionViewCell : public Kit::CollectionViewCell
{
    Q_OBJECT

public:
    explicit ScoreDuiHuanCollectionViewCell(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    // The item width of the grid on a screen W wide (two columns with insets of 5).
    static double itemWidth(double screenWidth) { return screenWidth * 0.5 - 10; }

    // Makes the views the first time, then shows the coupon.
    void FillCellWihtModel(const ScoreDuiHuanModel &model);

    Kit::ImageView *IMG = nullptr;
    Kit::Label *TitleLab = nullptr;
    Kit::Label *PrizeLab = nullptr;
};
