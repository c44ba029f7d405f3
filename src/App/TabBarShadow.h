#pragma once

#include "Kit/View.h"

// The shadow strip over a tab button's top edge: a vertical gradient from clear to black.
class TabBarShadow : public Kit::View
{
    Q_OBJECT

public:
    explicit TabBarShadow(const QRectF &frame);

protected:
    void paintEvent(QPaintEvent *event) override;
};
