#pragma once

#include "Kit/View.h"

// The menu mark beside the my-orders title: a small black triangle pointing down on white.
class MyDrawView : public Kit::View
{
    Q_OBJECT

public:
    explicit MyDrawView(const QRectF &frame, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
