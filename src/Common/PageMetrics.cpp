/*
 * Computes where page slides start and end and looks up tab page sizes, from plain numbers and
 * without state. Show types 0 to 3 mean below, right, above and left, the same side for both
 * slides.
 */
#include "Common/PageMetrics.h"

namespace PageMetrics {

bool isKnownShowType(qint64 showType) { return showType >= 0 && showType <= 3; }

QPointF slideInStartCenter(qint64 showType, const QRectF &screen)
{
    const double w = screen.width();
    const double h = screen.height();
    switch (showType) {
    case 0:
        // The page is as large as the screen, so its centre starts half a screen past the edge: on
        // 320 by 568, type 0 gives (160, 852), with the page's top on the screen's bottom edge.
        return QPointF(0.5 * w, 1.5 * h);
    case 1:
        return QPointF(1.5 * w, 0.5 * h);
    case 2:
        return QPointF(0.5 * w, -0.5 * h);
    case 3:
        return QPointF(-0.5 * w, 0.5 * h);
    default:
        return QPointF(0.5 * w, 0.5 * h);
    }
}

QPointF slideOutCenter(qint64 showType, const QRectF &frame)
{
    const QPointF c = frame.center();
    switch (showType) {
    case 0:
        // Moves by the page's own height, not the screen's.
        return QPointF(c.x(), c.y() + frame.height());
    case 1:
        return QPointF(c.x() + frame.width(), c.y());
    case 2:
        return QPointF(c.x(), c.y() - frame.height());
    case 3:
        return QPointF(c.x() - frame.width(), c.y());
    default:
        return c;
    }
}

std::optional<TabPageSize> tabPageSize(double screenHeight)
{
    // Tested in this order, as the screen classes are.
    if (screenHeight == 568)
        return TabPageSize { 68, 497 };
    if (screenHeight == 667)
        return TabPageSize { 67, 600 };
    if (screenHeight == 480)
        return TabPageSize { 60, 420 };
    if (screenHeight == 736)
        return TabPageSize { 66, 670 };
    return std::nullopt;
}

} // namespace PageMetrics
