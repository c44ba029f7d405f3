#pragma once

#include <QByteArray>
#include <QString>

namespace Sandbox {

// Response envelopes as the mall's services write them: one line, the method's response element
// in the services namespace and inside it the result element with the reply text, XML-escaped.
class SoapResponse
{
public:
    static QByteArray result(const QString &method, const QString &resultElement,
                             const QString &resultText, const QString &servicesNamespace);
    // A well-formed response whose response element holds no result element.
    static QByteArray withoutResult(const QString &method, const QString &servicesNamespace);
    // A SOAP 1.1 fault; faultCode is "soap:Client" or "soap:Server".
    static QByteArray fault(const QString &faultCode, const QString &faultString);
    // Escapes element text the way the services do: "&", "<" and ">" only.
    static QString escaped(const QString &text);
};

} // namespace Sandbox
