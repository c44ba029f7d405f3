#pragma once

#include "Kit/View.h"

namespace Kit {
class ImageView;
}

// A task's heat as a share of five stars: lit stars over grey ones, always 90 × 23 points.
class StarView : public Kit::View
{
    Q_OBJECT

public:
    explicit StarView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    // Lights heat / 5 of the stars (the heat taken as 0 to 5).
    void setStar(double heat);

    Kit::ImageView *backgroundImageView = nullptr;
    Kit::ImageView *foregroundImageView = nullptr;
};
