#pragma once

#include "Common/ShareView.h"

// The phone top-up order records. Its records come with the top-up subsystem; until then it
// shows its name and show type.
class PhoneFreeRecordView : public ShareView
{
    Q_OBJECT

public:
    PhoneFreeRecordView(const QRectF &frame, qint64 showType);
};
