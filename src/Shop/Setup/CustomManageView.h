#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Label;
}

// 客户管理: its own work comes with the shop set-up subsystem; until then the page shows its
// name and what it was opened with.
class CustomManageView : public ShareView
{
    Q_OBJECT

public:
    CustomManageView(const QRectF &frame, qint64 showType);
    void loadAndRefreshData() override;
    bool loaded = false;

private:
    Kit::Label *m_data = nullptr;
};
