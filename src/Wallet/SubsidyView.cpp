#include "Wallet/SubsidyView.h"

#include "Common/PlaceholderBody.h"

SubsidyView::SubsidyView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("补贴"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("SubsidyView"), QStringLiteral("showType: %1").arg(showType));
}
