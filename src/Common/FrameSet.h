#pragma once

#include <QPointF>
#include <QSizeF>

namespace Kit {
class View;
}

// Frame accessors for views: read or replace one value of the frame (or of its centre) and
// keep the rest. Free functions with the names pages use (x, setX, centerX, ...).
namespace FrameSet {

double x(const Kit::View *view);
double y(const Kit::View *view);
double width(const Kit::View *view);
double height(const Kit::View *view);
QSizeF size(const Kit::View *view);
double centerX(const Kit::View *view);
double centerY(const Kit::View *view);
// The frame's origin.
QPointF point(const Kit::View *view);

void setX(Kit::View *view, double x);
void setY(Kit::View *view, double y);
void setWidth(Kit::View *view, double width);
void setHeight(Kit::View *view, double height);
void setSize(Kit::View *view, const QSizeF &size);
void setCenterX(Kit::View *view, double centerX);
void setCenterY(Kit::View *view, double centerY);
void setPoint(Kit::View *view, const QPointF &point);

} // namespace FrameSet
