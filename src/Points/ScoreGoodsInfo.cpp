#include "Points/ScoreGoodsInfo.h"

#include "Common/PlaceholderBody.h"
#include "Common/Models/ScrollGoodsModel.h"

ScoreGoodsInfo::ScoreGoodsInfo(const QRectF &frame, const QString &address,
                               std::shared_ptr<ScrollGoodsModel> goods)
    : ShareView(frame, 1)
    , url(address)
    , info(std::move(goods))
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("ScoreGoodsInfo"),
                          url + (info ? QStringLiteral("\ngood_id: ") + info->good_id : QString()));
}
