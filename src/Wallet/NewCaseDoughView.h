#pragma once

#include "Common/ShareView.h"

// 私房钱: its own work comes with the wallet subsystem; until then the page shows its
// name and what it was opened with.
class NewCaseDoughView : public ShareView
{
    Q_OBJECT

public:
    NewCaseDoughView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName);

    QString SellerUrl;
    QString SellerName;
};
