#pragma once

#include <QString>

// Links to a seller's shop and its goods made from a configured link ("shopurl",
// "shop_producturl"): the text up to its first "=" (all of it when it has none), then "=" and
// the seller or goods id.
class ShopLinkRule
{
public:
    // "<cut>=<seller id>", the link the account settings' QR code carries.
    static QString sellerUrl(const QString &configured, const QString &sellerId);
    // The shared shop link: sellerUrl() followed by "&logo=" and the show-logo flag.
    static QString shareLink(const QString &configured, const QString &sellerId, qint64 showShopLogo);
    // The shared link of one goods of the shop, from the configured goods link
    // ("shop_producturl"): "<cut>=<goods id>&logo=<show-logo flag>&sellerId=<seller id>".
    static QString goodsLink(const QString &configured, qint64 goodsId, qint64 showShopLogo,
                             const QString &sellerId);

private:
    // The configured text up to its first "=" (all of it when it has none) and "=" then `value`.
    static QString cutAndJoin(const QString &configured, const QString &value);
};
