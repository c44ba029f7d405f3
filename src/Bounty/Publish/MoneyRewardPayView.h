#pragma once

#include "Checkout/CWAlipayDelegate.h"
#include "Common/Money.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"

#include <QVariant>
#include <optional>

class WeChatPayGuard;
namespace Kit {
class Button;
}

// The page on which the publisher pays a task's bounty into escrow: the channels the server
// offers for bounty payments, the signed pay data of the tapped one handed to its client, and
// the result page for every outcome (back included, as a cancelled payment).
class MoneyRewardPayView : public ShareView, public CWAlipayDelegate
{
    Q_OBJECT

public:
    MoneyRewardPayView(const QRectF &frame, qint64 showType, const QVariant &orderId, Money allMoney);

    void getPuyTypeData();
    void tapAction(int paymentId);
    void UserAliPay();
    void UserWXPay();
    void payByCard();

    void alipayCompleteCallback(const QVariantMap &resultDic) override;
    void payByCardBack(const QString &state);
    void back() override;

    QVariant orderId;
    Money AllMoney;
    // The channel rows by position (a row left out, WeChat without its app, stays null).
    QList<Kit::Button *> channelRows;

    int requests = 0;
    int replies = 0;

    static constexpr int alipayId = 7;
    static constexpr int weChatId = 9;
    static constexpr int cardId = 16;

private:
    void showChannels(const QVariantMap &reply);
    void requestPayData(int paymentId);
    void openResult(int state, int payType);
    // A pay request or a payment of this page runs: a channel tap sends nothing.
    bool busy() const;

    // Ends the Alipay or card payment this page waits for.
    void paymentEnded();

    WeChatPayGuard *m_weChat = nullptr;
    // The pay request, and then the Alipay or card payment it started, until that answers.
    OneAction m_requesting;
    std::optional<OneAction::Done> m_payment;
};
