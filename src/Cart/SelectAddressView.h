#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Label;
}

// 地址管理: its own work comes with the cart subsystem; until then the page shows its
// name and what it was opened with.
class SelectAddressView : public ShareView
{
    Q_OBJECT

public:
    SelectAddressView(const QRectF &frame, bool isFromSea);

    void setIsFromMine(bool value);
    void setIsFromSea(bool value);
    bool isFromMine = false;
    bool isFromSea = false;
    QString describeState() const;
    void loadAndRefreshData() override;
    bool loaded = false;

private:
    Kit::Label *m_data = nullptr;
};
