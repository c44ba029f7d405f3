#pragma once

#include "Platform/WeChatClient.h"

#include <QList>

namespace Platform {

// The WeChat test backend: answers without a sheet, on a later turn, through the same return
// URLs as WeChat; installed unless the test says otherwise.
class TestWeChatClient : public WeChatClient
{
    Q_OBJECT

public:
    explicit TestWeChatClient(QObject *parent = nullptr);

    bool isWXAppInstalled() const override { return m_installed; }
    void setInstalled(bool installed) { m_installed = installed; }
    void setPayErrCode(int errCode) { m_payErr = errCode; }
    void setAuthAnswer(int errCode, const QString &code) { m_authErr = errCode; m_code = code; }

    QList<WXPayReq> payRequests() const { return m_pays; }
    QList<WXSendAuthReq> authRequests() const { return m_auths; }

protected:
    void startPay(const WXPayReq &req) override;
    void startAuth(const WXSendAuthReq &req) override;

private:
    bool m_installed = true;
    int m_payErr = WXSuccess;
    int m_authErr = WXSuccess;
    QString m_code = QStringLiteral("test-code");
    QList<WXPayReq> m_pays;
    QList<WXSendAuthReq> m_auths;
};

} // namespace Platform
