#pragma once

#include "Kit/Control.h"

#include <QPixmap>

// The red-packet card of the opening overlay: a picture that can turn about its vertical axis
// (the angle in degrees) and takes taps while enabled.
class HBCardView : public Kit::Control
{
    Q_OBJECT
    Q_PROPERTY(double angle READ angle WRITE setAngle)

public:
    explicit HBCardView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    void setImage(const QPixmap &image);
    QPixmap image() const { return m_image; }
    double angle() const { return m_angle; }
    void setAngle(double degrees);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    double m_angle = 0;
};
