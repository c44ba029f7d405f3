/*
 * Collects name and value pairs and writes them as a form body with an optional HMAC signature.
 * The body keeps the order in which the fields were added, while the signature is made over a
 * sorted copy, so the order of adding does not affect it as long as names are unique.
 */
#include "Platform/PayNotice.h"

#include <QMessageAuthenticationCode>
#include <QStringList>
#include <QUrl>
#include <algorithm>

namespace Platform {

void PayNotice::add(const QString &name, const QString &value)
{
    m_fields.append({ name, value });
}

QByteArray PayNotice::signedForm(const QByteArray &key) const
{
    QList<QPair<QString, QString>> fields = m_fields;
    if (!key.isEmpty())
        fields.append({ QStringLiteral("sign"), signature(m_fields, key) });
    QByteArray form;
    for (const auto &field : std::as_const(fields)) {
        if (!form.isEmpty())
            form += '&';
        // Encoding both halves keeps a "&" or "=" inside a value from splitting the field.
        form += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    return form;
}

QString PayNotice::signature(const QList<QPair<QString, QString>> &fields, const QByteArray &key)
{
    QList<QPair<QString, QString>> sorted;
    // Leaving out "sign" lets the same function run over a complete field list that already
    // carries a signature.
    for (const auto &field : fields) {
        if (field.first != QLatin1String("sign"))
            sorted.append(field);
    }
    // Fields b=2 and a=1 are signed as "a=1&b=2".
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList items;
    for (const auto &field : std::as_const(sorted))
        items << field.first + QLatin1Char('=') + field.second;
    const QByteArray mac = QMessageAuthenticationCode::hash(items.join(QLatin1Char('&')).toUtf8(), key,
                                                            QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex()).toUpper();
}

} // namespace Platform
