// Outside accounts (WeChat, QQ, Weibo): their logins, the registration or binding of an outside
// account to a phone account, and the binding state of the personal centre.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Credentials.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonObject>
#include <QUrl>

namespace Sandbox::Handlers {

namespace {

// The outside-account kinds by the client's "authType" / "JoinInTYPE".
QString platformOfKind(qint64 kind)
{
    // A client number of 2 becomes "qq", for example. The texts must equal the platform values
    // that registerAccountOutside hands to the handlers, since both are compared with the same
    // table column. Any other number gives an empty text, which the caller has to test for.
    switch (kind) {
    case 1:
        return QStringLiteral("wx");
    case 2:
        return QStringLiteral("qq");
    case 3:
        return QStringLiteral("sina");
    default:
        return QString();
    }
}

// Logs in the phone account that an outside account is bound to. No password is involved: the pair
// of platform and openid selects the row, and an unbound openid gets 1008 and no new account.
Reply outsideLogin(Context &c, const QString &platform)
{
    const QString openid = c.text(QStringLiteral("openid")).trimmed();
    if (openid.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("缺少第三方账号"));
    const QVariantMap bound = c.store().one(
        QStringLiteral("SELECT seller_id, unionid FROM outside_accounts WHERE platform = ? AND openid = ?"),
        {platform, openid});
    const QString unionid = c.text(QStringLiteral("unionid"));
    // For WeChat a stored unionid must also match the one sent: with "u1" stored, "u2" or an
    // absent unionid is refused. A binding stored without a unionid is accepted on its openid
    // alone, and the other platforms skip this comparison.
    if (bound.isEmpty()
        || (platform == QLatin1String("wx") && !textOf(bound.value(QStringLiteral("unionid"))).isEmpty()
            && textOf(bound.value(QStringLiteral("unionid"))) != unionid)) {
        return Reply::fail(QStringLiteral("1008"), QStringLiteral("该第三方账号尚未绑定手机号"));
    }
    const qint64 seller = bound.value(QStringLiteral("seller_id")).toLongLong();
    recordLogin(c, seller, c.text(QStringLiteral("gukey")));
    return Reply::ok(loginData(c.store(), seller));
}

// Adds the binding row without any checks of its own. The caller must already have made sure that
// the openid is unbound and that the seller has no binding on this platform.
void bind(Context &c, qint64 seller, const QString &platform, const QString &openid)
{
    // Only WeChat bindings keep a unionid, which outsideLogin later compares; for the others an
    // empty text is stored even if the request sends one.
    const QString unionid = platform == QLatin1String("wx") ? c.text(QStringLiteral("unionid")) : QString();
    c.store().exec(QStringLiteral("INSERT INTO outside_accounts (seller_id, platform, openid, unionid, nick_name, "
                                  "headimgurl) VALUES (?, ?, ?, ?, ?, ?)"),
                   {seller, platform, openid, unionid, c.text(QStringLiteral("nickname")),
                    c.text(QStringLiteral("headimgurl"))});
}

// Registration through an outside account (requests 90 to 92): binds it to the phone's account
// when the password is right, or creates that account when the phone's code was checked.
Reply outsideRegister(Context &c, const QString &platform)
{
    const QString openid = c.text(QStringLiteral("openid")).trimmed();
    const QString mobile = c.text(QStringLiteral("mobile")).trimmed();
    const QString password = c.text(QStringLiteral("password"));
    if (openid.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("缺少第三方账号"));
    if (!isPhoneNumber(mobile))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("请输入正确的手机号码"));
    if (!isMd5Hex(password))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("密码格式不正确"));
    // Tested before the phone is looked up, so an openid that is already bound is refused whether
    // or not the phone has an account.
    if (c.store().value(QStringLiteral("SELECT 1 FROM outside_accounts WHERE platform = ? AND openid = ?"),
                        {platform, openid}).isValid()) {
        return Reply::fail(QStringLiteral("1007"), QStringLiteral("该用户名已绑定其他账号"), QJsonValue(QJsonValue::Null));
    }
    qint64 seller = accountIdByMobile(c.store(), mobile);
    if (seller != 0) {
        // A registered phone is proven by its password, so this branch asks for no code.
        if (Credentials::byPhone(c.store(), mobile, password) != seller)
            return Reply::fail(QStringLiteral("1003"), QStringLiteral("密码错误"));
        if (isGuest(c.store(), seller))
            return Reply::fail(QStringLiteral("1006"), QStringLiteral("游客账号不能绑定第三方账号"));
        // An account holds at most one binding per platform through this path: one with a QQ
        // binding can still add WeChat, but not a second QQ account.
        if (c.store().value(QStringLiteral("SELECT 1 FROM outside_accounts WHERE seller_id = ? AND platform = ?"),
                            {seller, platform}).isValid()) {
            return Reply::fail(QStringLiteral("1007"), QStringLiteral("该手机号已绑定其他第三方账号"),
                               QJsonValue(QJsonValue::Null));
        }
    } else {
        // An unregistered phone has no password to check against, so a code verified for the
        // purpose "register" stands in as proof of the number. Without it no account is created.
        if (!takeVerifiedCode(c, mobile, QStringLiteral("register")))
            return Reply::fail(QStringLiteral("1005"), QStringLiteral("请先验证手机号"));
        // The nickname arrives percent-encoded: "%E5%BC%A0" becomes "张". Trimming follows the
        // decoding, so encoded blanks are removed as well.
        const QString nick = QUrl::fromPercentEncoding(c.text(QStringLiteral("nickname")).toUtf8()).trimmed();
        // A blank nickname falls back to the phone number. A long one is cut to 20 units, the
        // limit that setNickname enforces by refusing. Without an up_seller_id, 0 is passed.
        seller = createAccount(c, mobile, password, nick.isEmpty() ? mobile : nick.left(20),
                               c.text(QStringLiteral("headimgurl")), QVariant(),
                               c.integer(QStringLiteral("up_seller_id")).value_or(0),
                               c.text(QStringLiteral("register_type")));
    }
    // Both branches arrive here with a seller id set and the duplicates ruled out: the existing
    // account was tested above, and a new one has no bindings yet.
    bind(c, seller, platform, openid);
    return Reply::ok(loginData(c.store(), seller));
}

// Whether the phone's account can take a binding of this kind ("0000") or has one already.
Reply checkAuthByMobile(Context &c)
{
    const QString mobile = c.text(QStringLiteral("mobile")).trimmed();
    // A missing authType becomes 0, which platformOfKind does not know, so it is refused in the
    // same way as an unknown number.
    const QString platform = platformOfKind(c.integer(QStringLiteral("authType")).value_or(0));
    if (platform.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("未知的第三方账号类型"));
    // This handler only reads. A positive answer reserves nothing, which is why outsideRegister
    // tests for an existing binding again.
    const qint64 seller = accountIdByMobile(c.store(), mobile);
    if (seller == 0)
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("该手机号未注册"));
    if (c.store().value(QStringLiteral("SELECT 1 FROM outside_accounts WHERE seller_id = ? AND platform = ?"),
                        {seller, platform}).isValid()) {
        return Reply::fail(QStringLiteral("1007"), QStringLiteral("此手机号已经关联第三方账户"));
    }
    return Reply::ok();
}

// Reports the binding state for the seller the credentials name. All three platforms appear in the
// reply even when unbound, with auth false and an empty nick_name.
Reply authState(Context &c)
{
    QJsonObject data;
    // In each pair the first text is the field name in the reply and the second the platform value
    // looked up in the table.
    const QList<QPair<QString, QString>> kinds{{QStringLiteral("wx"), QStringLiteral("wx")},
                                               {QStringLiteral("qq"), QStringLiteral("qq")},
                                               {QStringLiteral("sina"), QStringLiteral("sina")}};
    for (const auto &kind : kinds) {
        const QVariantMap bound = c.store().one(
            QStringLiteral("SELECT nick_name FROM outside_accounts WHERE seller_id = ? AND platform = ?"),
            {c.sellerId(), kind.second});
        data.insert(kind.first, QJsonObject{{QStringLiteral("auth"), !bound.isEmpty()},
                                            {QStringLiteral("nick_name"), textOf(bound.value(QStringLiteral("nick_name")))}});
    }
    return Reply::ok(data);
}

// Binding from the personal centre: the account named by phone and password must be the one the
// credentials name.
Reply authRegister(Context &c, const QString &platform)
{
    const qint64 named = Credentials::byPhone(c.store(), c.text(QStringLiteral("mobile")).trimmed(),
                                              c.text(QStringLiteral("password")));
    // The 0 of a failed check is refused on its own, so the outcome does not depend on what
    // sellerId answers. A correct password for somebody else's account is refused too, which keeps
    // the binding on the account that is logged in.
    if (named == 0 || named != c.sellerId())
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("账号或密码错误"));
    // outsideRegister reads the same request fields again and applies the remaining rules: the
    // openid must be free, guests are refused and a platform is bound once. For this registered
    // phone it takes the password branch, so no code is needed.
    return outsideRegister(c, platform);
}

} // namespace

// Enters the outside-account handlers. Each platform shares one handler function, and a small
// lambda supplies the platform text. The lambdas capture that text by value because they are
// called after this function has returned, when a reference to its locals would dangle.
void registerAccountOutside(Dispatcher &d)
{
    const QString login = QStringLiteral("LoginService");
    const QString wx = QStringLiteral("wx");
    const QString qq = QStringLiteral("qq");
    const QString sina = QStringLiteral("sina");
    d.add(login, QStringLiteral("SellerWXLoginVHeader"), QString(), Access::Public,
          [wx](Context &c) { return outsideLogin(c, wx); });
    d.add(login, QStringLiteral("SellerQQLoginVHeader"), QString(), Access::Public,
          [qq](Context &c) { return outsideLogin(c, qq); });
    d.add(login, QStringLiteral("SellerSinaLoginVHeader"), QString(), Access::Public,
          [sina](Context &c) { return outsideLogin(c, sina); });
    d.add(login, QStringLiteral("SellerWXReg"), QString(), Access::Public,
          [wx](Context &c) { return outsideRegister(c, wx); });
    d.add(login, QStringLiteral("SellerQQReg"), QString(), Access::Public,
          [qq](Context &c) { return outsideRegister(c, qq); });
    d.add(login, QStringLiteral("SellerSinaReg"), QString(), Access::Public,
          [sina](Context &c) { return outsideRegister(c, sina); });
    d.add(login, QStringLiteral("CheckAuthByMobile"), QString(), Access::Public, checkAuthByMobile);

    // The personal-centre bindings go through authRegister with Access::Seller, because it
    // compares the named account with c.sellerId(); the public registrations above call
    // outsideRegister directly.
    const QString sellerMain = QStringLiteral("SellerMain");
    d.add(login, sellerMain, QStringLiteral("seller_get_auth"), Access::Seller, authState);
    d.add(login, sellerMain, QStringLiteral("seller_wxauth_reg"), Access::Seller,
          [wx](Context &c) { return authRegister(c, wx); });
    d.add(login, sellerMain, QStringLiteral("seller_qqauth_reg"), Access::Seller,
          [qq](Context &c) { return authRegister(c, qq); });
    d.add(login, sellerMain, QStringLiteral("seller_sinaauth_reg"), Access::Seller,
          [sina](Context &c) { return authRegister(c, sina); });
}

} // namespace Sandbox::Handlers
