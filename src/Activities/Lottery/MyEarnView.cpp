#include "Activities/Lottery/MyEarnView.h"

#include "Common/PlaceholderBody.h"

MyEarnView::MyEarnView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("我的奖品"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MyEarnView"), QStringLiteral("showType: %1").arg(showType));
}
