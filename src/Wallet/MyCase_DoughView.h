#pragma once

#include "Common/ShareView.h"

// 私房钱: its own work comes with the wallet subsystem; until then the page shows its
// name and what it was opened with.
class MyCase_DoughView : public ShareView
{
    Q_OBJECT

public:
    MyCase_DoughView(const QRectF &frame, qint64 showType);
};
