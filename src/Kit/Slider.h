#pragma once

#include "Kit/Control.h"

namespace Kit {

// A slider over a range of decimal values. Dragging the thumb (or touching the track) moves
// the value and runs the ValueChanged actions: while it moves when continuous (the default),
// else once when the finger lifts. A sideways drag belongs to the slider inside a list; when
// the list takes a drag up or down over, the value stays where the finger had moved it.
class Slider : public Control
{
    Q_OBJECT

public:
    explicit Slider(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    double value() const { return m_value; }
    // Clamped to the range; no actions run.
    void setValue(double value, bool animated = false);
    double minimumValue() const { return m_min; }
    void setMinimumValue(double value);
    double maximumValue() const { return m_max; }
    void setMaximumValue(double value);
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous) { m_continuous = continuous; }

    QColor minimumTrackTintColor() const { return m_minTint; }
    void setMinimumTrackTintColor(const QColor &color);
    QColor maximumTrackTintColor() const { return m_maxTint; }
    void setMaximumTrackTintColor(const QColor &color);
    QColor thumbTintColor() const { return m_thumbTint; }
    void setThumbTintColor(const QColor &color);

    // The value at a point of the slider (its horizontal position along the track).
    double valueForX(double x) const;
    // Where the thumb's centre sits for a value.
    double xForValue(double value) const;

Q_SIGNALS:
    void valueChanged(double value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void track(double x, bool finished);

    double m_value = 0;
    double m_min = 0;
    double m_max = 1;
    bool m_continuous = true;
    bool m_dragging = false;
    bool m_changedInDrag = false;
    double m_lastX = 0; // where the finger last was on the slider
    QColor m_minTint = QColor(0, 122, 255);
    QColor m_maxTint = QColor(183, 183, 183);
    QColor m_thumbTint = Qt::white;
    static constexpr double thumb = 28;
};

} // namespace Kit
