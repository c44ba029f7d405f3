#include "Wallet/DonateAccountView.h"

#include "Common/PlaceholderBody.h"

DonateAccountView::DonateAccountView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("赠送"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("DonateAccountView"), QStringLiteral("showType: %1").arg(showType));
}
