#pragma once

#include "Kit/Control.h"

class QVariantAnimation;

namespace Kit {

// The on/off switch (51 × 31 points, as on the phone, whatever frame size it is given). A tap
// flips it and runs the ValueChanged actions; setOn() in code runs none.
class Switch : public Control
{
    Q_OBJECT

public:
    explicit Switch(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on, bool animated = false);
    QColor onTintColor() const { return m_onTint; }
    void setOnTintColor(const QColor &color);
    QColor thumbTintColor() const { return m_thumbTint; }
    void setThumbTintColor(const QColor &color);

    static constexpr double width = 51;
    static constexpr double height = 31;

Q_SIGNALS:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_on = false;
    double m_position = 0; // 0 off, 1 on; moves while animating
    QColor m_onTint = QColor(76, 217, 100);
    QColor m_thumbTint = Qt::white;
    QVariantAnimation *m_animation = nullptr;
};

} // namespace Kit
