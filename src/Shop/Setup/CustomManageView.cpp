#include "Shop/Setup/CustomManageView.h"

#include "Common/PlaceholderBody.h"
#include "Kit/Label.h"

CustomManageView::CustomManageView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("客户管理"));
    setIsBackBtn(true);
    m_data = PlaceholderBody::fill(this, QStringLiteral("CustomManageView"), QStringLiteral("showType: %1").arg(showType));
}

void CustomManageView::loadAndRefreshData()
{
    loaded = true;
    if (!m_data->text().endsWith(QStringLiteral("loaded")))
        m_data->setText(m_data->text() + QStringLiteral("\nloaded"));
}
