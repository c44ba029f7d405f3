/*
 * Makes a view follow the pointer and, on release, settle near an edge of its parent. The setters
 * store their flags as dynamic properties on the view and install one event filter, which reads
 * the flags again at each mouse event, so a change takes effect at once. A press stores the start
 * point, moves shift the centre by the distance from it, and a release animates the view to the
 * place snapPosition gives.
 */
#include "Common/NMCategory.h"

#include "Kit/Animation.h"
#include "Kit/View.h"

#include <QMouseEvent>
#include <QObject>
#include <QVariant>

namespace NMCategory {

namespace {

constexpr char kDrag[] = "nmDragEnable";
constexpr char kAdsorb[] = "nmAdsorbEnable";
constexpr char kFilter[] = "nmFilter";

// The start point of the current drag, shared by all views as the phone shares it.
QPointF s_startPoint;

class DragFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *view = qobject_cast<Kit::View *>(watched);
        if (!view)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (isDragEnable(view)) {
                s_startPoint = static_cast<QMouseEvent *>(event)->position();
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (isDragEnable(view)) {
                const QPointF now = static_cast<QMouseEvent *>(event)->position();
                // position() is measured inside the view, which moves along, so the start point
                // stays fixed during the drag: grabbed at (10, 10) and now at (14, 12), the centre
                // shifts by (4, 2).
                view->setCenter(view->center() + (now - s_startPoint));
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (isAdsorbEnable(view) && view->parentWidget()) {
                const QWidget *parent = view->parentWidget();
                const QRectF f = view->frame();
                double x = f.x(), y = f.y();
                snapPosition({ f.x(), f.y(), f.width(), f.height(), double(parent->width()),
                               double(parent->height()) },
                             &x, &y);
                Kit::animate(0.125, [view, x, y, f] {
                    view->setFrame(QRectF(x, y, f.width(), f.height()));
                });
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

void ensureFilter(Kit::View *view)
{
    // The mark keeps repeated setter calls from adding another filter. The filter is the view's
    // child and is deleted with it.
    if (view->property(kFilter).toBool())
        return;
    view->setProperty(kFilter, true);
    view->installEventFilter(new DragFilter(view));
}

} // namespace

void setDragEnable(Kit::View *view, bool enable)
{
    view->setProperty(kDrag, enable);
    ensureFilter(view);
}

bool isDragEnable(const Kit::View *view) { return view->property(kDrag).toBool(); }

void setAdsorbEnable(Kit::View *view, bool enable)
{
    view->setProperty(kAdsorb, enable);
    ensureFilter(view);
}

bool isAdsorbEnable(const Kit::View *view) { return view->property(kAdsorb).toBool(); }

// The top is tested first, then the bottom, then the sides, where a tie goes right. In a 320 by
// 480 parent, a 50 by 50 view at (200, 300) has 70 free on the right and 130 below, so x becomes
// 265 and y stays 300.
void snapPosition(const SnapInput &in, double *outX, double *outY)
{
    const double left = in.x;
    const double right = in.superWidth - (in.x + in.width);
    const double top = in.y;
    const double bottom = in.superHeight - (in.y + in.height);
    double x = in.x;
    double y = in.y;
    // Near the top or bottom, x changes only when a side is closer than 5 or already crossed: x
    // -20 becomes 5, while x 30 stays.
    auto nearSideX = [&] {
        if (left < right) {
            if (left < 5)
                x = 5;
        } else if (right < 5) {
            x = in.superWidth - in.width - 5;
        }
    };
    if (top < 60) {
        y = 5;
        nearSideX();
    } else if (bottom < 60) {
        y = in.superHeight - in.height - 5;
        nearSideX();
    } else {
        x = left < right ? 5 : in.superWidth - in.width - 5;
    }
    *outX = x;
    *outY = y;
}

} // namespace NMCategory
