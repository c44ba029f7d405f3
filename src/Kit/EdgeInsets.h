#pragma once

#include <QRectF>

namespace Kit {

// Insets of a rectangle, in the phone's order (top, left, bottom, right).
struct EdgeInsets
{
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
    QRectF inset(const QRectF &r) const
    {
        return QRectF(r.x() + left, r.y() + top, r.width() - left - right,
                      r.height() - top - bottom);
    }
    friend bool operator==(const EdgeInsets &, const EdgeInsets &) = default;
};

inline EdgeInsets EdgeInsetsMake(double top, double left, double bottom, double right)
{
    return EdgeInsets { top, left, bottom, right };
}

} // namespace Kit
