#include "Wallet/NewCaseDoughView.h"

#include "Common/PlaceholderBody.h"

NewCaseDoughView::NewCaseDoughView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName)
    : ShareView(frame, 1)
    , SellerUrl(sellerUrl)
    , SellerName(sellerName)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("私房钱"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("NewCaseDoughView"), QStringLiteral("SellerUrl: %1\nSellerName: %2").arg(sellerUrl, sellerName));
}
