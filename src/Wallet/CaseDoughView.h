#pragma once

#include "Common/ShareView.h"

// The pocket-money grab page of the seller: its game comes with the wallet subsystem; until
// then the page shows its name and the seller it was opened for.
class CaseDoughView : public ShareView
{
    Q_OBJECT

public:
    CaseDoughView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName);

    QString SellerUrl;
    QString SellerName;
};
