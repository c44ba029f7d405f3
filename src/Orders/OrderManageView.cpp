#include "Orders/OrderManageView.h"

#include "App/PlaceholderBody.h"
#include "Kit/Label.h"

OrderManageView::OrderManageView(const QRectF &frame, qint64 showType, int orderState)
    : ShareView(frame, showType)
    , OrderState(orderState)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("我的订单"));
    setIsBackBtn(true);
    m_data = PlaceholderBody::fill(this, QStringLiteral("OrderManageView"), QStringLiteral("showType: %1, OrderState: %2").arg(showType).arg(orderState));
}

void OrderManageView::loadAndRefreshData()
{
    loaded = true;
    if (!m_data->text().endsWith(QStringLiteral("loaded")))
        m_data->setText(m_data->text() + QStringLiteral("\nloaded"));
}
