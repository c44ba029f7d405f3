#include "Wallet/BalanceView.h"

#include "Common/PlaceholderBody.h"

BalanceView::BalanceView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("余额"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("BalanceView"), QStringLiteral("showType: %1").arg(showType));
}
