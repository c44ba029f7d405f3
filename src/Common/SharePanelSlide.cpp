/*
 * Moves a share panel by animating its centre between a shown and a parked point, both worked out
 * from the screen size at the time of the call. show() and hide() pair the slide with a clear tap
 * area, while slideUp() and slideDown() only slide. Nothing is remembered here: the page keeps the
 * pointer to the area and passes it back in.
 */
#include "Common/SharePanelSlide.h"

#include "Common/ShopAndGoodsShareView.h"
#include "Kit/Animation.h"
#include "Kit/Control.h"
#include "Kit/Screen.h"

namespace SharePanelSlide {

QPointF shownCentre()
{
    return QPointF(Kit::Screen::width() / 2, Kit::Screen::height() - kPanelHeight / 2);
}

QPointF hiddenCentre()
{
    return QPointF(Kit::Screen::width() / 2, Kit::Screen::height() + kPanelHeight / 2);
}

static void sharePanelSlideTo(ShopAndGoodsShareView *panel, const QPointF &centre,
                              std::function<void(bool)> done = {})
{
    // The closure may run after the panel is deleted, so it holds a guarded pointer and then moves
    // nothing.
    QPointer<ShopAndGoodsShareView> guard(panel);
    Kit::animate(
        0.3,
        [guard, centre] {
            if (guard)
                guard->setCenter(centre);
        },
        std::move(done));
}

QPointF shownCentre(Panel panel)
{
    if (panel == Panel::Compact)
        return shownCentre();
    // The panel is H × 2 / 3 high, so this centre puts its lower edge on the screen's foot: with H
    // = 600 it is 400 high and spans 200 to 600.
    return QPointF(Kit::Screen::width() / 2, Kit::Screen::height() * 2 / 3);
}

QPointF hiddenCentre(Panel panel)
{
    if (panel == Panel::Compact)
        return hiddenCentre();
    // With H = 600 the centre is at 800 and the top edge at 600, just below the screen.
    return QPointF(Kit::Screen::width() / 2, Kit::Screen::height() * 4 / 3);
}

QRectF startFrame(Panel panel)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // The compact panel is made a full panel height lower than where hide() parks it: with H = 600
    // its top is at 830, against 600 when parked.
    if (panel == Panel::Compact)
        return QRectF(0, H + kPanelHeight, W, kPanelHeight);
    return QRectF(0, H, W, H * 2 / 3);
}

void slideUp(ShopAndGoodsShareView *panel, Panel size)
{
    sharePanelSlideTo(panel, shownCentre(size));
}

void slideDown(ShopAndGoodsShareView *panel, Panel size)
{
    sharePanelSlideTo(panel, hiddenCentre(size));
}

Kit::View *show(ShopAndGoodsShareView *panel, Kit::View *maskHost, const QRectF &maskFrame,
                QObject *context, std::function<void()> tapped, Kit::View *replaced)
{
    if (!panel || !maskHost)
        return replaced;
    sharePanelSlideTo(panel, shownCentre());
    if (replaced)
        replaced->removeFromSuperview();
    auto *area = new Kit::Control(maskFrame);
    area->setBackgroundColor(Qt::transparent);
    area->addTarget(context ? context : maskHost, std::move(tapped));
    maskHost->addSubview(area);
    return area;
}

void hide(ShopAndGoodsShareView *panel, QPointer<Kit::View> &mask, MaskRemoval removal)
{
    if (removal == MaskRemoval::AtOnce) {
        sharePanelSlideTo(panel, hiddenCentre());
        if (mask)
            mask->removeFromSuperview();
        mask = nullptr;
        return;
    }
    if (!panel) {
        if (mask)
            mask->removeFromSuperview();
        mask = nullptr;
        return;
    }
    // The area that was up when the slide began goes at its end; one laid meanwhile stays.
    QPointer<Kit::View> leaving(mask);
    // Until the slide ends the area stays up and a tap on it still runs the page's action.
    sharePanelSlideTo(panel, hiddenCentre(), [leaving](bool) {
        if (leaving)
            leaving->removeFromSuperview();
    });
}

} // namespace SharePanelSlide
