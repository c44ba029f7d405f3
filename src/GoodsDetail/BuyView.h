#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/ShareView.h"

#include <memory>

// The spec and buy panel of ordinary goods: type 0 buys at once, type 1 adds to the cart. Its
// own work comes with the goods pages; until then it shows its name and the goods it was given.
class BuyView : public ShareView
{
    Q_OBJECT

public:
    BuyView(const QRectF &frame, std::shared_ptr<PMInfo> info, int type);

    void loadAndRefreshData() override;

    std::shared_ptr<PMInfo> Info;
    int Type = 0;
    bool loadRequested = false;
};
