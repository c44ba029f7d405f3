/*
 * Sends pay and auth requests through the subclass and turns the result URLs back into responses.
 * The two URL builders and handleOpenURL() are counterparts: the host tells pay from oauth, and
 * the query names must agree on both sides.
 */
#include "Platform/WeChatClient.h"

#include "Platform/AppURLHandler.h"
#include "Platform/LocalWeChatClient.h"

#include <QUrlQuery>

namespace Platform {

namespace {
std::unique_ptr<WeChatClient> &weChatSlot()
{
    static std::unique_ptr<WeChatClient> client;
    return client;
}
} // namespace

WeChatClient &WeChatClient::api()
{
    if (!weChatSlot())
        weChatSlot() = std::make_unique<LocalWeChatClient>();
    return *weChatSlot();
}

// The previous client is destroyed, so references obtained from api() become invalid; after null,
// the next api() call creates a local client.
void WeChatClient::setApi(std::unique_ptr<WeChatClient> client)
{
    weChatSlot() = std::move(client);
}

WeChatClient::WeChatClient(QObject *parent)
    : QObject(parent)
{
}

WeChatClient::~WeChatClient() = default;

bool WeChatClient::registerApp(const QString &appId)
{
    // Stored even when empty; the return value only reports that.
    m_appId = appId;
    return !appId.isEmpty();
}

bool WeChatClient::sendPayReq(const WXPayReq &req)
{
    if (!isWXAppInstalled())
        return false;
    // An incomplete request never reaches startPay(), yet the result is true because its error
    // arrives as a response URL. False means that WeChat is not installed.
    if (req.prepayId.isEmpty() || req.partnerId.isEmpty() || req.sign.isEmpty()) {
        returnToApplication(payResultURL(m_appId, WXErrCodeCommon));
        return true;
    }
    startPay(req);
    return true;
}

bool WeChatClient::sendAuthReq(const WXSendAuthReq &req)
{
    if (!isWXAppInstalled())
        return false;
    startAuth(req);
    return true;
}

bool WeChatClient::handleOpenURL(const QUrl &url, WXApiDelegate *delegate)
{
    const QUrlQuery query(url);
    bool ok = false;
    const int errCode = query.queryItemValue(QStringLiteral("errCode")).toInt(&ok);
    // A URL without an integer errCode is refused whatever its host.
    if (!ok)
        return false;
    WXBaseResp resp;
    resp.errCode = errCode;
    resp.errStr = query.queryItemValue(QStringLiteral("errStr"), QUrl::FullyDecoded);
    if (url.host() == QLatin1String("pay")) {
        resp.type = WXBaseResp::Type::Pay;
        resp.returnKey = query.queryItemValue(QStringLiteral("returnKey"), QUrl::FullyDecoded);
    } else if (url.host() == QLatin1String("oauth")) {
        resp.type = WXBaseResp::Type::Auth;
        resp.code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        resp.state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    } else {
        return false;
    }
    // A recognised URL counts as handled even when there is no delegate to tell.
    if (delegate)
        delegate->onResp(resp);
    return true;
}

QUrl WeChatClient::payResultURL(const QString &appId, int errCode, const QString &returnKey)
{
    QUrl url;
    url.setScheme(appId.isEmpty() ? QStringLiteral("wechat") : appId);
    url.setHost(QStringLiteral("pay"));
    url.setPath(QStringLiteral("/"));
    QUrlQuery query;
    // QUrlQuery expects encoded input: a literal "%41" would otherwise come back as "A". Encoded
    // as "%2541", it is restored by the full decoding in handleOpenURL().
    query.addQueryItem(QStringLiteral("returnKey"), QString::fromLatin1(QUrl::toPercentEncoding(returnKey)));
    query.addQueryItem(QStringLiteral("errCode"), QString::number(errCode));
    url.setQuery(query);
    return url;
}

QUrl WeChatClient::authResultURL(const QString &appId, int errCode, const QString &code, const QString &state)
{
    QUrl url;
    url.setScheme(appId.isEmpty() ? QStringLiteral("wechat") : appId);
    url.setHost(QStringLiteral("oauth"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(code)));
    query.addQueryItem(QStringLiteral("state"), QString::fromLatin1(QUrl::toPercentEncoding(state)));
    query.addQueryItem(QStringLiteral("errCode"), QString::number(errCode));
    url.setQuery(query);
    return url;
}

void WeChatClient::returnToApplication(const QUrl &url)
{
    // Without an application handler nobody can receive the response; it is dropped then,
    // as WeChat's answer to an application that registered no receiver would be.
    AppURLHandler::returnToApplication(url);
}

} // namespace Platform
