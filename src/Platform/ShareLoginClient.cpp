/*
 * Runs a share or login from the call to its completion. begin() files the request in m_pending,
 * the subclass does its part in startShare() or startLogin() and calls finish(), and finish()
 * sends the response code out as a URL. That URL comes back to handleOpenURL(), which removes the
 * entry, stores the account of a successful login and runs the completion. The account itself
 * stays in the pending entry, so the URL carries only the request number and the code.
 */
#include "Platform/ShareLoginClient.h"

#include "Platform/AppURLHandler.h"
#include "Platform/LocalShareLoginClient.h"
#include "Platform/WeChatClient.h"

#include <QTimer>
#include <QUrlQuery>

namespace Platform {

namespace {
// The slot is built on first use and may be empty: before the first instance() call, and after
// setInstance() was given null.
std::unique_ptr<ShareLoginClient> &shareLoginSlot()
{
    static std::unique_ptr<ShareLoginClient> client;
    return client;
}
} // namespace

ShareLoginClient &ShareLoginClient::instance()
{
    if (!shareLoginSlot())
        shareLoginSlot() = std::make_unique<LocalShareLoginClient>();
    return *shareLoginSlot();
}

// Destroys the previous client, so a reference kept from instance() is invalid afterwards.
void ShareLoginClient::setInstance(std::unique_ptr<ShareLoginClient> client)
{
    shareLoginSlot() = std::move(client);
}

ShareLoginClient::ShareLoginClient(QObject *parent)
    : QObject(parent)
{
}

ShareLoginClient::~ShareLoginClient() = default;

void ShareLoginClient::setWXAppId(const QString &appId, const QString &appSecret, const QString &)
{
    // The app ID is also the scheme of WeChat return URLs, see schemeFor().
    m_wxAppId = appId;
    m_wxSecret = appSecret;
}

void ShareLoginClient::setQQAppId(const QString &appId, const QString &appKey, const QString &)
{
    m_qqAppId = appId;
    m_qqAppKey = appKey;
}

bool ShareLoginClient::isWeChatInstalled() const
{
    return WeChatClient::api().isWXAppInstalled();
}

bool ShareLoginClient::isInstalled(SharePlatform platform) const
{
    switch (platform) {
    case SharePlatform::WechatSession:
    case SharePlatform::WechatTimeLine:
        return isWeChatInstalled();
    case SharePlatform::QQ:
    case SharePlatform::Qzone:
        return isQQInstalled();
    case SharePlatform::Sina:
        return canOpenWeibo();
    }
    return false;
}

quint64 ShareLoginClient::begin(bool login, SharePlatform platform, QObject *context, std::function<void(int)> completion)
{
    // One operation at a time: whatever still waits ends as cancelled.
    const QList<quint64> waiting = m_pending.keys();
    // The keys were copied first, so the loop does not depend on m_pending staying unchanged. A
    // request that is answered but whose URL has not arrived keeps its own code.
    for (quint64 id : waiting)
        finish(id, Cancel); // no-op for those already answered
    // Numbers start at 1, which leaves 0 free to mean that there is no request.
    const quint64 request = ++m_next;
    Pending pending;
    pending.login = login;
    pending.platform = platform;
    pending.context = context;
    // A QPointer is null both when no context was given and when the context has died; this flag
    // tells the two apart.
    pending.hadContext = context != nullptr;
    pending.completion = std::move(completion);
    m_pending.insert(request, pending);
    return request;
}

void ShareLoginClient::share(SharePlatform platform, const ShareContent &content, QObject *context,
                             std::function<void(int)> completion)
{
    const quint64 request = begin(false, platform, context, std::move(completion));
    // Weibo is exempt: its share reaches startShare() even when canOpenWeibo() is false. The check
    // comes after begin(), so a share that fails here has already cancelled the one waiting before
    // it.
    if (!isInstalled(platform) && platform != SharePlatform::Sina) {
        finish(request, Failed); // no app to share with
        return;
    }
    startShare(request, platform, content);
}

void ShareLoginClient::login(SharePlatform platform, QObject *context, std::function<void(int)> completion)
{
    const quint64 request = begin(true, platform, context, std::move(completion));
    startLogin(request, platform);
}

std::optional<SocialAccount> ShareLoginClient::account(SharePlatform platform) const
{
    // Accounts are kept per enum value: one stored by a WechatSession login is not found under
    // WechatTimeLine.
    const auto it = m_accounts.constFind(int(platform));
    if (it == m_accounts.constEnd())
        return std::nullopt;
    return *it;
}

void ShareLoginClient::removeAccount(SharePlatform platform)
{
    m_accounts.remove(int(platform));
}

void ShareLoginClient::getUserInfo(SharePlatform platform, QObject *context,
                                   std::function<void(int, const QVariantMap &)> completion)
{
    // The account is read now and delivered later, so a removeAccount() in between does not change
    // the answer. Nothing is filed in m_pending, so a waiting share or login is not cancelled.
    const std::optional<SocialAccount> a = account(platform);
    QVariantMap info;
    if (a) {
        info.insert(QStringLiteral("screen_name"), a->userName);
        info.insert(QStringLiteral("profile_image_url"), a->iconURL);
        info.insert(QStringLiteral("uid"), a->usid);
        info.insert(QStringLiteral("openid"), a->openId);
        info.insert(QStringLiteral("unionid"), a->unionId);
    }
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    const int code = a ? Success : Failed;
    // With this client as the timer's context, the completion does not run once the client is
    // destroyed.
    QTimer::singleShot(0, this, [guard, hadContext, completion, code, info] {
        if ((hadContext && !guard) || !completion)
            return;
        completion(code, info);
    });
}

void ShareLoginClient::finish(quint64 request, int responseCode, const std::optional<SocialAccount> &account)
{
    auto it = m_pending.find(request);
    if (it == m_pending.end() || it->answered)
        return;
    // The entry stays in m_pending, marked as answered, until its URL arrives; a second finish()
    // for the same number therefore does nothing.
    it->answered = true;
    it->account = responseCode == Success ? account : std::nullopt;
    QUrl url;
    url.setScheme(schemeFor(it->platform));
    url.setHost(QStringLiteral("social"));
    url.setPath(it->login ? QStringLiteral("/login") : QStringLiteral("/share"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("request"), QString::number(request));
    query.addQueryItem(QStringLiteral("code"), QString::number(responseCode));
    url.setQuery(query);
    // The answer leaves the waiting list now; the URL completes it.
    QPointer<ShareLoginClient> self(this);
    // The callback holds a guarded pointer because setInstance() may destroy this client before
    // the URL is delivered.
    AppURLHandler::returnToApplication(url, [self](const QUrl &u) {
        if (self)
            self->handleOpenURL(u);
    });
}

bool ShareLoginClient::handleOpenURL(const QUrl &url)
{
    // Only the host is compared; the scheme plays no part in recognising the URL.
    if (url.host() != QLatin1String("social"))
        return false;
    const QUrlQuery query(url);
    bool okRequest = false, okCode = false;
    const quint64 request = query.queryItemValue(QStringLiteral("request")).toULongLong(&okRequest);
    const int code = query.queryItemValue(QStringLiteral("code")).toInt(&okCode);
    if (!okRequest || !okCode)
        return false;
    auto it = m_pending.find(request);
    // The path must match the kind of request, so a share URL cannot complete a login. A URL
    // delivered twice finds no entry the second time and gives false.
    if (it == m_pending.end() || it->login != (url.path() == QLatin1String("/login")))
        return false; // not a request of ours that still waits
    // Copied and erased before the completion runs, since the completion may start another
    // operation, which changes m_pending and must not find this request still waiting.
    Pending pending = *it;
    m_pending.erase(it);
    // Only the client's own answer counts: a code in a URL cannot invent a login.
    const int result = pending.login && code == Success && !pending.account ? Failed : code;
    // Stored before the completion, so account() already returns it there, and stored even if the
    // context has gone.
    if (pending.login && result == Success)
        m_accounts.insert(int(pending.platform), *pending.account);
    if ((pending.hadContext && !pending.context) || !pending.completion)
        return true;
    pending.completion(result);
    return true;
}

QString ShareLoginClient::schemeFor(SharePlatform platform) const
{
    switch (platform) {
    case SharePlatform::WechatSession:
    case SharePlatform::WechatTimeLine:
        // The app ID is the whole scheme here, so an empty one needs a substitute; the QQ and
        // Weibo schemes keep their prefix in that case.
        return m_wxAppId.isEmpty() ? QStringLiteral("wechat") : m_wxAppId;
    case SharePlatform::QQ:
    case SharePlatform::Qzone:
        return QStringLiteral("tencent") + m_qqAppId;
    case SharePlatform::Sina:
        return QStringLiteral("wb") + m_appKey;
    }
    return QStringLiteral("social");
}

QString ShareLoginClient::platformName(SharePlatform platform)
{
    switch (platform) {
    case SharePlatform::WechatSession:
        return QStringLiteral("wxsession");
    case SharePlatform::WechatTimeLine:
        return QStringLiteral("wxtimeline");
    case SharePlatform::QQ:
        return QStringLiteral("qq");
    case SharePlatform::Qzone:
        return QStringLiteral("qzone");
    case SharePlatform::Sina:
        return QStringLiteral("sina");
    }
    // Reached only by a value outside the enumeration, which gives a null string.
    return {};
}

QString ShareLoginClient::displayName(SharePlatform platform)
{
    switch (platform) {
    case SharePlatform::WechatSession:
        return QStringLiteral("微信好友");
    case SharePlatform::WechatTimeLine:
        return QStringLiteral("微信朋友圈");
    case SharePlatform::QQ:
        return QStringLiteral("QQ好友");
    case SharePlatform::Qzone:
        return QStringLiteral("QQ空间");
    case SharePlatform::Sina:
        return QStringLiteral("新浪微博");
    }
    return {};
}

} // namespace Platform
