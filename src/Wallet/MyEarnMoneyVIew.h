#pragma once

#include "Common/ShareView.h"

// 我的提成: its own work comes with the wallet subsystem; until then the page shows its
// name and what it was opened with.
class MyEarnMoneyVIew : public ShareView
{
    Q_OBJECT

public:
    MyEarnMoneyVIew(const QRectF &frame, qint64 showType);
};
