#pragma once

#include "Common/ShareView.h"

// 我的钱包: its own work comes with the wallet subsystem; until then the page shows its
// name and what it was opened with.
class MyWalletView : public ShareView
{
    Q_OBJECT

public:
    MyWalletView(const QRectF &frame, qint64 showType);
};
