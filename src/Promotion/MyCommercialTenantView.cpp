#include "Promotion/MyCommercialTenantView.h"

#include "Common/PlaceholderBody.h"

MyCommercialTenantView::MyCommercialTenantView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("我的商户"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MyCommercialTenantView"), QStringLiteral("showType: %1").arg(showType));
}
