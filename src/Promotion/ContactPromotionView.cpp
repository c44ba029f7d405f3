#include "Promotion/ContactPromotionView.h"

#include "Common/PlaceholderBody.h"

ContactPromotionView::ContactPromotionView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("联系推广"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("ContactPromotionView"), QStringLiteral("showType: %1").arg(showType));
}
