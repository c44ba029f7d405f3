#pragma once

#include "Kit/ImageView.h"

#include <QImage>

// One falling coin of the coin rain: each tick moves it 20 points down and shows the next of
// the seven 30 × 30 frames of its sheet; it shows nothing before its first tick.
class coinImageView : public Kit::ImageView
{
    Q_OBJECT

public:
    explicit coinImageView(const QRectF &frame);

    void tick();

    int iindex = 0;
    QImage coinImage;
};
