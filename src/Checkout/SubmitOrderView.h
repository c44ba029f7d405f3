#pragma once

#include "Checkout/CashierDesk.h"
#include "Common/ShareView.h"

namespace Kit {
class Button;
} // namespace Kit

// The cashier of an order that exists on the server (page mode 1, the channels and payments of
// CashierDesk). Order type 4 is a phone top-up order.
class SubmitOrderView : public ShareView, public CashierDesk
{
    Q_OBJECT

public:
    SubmitOrderView(const QRectF &frame, int type, const QString &payOrderId,
                    const QString &orderNo, int orderType);
    // The goods-list mode (page mode 0, built in SubmitOrderGoodsList.cpp): an order
    // confirmation of checkout lines, whose submit creates the order and opens a cashier for
    // it. Mode 1 delivers the lines' invoice rows.
    SubmitOrderView(const QRectF &frame, const QList<class SubProductInfo> &goodsList, int distributionMode,
                    bool IsfromJF = false);
    // A page of the mode alone: a cashier without an order, or an empty goods list.
    SubmitOrderView(const QRectF &frame, int type);
    class SubmitOrderGoodsList *goodsList = nullptr;
    // Whether the goods list took the button's tag (submit, coupon page, address arrow).
    bool goodsListButton(Kit::Button *button);

    void setOrder_ID(const QString &orderId) { Order_ID = orderId; }
    void setPrepay_id(const QString &prepayId) { Prepay_id = prepayId; }
    void setOrderNo(const QString &number) { orderNo = number; }
    void setPhoneType(int value) { phoneType = value; }

    // The tapped button: the goods list's, else a channel's (its tag is the channel id).
    void BtnClicked(Kit::Button *button) override;

    int Type = 0;
    int orderType = 0;
    QString Order_ID;
    QString Prepay_id;
};
