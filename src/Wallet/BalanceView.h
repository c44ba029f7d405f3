#pragma once

#include "Common/ShareView.h"

// 余额: its own work comes with the wallet subsystem; until then the page shows its
// name and what it was opened with.
class BalanceView : public ShareView
{
    Q_OBJECT

public:
    BalanceView(const QRectF &frame, qint64 showType);
};
