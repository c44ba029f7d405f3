/*
 * Records each request and answers it straight away with a result URL built from the preset codes.
 */
#include "Platform/TestWeChatClient.h"

namespace Platform {

TestWeChatClient::TestWeChatClient(QObject *parent)
    : WeChatClient(parent)
{
}

void TestWeChatClient::startPay(const WXPayReq &req)
{
    m_pays.append(req);
    returnToApplication(payResultURL(appId(), m_payErr));
}

void TestWeChatClient::startAuth(const WXSendAuthReq &req)
{
    m_auths.append(req);
    // The code is sent only on success; the state is echoed either way.
    returnToApplication(authResultURL(appId(), m_authErr, m_authErr == WXSuccess ? m_code : QString(), req.state));
}

} // namespace Platform
