/*
 * Picks the card's caption for a seller type and renders a link as a QR image, each giving an
 * empty result when there is nothing to show.
 */
#include "Account/MyErWeiMaRules.h"

#include "Kit/Bundle.h"
#include "Kit/QRCodeEncoder.h"

QString MyErWeiMaRules::caption(qint64 sellerType)
{
    switch (sellerType) {
    case 0:
    case 4:
        return QStringLiteral("扫一扫上面的二维码，一起来赚钱");
    case 1:
        return QStringLiteral("扫一扫上面的二维码，关注我的店铺");
    case 3: {
        const QString name = Kit::Bundle::editionName();
        return name.isEmpty() ? QString() : QStringLiteral("扫一扫上面的二维码，加入%1").arg(name);
    }
    default:
        return QString();
    }
}

QImage MyErWeiMaRules::qrImage(const QString &link, double side, double scale)
{
    if (link.isEmpty() || side <= 0)
        return QImage();
    // Rendered in device pixels: side 300 at scale 2 asks for 600, and the ratio set below brings
    // it back to 300 points.
    QImage image = Kit::QRCodeEncoder::imageForText(link, side * scale);
    if (!image.isNull())
        image.setDevicePixelRatio(scale);
    return image;
}
