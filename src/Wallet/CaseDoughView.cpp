/*
 * Builds a white page with a back button, whose body PlaceholderBody fills from the page's name
 * and the seller values stored just before.
 */
#include "Wallet/CaseDoughView.h"

#include "Common/PlaceholderBody.h"

CaseDoughView::CaseDoughView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName)
    : ShareView(frame, 1)
    , SellerUrl(sellerUrl)
    , SellerName(sellerName)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("CaseDoughView"),
                          PlaceholderBody::describe(QVariantList { SellerUrl, SellerName }));
}
