#include "Wallet/MyCase_DoughView.h"

#include "Common/PlaceholderBody.h"

MyCase_DoughView::MyCase_DoughView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("私房钱"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MyCase_DoughView"), QStringLiteral("showType: %1").arg(showType));
}
