#pragma once

#include <QImage>
#include <QString>

// The QR card: its caption by seller type and edition, and the QR picture of the link.
class MyErWeiMaRules
{
public:
    // 0 or 4: earn together; 1: follow my shop; 3: join the running edition; others: none.
    static QString caption(qint64 sellerType);
    // The link's symbol drawn on a clear square of `side` points at `scale` pixels a point;
    // a null image for an empty link or one that cannot be encoded.
    static QImage qrImage(const QString &link, double side, double scale = 2.0);
};
