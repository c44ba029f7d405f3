#pragma once

#include "Common/ShareView.h"

// 兑换优惠券: its own work comes with the cart subsystem; until then the page shows its
// name and what it was opened with.
class DuiHuanCoupons : public ShareView
{
    Q_OBJECT

public:
    DuiHuanCoupons(const QRectF &frame, qint64 showType);
};
