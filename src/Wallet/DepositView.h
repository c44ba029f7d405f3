#pragma once

#include "Common/ShareView.h"

// 提现: its own work comes with the wallet subsystem; until then the page shows its
// name and what it was opened with.
class DepositView : public ShareView
{
    Q_OBJECT

public:
    DepositView(const QRectF &frame, qint64 showType);
};
