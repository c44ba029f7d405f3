/*
 * Places a view in the root view's parent, adding the root's position there to screen coordinates,
 * or in the root itself when it has no parent.
 */
#include "Kit/Overlay.h"

#include "Kit/Screen.h"
#include "Kit/View.h"

namespace Kit {

static QWidget *host(QPointF *offset)
{
    View *root = View::rootView();
    *offset = QPointF(0, 0);
    if (!root)
        return nullptr;
    if (QWidget *parent = root->parentWidget()) {
        *offset = root->frame().topLeft();
        return parent;
    }
    return root;
}

QRectF Overlay::screenRect()
{
    QPointF offset;
    host(&offset);
    return QRectF(offset, Screen::bounds().size());
}

void Overlay::present(View *view, const QRectF &frame)
{
    QPointF offset;
    QWidget *parent = host(&offset);
    if (view->parentWidget() != parent)
        view->setParent(parent);
    // With the root at (0, 24) in its parent, a frame at (10, 10) lands at (10, 34).
    view->setFrame(frame.translated(offset));
    view->raise();
    if (!view->isHidden())
        static_cast<QWidget *>(view)->show();
}

} // namespace Kit
