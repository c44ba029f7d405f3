#pragma once

#include "Common/ShareView.h"

// 我的奖品: its own work comes with the lottery subsystem; until then the page shows its
// name and what it was opened with.
class MyEarnView : public ShareView
{
    Q_OBJECT

public:
    MyEarnView(const QRectF &frame, qint64 showType);
};
