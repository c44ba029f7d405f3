#include "Promotion/ShareTaskView.h"

#include "Common/PlaceholderBody.h"

ShareTaskView::ShareTaskView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("分享任务"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("ShareTaskView"),
                          QStringLiteral("showType: %1").arg(showType));
}
