#pragma once

#include "Common/ShareView.h"

// 邀请商户: its own work comes with the promotion subsystem; until then the page shows its
// name and what it was opened with.
class VisitShopsRigView : public ShareView
{
    Q_OBJECT

public:
    VisitShopsRigView(const QRectF &frame, qint64 showType);
};
