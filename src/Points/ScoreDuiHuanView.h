#pragma once

#include "Common/ShareView.h"

// 优惠劵兑换: its own work comes with the points pages; until then the page shows its name and what it
// was opened with.
class ScoreDuiHuanView : public ShareView
{
    Q_OBJECT

public:
    ScoreDuiHuanView(const QRectF &frame, qint64 showType);
};
