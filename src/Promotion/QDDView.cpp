#include "Promotion/QDDView.h"

#include "Common/PlaceholderBody.h"

QDDView::QDDView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("推荐伙伴 拿私房钱"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("QDDView"),
                          QStringLiteral("showType: %1").arg(showType));
}
