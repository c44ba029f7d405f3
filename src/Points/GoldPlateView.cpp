#include "Points/GoldPlateView.h"

#include "Common/PlaceholderBody.h"

GoldPlateView::GoldPlateView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("金票"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("GoldPlateView"), QStringLiteral("showType: %1").arg(showType));
}
