#pragma once

#include <QRectF>
#include <QSizeF>

namespace Kit {

// The main screen of the phone being shown: one of the four phone sizes, in points.
class Screen
{
public:
    static QRectF bounds();
    static double width() { return bounds().width(); }
    static double height() { return bounds().height(); }
    // Accepts only the four phone sizes; returns false and keeps the size otherwise.
    static bool setSize(const QSizeF &size);
    static QList<QSizeF> supportedSizes();
    // Parses "375x667" and the like.
    static bool setSizeFromText(const QString &text);
};

} // namespace Kit
