#include "Shop/Setup/HomePageView.h"

#include "Common/PlaceholderBody.h"

HomePageView::HomePageView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("我的小店"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("HomePageView"), QStringLiteral("showType: %1").arg(showType));
}
