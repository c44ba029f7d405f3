#pragma once

#include "Common/ShareView.h"

// The bounty service agreement, the way into publishing a task. Its own work comes later; until then it shows its name and what it was opened with.
class MoneyRewardServiceProtocolView : public ShareView
{
    Q_OBJECT

public:
    MoneyRewardServiceProtocolView(const QRectF &frame, qint64 showType);
};
