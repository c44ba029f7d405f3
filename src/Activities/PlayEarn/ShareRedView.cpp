#include "Activities/PlayEarn/ShareRedView.h"

#include "Common/PlaceholderBody.h"

ShareRedView::ShareRedView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("发红包"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("ShareRedView"),
                          QStringLiteral("showType: %1").arg(showType));
}
