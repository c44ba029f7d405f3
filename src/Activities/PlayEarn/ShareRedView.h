#pragma once

#include "Common/ShareView.h"

// The merchant's red-packet page. Its packets come with the play-and-earn subsystem; until then
// it shows its name and show type.
class ShareRedView : public ShareView
{
    Q_OBJECT

public:
    ShareRedView(const QRectF &frame, qint64 showType);
};
