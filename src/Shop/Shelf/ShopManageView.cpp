#include "Shop/Shelf/ShopManageView.h"

#include "Common/PlaceholderBody.h"
#include "Kit/Label.h"

ShopManageView::ShopManageView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("商品管理"));
    setIsBackBtn(true);
    m_data = PlaceholderBody::fill(this, QStringLiteral("ShopManageView"), QStringLiteral("showType: %1").arg(showType));
}

void ShopManageView::loadAndRefreshData()
{
    loaded = true;
    if (!m_data->text().endsWith(QStringLiteral("loaded")))
        m_data->setText(m_data->text() + QStringLiteral("\nloaded"));
}
