#pragma once

#include "Kit/Button.h"

#include <functional>

// The button at the category bar's right end: an arrow that runs the page's block when tapped.
class BYArrow : public Kit::Button
{
    Q_OBJECT

public:
    explicit BYArrow(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    void setArrowBtnClick(std::function<void()> block) { arrowBtnClick = std::move(block); }
    void ArrowClick();
    // The arrow image: 18 × 18, centred across, 6 from the top, whatever the button's size.
    static QRectF imageRectForContentRect(const QRectF &content);

    std::function<void()> arrowBtnClick;

protected:
    void layoutSubviews() override;
};
