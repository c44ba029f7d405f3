#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QWidget;
namespace Kit {
class Label;
}

// The captions, right-aligned values and separator lines of the white boxes on the selling and
// trade pages.
class GoldPageParts
{
public:
    GoldPageParts() = delete;

    static Kit::Label *caption(const QRectF &frame, const QString &text, double size, QWidget *parent);
    static Kit::Label *value(const QRectF &frame, double size, const QColor &color, QWidget *parent);
    // A 1-point line of grey 240 across the screen at y.
    static void line(double y, QWidget *parent);
};
