/*
 * Reads and writes the login state that the account pages share, split between user defaults and
 * keychain. Each store function writes the keys of one event, and the readers derive decisions
 * from them: autoLoginStep picks what the login page does on opening, bindingPending and
 * outsideKind steer the outside accounts. Values may come back as numbers or as text, so the
 * readers go through integerValue or isOne.
 */
#include "Account/LoginStore.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Keychain.h"
#include "Kit/UserDefaults.h"
#include "Platform/ShareLoginClient.h"

#include <QRegularExpression>

namespace {

const QString passwordItem = QStringLiteral("mall_password");
const QString digestItem = QStringLiteral("mall_md5_password");
const QString tokenItem = QStringLiteral("WXAccess_token");


// An empty secret deletes the item instead of storing an empty one; storePasswordReset and
// storePhoneChange rely on this to forget both passwords.
void setSecret(const QString &item, const QString &secret)
{
    if (secret.isEmpty())
        Kit::Keychain::deletePassword(item);
    else
        Kit::Keychain::setPassword(item, secret);
}

} // namespace

// Text is cut at the first character that is no digit: " 12ab" gives 12, "3.9" gives 3 and "ab"
// gives 0. Other types go through double and lose their fraction, so 3.9 also gives 3 and true
// gives 1. Digits too large for 64 bits give 0.
qint64 LoginStore::integerValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString) {
        // As a number text is read: leading blanks, a sign and the digits that follow.
        static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
        const auto match = leading.match(value.toString());
        return match.hasMatch() ? match.captured(1).toLongLong() : 0;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? qint64(number) : 0;
}

// Stricter than integerValue: the text "1" is refused here, while the number 1 and true pass.
bool LoginStore::isOne(const QVariant &value)
{
    return value.isValid() && !value.isNull() && value.typeId() != QMetaType::QString
        && integerValue(value) == 1;
}

QVariant LoginStore::value(const QString &key)
{
    return Kit::defaults().objectForKey(key);
}

QString LoginStore::text(const QString &key)
{
    const QVariant stored = value(key);
    return stored.isValid() && !stored.isNull() ? stored.toString() : QString();
}

void LoginStore::setValue(const QString &key, const QVariant &v)
{
    Kit::defaults().setObject(v, key);
}

QString LoginStore::rememberedPassword()
{
    return Kit::Keychain::password(passwordItem);
}

void LoginStore::setRememberedPassword(const QString &password)
{
    setSecret(passwordItem, password);
}

QString LoginStore::md5Password()
{
    return Kit::Keychain::password(digestItem);
}

void LoginStore::setMd5Password(const QString &digest)
{
    setSecret(digestItem, digest);
}

QString LoginStore::accessToken()
{
    return Kit::Keychain::password(tokenItem);
}

bool LoginStore::bindingPending()
{
    return isOne(value(QStringLiteral("THIRTH")));
}

int LoginStore::outsideKind()
{
    const QVariant stored = value(QStringLiteral("JoinInTYPE"));
    if (!stored.isValid() || stored.isNull())
        return -1;
    if (stored.typeId() == QMetaType::QString && stored.toString().trimmed().isEmpty())
        return -1;
    // Kind 2 comes back as 2; a phone login's 0 and an unknown 7 both end as -1.
    const qint64 kind = integerValue(stored);
    return kind >= WeChatKind && kind <= WeiboKind ? int(kind) : -1;
}

QString LoginStore::phonePrefill()
{
    const QVariant newPhone = value(QStringLiteral("mall_new_phone"));
    if (!newPhone.isValid() || newPhone.isNull())
        return QString();
    const QString text = newPhone.toString();
    // The class name is needed because the local variable hides the function text.
    return text.isEmpty() ? LoginStore::text(QStringLiteral("mall_phone")) : text;
}

// The order decides: an outside login marked by "THIRTH" wins over a remembered password.
// "AutoLoginType" is read with integerValue, so the text "1" counts here, unlike for "THIRTH".
LoginStore::AutoLoginStep LoginStore::autoLoginStep()
{
    if (integerValue(value(QStringLiteral("AutoLoginType"))) != 1)
        return AutoLoginStep::EmptyFields;
    if (bindingPending())
        return AutoLoginStep::OutsideLogin;
    if (!rememberedPassword().isEmpty())
        return AutoLoginStep::PhoneLogin;
    return AutoLoginStep::KeepPrefilled;
}

void LoginStore::storePhoneLogin(const QString &phone, const QString &digest, const QString &password,
                                 const QVariantMap &data)
{
    setValue(QStringLiteral("mall_phone"), phone);
    setValue(QStringLiteral("mall_new_phone"), phone);
    setMd5Password(digest);
    setRememberedPassword(password);
    // The kind and the certification are turned into integers, whereas the seller id is kept as
    // received.
    setValue(QStringLiteral("seller_type"), integerValue(data.value(QStringLiteral("seller_type"))));
    setValue(QStringLiteral("Sellerid"), data.value(QStringLiteral("id")));
    setValue(QStringLiteral("is_pass"), integerValue(data.value(QStringLiteral("is_pass"))));
    setValue(QStringLiteral("JoinInTYPE"), 0);
}

void LoginStore::storeGuest()
{
    setValue(QStringLiteral("Sellerid"), 10);
}

void LoginStore::storeOutsideAccount(Kind kind, const Platform::SocialAccount &account)
{
    setValue(QStringLiteral("WXName"), ShareMethod::encodeToPercentEscapeString(account.userName));
    setValue(QStringLiteral("WXIcon"), account.iconURL);
    setValue(QStringLiteral("WXOpenid"), account.openId);
    setValue(QStringLiteral("WXExpires_in"), account.expirationDate);
    setSecret(tokenItem, account.accessToken);
    // Weibo accounts are stored under their usid, the other kinds under their unionId.
    setValue(QStringLiteral("unionId"), kind == WeiboKind ? account.usid : account.unionId);
    // These marks are set before the mall has answered. A phone login made meanwhile sees
    // bindingPending and binds the account instead of logging in plainly.
    setValue(QStringLiteral("AutoLoginType"), 1);
    setValue(QStringLiteral("THIRTH"), 1);
    setValue(QStringLiteral("JoinInTYPE"), int(kind));
}

void LoginStore::storeKnownOutsideSeller(const QVariantMap &data)
{
    setValue(QStringLiteral("Sellerid"), data.value(QStringLiteral("id")));
    setValue(QStringLiteral("is_pass"), data.value(QStringLiteral("is_pass")));
    setValue(QStringLiteral("seller_type"), data.value(QStringLiteral("seller_type")));
}

void LoginStore::storePasswordReset(const QString &phone)
{
    setValue(QStringLiteral("mall_phone"), phone);
    setMd5Password(QString());
    setRememberedPassword(QString());
}

void LoginStore::storePhoneChange(const QString &newPhone)
{
    setValue(QStringLiteral("mall_new_phone"), newPhone);
    setValue(QStringLiteral("mall_phone"), newPhone);
    setRememberedPassword(QString());
    setMd5Password(QString());
    setValue(QStringLiteral("AutoLoginType"), 0);
    setValue(QStringLiteral("THIRTH"), 0);
}

void LoginStore::storeStepBack()
{
    setValue(QStringLiteral("THIRTH"), 0);
    setValue(QStringLiteral("JoinInTYPE"), QString());
}
