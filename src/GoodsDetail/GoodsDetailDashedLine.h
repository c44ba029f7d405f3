#pragma once

#include "Kit/View.h"

#include <QColor>

// A dashed line drawn across a view: 1 point wide, 3 points drawn and 1 left out.
class GoodsDetailDashedLine : public Kit::View
{
    Q_OBJECT

public:
    GoodsDetailDashedLine(const QRectF &frame, const QColor &color);
    QColor color;

protected:
    void paintEvent(QPaintEvent *event) override;
};
