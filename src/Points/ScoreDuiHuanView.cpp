#include "Points/ScoreDuiHuanView.h"

#include "Common/PlaceholderBody.h"

ScoreDuiHuanView::ScoreDuiHuanView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("优惠劵兑换"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("ScoreDuiHuanView"), QStringLiteral("showType: %1").arg(showType));
}
