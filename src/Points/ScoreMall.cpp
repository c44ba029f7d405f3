#include "Points/ScoreMall.h"

#include "Common/PlaceholderBody.h"

ScoreMall::ScoreMall(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("积分商城"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("ScoreMall"), QStringLiteral("showType: %1").arg(showType));
}
