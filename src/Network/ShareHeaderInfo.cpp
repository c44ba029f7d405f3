/*
 * Builds the credentials of a login, keeps one set for the whole process and lists its fields for
 * the request header. forLogin only creates a set; it takes effect once it is passed to
 * setCurrentHeaderInfo. Null and empty texts differ here, because headerFields drops the null
 * ones.
 */
#include "Network/ShareHeaderInfo.h"

namespace {
// The static is created on the first call and holds a null pointer until a set is stored;
// returning a reference lets the setter replace it.
std::shared_ptr<ShareHeaderInfo> &current()
{
    static std::shared_ptr<ShareHeaderInfo> info;
    return info;
}
} // namespace

QString ShareHeaderInfo::clientKey()
{
    return QStringLiteral("versionCode=%1;clienttype=ios").arg(versionCode);
}

std::shared_ptr<ShareHeaderInfo> ShareHeaderInfo::forLogin(const QString &usertype,
                                                           const StoredLogin &stored)
{
    auto info = std::make_shared<ShareHeaderInfo>();
    if (usertype == PhoneLogin) {
        info->username = stored.mall_phone;
        info->Pwd = stored.mall_md5_password;
    } else if (usertype == WeChatLogin) {
        info->username = stored.unionId;
        info->Pwd = stored.WXOpenid;
    } else if (usertype == QQLogin) {
        info->username = stored.WXOpenid;
        info->Pwd = stored.WXOpenid;
    } else if (usertype == WeiboLogin) {
        // Empty but not null, so headerFields still lists username; a default QString would leave
        // it out.
        info->username = QStringLiteral("");
        info->Pwd = stored.unionId;
    } else {
        return nullptr;
    }
    info->key = clientKey();
    info->usertype = usertype;
    return info;
}

QList<std::pair<QString, QString>> ShareHeaderInfo::headerFields() const
{
    QList<std::pair<QString, QString>> fields;
    const std::pair<const char *, const QString *> all[] = {
        { "username", &username }, { "Pwd", &Pwd }, { "key", &key }, { "usertype", &usertype }
    };
    for (const auto &[name, value] : all)
        if (!value->isNull())
            fields.append({ QString::fromLatin1(name), *value });
    return fields;
}

std::shared_ptr<ShareHeaderInfo> ShareHeaderInfo::currentHeaderInfo()
{
    return current();
}

void ShareHeaderInfo::setCurrentHeaderInfo(std::shared_ptr<ShareHeaderInfo> info)
{
    current() = std::move(info);
}
