#include "Wallet/DepositView.h"

#include "Common/PlaceholderBody.h"

DepositView::DepositView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("提现"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("DepositView"), QStringLiteral("showType: %1").arg(showType));
}
