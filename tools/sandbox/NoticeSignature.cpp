/*
 * Computes the signature of a notice and checks a posted form against it. The check first refuses
 * an empty key, repeated fields and a missing sign, then recomputes the signature from the same
 * decoded fields and compares; an empty result means it matched.
 */
#include "sandbox/NoticeSignature.h"

#include "sandbox/Values.h"

#include <QMessageAuthenticationCode>
#include <QSet>
#include <algorithm>

namespace Sandbox {

namespace {

const QString noticeSignField = QStringLiteral("sign");

} // namespace

QString noticeSignature(const QList<QPair<QString, QString>> &fields, const QByteArray &key)
{
    QList<QPair<QString, QString>> sorted;
    for (const auto &field : fields) {
        // The sign cannot cover itself, so callers may pass the whole form.
        if (field.first != noticeSignField)
            sorted << field;
    }
    // Fields b=2, a=1 and sign=x become "a=1&b=2". The comparison is by character code, so "Z"
    // comes before "a".
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList items;
    for (const auto &field : std::as_const(sorted))
        items << field.first + QLatin1Char('=') + field.second;
    const QByteArray mac = QMessageAuthenticationCode::hash(items.join(QLatin1Char('&')).toUtf8(), key,
                                                            QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex()).toUpper();
}

QString noticeSignatureFault(const QUrlQuery &form, const QByteArray &key)
{
    if (key.isEmpty())
        return QStringLiteral("no notice key is set");
    const QList<QPair<QString, QString>> fields = form.queryItems(QUrl::FullyDecoded);
    QSet<QString> names;
    for (const auto &field : fields) {
        // Read one way and signed another: a repeated field is never taken.
        if (names.contains(field.first))
            return QStringLiteral("a field given twice");
        names.insert(field.first);
    }
    const QString sign = form.queryItemValue(noticeSignField, QUrl::FullyDecoded);
    // An absent sign and an empty one both end here.
    if (sign.isEmpty())
        return QStringLiteral("unsigned");
    // Both sides are in upper case, so a sign sent in lower-case hexadecimal matches too.
    if (!constantTimeEquals(sign.toUpper().toLatin1(), noticeSignature(fields, key).toLatin1()))
        return QStringLiteral("wrong sign");
    return QString();
}

} // namespace Sandbox
