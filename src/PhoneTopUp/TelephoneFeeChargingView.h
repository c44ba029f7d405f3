#pragma once

#include "Common/ShareView.h"

// The phone top-up page. Its amounts and payment come with the top-up subsystem; until then it
// shows its name and show type.
class TelephoneFeeChargingView : public ShareView
{
    Q_OBJECT

public:
    TelephoneFeeChargingView(const QRectF &frame, qint64 showType);
};
