#include "Messages/CustomServiceNavigation.h"

#include "Common/PlaceholderBody.h"

CustomServiceNavigation::CustomServiceNavigation(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("客服"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("CustomServiceNavigation"),
                          QStringLiteral("showType: %1").arg(showType));
}
