#pragma once

#include "Checkout/CWAlipayDelegate.h"
#include "Checkout/Models/PayTypeModel.h"

#include <QPointer>
#include <QSet>

namespace Kit {
class Button;
class ScrollView;
} // namespace Kit
class ShareView;
class TextFlowView;
class WeChatPayGuard;

// The cashier of an order that exists on the server, as every cashier page shows it: the
// server's pay channels with their notice strip, one button per channel, the payment of the
// tapped channel (pay fields, the local pay clients, the pay web pages, the Alipay transfer) and
// the result page at its end. A page that is a cashier derives from it beside its page class and
// sends its channel buttons' taps to payChannelClicked(); the Alipay result reaches it through
// the page (a QObject), so a closed page hears nothing.
class CashierDesk : public CWAlipayDelegate
{
public:
    explicit CashierDesk(ShareView *page);
    ~CashierDesk() override;

    // The page's button handler; the channel buttons send their taps to it.
    virtual void BtnClicked(Kit::Button *button) = 0;
    // Starts the channel of a channel button's tag; false for a tag that is no channel here.
    bool payChannelClicked(int tag);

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

    QString payOrderId;
    QString orderNo;
    // The result page's order kind (a phone top-up order shows its own result).
    int phoneType = 0;
    QString notice;
    TextFlowView *topLabel = nullptr;
    PayTypeModelList PayTypeArr;
    Kit::ScrollView *channelScrollView = nullptr;
    QList<Kit::Button *> channelButtons;

protected:
    // Request 161 for the channels; `extra` joins its parameters.
    void loadPayChannels(const QVariantMap &extra = {});
    void showPayChannels(const QVariantMap &data);
    // Channel 24 (installments) is a channel of the goods cashier only.
    void setTakesInstallments(bool takes) { m_installments = takes; }
    void openPayDetail(int payType, int payState);

private:
    void requestPayFields(int paymentId);
    void payWithFields(int paymentId, const QVariantMap &fields);

    QPointer<ShareView> m_page;
    bool m_installments = false;
    // Channels whose request or payment runs: a second tap on them is ignored.
    QSet<int> m_running;
    WeChatPayGuard *m_weChat = nullptr;
};
