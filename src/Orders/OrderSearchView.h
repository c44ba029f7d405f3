#pragma once

#include "Common/ShareView.h"

// The order search page. Its search comes with the order search work; until then it shows its
// name and show type.
class OrderSearchView : public ShareView
{
    Q_OBJECT

public:
    OrderSearchView(const QRectF &frame, qint64 showType);
};
