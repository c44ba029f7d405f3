#include "Wallet/RevenueView.h"

#include "Common/PlaceholderBody.h"

RevenueView::RevenueView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("营收"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("RevenueView"), QStringLiteral("showType: %1").arg(showType));
}
