#pragma once

#include "Kit/Button.h"

// The floating activity button: 60 × 60 with rounded corners over everything, which the finger
// can drag anywhere on the screen; a drag is no tap.
class ActivityFloatButton : public Kit::Button
{
    Q_OBJECT

public:
    explicit ActivityFloatButton(const QRectF &frame);

    // Past this many points the touch moves the button instead of tapping it.
    static constexpr double dragDistance = 5;
    // Where a button dragged to `wanted` ends: wholly on the screen.
    static QPointF keptOnScreen(const QPointF &wanted, const QSizeF &size, const QSizeF &screen);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointF m_pressGlobal;
    QPointF m_pressOrigin;
    bool m_dragging = false;
};
