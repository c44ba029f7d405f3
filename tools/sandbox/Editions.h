#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Sandbox {

// One brand edition of the client and the key it signs its requests with.
struct Edition
{
    QString name;
    QString section;
    QStringList bundleIds;
    QString secretKey;
};

// The editions of editions.json and the request signature of the protocol: the upper-case hex MD5
// of the parameter text, the timestamp and the edition's key, joined without separators.
class Editions
{
public:
    bool load(const QString &file, QString *error);
    const QList<Edition> &all() const { return m_editions; }
    const Edition *bySection(const QString &section) const;

    // Limits the editions whose signatures are accepted (all when the list is empty).
    void setAccepted(const QStringList &sections);
    QStringList accepted() const;

    static QString sign(const QString &parameterText, const QString &timestamp, const QString &key);
    // The accepted edition whose key reproduces the Sign, or nullptr.
    const Edition *verify(const QString &parameterText, const QString &timestamp,
                          const QString &sign) const;

private:
    QList<Edition> m_editions;
    QStringList m_accepted;
};

} // namespace Sandbox
