#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace Platform {
struct SocialAccount;
}

// The stored login as the account pages write and read it. Plain values live in the user
// defaults; the remembered password ("mall_password"), its digest ("mall_md5_password") and the
// outside account's token ("WXAccess_token") live in the keychain only.
class LoginStore
{
public:
    // Login kinds ("JoinInTYPE").
    enum Kind { PhoneKind = 0, WeChatKind = 1, QQKind = 2, WeiboKind = 3 };

    // The integer value of a stored or received number or numeric text (0 for anything else).
    static qint64 integerValue(const QVariant &value);
    // Whether a stored value holds the number 1 ("THIRTH", "AutoLoginType").
    static bool isOne(const QVariant &value);

    static QVariant value(const QString &key);
    static QString text(const QString &key);
    static void setValue(const QString &key, const QVariant &value);

    static QString rememberedPassword();
    static void setRememberedPassword(const QString &password);
    static QString md5Password();
    static void setMd5Password(const QString &digest);
    static QString accessToken();

    // An outside account waits to be bound ("THIRTH" holds 1).
    static bool bindingPending();
    // The stored outside-login kind, or -1 when "JoinInTYPE" names none of 1 to 3.
    static int outsideKind();

    // The phone the login page shows: "mall_new_phone", or "mall_phone" when that holds the
    // empty text (an absent "mall_new_phone" gives the empty text).
    static QString phonePrefill();

    // What the login page does by itself when it opens.
    enum class AutoLoginStep { EmptyFields, OutsideLogin, PhoneLogin, KeepPrefilled };
    static AutoLoginStep autoLoginStep();

    // A phone login answered "成功": the login keys, in the page's order.
    static void storePhoneLogin(const QString &phone, const QString &digest, const QString &password,
                                const QVariantMap &data);
    // The page closed without a login: the guest seller id.
    static void storeGuest();
    // A platform login succeeded: the outside account's keys.
    static void storeOutsideAccount(Kind kind, const Platform::SocialAccount &account);
    // The server knows the outside account: its seller id, certification and kind as sent.
    static void storeKnownOutsideSeller(const QVariantMap &data);
    // A reset password: the phone stays, both stored passwords are emptied.
    static void storePasswordReset(const QString &phone);
    // A changed login phone: both phones take it, the passwords are forgotten and the page may
    // not log in by itself.
    static void storePhoneChange(const QString &newPhone);
    // Registration and reset steps left by their back button: back to a plain registration.
    static void storeStepBack();
};
