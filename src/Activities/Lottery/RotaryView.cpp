#include "Activities/Lottery/RotaryView.h"

#include "Common/PlaceholderBody.h"

RotaryView::RotaryView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("幸运转盘"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("RotaryView"), QStringLiteral("showType: %1").arg(showType));
}
