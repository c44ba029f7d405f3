#include "Activities/PlayEarn/HBMainView.h"

#include "Common/PlaceholderBody.h"

HBMainView::HBMainView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("红包"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("HBMainView"), QStringLiteral("showType: %1").arg(showType));
}
