#pragma once

#include "Account/LoginStore.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class ShareHeaderInfo;
namespace Platform {
struct SocialAccount;
enum class SharePlatform;
} // namespace Platform

// The requests and credentials of the WeChat, QQ and Weibo logins and of binding an outside
// account to a phone account.
class OutsideLoginRules
{
public:
    static Platform::SharePlatform platformOf(LoginStore::Kind kind);

    // The server's login of the kind: 58 WeChat, 89 QQ, 59 Weibo.
    static qint64 loginRequestType(LoginStore::Kind kind);
    static QVariantMap loginParams(LoginStore::Kind kind, const Platform::SocialAccount &account,
                                   const QString &deviceId);

    // The binding registration: 91 WeChat, 90 QQ, 92 Weibo; 0 for a stored kind of none.
    static qint64 bindingRequestType(int kind);
    // Its parameters from the stored outside account. The registration steps send
    // "register_type"; the login page's binding does not.
    static QVariantMap bindingParams(int kind, const QString &mobile, const QString &digest,
                                     bool withRegisterType);

    // The credentials of the stored outside account of a kind; null for a kind of none.
    static std::shared_ptr<ShareHeaderInfo> storedHeader(int kind);
    // The empty credentials that go with the start of an outside login.
    static std::shared_ptr<ShareHeaderInfo> emptyHeader();
};
