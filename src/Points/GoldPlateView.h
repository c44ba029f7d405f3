#pragma once

#include "Common/ShareView.h"

// 金票: its own work comes with the points subsystem; until then the page shows its
// name and what it was opened with.
class GoldPlateView : public ShareView
{
    Q_OBJECT

public:
    GoldPlateView(const QRectF &frame, qint64 showType);
};
