// Start-up and shell: reachability, configuration values, the version check, advertisements,
// share links, error reports and the usage log.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

namespace Sandbox::Handlers {

namespace {

// Serves what the client asks for around start-up from the sandbox store: configuration values,
// the newest version, advertisements and share links, and takes in its error reports and usage
// records. A handler reads its parameters from the request's Context, queries or fills the store
// through it and answers with a Reply; nothing is remembered between calls except in the store.
// registerApp ties the handlers to the service, method and action texts the Dispatcher matches.
// weChatAccessToken stands apart: it works on the raw HttpRequest, builds its own HttpResponse and
// touches no store.
Reply appIsAnIntranet(Context &)
{
    return Reply::ok();
}

// A configuration value is answered as plain text; an unknown key as the empty text.
Reply getConfigKey(Context &c)
{
    const QString key = c.text(QStringLiteral("key"));
    return Reply::plainText(textOf(c.store().value(QStringLiteral("SELECT value FROM config WHERE key = ?"), {key})));
}

// Takes one report or a list under "data" and stores each object as its own row of compact JSON,
// stamped with the sandbox's Beijing time.
Reply uploadAppError(Context &c)
{
    const QJsonValue data = c.params().value(QStringLiteral("data"));
    // A single value is wrapped in an array so that one loop serves both forms; an absent "data"
    // becomes one non-object entry, which the loop skips.
    const QJsonArray reports = data.isArray() ? data.toArray() : QJsonArray{data};
    int stored = 0;
    for (const QJsonValue &report : reports) {
        if (!report.isObject())
            continue;
        c.store().insert(QStringLiteral("INSERT INTO app_errors (report, created_at) VALUES (?, ?)"),
                         {QString::fromUtf8(QJsonDocument(report.toObject()).toJson(QJsonDocument::Compact)),
                          c.beijingText()});
        ++stored;
    }
    // The call fails when not a single object was found. A list of two objects and a number stores
    // two rows and succeeds.
    if (stored == 0)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("没有可保存的错误报告"));
    return Reply::ok();
}

// The usage log: "seller_set_infologs" carries a list under "content", "seller_set_infolog" one record.
Reply setInfoLogs(Context &c)
{
    // Three forms are accepted: a list, one object, or a text holding a JSON list. A text that
    // does not parse as a list yields an empty array, and so no rows.
    const QJsonValue content = c.params().value(QStringLiteral("content"));
    QJsonArray records;
    if (content.isArray())
        records = content.toArray();
    else if (content.isObject())
        records.append(content);
    else if (content.isString() && !content.toString().isEmpty())
        records = QJsonDocument::fromJson(content.toString().toUtf8()).array();
    const qint64 seller = c.sellerId();
    // as_const keeps the range loop from detaching the Qt container, which would copy it.
    for (const QJsonValue &record : std::as_const(records)) {
        if (!record.isObject())
            continue;
        c.store().insert(QStringLiteral("INSERT INTO usage_log (seller_id, record, created_at) VALUES (?, ?, ?)"),
                         {seller, QString::fromUtf8(QJsonDocument(record.toObject()).toJson(QJsonDocument::Compact)),
                          c.beijingText()});
    }
    // Unlike uploadAppError, a call without any usable record is still answered with success.
    return Reply::ok();
}

// The newest version; a client below its code is offered the update, others get an empty url.
// A flag stored as NULL is left out of the reply.
Reply getVersion(Context &c)
{
    // The highest version_code counts as the newest, whatever the order of insertion; with an
    // empty table the map is empty and nothing is offered.
    const QVariantMap newest = c.store().one(QStringLiteral("SELECT * FROM versions ORDER BY version_code DESC LIMIT 1"));
    const auto clientCode = c.integer(QStringLiteral("key"));
    // The client sends its own version code under "key". With 120 stored, a client at 119 is
    // offered the update, one at 120 is not, and neither is one that sends no readable number.
    const bool offered = !newest.isEmpty() && clientCode
        && *clientCode < newest.value(QStringLiteral("version_code")).toLongLong();
    QJsonObject data{{QStringLiteral("url"), QString()},
                     {QStringLiteral("describe"), QString()},
                     {QStringLiteral("version_code"), numberJson(newest.value(QStringLiteral("version_code")))}};
    if (offered) {
        data.insert(QStringLiteral("url"), textOf(newest.value(QStringLiteral("url"))));
        data.insert(QStringLiteral("describe"), textOf(newest.value(QStringLiteral("describe"))));
    }
    // With an offer the flags carry the stored numbers, without one they are 0. A NULL flag is
    // dropped in both cases, but with no version stored at all both flags are still sent as 0.
    for (const QString &flag : {QStringLiteral("isdown"), QStringLiteral("isupdate")}) {
        const QVariant stored = newest.value(flag);
        if (newest.isEmpty() || !stored.isNull())
            data.insert(flag, offered ? numberJson(stored) : QJsonValue(0));
    }
    return Reply::ok(data);
}

// Advertisements of a position: "is_home" 1 asks for the splash ad (position 0), "position_id"
// for a banner position.
Reply getAdvertising(Context &c)
{
    // Position 0 is also what a request gets that sends neither "is_home" 1 nor a "position_id".
    qint64 position = 0;
    if (c.integer(QStringLiteral("is_home")).value_or(0) != 1)
        position = c.integer(QStringLiteral("position_id")).value_or(0);
    // The id breaks ties between equal sort_order values, so the order of the ads does not change
    // from call to call.
    const QList<QVariantMap> rows = c.store().all(
        QStringLiteral("SELECT * FROM ads WHERE position = ? AND enabled = 1 ORDER BY sort_order, id"), {position});
    QJsonArray ads;
    for (const QVariantMap &row : rows) {
        QJsonObject ad{{QStringLiteral("id"), numberJson(row.value(QStringLiteral("id")))},
                       {QStringLiteral("name"), textOf(row.value(QStringLiteral("name")))},
                       {QStringLiteral("type"), numberJson(row.value(QStringLiteral("type")))},
                       {QStringLiteral("link"), textOf(row.value(QStringLiteral("link")))},
                       {QStringLiteral("order"), numberJson(row.value(QStringLiteral("sort_order")))},
                       {QStringLiteral("content"), textOf(row.value(QStringLiteral("content")))}};
        // An ad may point to goods by number; their summary is sent as "model", and JSON null
        // stands there when the lookup finds none.
        const QVariantMap goods = goodsByNumber(c.store(), textOf(row.value(QStringLiteral("goods_no"))));
        ad.insert(QStringLiteral("model"), goods.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(goodsSummary(goods)));
        ads.append(ad);
    }
    return Reply::ok(ads);
}

// A share link of the seller, built from the action's template.
Reply getShareUrl(Context &c)
{
    // The template is looked up by the action the request came in under, so serving another kind
    // of link takes a share_links row for its action as well as a registration.
    const QString templateText = textOf(
        c.store().value(QStringLiteral("SELECT template FROM share_links WHERE action = ?"), {c.action()}));
    // The action is public, so there may be no signed-in seller: an explicit "seller_id" goes
    // first, then the caller's own, and a result of 0 or less is refused below.
    const qint64 seller = c.integer(QStringLiteral("seller_id")).value_or(c.sellerId());
    if (templateText.isEmpty() || seller <= 0)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("无法生成分享链接"), QJsonValue(QJsonValue::Null));
    QString url = templateText;
    url.replace(QStringLiteral("{seller_id}"), QString::number(seller));
    // The invitation's share texts come with it.
    return Reply::ok(QJsonObject{{QStringLiteral("url"), url},
                                 {QStringLiteral("title"), QStringLiteral("邀请您开店")},
                                 {QStringLiteral("txt"), QStringLiteral("注册成为商户，开一家自己的网店")},
                                 {QStringLiteral("logo"), QStringLiteral("{base}/images/avatar-default.png")}});
}

} // namespace

// Both usage log actions share setInfoLogs, which tells a list from a single record by the form of
// the content. They alone ask for Access::Seller, since their rows are stored under the seller's
// id.
void registerApp(Dispatcher &d)
{
    const QString upload = QStringLiteral("UploadService");
    const QString login = QStringLiteral("LoginService");
    const QString address = QStringLiteral("AddressService");
    d.add(upload, QStringLiteral("AppIsAnIntranet"), QString(), Access::Public, appIsAnIntranet);
    d.add(upload, QStringLiteral("UploadAppError"), QString(), Access::Public, uploadAppError);
    d.add(login, QStringLiteral("GetConfigKey"), QString(), Access::Public, getConfigKey);
    d.add(login, QStringLiteral("SellerMain"), QStringLiteral("seller_set_infologs"), Access::Seller, setInfoLogs);
    d.add(login, QStringLiteral("SellerMain"), QStringLiteral("seller_set_infolog"), Access::Seller, setInfoLogs);
    d.add(address, QStringLiteral("MainAddress"), QStringLiteral("get_version"), Access::Public, getVersion);
    d.add(address, QStringLiteral("MainAddress"), QStringLiteral("get_advertising"), Access::Public, getAdvertising);
    d.add(address, QStringLiteral("MainAddress"), QStringLiteral("get_share_url"), Access::Public, getShareUrl);
}

// Answers the WeChat token exchange locally, deriving every identifier from the code, so the same
// code gives the same tokens and ids each time.
HttpResponse weChatAccessToken(const HttpRequest &request)
{
    const QUrlQuery query(QString::fromUtf8(request.query));
    const QString code = query.queryItemValue(QStringLiteral("code"));
    QJsonObject answer;
    // A wrong grant type and an empty appid, secret or code all get the same errcode 40029 in a
    // JSON body, so a client has to look at the body to notice the refusal.
    if (query.queryItemValue(QStringLiteral("grant_type")) != u"authorization_code"
        || query.queryItemValue(QStringLiteral("appid")).isEmpty()
        || query.queryItemValue(QStringLiteral("secret")).isEmpty() || code.isEmpty()) {
        answer = QJsonObject{{QStringLiteral("errcode"), 40029}, {QStringLiteral("errmsg"), QStringLiteral("invalid code")}};
    } else {
        // The part after the last "-" identifies the user: codes "a-1-77" and "b-2-77" get
        // different tokens but both "wx-openid-77" and "wx-unionid-77". A code without "-" is used
        // whole.
        const QString tail = code.section(QLatin1Char('-'), -1);
        answer = QJsonObject{{QStringLiteral("access_token"), QString(QStringLiteral("sandbox-token-") + code)},
                  {QStringLiteral("expires_in"), 7200},
                  {QStringLiteral("refresh_token"), QString(QStringLiteral("sandbox-refresh-") + code)},
                  {QStringLiteral("openid"), QString(QStringLiteral("wx-openid-") + tail)},
                  {QStringLiteral("scope"), QStringLiteral("snsapi_userinfo")},
                  {QStringLiteral("unionid"), QString(QStringLiteral("wx-unionid-") + tail)}};
    }
    HttpResponse response;
    response.contentType = "application/json; charset=utf-8";
    response.body = jsonText(answer);
    return response;
}

} // namespace Sandbox::Handlers
