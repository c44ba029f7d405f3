#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>

namespace Kit {
class View;
} // namespace Kit
class ShopAndGoodsShareView;

// The share panel's slide and its clear tap area, as every page that offers sharing moves it.
// The panel (230 high) slides in 0.3 s between its centre at (W / 2, H - 115), flush with the
// bottom of the screen, and (W / 2, H + 115), just out of sight below it. While it is up a
// clear view at `maskFrame` on `maskHost` takes touches; a tap on it runs `tapped` (the page's
// hide operation) while `context` (the page) lives.
//
//     MaskView = SharePanelSlide::show(ShareView, this, QRectF(0, 0, W, H - 230), this,
//                                      [this] { ShareHide(); }, MaskView);
//     SharePanelSlide::hide(ShareView, MaskView, SharePanelSlide::MaskRemoval::AfterSlide);
namespace SharePanelSlide {

constexpr double kPanelHeight = 230;

enum class MaskRemoval {
    AtOnce,     // the clear area goes as the slide starts
    AfterSlide, // the clear area goes when the slide ends
};

// Slides the panel up and lays the clear area. A previous area in `replaced` is removed first,
// so only one is ever up. Returns the new area (owned by `maskHost`); a null panel or host
// does nothing and returns `replaced`.
Kit::View *show(ShopAndGoodsShareView *panel, Kit::View *maskHost, const QRectF &maskFrame,
                QObject *context, std::function<void()> tapped, Kit::View *replaced = nullptr);

// Slides the panel down and removes the clear area, at once or when the slide ends; `mask` is
// cleared when the area goes. A panel that is gone still lets the area go.
void hide(ShopAndGoodsShareView *panel, QPointer<Kit::View> &mask, MaskRemoval removal);

// Where the panel's centre is when it is up and when it is parked.
QPointF shownCentre();
QPointF hiddenCentre();

// The two panel sizes: the 230-point panel above, and the panel with the QR code that covers the
// lower two thirds of the screen (H × 2 / 3 high, centre at H × 2 / 3 when up, H × 4 / 3 parked).
enum class Panel { Compact, TwoThirds };
QPointF shownCentre(Panel panel);
QPointF hiddenCentre(Panel panel);
// The frame the panel is made with, below the screen.
QRectF startFrame(Panel panel);
// The slides alone, for pages that lay no clear area.
void slideUp(ShopAndGoodsShareView *panel, Panel size);
void slideDown(ShopAndGoodsShareView *panel, Panel size);

} // namespace SharePanelSlide
