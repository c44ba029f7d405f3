#include "Shop/Setup/ShopSetupView.h"

#include "Common/PlaceholderBody.h"

namespace {

QString describeData(const QVariantList &data)
{
    // Element 2 is the shop overview record; show whether it came.
    return QStringLiteral("showType: %1, type: %2, shopPreviewInfo: %3")
        .arg(data.value(0).toString(), data.value(1).toString(),
             data.value(2).isValid() && !data.value(2).isNull() ? QStringLiteral("record")
                                                                 : QStringLiteral("none"));
}

} // namespace

ShopSetupView::ShopSetupView(const QRectF &frame, const QVariantList &data)
    : ShareView(frame, data)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("店铺设置"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("ShopSetupView"), describeData(data));
}

void ShopSetupView::setImage(const QPixmap &picture)
{
    image = picture;
}

void ShopSetupView::setPageIMG(const QPixmap &picture)
{
    pageIMG = picture;
}
