#pragma once

#include "Account/Models/AccreditInfo.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace Platform {
struct SocialAccount;
}

// The outside-account binding page's rules: the rows from the state reply and the binding
// requests.
class AccreditRules
{
public:
    enum class Kind { WeChat, QQ, Weibo };

    // The three rows (WeChat, QQ, Weibo) of a reply with "Code" "0000"; nothing otherwise.
    static std::optional<QList<std::shared_ptr<AccreditInfo>>> rowsFromReply(const QVariant &reply);
    // The row's kind by its name; nothing for an unknown name.
    static std::optional<Kind> kindForName(const QString &name);
    // "昵称      %@".
    static QString nickText(const QString &nc);
    // The binding request's parameters.
    static QVariantMap bindingParams(Kind kind, const Platform::SocialAccount &account,
                                     const QString &mobile, const QString &md5Password);
    // Whether a binding can name the mall account: it needs the stored phone and password.
    static bool canBind(const QString &mobile, const QString &md5Password);
};
