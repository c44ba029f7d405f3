/*
 * Passes frame and parent on to View; the identifier starts empty.
 */
#include "Kit/CollectionReusableView.h"

namespace Kit {

CollectionReusableView::CollectionReusableView(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
{
}

} // namespace Kit
