#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace Platform {

enum class SharePlatform { WechatSession, WechatTimeLine, QQ, Qzone, Sina };

// One share: a title and a link per target, a text, a bundle picture and a picture address.
struct ShareContent
{
    QString title;
    QString text;
    QString url;
    QImage image;
    QString imageUrl;
};

// The platform account that a login leaves in the client.
struct SocialAccount
{
    QString platformName;
    QString userName;
    QString usid; // the platform's user id
    QString iconURL;
    QString accessToken;
    QString openId;
    QString unionId;
    QDateTime expirationDate;
};

// The social share-and-login client: shares to WeChat chats and timeline, QQ, Qzone and Weibo,
// logs in through WeChat, QQ or Weibo, and tells which of the apps are installed. Each share or
// login is answered once, with a response code (200 success), through the application's URL
// that the application hands to handleOpenURL; the completion runs on a later turn of the
// event loop, never when its context object is gone. One operation runs at a time: a new one
// answers a waiting one with Cancel.
class ShareLoginClient : public QObject
{
    Q_OBJECT

public:
    enum ResponseCode { Success = 200, Cancel = 5019, Failed = 5020 };

    static ShareLoginClient &instance();
    // Replaces the client (a test backend); null returns to the local client.
    static void setInstance(std::unique_ptr<ShareLoginClient> client);

    ~ShareLoginClient() override;

    // Configuration given at start-up.
    void setAppKey(const QString &appKey) { m_appKey = appKey; }
    QString appKey() const { return m_appKey; }
    void setWXAppId(const QString &appId, const QString &appSecret, const QString &url);
    void setQQAppId(const QString &appId, const QString &appKey, const QString &url);
    void openNewSinaSSO(const QString &redirectURL) { m_sinaRedirect = redirectURL; }
    void hideNotInstallPlatforms(const QStringList &platformNames) { m_hidden += platformNames; }
    QString wxAppId() const { return m_wxAppId; }
    QString qqAppId() const { return m_qqAppId; }

    // Installed checks: WeChat is asked of the WeChat client.
    bool isWeChatInstalled() const;
    virtual bool isQQInstalled() const = 0;
    // Whether the system can open "sinaweibo://".
    virtual bool canOpenWeibo() const = 0;
    bool isInstalled(SharePlatform platform) const;

    void share(SharePlatform platform, const ShareContent &content, QObject *context,
               std::function<void(int responseCode)> completion);
    void login(SharePlatform platform, QObject *context, std::function<void(int responseCode)> completion);
    // The account of the platform's last successful login.
    std::optional<SocialAccount> account(SharePlatform platform) const;
    void removeAccount(SharePlatform platform);
    // The platform's user information (name, icon, ids) of the stored account; Failed without one.
    void getUserInfo(SharePlatform platform, QObject *context,
                     std::function<void(int responseCode, const QVariantMap &info)> completion);

    // A return URL of this client ("<scheme>://social/share?…" or "…/login?…"); false for others.
    bool handleOpenURL(const QUrl &url);
    void applicationDidBecomeActive() { ++m_activations; }
    int activations() const { return m_activations; }

    static QString platformName(SharePlatform platform);
    // The Chinese name shown for a target ("微信好友", "新浪微博", ...).
    static QString displayName(SharePlatform platform);

protected:
    explicit ShareLoginClient(QObject *parent = nullptr);

    // The client's part: take over the screen, then call finish once with the request number.
    virtual void startShare(quint64 request, SharePlatform platform, const ShareContent &content) = 0;
    virtual void startLogin(quint64 request, SharePlatform platform) = 0;
    // Returns to the application through the URL; a login that succeeded carries its account.
    void finish(quint64 request, int responseCode, const std::optional<SocialAccount> &account = std::nullopt);
    bool isWaiting(quint64 request) const { return m_pending.contains(request); }

private:
    struct Pending
    {
        bool login = false;
        SharePlatform platform = SharePlatform::WechatSession;
        QPointer<QObject> context;
        bool hadContext = false;
        std::function<void(int)> completion;
        std::optional<SocialAccount> account;
        bool answered = false;
    };
    quint64 begin(bool login, SharePlatform platform, QObject *context, std::function<void(int)> completion);
    QString schemeFor(SharePlatform platform) const;

    QString m_appKey, m_wxAppId, m_wxSecret, m_qqAppId, m_qqAppKey, m_sinaRedirect;
    QStringList m_hidden;
    QHash<quint64, Pending> m_pending;
    QHash<int, SocialAccount> m_accounts;
    quint64 m_next = 0;
    int m_activations = 0;
};

} // namespace Platform
