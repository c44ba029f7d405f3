#pragma once

#include "Common/ShareView.h"

// 补贴: its own work comes with the wallet statements; until then the page shows its name and
// what it was opened with.
class SubsidyView : public ShareView
{
    Q_OBJECT

public:
    SubsidyView(const QRectF &frame, qint64 showType);
};
