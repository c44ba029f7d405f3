#pragma once

#include "Kit/ImageView.h"

#include <functional>

namespace Kit {
class Button;
}

// The small tip of a shop goods row: "编辑" and "分享" for goods on sale (type 0), a lone
// "编辑" for any other type. Every button runs shopCellTipBlock with itself.
class ShopCellTip : public Kit::ImageView
{
    Q_OBJECT

public:
    explicit ShopCellTip(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    // Removes every button and builds those of the type.
    void initUIWithType(int type);
    void BtnClicked(Kit::Button *button);

    std::function<void(Kit::Button *button)> shopCellTipBlock;
};
