#include "Shop/Shelf/ShelfSlide.h"

#include "Kit/Animation.h"
#include "Kit/View.h"

#include <QPointer>

void ShelfSlide::outRight(QWidget *page, std::function<void()> done)
{
    auto *view = qobject_cast<Kit::View *>(page);
    if (!view)
        return;
    const QPointF target = view->center() + QPointF(view->frame().width(), 0);
    QPointer<Kit::View> self(view);
    Kit::animate(
        0.3, [self, target] { if (self) self->setCenter(target); },
        [self, done](bool) {
            if (self)
                self->removeFromSuperview();
            if (done)
                done();
        });
}
