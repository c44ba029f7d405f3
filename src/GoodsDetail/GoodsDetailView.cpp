#include "GoodsDetail/GoodsDetailView.h"

#include "App/PlaceholderBody.h"
#include "Common/Models/PMInfo.h"

GoodsDetailView::GoodsDetailView(const QRectF &frame, std::shared_ptr<PMInfo> goods)
    : ShareView(frame, 1)
    , info(std::move(goods))
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("商品详情"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("GoodsDetailView"),
                          info ? QStringLiteral("good_id: %1\ngood_no: %2\n%3")
                                     .arg(info->good_id)
                                     .arg(info->good_no, info->good_name)
                               : QString());
}
