#pragma once

#include "Common/ShareView.h"

// The partner-recommendation page. Its share content comes with the promotion subsystem; until then
// it shows its name and show type.
class QDDView : public ShareView
{
    Q_OBJECT

public:
    QDDView(const QRectF &frame, qint64 showType);

    // false: not opened from the level challenge.
    void setIsfromDaChuangGuan(bool value) { isfromDaChuangGuan = value; }
    bool isfromDaChuangGuan = false;
};
