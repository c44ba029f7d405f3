#pragma once

#include <QRectF>

namespace Kit {

class View;

// Places alerts, sheets and toasts over the whole screen, above every page: beside the root
// view in the window that shows it (pages added later stay below), in screen coordinates.
class Overlay
{
public:
    // Lays the view over the screen; `frame` is in screen points.
    static void present(View *view, const QRectF &frame);
    // The screen's rectangle in the coordinates of the overlays' parent.
    static QRectF screenRect();
};

} // namespace Kit
