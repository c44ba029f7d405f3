#include "Bounty/Hall/MoneyRewardAssignmentView.h"

#include "Common/PlaceholderBody.h"

MoneyRewardAssignmentView::MoneyRewardAssignmentView(const QRectF &frame, int segmentNumber)
    : ShareView(frame, 1)
    , SegmentNumber(segmentNumber)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("赏金任务"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MoneyRewardAssignmentView"),
                          QStringLiteral("segment: %1").arg(segmentNumber));
}
