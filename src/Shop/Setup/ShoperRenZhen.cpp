#include "Shop/Setup/ShoperRenZhen.h"

#include "Common/PlaceholderBody.h"

ShoperRenZhen::ShoperRenZhen(const QRectF &frame, bool isFromShop)
    : ShareView(frame, 1)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("商户认证"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("ShoperRenZhen"), QStringLiteral("isFromShop: %1").arg(int(isFromShop)));
}
