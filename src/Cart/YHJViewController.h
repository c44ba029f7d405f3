#pragma once

#include "Common/ShareView.h"

// 优惠券: its own work comes with the cart subsystem; until then the page shows its
// name and what it was opened with.
class YHJViewController : public ShareView
{
    Q_OBJECT

public:
    YHJViewController(const QRectF &frame, qint64 showType);
};
