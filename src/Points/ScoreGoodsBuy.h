#pragma once

#include "Common/ShareView.h"

#include <memory>

class ScrollGoodsModel;

// The points goods buy panel. It comes with the points subsystem; until then it shows its name
// and the goods it was opened with.
class ScoreGoodsBuy : public ShareView
{
    Q_OBJECT

public:
    ScoreGoodsBuy(const QRectF &frame, std::shared_ptr<ScrollGoodsModel> info, int type);

    void loadAndRefreshData() override;

    std::shared_ptr<ScrollGoodsModel> info;
    int type = 0;
    // How often the panel was asked to load.
    int loads = 0;
};
