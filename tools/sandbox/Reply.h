#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace Sandbox {

// What a handler answers: the JSON reply {"Code","Message","Data"}, a plain text (configuration
// values), or a refusal that becomes a SOAP fault.
struct Reply
{
    enum class Kind { Json, Text, Fault };

    Kind kind = Kind::Json;
    QJsonObject json;
    QString text;
    QString faultString;
    // Overrides the result element named after the method (a few actions answer under another).
    QString resultElement;

    static Reply ok(const QJsonValue &data = QString(), const QString &message = QStringLiteral("成功"));
    static Reply fail(const QString &code, const QString &message, const QJsonValue &data = QString());
    static Reply plainText(const QString &text);
    static Reply refuse(const QString &reason);

    QString code() const;
    // The text written into the result element.
    QString resultText() const;
};

} // namespace Sandbox
