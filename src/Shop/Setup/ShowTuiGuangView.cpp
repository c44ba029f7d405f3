#include "Shop/Setup/ShowTuiGuangView.h"

#include "Common/PlaceholderBody.h"

ShowTuiGuangView::ShowTuiGuangView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("推广认证"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("ShowTuiGuangView"), QStringLiteral("showType: %1").arg(showType));
}
