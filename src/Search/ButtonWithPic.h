#pragma once

#include "Kit/Button.h"

// A button that draws its arrow image right of its title; m_tag holds the price direction
// (0 none, 2 up, 1 down).
class ButtonWithPic : public Kit::Button
{
    Q_OBJECT

public:
    explicit ButtonWithPic(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    void layoutSubviews() override;

    int m_tag = 0;
};
