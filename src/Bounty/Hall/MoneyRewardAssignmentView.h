#pragma once

#include "Common/ShareView.h"

// The bounty task hall. Its task lists come with the bounty subsystem; until then it shows its
// name and the segment it was opened on.
class MoneyRewardAssignmentView : public ShareView
{
    Q_OBJECT

public:
    MoneyRewardAssignmentView(const QRectF &frame, int segmentNumber);

    int SegmentNumber = 0;
};
