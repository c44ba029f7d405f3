#pragma once

#include "Common/ShareView.h"

// 营收: its own work comes with the wallet statements; until then the page shows its name and
// what it was opened with.
class RevenueView : public ShareView
{
    Q_OBJECT

public:
    RevenueView(const QRectF &frame, qint64 showType);
};
