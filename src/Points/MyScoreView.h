#pragma once

#include "Common/ShareView.h"

// 我的积分: its own work comes with the points pages; until then the page shows its name and what it
// was opened with.
class MyScoreView : public ShareView
{
    Q_OBJECT

public:
    MyScoreView(const QRectF &frame, qint64 showType);
};
