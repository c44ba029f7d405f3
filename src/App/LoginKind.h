#pragma once

#include "Network/ShareHeaderInfo.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// The stored login and the request credentials each login kind ("JoinInTYPE") sends.
class LoginKind
{
public:
    // The stored login values as start-up reads them ("mall_md5_password" from the keychain,
    // the rest from the user defaults).
    struct Stored
    {
        QVariant Sellerid;
        QString mall_phone;
        QString mall_md5_password;
        QVariant JoinInTYPE;
        QString unionId;
        QString WXOpenid;
    };

    // 0 phone and password → "0", 1 WeChat → "2", 2 QQ → "3", 3 Weibo → "4"; nothing for any
    // other kind (the current credentials then stay).
    static std::optional<QString> usertypeForJoinInType(const QVariant &joinInType);
    // The credentials of the stored login; null for a kind outside 0 to 3.
    static std::shared_ptr<ShareHeaderInfo> headerInfoFor(const Stored &stored);
    // Complete: a seller id that is present and not 0, and a login name, a password digest and
    // a login kind that are all present and not empty.
    static bool isComplete(const Stored &stored);
    // Seller id 10 marks the guest.
    static bool isGuest(const QVariant &sellerId);

    static Stored readStored();

    // How a login request ended: logged in; refused by the server (any response that is not a
    // login); or unanswered (no response: the services could not be reached, the connection
    // broke or timed out), which says nothing about the stored login.
    enum class Outcome { LoggedIn, Refused, Unanswered };
    static Outcome outcomeOf(bool succ, bool networkError, bool replied, const QString &code);
};
