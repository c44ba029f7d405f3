/*
 * Slides a page off to the right once, with a dynamic property on the page marking a departure
 * under way so that a second call is refused.
 */
#include "Shop/Shelf/ShelfSlide.h"

#include "Common/ShareView.h"
#include "Kit/Animation.h"

#include <QPointer>

bool ShelfSlide::outRight(ShareView *page, std::function<void()> gone)
{
    static const char *leaving = "shelfSlideLeaving";
    if (!page || page->property(leaving).toBool())
        return false;
    page->setProperty(leaving, true);
    if (page->maskView)
        page->maskView->removeFromSuperview();
    const QPointF target = page->center() + QPointF(page->frame().width(), 0);
    // The page may be deleted during the animation, so both callbacks test a weak pointer, while
    // gone runs either way.
    QPointer<ShareView> self(page);
    Kit::animate(
        0.3,
        [self, target] {
            if (self)
                self->setCenter(target);
        },
        [self, gone](bool) {
            if (self)
                self->removeFromSuperview();
            if (gone)
                gone();
        });
    return true;
}
