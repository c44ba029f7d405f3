#pragma once

#include "Platform/WeChatClient.h"

#include <QPointer>

class QNetworkAccessManager;

namespace Platform {

class SandboxSheet;

// The WeChat client of this machine. "Installed" is the setting "weChatInstalled" (on unless
// set off). A pay request shows the sheet "微信支付" with 支付 (0), 取消 (-2) and 失败 (-1); an
// authorisation shows "微信授权" with 同意 (a new code) and 拒绝 (-4); closing a sheet
// otherwise is a cancel (-2). A paid request is announced first, as WeChat's server would do,
// at the setting "wxPayNotifyUrl" or, when it is empty, at the services host's
// "/pay/wxpay/notify" (-1 when the notice fails).
class LocalWeChatClient : public WeChatClient
{
    Q_OBJECT

public:
    explicit LocalWeChatClient(QObject *parent = nullptr);
    ~LocalWeChatClient() override;

    bool isWXAppInstalled() const override;

    static constexpr int notifyTimeoutMs = 5000;

protected:
    void startPay(const WXPayReq &req) override;
    void startAuth(const WXSendAuthReq &req) override;

private:
    void showSheet(SandboxSheet *sheet, std::function<void(const QString &)> answered);
    void notifyPaid(const WXPayReq &req, quint64 request);

    QPointer<SandboxSheet> m_sheet;
    QNetworkAccessManager *m_network;
    quint64 m_request = 0;
};

} // namespace Platform
