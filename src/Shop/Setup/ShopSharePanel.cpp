/*
 * Prepares the share panel for the seller's own shop and slides it over the root view. The steps
 * go in order: link makes the address, fill puts it and the shop's data into the panel and places
 * the panel, and raise shows it with a tap area above. Without a root view fill still sets the
 * data, while raise only returns the area it was given.
 */
#include "Shop/Setup/ShopSharePanel.h"

#include "Account/ShopLinkRule.h"
#include "Common/EditionLogo.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebAddress.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"

#include <QUrl>

namespace ShopSharePanel {

std::optional<QString> link(const QString &configured, const QString &sellerId)
{
    // Strict parsing refuses addresses that tolerant parsing would repair. Spaces around the value
    // are trimmed first, so they alone do not refuse it.
    if (!Kit::WebAddress::isWebAddress(QUrl(configured.trimmed(), QUrl::StrictMode)))
        return std::nullopt;
    return ShopLinkRule::shareLink(
        configured.trimmed(), sellerId,
        Kit::UserDefaults::standardUserDefaults().integerForKey(QStringLiteral("ShowShopLogo")));
}

void fill(ShopAndGoodsShareView *panel, const QString &link,
          const std::shared_ptr<ShopPreviewInfo> &overview)
{
    if (!panel)
        return;
    panel->url = link;
    panel->IMGUrl = overview ? overview->zshoplogo : QString();
    panel->Name = overview ? overview->zshop_name : QString();
    panel->title = overview ? overview->zannouncement : QString();
    panel->PathIMG = editionLogo(QStringLiteral("xx_shop_icon"));
    panel->FromShop = true;
    panel->type = 1;
    if (Kit::View *root = Singleton::getRootView()) {
        // A panel used again is already on the root view and only needs to come to the front.
        if (panel->parent() != root)
            root->addSubview(panel);
        else
            root->bringSubviewToFront(panel);
    }
}

Kit::View *raise(ShopAndGoodsShareView *panel, QObject *context, std::function<void()> hide,
                 Kit::View *replaced)
{
    Kit::View *root = Singleton::getRootView();
    if (!panel || !root)
        return replaced;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // The clear area ends above the panel, so that every share target stays reachable.
    return SharePanelSlide::show(panel, root,
                                 QRectF(0, 20, W, H - SharePanelSlide::kPanelHeight - 20),
                                 context, std::move(hide), replaced);
}

} // namespace ShopSharePanel
