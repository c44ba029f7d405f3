#pragma once

#include "Common/ShareView.h"

// 赚积分: its own work comes with the points pages; until then the page shows its name and what it
// was opened with.
class EarnScoreView : public ShareView
{
    Q_OBJECT

public:
    EarnScoreView(const QRectF &frame, qint64 showType);
};
