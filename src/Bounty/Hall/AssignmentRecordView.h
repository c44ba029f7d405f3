#pragma once

#include "Common/ShareView.h"

// The taker's task records. Its own work comes later; until then it shows its name and what it was opened with.
class AssignmentRecordView : public ShareView
{
    Q_OBJECT

public:
    AssignmentRecordView(const QRectF &frame, qint64 showType);
};
