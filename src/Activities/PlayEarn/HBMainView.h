#pragma once

#include "Common/ShareView.h"

// 红包: its own work comes with the play-and-earn subsystem; until then the page shows its
// name and what it was opened with.
class HBMainView : public ShareView
{
    Q_OBJECT

public:
    HBMainView(const QRectF &frame, qint64 showType);
};
