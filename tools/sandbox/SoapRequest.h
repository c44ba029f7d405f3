#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace Sandbox {

// What a SOAP 1.1 request envelope carries: the SecurityHeader fields and the method element
// with its jsonStr text, read with an XML reader (entities decoded).
struct SoapRequest
{
    QString method;
    QString methodNamespace;
    QString securityHeaderNamespace;
    bool hasJsonStr = false;
    QString jsonStr;
    // SecurityHeader children by name: "username", "Pwd", "key", "usertype", "Timestamp", "Sign".
    QHash<QString, QString> header;

    static std::optional<SoapRequest> parse(const QByteArray &body, QString *error);
};

} // namespace Sandbox
