#include "Shop/Setup/ShopRenZhenXiuGaiView.h"

#include "Common/PlaceholderBody.h"

ShopRenZhenXiuGaiView::ShopRenZhenXiuGaiView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("商户认证"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("ShopRenZhenXiuGaiView"), QStringLiteral("showType: %1").arg(showType));
}
