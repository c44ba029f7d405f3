/*
 * Reads the stored login, judges whether it is complete, turns its JoinInTYPE into a usertype with
 * matching header information, and sorts the result of a login request into an outcome. Only
 * readStored fetches from storage here; the other methods receive the values they judge as
 * arguments.
 */
#include "App/LoginKind.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Keychain.h"
#include "Kit/UserDefaults.h"

#include <QRegularExpression>

std::optional<QString> LoginKind::usertypeForJoinInType(const QVariant &joinInType)
{
    if (!joinInType.isValid() || joinInType.isNull())
        return std::nullopt;
    bool ok = false;
    int kind = -1;
    // Text has to be plain digits, with spaces allowed around them: " 2 " gives 2, while "+2" and
    // "2.0" give no usertype.
    if (joinInType.typeId() == QMetaType::QString) {
        static const QRegularExpression digit(QStringLiteral("^\\s*[0-9]+\\s*$"));
        if (!digit.match(joinInType.toString()).hasMatch())
            return std::nullopt;
        kind = joinInType.toString().trimmed().toInt(&ok);
    } else {
        const double d = joinInType.toDouble(&ok);
        // Only a whole number counts: 2.0 gives 2, but 2.5 leaves kind at -1, which the switch
        // turns into no usertype.
        if (ok && double(int(d)) == d)
            kind = int(d);
    }
    switch (kind) {
    case 0:
        return ShareHeaderInfo::PhoneLogin;
    case 1:
        return ShareHeaderInfo::WeChatLogin;
    case 2:
        return ShareHeaderInfo::QQLogin;
    case 3:
        return ShareHeaderInfo::WeiboLogin;
    default:
        return std::nullopt;
    }
}

std::shared_ptr<ShareHeaderInfo> LoginKind::headerInfoFor(const Stored &stored)
{
    const std::optional<QString> usertype = usertypeForJoinInType(stored.JoinInTYPE);
    // Without a usertype there is no header information, so callers have to expect null.
    if (!usertype)
        return nullptr;
    ShareHeaderInfo::StoredLogin login;
    login.mall_phone = stored.mall_phone;
    login.mall_md5_password = stored.mall_md5_password;
    login.unionId = stored.unionId;
    login.WXOpenid = stored.WXOpenid;
    return ShareHeaderInfo::forLogin(*usertype, login);
}

bool LoginKind::isComplete(const Stored &stored)
{
    if (ShareMethod::isEmpty(stored.Sellerid))
        return false;
    // Going through text treats a stored number 0 and the text "0" alike.
    const QString seller = stored.Sellerid.toString().trimmed();
    if (seller == u"0")
        return false;
    // unionId and WXOpenid are not required here, although headerInfoFor passes them on.
    return !ShareMethod::isEmpty(stored.mall_phone)
        && !ShareMethod::isEmpty(stored.mall_md5_password)
        && !ShareMethod::isEmpty(stored.JoinInTYPE);
}

bool LoginKind::isGuest(const QVariant &sellerId)
{
    return sellerId.toString().trimmed() == u"10";
}

LoginKind::Stored LoginKind::readStored()
{
    Kit::UserDefaults &defaults = Kit::UserDefaults::standardUserDefaults();
    Stored stored;
    // Read as a raw variant, like JoinInTYPE, because the stored value may be text or a number and
    // the checks above handle both.
    stored.Sellerid = defaults.objectForKey(QStringLiteral("Sellerid"));
    stored.mall_phone = defaults.stringForKey(QStringLiteral("mall_phone"));
    // The password digest comes from the keychain, while the other fields come from the user
    // defaults.
    stored.mall_md5_password = Kit::Keychain::password(QStringLiteral("mall_md5_password"));
    stored.JoinInTYPE = defaults.objectForKey(QStringLiteral("JoinInTYPE"));
    stored.unionId = defaults.stringForKey(QStringLiteral("unionId"));
    stored.WXOpenid = defaults.stringForKey(QStringLiteral("WXOpenid"));
    return stored;
}

LoginKind::Outcome LoginKind::outcomeOf(bool succ, bool networkError, bool replied,
                                        const QString &code)
{
    // Success reported together with a network error does not count as a login; it falls through
    // to Unanswered.
    if (succ && !networkError)
        return Outcome::LoggedIn;
    // Only a request that got no response at all says nothing about the stored login. A
    // response, even one the client could not read (its stand-in "404": the services refuse
    // wrong credentials with a SOAP fault), is the server's answer.
    if (networkError || !replied)
        return Outcome::Unanswered;
    // The code does not affect the outcome: any answered request without success is a refusal,
    // whatever code it carries.
    Q_UNUSED(code)
    return Outcome::Refused;
}
