/*
 * Reads and writes single values of a view's frame or centre. Each setter copies the current
 * geometry, changes one part and hands the whole back through setFrame() or setCenter(). The view
 * pointer is used unchecked, so it must not be null.
 */
#include "Common/FrameSet.h"

#include "Kit/View.h"

namespace FrameSet {

double x(const Kit::View *view) { return view->frame().x(); }
double y(const Kit::View *view) { return view->frame().y(); }
double width(const Kit::View *view) { return view->frame().width(); }
double height(const Kit::View *view) { return view->frame().height(); }
QSizeF size(const Kit::View *view) { return view->frame().size(); }
double centerX(const Kit::View *view) { return view->center().x(); }
double centerY(const Kit::View *view) { return view->center().y(); }
QPointF point(const Kit::View *view) { return view->frame().topLeft(); }

void setX(Kit::View *view, double x)
{
    // moveLeft() shifts the rectangle and keeps its width: x 10 and width 100 moved to 30 ends at
    // 130, whereas setLeft() would shrink it to 80.
    QRectF f = view->frame();
    f.moveLeft(x);
    view->setFrame(f);
}

void setY(Kit::View *view, double y)
{
    QRectF f = view->frame();
    f.moveTop(y);
    view->setFrame(f);
}

void setWidth(Kit::View *view, double width)
{
    // The left edge stays, so the right edge moves.
    QRectF f = view->frame();
    f.setWidth(width);
    view->setFrame(f);
}

void setHeight(Kit::View *view, double height)
{
    QRectF f = view->frame();
    f.setHeight(height);
    view->setFrame(f);
}

void setSize(Kit::View *view, const QSizeF &size)
{
    QRectF f = view->frame();
    f.setSize(size);
    view->setFrame(f);
}

void setCenterX(Kit::View *view, double centerX)
{
    view->setCenter(QPointF(centerX, view->center().y()));
}

void setCenterY(Kit::View *view, double centerY)
{
    view->setCenter(QPointF(view->center().x(), centerY));
}

void setPoint(Kit::View *view, const QPointF &point)
{
    QRectF f = view->frame();
    f.moveTopLeft(point);
    view->setFrame(f);
}

} // namespace FrameSet
