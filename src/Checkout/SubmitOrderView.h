#pragma once

#include "Checkout/CWAlipayDelegate.h"
#include "Checkout/Models/PayTypeModel.h"
#include "Common/ShareView.h"
#include "Platform/WeChatClient.h"

#include <QSet>

namespace Kit {
class Button;
class ScrollView;
} // namespace Kit
class TextFlowView;
class WeChatPayGuard;

// The cashier of an order that exists on the server (page mode 1): the server's pay channels
// with their notice, one button per channel, the payment of the tapped channel and the result
// page at its end. Order type 4 is a phone top-up order.
class SubmitOrderView : public ShareView, public CWAlipayDelegate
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

    // The tapped channel button (its tag is the channel id).
    void BtnClicked(Kit::Button *button);
    void UserAliPay();
    void UserWXPay();
    void payByCard();
    void PayByZhaoLianFenQi();
    void PayByFenQi();
    void AliPayZhuanZhang();
    // The back button: the result page as cancelled.
    void ViewBack();
    // The notice in an alert.
    void ShowMessage();

    void alipayCompleteCallback(const QVariantMap &resultDic) override;
    // A web payment page's result code text.
    void payByCardBack(const QString &code);

    int Type = 0;
    QString payOrderId;
    QString orderNo;
    int orderType = 0;
    QString Order_ID;
    QString Prepay_id;
    int phoneType = 0;
    QString notice;
    TextFlowView *topLabel = nullptr;
    PayTypeModelList PayTypeArr;
    Kit::ScrollView *channelScrollView = nullptr;
    QList<Kit::Button *> channelButtons;

private:
    void loadPayChannels();
    void showPayChannels(const QVariantMap &data);
    void requestPayFields(int paymentId);
    void payWithFields(int paymentId, const QVariantMap &fields);
    void openPayDetail(int payType, int payState);

    // Channels whose request or payment runs: a second tap on them is ignored.
    QSet<int> m_running;
    WeChatPayGuard *m_weChat = nullptr;
};
