#pragma once

#include "Common/ShareView.h"

// 积分商城: its own work comes with the points subsystem; until then the page shows its
// name and what it was opened with.
class ScoreMall : public ShareView
{
    Q_OBJECT

public:
    ScoreMall(const QRectF &frame, qint64 showType);
};
