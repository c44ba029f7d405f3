#include "Points/MyScoreView.h"

#include "Common/PlaceholderBody.h"

MyScoreView::MyScoreView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("我的积分"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MyScoreView"), QStringLiteral("showType: %1").arg(showType));
}
