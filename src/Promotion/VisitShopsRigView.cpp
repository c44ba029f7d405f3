#include "Promotion/VisitShopsRigView.h"

#include "Common/PlaceholderBody.h"

VisitShopsRigView::VisitShopsRigView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("邀请商户"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("VisitShopsRigView"), QStringLiteral("showType: %1").arg(showType));
}
