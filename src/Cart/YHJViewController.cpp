#include "Cart/YHJViewController.h"

#include "App/PlaceholderBody.h"

YHJViewController::YHJViewController(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("优惠券"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("YHJViewController"), QStringLiteral("showType: %1").arg(showType));
}
