#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Label;
}

// 我的订单: its own work comes with the orders subsystem; until then the page shows its
// name and what it was opened with.
class OrderManageView : public ShareView
{
    Q_OBJECT

public:
    OrderManageView(const QRectF &frame, qint64 showType, int orderState);

    int OrderState = 0;
    void loadAndRefreshData() override;
    bool loaded = false;

private:
    Kit::Label *m_data = nullptr;
};
