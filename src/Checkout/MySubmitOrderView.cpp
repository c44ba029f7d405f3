#include "Checkout/MySubmitOrderView.h"

#include "App/PlaceholderBody.h"
#include "Kit/Label.h"
#include "Kit/RecordMapper.h"

MySubmitOrderView::MySubmitOrderView(const QRectF &frame, MyAllShopChatModelList goods, int type)
    : ShareView(frame, 1)
    , GoodsArr(std::move(goods))
    , Type(type)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    dataLabel = PlaceholderBody::fill(this, QStringLiteral("MySubmitOrderView"), QString());
    describe();
}

void MySubmitOrderView::setIsFromGouWuChe(bool fromCart)
{
    IsFromGouWuChe = fromCart;
    describe();
}

void MySubmitOrderView::describe()
{
    QVariantList groups;
    for (const auto &group : std::as_const(GoodsArr))
        groups.append(group ? QVariant(Kit::recordToMap(*group)) : QVariant());
    const QVariantMap data{{QStringLiteral("type"), Type},
                           {QStringLiteral("fromCart"), IsFromGouWuChe},
                           {QStringLiteral("groups"), groups}};
    dataLabel->setText(PlaceholderBody::describe(data));
}
