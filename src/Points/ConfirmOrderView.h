#pragma once

#include "Checkout/CWAlipayDelegate.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"

#include <functional>

class PaidCheck;
class WeChatPayGuard;
namespace Kit {
class Button;
}

// 确认支付: the buyer pays a gold-ticket trade by WeChat Pay (when WeChat is installed) or
// Alipay, at fixed places. When the pay client returns, the page says how it went and asks my
// gold tickets to reload. After a "paid" it says "正在处理中，请稍等" and asks the mall for the
// trade; once the mall has it completed it says so and closes itself and the trade page.
class ConfirmOrderView : public ShareView, public CWAlipayDelegate
{
    Q_OBJECT

public:
    ConfirmOrderView(const QRectF &frame, qint64 showType, const QVariant &orderId);

    QVariant orderId;
    // The channel rows by tag (2001 WeChat Pay, 2003 Alipay); null while not shown.
    Kit::Button *weChatRow = nullptr;
    Kit::Button *alipayRow = nullptr;

    void getPuyTypeData();
    void tapAction(int tag);
    void UserWXPay();
    void UserAliPay();
    void alipayCompleteCallback(const QVariantMap &resultDic) override;

    // What the page says of a WeChat Pay answer code.
    static QString weChatResultText(int errCode);

    // Asks the mall after a paid outcome; null before one.
    PaidCheck *paidCheck = nullptr;

private:
    void showChannels(const QVariantMap &reply);
    void requestPayData(int paymentId);
    void payFinished(bool paid, const QString &text);
    void askTrade(std::function<void(bool)> heard);
    void tradePaid(const QString &text);

    WeChatPayGuard *m_weChat = nullptr;
    OneAction m_requesting;
};
