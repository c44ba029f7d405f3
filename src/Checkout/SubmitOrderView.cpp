/*
 * Builds the cashier page for an existing order and routes its button taps: the goods list is
 * asked first, and a tap it declines goes to payment by tag.
 */
#include "Checkout/SubmitOrderView.h"

#include "Kit/Button.h"
#include "Kit/ImageView.h"

SubmitOrderView::SubmitOrderView(const QRectF &frame, int type, const QString &payOrder,
                                 const QString &number, int kind)
    : ShareView(frame, 1)
    , CashierDesk(this)
    , Type(type)
    , orderType(kind)
{
    payOrderId = payOrder;
    orderNo = number;
    setTakesInstallments(true);
    setTitleName(QStringLiteral("提交订单"));
    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { ViewBack(); });
    // Other types get the title and back button but load no channels here.
    if (Type == 1)
        loadPayChannels({ { QStringLiteral("ordertype"), orderType } });
}

void SubmitOrderView::BtnClicked(Kit::Button *button)
{
    if (goodsListButton(button))
        return;
    if (button)
        payChannelClicked(button->tag());
}
