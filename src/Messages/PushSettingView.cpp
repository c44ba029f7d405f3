#include "Messages/PushSettingView.h"

#include "Common/PlaceholderBody.h"

PushSettingView::PushSettingView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("推送设置"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("PushSettingView"),
                          QStringLiteral("showType: %1").arg(showType));
}
