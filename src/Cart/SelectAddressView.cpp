#include "Cart/SelectAddressView.h"

#include "App/PlaceholderBody.h"
#include "Kit/Label.h"

SelectAddressView::SelectAddressView(const QRectF &frame, bool fromSea)
    : ShareView(frame, 1)
    , isFromSea(fromSea)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("地址管理"));
    setIsBackBtn(true);
    m_data = PlaceholderBody::fill(this, QStringLiteral("SelectAddressView"), describeState());
}

void SelectAddressView::setIsFromMine(bool value)
{
    isFromMine = value;
    m_data->setText(describeState());
}

void SelectAddressView::setIsFromSea(bool value)
{
    isFromSea = value;
    m_data->setText(describeState());
}

QString SelectAddressView::describeState() const
{
    return QStringLiteral("isFromMine: %1, isFromSea: %2%3")
        .arg(int(isFromMine))
        .arg(int(isFromSea))
        .arg(loaded ? QStringLiteral("\nloaded") : QString());
}

void SelectAddressView::loadAndRefreshData()
{
    loaded = true;
    m_data->setText(describeState());
}
