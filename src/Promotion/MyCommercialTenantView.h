#pragma once

#include "Common/ShareView.h"

// 我的商户: its own work comes with the promotion subsystem; until then the page shows its
// name and what it was opened with.
class MyCommercialTenantView : public ShareView
{
    Q_OBJECT

public:
    MyCommercialTenantView(const QRectF &frame, qint64 showType);
};
