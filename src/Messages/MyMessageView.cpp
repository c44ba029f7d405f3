#include "Messages/MyMessageView.h"

#include "Common/PlaceholderBody.h"

MyMessageView::MyMessageView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("消息中心"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MyMessageView"), QStringLiteral("showType: %1").arg(showType));
}
