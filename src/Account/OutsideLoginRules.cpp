/*
 * Translates a login kind into what the rest of the login needs: the share platform, the request
 * numbers, the parameter names and the credentials. The login half works on the account the
 * platform has just handed over, while the binding half reads the outside account back from
 * LoginStore. That account must therefore be stored before bindingParams() or storedHeader() is
 * called.
 */
#include "Account/OutsideLoginRules.h"

#include "App/LoginKind.h"
#include "Network/ShareHeaderInfo.h"
#include "Platform/ShareLoginClient.h"

Platform::SharePlatform OutsideLoginRules::platformOf(LoginStore::Kind kind)
{
    // WeChat has no case of its own: it shares the default with any other value, here and in the
    // two login switches below.
    switch (kind) {
    case LoginStore::QQKind:
        return Platform::SharePlatform::QQ;
    case LoginStore::WeiboKind:
        return Platform::SharePlatform::Sina;
    default:
        return Platform::SharePlatform::WechatSession;
    }
}

qint64 OutsideLoginRules::loginRequestType(LoginStore::Kind kind)
{
    switch (kind) {
    case LoginStore::QQKind:
        return 89;
    case LoginStore::WeiboKind:
        return 59;
    default:
        return 58;
    }
}

QVariantMap OutsideLoginRules::loginParams(LoginStore::Kind kind, const Platform::SocialAccount &account,
                                           const QString &deviceId)
{
    // The server's "openid" is filled from a different field per kind: Weibo gives its `usid`, the
    // others their `openId`. Only the default branch also sends the union id.
    switch (kind) {
    case LoginStore::QQKind:
        return {{QStringLiteral("openid"), account.openId}, {QStringLiteral("gukey"), deviceId}};
    case LoginStore::WeiboKind:
        return {{QStringLiteral("openid"), account.usid}, {QStringLiteral("gukey"), deviceId}};
    default:
        return {{QStringLiteral("openid"), account.openId},
                {QStringLiteral("unionid"), account.unionId},
                {QStringLiteral("gukey"), deviceId}};
    }
}

qint64 OutsideLoginRules::bindingRequestType(int kind)
{
    switch (kind) {
    case LoginStore::WeChatKind:
        return 91;
    case LoginStore::QQKind:
        return 90;
    case LoginStore::WeiboKind:
        return 92;
    default:
        return 0;
    }
}

QVariantMap OutsideLoginRules::bindingParams(int kind, const QString &mobile, const QString &digest,
                                             bool withRegisterType)
{
    // An empty text that is not null, shared by the fields for which the store holds nothing.
    const QString empty = QLatin1String("");
    QVariantMap params{{QStringLiteral("sex"), empty},
                       {QStringLiteral("nickname"), LoginStore::text(QStringLiteral("WXName"))},
                       {QStringLiteral("province"), empty},
                       {QStringLiteral("headimgurl"), LoginStore::text(QStringLiteral("WXIcon"))},
                       {QStringLiteral("city"), empty},
                       {QStringLiteral("mobile"), mobile},
                       {QStringLiteral("up_seller_id"), 0},
                       {QStringLiteral("password"), digest}};
    // For Weibo the store's "unionId" entry is what goes out as "openid"; QQ and WeChat take
    // "WXOpenid". WeChat then sends "unionId" under its own name as well, so the same entry serves
    // two parameters depending on the kind.
    if (kind == LoginStore::WeiboKind) {
        params.insert(QStringLiteral("openid"), LoginStore::text(QStringLiteral("unionId")));
        params.insert(QStringLiteral("location"), empty);
    } else {
        params.insert(QStringLiteral("openid"), LoginStore::text(QStringLiteral("WXOpenid")));
    }
    if (kind == LoginStore::WeChatKind)
        params.insert(QStringLiteral("unionid"), LoginStore::text(QStringLiteral("unionId")));
    if (withRegisterType)
        params.insert(QStringLiteral("register_type"), QStringLiteral("AppStore"));
    return params;
}

std::shared_ptr<ShareHeaderInfo> OutsideLoginRules::storedHeader(int kind)
{
    // A kind outside the range yields null instead of credentials, so callers must test the result
    // before installing it.
    if (kind < LoginStore::WeChatKind || kind > LoginStore::WeiboKind)
        return nullptr;
    LoginKind::Stored stored;
    stored.JoinInTYPE = kind;
    stored.unionId = LoginStore::text(QStringLiteral("unionId"));
    stored.WXOpenid = LoginStore::text(QStringLiteral("WXOpenid"));
    return LoginKind::headerInfoFor(stored);
}

std::shared_ptr<ShareHeaderInfo> OutsideLoginRules::emptyHeader()
{
    // The credentials are of the phone type although an outside login is starting; both of their
    // texts are blank.
    return ShareHeaderInfo::forLogin(ShareHeaderInfo::PhoneLogin, ShareHeaderInfo::StoredLogin{
                                                                      QLatin1String(""), QLatin1String(""), {}, {}});
}
