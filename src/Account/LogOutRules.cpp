/*
 * Resets the user defaults, the keychain and the request credentials when an account logs out.
 * clearStoredLogin forgets the account, and storeGuestLogin then writes the guest in its place.
 * The order matters: the other way round, clearing would delete the phone and the digest the guest
 * login has just stored. The two key lists feed the clearing loops.
 */
#include "Account/LogOutRules.h"

#include "Account/LoginStore.h"
#include "Kit/Keychain.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "Network/ShareHeaderInfo.h"

#include <QStringList>

namespace {


} // namespace

QStringList LogOutRules::outsideAccountKeys()
{
    return { QStringLiteral("WXOpenid"),      QStringLiteral("unionId"),
             QStringLiteral("WXExpires_in"),  QStringLiteral("WXCode"),
             QStringLiteral("WXName"),        QStringLiteral("WXIcon"),
             QStringLiteral("WXAccess_token") };
}

QStringList LogOutRules::pushListKeys()
{
    return { QStringLiteral("PUSH_MARKETCENTER"), QStringLiteral("PUSH_PLATFORMMASSAGE"),
             QStringLiteral("PUSH_NEWPRODUCT"), QStringLiteral("PUSH_ORDERINFORM"),
             QStringLiteral("PUSH_ACCOUNTINFORN") };
}

void LogOutRules::clearStoredLogin()
{
    Kit::UserDefaults &d = Kit::defaults();
    d.removeObjectForKey(QStringLiteral("mall_phone"));
    d.removeObjectForKey(QStringLiteral("mall_new_phone"));
    Kit::Keychain::deletePassword(QStringLiteral("mall_password"));
    Kit::Keychain::deletePassword(QStringLiteral("mall_md5_password"));
    // With 0 here LoginStore::autoLoginStep answers EmptyFields, so the login page opens with
    // blank fields and starts no login.
    d.setObject(0, QStringLiteral("AutoLoginType"));
    d.setObject(10, QStringLiteral("Sellerid"));
    d.setObject(-1, QStringLiteral("seller_type"));
    d.setObject(0, QStringLiteral("is_pass"));
    for (const QString &key : pushListKeys())
        d.removeObjectForKey(key);
    d.setObject(0, QStringLiteral("THIRTH"));
    // An outside account's token would log the next user in as the last one.
    Kit::Keychain::deletePassword(QStringLiteral("WXAccess_token"));
    for (const QString &key : outsideAccountKeys())
        d.removeObjectForKey(key);
    d.synchronize();
}

void LogOutRules::storeGuestLogin()
{
    Kit::UserDefaults &d = Kit::defaults();
    Kit::Settings &settings = Kit::Settings::instance();
    d.setObject(10, QStringLiteral("Sellerid"));
    d.setObject(0, QStringLiteral("JoinInTYPE"));
    d.setObject(0, QStringLiteral("seller_type"));
    const QString phone = settings.text(QStringLiteral("guestPhone"));
    const QString digest = settings.text(QStringLiteral("guestPasswordMd5"));
    // "mall_new_phone" is not written. After clearStoredLogin it is absent,
    // LoginStore::phonePrefill then gives an empty text, and the guest's phone does not show up on
    // the login page.
    d.setObject(phone, QStringLiteral("mall_phone"));
    LoginStore::setMd5Password(digest);
    d.synchronize();
    // Filled from the values just read, so the request credentials match what was stored above.
    ShareHeaderInfo::StoredLogin stored;
    stored.mall_phone = phone;
    stored.mall_md5_password = digest;
    ShareHeaderInfo::setCurrentHeaderInfo(
        ShareHeaderInfo::forLogin(ShareHeaderInfo::PhoneLogin, stored));
}
