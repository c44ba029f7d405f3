/*
 * Builds shop and goods links by replacing what follows the first "=" of a configured link. Values
 * are appended as they are, without percent-encoding.
 */
#include "Account/ShopLinkRule.h"

QString ShopLinkRule::cutAndJoin(const QString &configured, const QString &value)
{
    // Later parameters go too: "p?id=0&k=2" with goods 7, logo flag 1 and seller S3 becomes
    // "p?id=7&logo=1&sellerId=S3".
    const qsizetype cut = configured.indexOf(QLatin1Char('='));
    const QString head = cut < 0 ? configured : configured.left(cut);
    return head + QLatin1Char('=') + value;
}

QString ShopLinkRule::sellerUrl(const QString &configured, const QString &sellerId)
{
    return cutAndJoin(configured, sellerId);
}

QString ShopLinkRule::shareLink(const QString &configured, const QString &sellerId, qint64 showShopLogo)
{
    return sellerUrl(configured, sellerId) + QStringLiteral("&logo=") + QString::number(showShopLogo);
}

QString ShopLinkRule::goodsLink(const QString &configured, qint64 goodsId, qint64 showShopLogo,
                                const QString &sellerId)
{
    return cutAndJoin(configured, QString::number(goodsId)) + QStringLiteral("&logo=")
        + QString::number(showShopLogo) + QStringLiteral("&sellerId=") + sellerId;
}
