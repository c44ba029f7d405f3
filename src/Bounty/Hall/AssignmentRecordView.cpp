#include "Bounty/Hall/AssignmentRecordView.h"

#include "Common/PlaceholderBody.h"

AssignmentRecordView::AssignmentRecordView(const QRectF &frame, qint64 /* bounty pages always slide in from the right */)
    : ShareView(frame, 1)
{
    setTitleName(QStringLiteral("任务记录"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("AssignmentRecordView"), QString());
}
