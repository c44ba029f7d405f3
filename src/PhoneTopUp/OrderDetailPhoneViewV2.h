#pragma once

#include "Common/ShareView.h"

// The phone top-up order detail. Its content comes with the top-up subsystem; until then it
// shows its name and the order it was opened for.
class OrderDetailPhoneViewV2 : public ShareView
{
    Q_OBJECT

public:
    OrderDetailPhoneViewV2(const QRectF &frame, qint64 showType, const QString &orderNo);

    QString orderNo;
};
