#include "Cart/DuiHuanCoupons.h"

#include "App/PlaceholderBody.h"

DuiHuanCoupons::DuiHuanCoupons(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("兑换优惠券"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("DuiHuanCoupons"), QStringLiteral("showType: %1").arg(showType));
}
