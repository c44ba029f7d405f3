#pragma once

#include "Kit/View.h"

namespace Kit {
class ImageView;
}

// A thin bar that shows a part of a total: a grey track and the filled part, blue for type 0
// (shares left) and orange-red for any other type.
class ProgressView : public Kit::View
{
    Q_OBJECT

public:
    ProgressView(const QRectF &frame, int type, QWidget *parent = nullptr);

    // Fills part / total of the track; nothing for a total of 0, the whole track past it.
    void setProgress(double total, double part);

    Kit::ImageView *backgroundImageView = nullptr;
    Kit::ImageView *foregroundImageView = nullptr;
};
