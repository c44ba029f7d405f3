#include "Points/ScoreGoodsBuy.h"

#include "Common/PlaceholderBody.h"
#include "Common/Models/ScrollGoodsModel.h"

ScoreGoodsBuy::ScoreGoodsBuy(const QRectF &frame, std::shared_ptr<ScrollGoodsModel> goods, int kind)
    : ShareView(frame, 0)
    , info(std::move(goods))
    , type(kind)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("ScoreGoodsBuy"),
                          (info ? QStringLiteral("good_id: ") + info->good_id : QString())
                              + QStringLiteral("\ntype: %1").arg(type));
}

void ScoreGoodsBuy::loadAndRefreshData()
{
    ++loads;
}
