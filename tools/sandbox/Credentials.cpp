/*
 * Resolves the login fields of a request header to a seller id by one of two routes. Phone logins
 * compare a password digest with the accounts table, while outside logins are first mapped to a
 * platform and open id and then looked up in outside_accounts. Each failed check ends in 0, so
 * callers cannot tell an unknown account from a wrong password.
 */
#include "sandbox/Credentials.h"

#include "sandbox/Store.h"
#include "sandbox/Values.h"

namespace Sandbox {

qint64 Credentials::byPhone(Store &store, const QString &mobile, const QString &passwordMd5)
{
    // Malformed input is turned away before the store is queried.
    if (mobile.isEmpty() || !isMd5Hex(passwordMd5))
        return 0;
    const QVariantMap account = store.one(
        QStringLiteral("SELECT id, password_md5 FROM accounts WHERE mobile = ?"), {mobile});
    if (account.isEmpty())
        return 0;
    // Both digests are upper-cased because the comparison is byte by byte.
    const QByteArray stored = account.value(QStringLiteral("password_md5")).toString().toUpper().toLatin1();
    return constantTimeEquals(stored, passwordMd5.toUpper().toLatin1())
        ? account.value(QStringLiteral("id")).toLongLong()
        : 0;
}

qint64 Credentials::authenticate(Store &store, const QHash<QString, QString> &header)
{
    // A header without a usertype counts as a phone login, just like an empty one.
    const QString userType = header.value(QStringLiteral("usertype"), QStringLiteral("0")).trimmed();
    const QString username = header.value(QStringLiteral("username"));
    const QString pwd = header.value(QStringLiteral("Pwd"));
    if (userType == QLatin1String("0") || userType.isEmpty())
        return byPhone(store, username, pwd);

    QString platform;
    QString openid;
    QString unionid;
    if (userType == QLatin1String("2")) {
        platform = QStringLiteral("wx");
        openid = pwd;
        unionid = username;
    } else if (userType == QLatin1String("3")) {
        platform = QStringLiteral("qq");
        // Both fields must carry the same open id; a mismatch fails before any lookup.
        if (username != pwd)
            return 0;
        openid = pwd;
    } else if (userType == QLatin1String("4")) {
        platform = QStringLiteral("sina");
        openid = pwd;
    } else {
        return 0;
    }
    if (openid.isEmpty())
        return 0;
    const QVariantMap bound = store.one(
        QStringLiteral("SELECT seller_id, unionid FROM outside_accounts WHERE platform = ? AND openid = ?"),
        {platform, openid});
    if (bound.isEmpty())
        return 0;
    if (platform == QLatin1String("wx")) {
        const QString storedUnion = bound.value(QStringLiteral("unionid")).toString();
        // The union id is compared only when the binding has one stored; otherwise the open id
        // alone decides.
        if (!storedUnion.isEmpty() && storedUnion != unionid)
            return 0;
    }
    return bound.value(QStringLiteral("seller_id")).toLongLong();
}

} // namespace Sandbox
