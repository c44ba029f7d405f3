#include "Promotion/PartnerView.h"

#include "Common/PlaceholderBody.h"

PartnerView::PartnerView(const QRectF &frame, const QVariant &info)
    : ShareView(frame, 1)
    , Info(info)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("我的伙伴"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("PartnerView"), QStringLiteral("Info: %1").arg(info.isValid() && !info.isNull() ? QStringLiteral("record") : QStringLiteral("none")));
}
