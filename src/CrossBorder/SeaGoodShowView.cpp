#include "CrossBorder/SeaGoodShowView.h"

#include "Common/PlaceholderBody.h"

SeaGoodShowView::SeaGoodShowView(const QRectF &frame, const QString &URL, std::shared_ptr<::PMInfo> PMInfo)
    : ShareView(frame, 1)
    , url(URL)
    , info(std::move(PMInfo))
{
    setTitleName(QStringLiteral("商品详情"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("SeaGoodShowView"),
                          QStringLiteral("URL: %1, good_id: %2").arg(url).arg(info ? info->good_id : 0));
}
