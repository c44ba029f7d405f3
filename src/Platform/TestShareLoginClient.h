#pragma once

#include "Platform/ShareLoginClient.h"

#include <QList>

namespace Platform {

// The share-and-login test backend: answers without a sheet, on a later turn, through the same
// return URL; QQ and Weibo installed unless the test says otherwise.
class TestShareLoginClient : public ShareLoginClient
{
    Q_OBJECT

public:
    explicit TestShareLoginClient(QObject *parent = nullptr);

    bool isQQInstalled() const override { return m_qq; }
    bool canOpenWeibo() const override { return m_weibo; }
    void setQQInstalled(bool on) { m_qq = on; }
    void setWeiboInstalled(bool on) { m_weibo = on; }

    void setShareResponse(int code) { m_shareCode = code; }
    // The next logins answer with the code and, on success, the account.
    void setLoginAnswer(int code, const SocialAccount &account = {});
    // With answering off, requests wait until answer() is called.
    void setAnswersAutomatically(bool on) { m_automatic = on; }
    void answer(int code);

    struct SharedItem
    {
        SharePlatform platform;
        ShareContent content;
    };
    QList<SharedItem> shares() const { return m_shares; }
    QList<SharePlatform> logins() const { return m_logins; }

protected:
    void startShare(quint64 request, SharePlatform platform, const ShareContent &content) override;
    void startLogin(quint64 request, SharePlatform platform) override;

private:
    bool m_qq = true;
    bool m_weibo = true;
    bool m_automatic = true;
    int m_shareCode = Success;
    int m_loginCode = Success;
    SocialAccount m_account;
    quint64 m_waiting = 0;
    bool m_waitingLogin = false;
    QList<SharedItem> m_shares;
    QList<SharePlatform> m_logins;
};

} // namespace Platform
