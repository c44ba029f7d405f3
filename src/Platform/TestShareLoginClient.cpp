/*
 * Records each started request, keeps the latest number in m_waiting and passes it to finish()
 * through answer(), either at once or when the test asks.
 */
#include "Platform/TestShareLoginClient.h"

namespace Platform {

TestShareLoginClient::TestShareLoginClient(QObject *parent)
    : ShareLoginClient(parent)
{
    // A default account is needed because the base class turns a successful login without one into
    // Failed.
    m_account.platformName = QStringLiteral("wxsession");
    m_account.userName = QStringLiteral("测试用户");
    m_account.usid = QStringLiteral("test-uid");
    m_account.openId = QStringLiteral("test-openid");
    m_account.unionId = QStringLiteral("test-unionid");
    m_account.accessToken = QStringLiteral("test-token");
}

void TestShareLoginClient::setLoginAnswer(int code, const SocialAccount &account)
{
    m_loginCode = code;
    m_account = account;
}

void TestShareLoginClient::answer(int code)
{
    if (!m_waiting)
        return;
    const quint64 request = m_waiting;
    // Cleared before finish(), so a repeated answer() returns early.
    m_waiting = 0;
    if (m_waitingLogin && code == Success)
        finish(request, code, m_account);
    else
        finish(request, code);
}

void TestShareLoginClient::startShare(quint64 request, SharePlatform platform, const ShareContent &content)
{
    // Recorded before answering, so shares() includes it by the time the completion runs.
    m_shares.append({ platform, content });
    m_waiting = request;
    m_waitingLogin = false;
    if (m_automatic)
        answer(m_shareCode);
}

void TestShareLoginClient::startLogin(quint64 request, SharePlatform platform)
{
    m_logins.append(platform);
    m_waiting = request;
    m_waitingLogin = true;
    if (m_automatic)
        answer(m_loginCode);
}

} // namespace Platform
