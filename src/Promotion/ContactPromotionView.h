#pragma once

#include "Common/ShareView.h"

// 联系推广: its own work comes with the promotion subsystem; until then the page shows its
// name and what it was opened with.
class ContactPromotionView : public ShareView
{
    Q_OBJECT

public:
    ContactPromotionView(const QRectF &frame, qint64 showType);
};
