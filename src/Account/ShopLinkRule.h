#pragma once

#include <QString>

// Links to a seller's shop made from the configured shop link ("shopurl"): the text up to its
// first "=" (all of it when it has none), then "=" and the seller id.
class ShopLinkRule
{
public:
    // "<cut>=<seller id>", the link the account settings' QR code carries.
    static QString sellerUrl(const QString &configured, const QString &sellerId);
    // The shared shop link: sellerUrl() followed by "&logo=" and the show-logo flag.
    static QString shareLink(const QString &configured, const QString &sellerId, qint64 showShopLogo);
};
