#pragma once

#include "Checkout/Models/MyAllShopChatModel.h"
#include "Common/ShareView.h"

// The order confirmation page. Its own work comes with the order pages; until then it shows its
// name and the shop groups and lines it was given.
class MySubmitOrderView : public ShareView
{
    Q_OBJECT

public:
    // Order type 1: ordinary goods, 2: cross-border, 3: points goods.
    MySubmitOrderView(const QRectF &frame, MyAllShopChatModelList goods, int type);

    // Whether the lines come from the cart (their window dates are in the cart's form).
    void setIsFromGouWuChe(bool fromCart);

    MyAllShopChatModelList GoodsArr;
    int Type = 0;
    bool IsFromGouWuChe = false;

private:
    void describe();
    Kit::Label *dataLabel = nullptr;
};
