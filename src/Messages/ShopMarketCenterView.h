#pragma once

#include "Common/ShareView.h"

// ShopMarketCenterView: its own work comes with the messages subsystem; until then the page shows its
// name and what it was opened with.
class ShopMarketCenterView : public ShareView
{
    Q_OBJECT

public:
    ShopMarketCenterView(const QRectF &frame, qint64 showType);
};
