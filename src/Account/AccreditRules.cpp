/*
 * Translates between the server's replies and requests and the account rows on the page.
 * rowsFromReply turns a state reply into three rows through accreditRow and flag; kindForName
 * later maps a row's name back to its kind, so the names in both must stay identical. Once a login
 * has delivered an account, canBind decides whether a request may be built and bindingParams
 * builds it. It keeps no state between calls.
 */
#include "Account/AccreditRules.h"

#include "Account/AccountReply.h"
#include "Common/Community/ShareMethod.h"
#include "Platform/ShareLoginClient.h"

namespace {

// Reads a yes/no value that may arrive as a bool, a number or text. Text needs its own branch
// because QVariant::toBool takes most non-empty strings as true, "no" among them. Here " Yes " and
// "1" give true, while "no", "0" and "" give false, as toLongLong returns 0 for text that is no
// number.
bool flag(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        return text == QLatin1String("true") || text == QLatin1String("yes")
            || text.toLongLong() != 0;
    }
    return value.toBool();
}

std::shared_ptr<AccreditInfo> accreditRow(const QString &name, const QVariantMap &data, const QString &key)
{
    // A missing key gives an empty map, so the account still gets its row, unbound and without a
    // nickname.
    const QVariantMap entry = data.value(key).toMap();
    auto info = std::make_shared<AccreditInfo>();
    info->name = name;
    info->is = flag(entry.value(QStringLiteral("auth")));
    const QVariant nick = entry.value(QStringLiteral("nick_name"));
    // The nickname travels percent-encoded, as bindingParams sends it, so it is decoded here. A
    // JSON null or an absent value becomes an empty string before any decoding.
    info->nc = AccountReply::isJsonNull(nick) || !nick.isValid()
        ? QString()
        : ShareMethod::decodeFromPercentEscapeString(nick.toString());
    return info;
}

} // namespace

std::optional<QList<std::shared_ptr<AccreditInfo>>>
AccreditRules::rowsFromReply(const QVariant &reply)
{
    // Returning nullopt rather than an empty list lets the caller tell a failed reply from data
    // and keep the rows it has.
    if (!AccountReply::isObject(reply) || !AccountReply::isSuccessCode(reply))
        return std::nullopt;
    const QVariantMap data = AccountReply::dataField(reply).toMap();
    return QList<std::shared_ptr<AccreditInfo>> {
        accreditRow(QStringLiteral("微信"), data, QStringLiteral("wx")),
        accreditRow(QStringLiteral("QQ"), data, QStringLiteral("qq")),
        accreditRow(QStringLiteral("新浪微博"), data, QStringLiteral("sina"))
    };
}

std::optional<AccreditRules::Kind> AccreditRules::kindForName(const QString &name)
{
    if (name == QStringLiteral("微信"))
        return Kind::WeChat;
    if (name == QLatin1String("QQ"))
        return Kind::QQ;
    if (name == QStringLiteral("新浪微博"))
        return Kind::Weibo;
    return std::nullopt;
}

QString AccreditRules::nickText(const QString &nc)
{
    return QStringLiteral("昵称      %1").arg(nc);
}

QVariantMap AccreditRules::bindingParams(Kind kind, const Platform::SocialAccount &account,
                                         const QString &mobile, const QString &md5Password)
{
    // These are the fields the three kinds share; the switch below adds the action and the ids.
    // QVariantMap::insert replaces an existing key, which is how Weibo overrides the empty
    // province set here.
    QVariantMap params {
        { QStringLiteral("sex"), QString() },
        { QStringLiteral("nickname"), ShareMethod::encodeToPercentEscapeString(account.userName) },
        { QStringLiteral("province"), QString() },
        { QStringLiteral("city"), QString() },
        { QStringLiteral("headimgurl"), account.iconURL },
        { QStringLiteral("mobile"), mobile },
        { QStringLiteral("up_seller_id"), 0 },
        { QStringLiteral("password"), md5Password },
    };
    switch (kind) {
    case Kind::WeChat:
        params.insert(QStringLiteral("sellerAction"), QStringLiteral("seller_wxauth_reg"));
        params.insert(QStringLiteral("openid"), account.openId);
        params.insert(QStringLiteral("unionid"), account.unionId);
        break;
    case Kind::QQ:
        params.insert(QStringLiteral("sellerAction"), QStringLiteral("seller_qqauth_reg"));
        params.insert(QStringLiteral("openid"), account.openId);
        break;
    case Kind::Weibo:
        params.insert(QStringLiteral("sellerAction"), QStringLiteral("seller_sinaauth_reg"));
        params.insert(QStringLiteral("province"), QStringLiteral("中国"));
        params.insert(QStringLiteral("location"), QString());
        // Weibo's id comes from usid, yet it is sent under the same "openid" key as the others.
        params.insert(QStringLiteral("openid"), account.usid);
        break;
    }
    return params;
}

bool AccreditRules::canBind(const QString &mobile, const QString &md5Password)
{
    return !mobile.trimmed().isEmpty() && !md5Password.isEmpty();
}
