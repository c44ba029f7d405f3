#pragma once

#include "Checkout/CWAlipayDelegate.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"

#include <QList>
#include <functional>
#include <optional>

class WeChatPayGuard;
namespace Kit {
class Button;
}

// 确认支付: pays a one-yuan draw order with a channel the server offers (WeChat Pay, Alipay) and
// hands the pay client's result to the opener, which then shows the server's result page.
class OneIndianaPayOrderView : public ShareView, public CWAlipayDelegate
{
    Q_OBJECT

public:
    OneIndianaPayOrderView(const QRectF &frame, qint64 showType, qint64 orderId);

    // The result text: "1" paid, "0" cancelled, "-1" failed; null for a code the pay clients
    // do not define.
    void setPayBackBlock(std::function<void(const QString &result)> block) { PayBackBlock = std::move(block); }
    std::function<void(const QString &result)> PayBackBlock;
    // Reports the result to the opener and removes the page at once; without a block nothing
    // happens.
    void payBack(const QString &result);

    qint64 OrderId = 0;
    // The channel rows in the server's order; weChatRow (tag 2001) and alipayRow (tag 2003) are
    // null while not shown.
    QList<Kit::Button *> payRows;
    Kit::Button *weChatRow = nullptr;
    Kit::Button *alipayRow = nullptr;

    void getPayChannels();
    void tapAction(int tag);
    void UserWXPay();
    void UserAliPay();
    void alipayCompleteCallback(const QVariantMap &resultDic) override;
    // The WeChat client's code for the payment this page started.
    void requestPayAPI(int errCode);
    // Whether a pay-field request or a payment of this page runs (the rows do nothing then).
    bool isPaying() const;

private:
    void showChannels(const QVariant &reply);
    void requestPayData(int paymentId);
    void finishPayment(const std::optional<QString> &result);

    WeChatPayGuard *m_weChat = nullptr;
    // The pay-field request, and then the Alipay payment it started, until Alipay answers.
    OneAction m_requesting;
    std::optional<OneAction::Done> m_alipay;
};
