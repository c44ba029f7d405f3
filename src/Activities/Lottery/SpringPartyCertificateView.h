#pragma once

#include "Common/ShareView.h"
#include <functional>

// 活动认证: its own work comes with the lottery subsystem; until then the page shows its
// name and what it was opened with.
class SpringPartyCertificateView : public ShareView
{
    Q_OBJECT

public:
    SpringPartyCertificateView(const QRectF &frame, qint64 showType);
    // Called with 1 once the activity certification is confirmed, before the page closes.
    std::function<void(int)> renZhenBlock;
    void setRenZhenBlock(std::function<void(int)> block) { renZhenBlock = std::move(block); }
};
