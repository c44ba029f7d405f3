#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <memory>

class QWidget;

namespace Kit {

// A ring of coloured slices (a pie with a hole). Qt Charts and the OpenGL libraries it loads live
// in a module of their own (libkitcharts), loaded when the first ring is made, so that a start
// that draws none never loads them.
class RingChart
{
public:
    struct Slice
    {
        QString title;
        double value = 0;
        QColor color;
    };

    virtual ~RingChart() = default;

    // The ring's widget, a child of the parent given to create().
    virtual QWidget *widget() const = 0;
    virtual void setSlices(const QList<Slice> &slices) = 0;
    virtual int count() const = 0;
    virtual QColor colorAt(int index) const = 0;
    // The hole's share of the ring's size.
    virtual double holeSize() const = 0;

    // A ring at frame in parent, without a frame or a background, that takes no touches; null
    // (with a warning) when the module cannot be loaded.
    static std::unique_ptr<RingChart> create(QWidget *parent, const QRectF &frame, double holeSize);
    // Whether the module is loaded (for tests of what start-up loads).
    static bool isModuleLoaded();
};

} // namespace Kit

// The module's entry point.
extern "C" {
using KitMakeRingChart = Kit::RingChart *(*)(QWidget *parent, const QRectF &frame, double holeSize);
}
