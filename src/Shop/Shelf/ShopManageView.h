#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Label;
}

// 商品管理: its own work comes with the goods shelf subsystem; until then the page shows its
// name and what it was opened with.
class ShopManageView : public ShareView
{
    Q_OBJECT

public:
    ShopManageView(const QRectF &frame, qint64 showType);
    void loadAndRefreshData() override;
    bool loaded = false;

private:
    Kit::Label *m_data = nullptr;
};
