#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace Platform {

// A payment provider's notice to the mall's notify address, posted as a form. The provider signs
// it, so that the mall takes only notices that come from it: "sign" is HMAC-SHA256 with the
// provider's key over the other fields sorted by name, written "name=value" joined by "&" (values
// before form encoding), in upper-case hexadecimal.
class PayNotice
{
public:
    void add(const QString &name, const QString &value);
    // The form with "sign" last; unsigned when the key is empty (the mall then refuses it).
    QByteArray signedForm(const QByteArray &key) const;
    static QString signature(const QList<QPair<QString, QString>> &fields, const QByteArray &key);

private:
    QList<QPair<QString, QString>> m_fields;
};

} // namespace Platform
