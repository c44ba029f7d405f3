#pragma once

#include "Kit/Button.h"

// A value button of the spec sheet; it knows its group and place itself.
class GoodsDetailSizeValueButton : public Kit::Button
{
    Q_OBJECT

public:
    explicit GoodsDetailSizeValueButton(const QRectF &frame)
        : Kit::Button(frame)
    {
    }

    QString groupId;
    int groupIndex = 0;
    int position = 0;
    bool picked = false;
};
