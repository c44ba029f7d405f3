#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class ShopAndGoodsShareView;
class ShopPreviewInfo;
namespace Kit {
class View;
}

// Sharing the seller's own shop from the pages that offer it (the personal centre and the shop
// dashboard): what the share panel carries for a shop, and its slide up over the root view.
namespace ShopSharePanel {

// The shared link of the seller's shop made from the configured "shopurl" value and the stored
// "ShowShopLogo" (0 when unset); nothing when the value is no web address, so that no broken
// link is ever shared or opened.
std::optional<QString> link(const QString &configured, const QString &sellerId);

// Fills the panel with the shop's link, logo, name and notice, the edition's picture and the
// shop-share report (type 1), and lays it on the root view, still below the screen.
void fill(ShopAndGoodsShareView *panel, const QString &link,
          const std::shared_ptr<ShopPreviewInfo> &overview);

// Slides the filled panel up and lays the clear tap area above it, whose tap runs `hide`
// while `context` lives. Returns the area (it replaces `replaced`).
Kit::View *raise(ShopAndGoodsShareView *panel, QObject *context, std::function<void()> hide,
                 Kit::View *replaced);

} // namespace ShopSharePanel
