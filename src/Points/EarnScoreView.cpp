#include "Points/EarnScoreView.h"

#include "Common/PlaceholderBody.h"

EarnScoreView::EarnScoreView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("赚积分"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("EarnScoreView"), QStringLiteral("showType: %1").arg(showType));
}
