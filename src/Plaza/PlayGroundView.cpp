#include "Plaza/PlayGroundView.h"

#include "Common/PlaceholderBody.h"

PlayGroundView::PlayGroundView(const QRectF &frame)
    : ShareView(frame)
{
    setIsSP(true);
    setTitleName(QStringLiteral("广场"));
    PlaceholderBody::fill(this, QStringLiteral("PlayGroundView"), QString());
}
