/*
 * Loads the client editions from a JSON list and finds out which of them signed a request. verify
 * recomputes the signature with each accepted edition's key and compares it with the one given, so
 * the key itself identifies the edition. The pointers returned by verify and bySection point into
 * the loaded list and do not survive another load.
 */
#include "sandbox/Editions.h"

#include "sandbox/Values.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Sandbox {

bool Editions::load(const QString &file, QString *error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll());
    if (!document.isArray()) {
        if (error)
            *error = QStringLiteral("%1 is not a JSON list").arg(file);
        return false;
    }
    // Reached only once the file has parsed as a list, so an unreadable file leaves the previous
    // editions in place.
    m_editions.clear();
    for (const QJsonValue &value : document.array()) {
        const QJsonObject object = value.toObject();
        Edition edition;
        edition.name = object.value(QStringLiteral("name")).toString();
        edition.section = object.value(QStringLiteral("section")).toString();
        edition.secretKey = object.value(QStringLiteral("secretKey")).toString();
        for (const QJsonValue &id : object.value(QStringLiteral("bundleIds")).toArray())
            edition.bundleIds << id.toString();
        // Without a key the signature would depend on the request alone, and without a section the
        // edition could not be selected. List entries that are not objects also end here, since
        // they read as empty.
        if (edition.section.isEmpty() || edition.secretKey.isEmpty()) {
            if (error)
                *error = QStringLiteral("%1: an edition without section or key").arg(file);
            return false;
        }
        m_editions << edition;
    }
    return true;
}

const Edition *Editions::bySection(const QString &section) const
{
    for (const Edition &edition : m_editions) {
        if (edition.section == section)
            return &edition;
    }
    return nullptr;
}

void Editions::setAccepted(const QStringList &sections)
{
    m_accepted = sections;
}

QStringList Editions::accepted() const
{
    // An empty limit means no limit, so every loaded section is reported; verify applies the same
    // rule.
    if (!m_accepted.isEmpty())
        return m_accepted;
    QStringList sections;
    for (const Edition &edition : m_editions)
        sections << edition.section;
    return sections;
}

QString Editions::sign(const QString &parameterText, const QString &timestamp, const QString &key)
{
    // The order is part of the signature: text "a=1", timestamp "5" and key "k" are hashed as
    // "a=15k".
    return md5Upper((parameterText + timestamp + key).toUtf8());
}

const Edition *Editions::verify(const QString &parameterText, const QString &timestamp,
                                const QString &sign) const
{
    const QByteArray given = sign.trimmed().toUpper().toLatin1();
    const Edition *found = nullptr;
    for (const Edition &edition : m_editions) {
        if (!m_accepted.isEmpty() && !m_accepted.contains(edition.section))
            continue;
        const QByteArray expected = Editions::sign(parameterText, timestamp, edition.secretKey).toLatin1();
        // The loop carries on after a match, so the work does not depend on which edition matched;
        // if two share a key, the first in the list wins.
        if (constantTimeEquals(given, expected) && !found)
            found = &edition;
    }
    return found;
}

} // namespace Sandbox
