#include "CrossBorder/SeaSearchView.h"

#include "Common/PlaceholderBody.h"

SeaSearchView::SeaSearchView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("跨境搜索"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("SeaSearchView"), QStringLiteral("showType: %1").arg(showType));
}
