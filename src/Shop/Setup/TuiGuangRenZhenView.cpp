#include "Shop/Setup/TuiGuangRenZhenView.h"

#include "Common/PlaceholderBody.h"

TuiGuangRenZhenView::TuiGuangRenZhenView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("推广认证"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("TuiGuangRenZhenView"), QStringLiteral("showType: %1").arg(showType));
}
