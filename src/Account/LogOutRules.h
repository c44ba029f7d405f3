#pragma once

#include <QString>
#include <QStringList>

// What a log-out and the guest login after it leave in the stores.
class LogOutRules
{
public:
    // The stored login is forgotten: both phones, both stored passwords (keychain), the
    // outside account's token (keychain "WXAccess_token") and ids ("WXOpenid", "unionId", ...),
    // the five push lists; "AutoLoginType" 0, "Sellerid" 10, "seller_type" -1, "is_pass" 0,
    // "THIRTH" 0.
    static void clearStoredLogin();
    // The guest becomes the stored login ("Sellerid" 10, "JoinInTYPE" 0, "seller_type" 0, the
    // guest's phone and password digest from the settings) and the request credentials.
    static void storeGuestLogin();
    // The user-default keys of an outside account that a log-out removes.
    static QStringList outsideAccountKeys();
    static QStringList pushListKeys();
};
