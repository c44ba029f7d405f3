#include "Activities/Lottery/SpringPartyCertificateView.h"

#include "Common/PlaceholderBody.h"

SpringPartyCertificateView::SpringPartyCertificateView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("活动认证"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("SpringPartyCertificateView"), QStringLiteral("showType: %1").arg(showType));
}
