#include "Account/ShopLinkRule.h"

QString ShopLinkRule::sellerUrl(const QString &configured, const QString &sellerId)
{
    const qsizetype cut = configured.indexOf(QLatin1Char('='));
    const QString head = cut < 0 ? configured : configured.left(cut);
    return head + QLatin1Char('=') + sellerId;
}

QString ShopLinkRule::shareLink(const QString &configured, const QString &sellerId, qint64 showShopLogo)
{
    return sellerUrl(configured, sellerId) + QStringLiteral("&logo=") + QString::number(showShopLogo);
}
