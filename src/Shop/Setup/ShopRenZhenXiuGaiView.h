#pragma once

#include "Common/ShareView.h"
#include <functional>

// 商户认证: its own work comes with the shop set-up subsystem; until then the page shows its
// name and what it was opened with.
class ShopRenZhenXiuGaiView : public ShareView
{
    Q_OBJECT

public:
    ShopRenZhenXiuGaiView(const QRectF &frame, qint64 showType);
    // Called with 1 after a successful submission, before the page closes.
    std::function<void(int)> backBlock;
    void setBackBlock(std::function<void(int)> block) { backBlock = std::move(block); }
};
