/*
 * Parses a SOAP envelope in one forward pass. parse() checks the prolog and the root element, then
 * hands the same reader to readHeader() and readBody(), which pass it on to readSecurityHeader()
 * and readMethod(). Each helper starts on the start tag of its element and, when it succeeds,
 * leaves the reader on the matching end tag, so the caller's loop can go on with the next sibling.
 * A failure at any depth puts a text in the error and ends the parse without a request.
 */
#include "sandbox/SoapRequest.h"

#include <QXmlStreamReader>

namespace Sandbox {

namespace {

const QString envelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Returns false in every case, so that a caller can report and give up in one return statement;
// error may be null.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Reads the SecurityHeader's children; each must hold text only.
bool readSecurityHeader(QXmlStreamReader &xml, SoapRequest &request, QString *error)
{
    request.securityHeaderNamespace = xml.namespaceUri().toString();
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        // A child element inside the field raises a reader error instead of being folded into the
        // text.
        const QString text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml.hasError())
            return fail(error, QStringLiteral("SecurityHeader field %1: %2").arg(name, xml.errorString()));
        // The first field of a name wins; a repeated one is read but dropped.
        if (!request.header.contains(name))
            request.header.insert(name, text);
    }
    // The loop ends at the closing tag and on broken XML alike, and only hasError() tells the two
    // apart.
    return !xml.hasError() || fail(error, QStringLiteral("not XML: %1").arg(xml.errorString()));
}

bool readHeader(QXmlStreamReader &xml, SoapRequest &request, QString *error)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("SecurityHeader")) {
            if (!readSecurityHeader(xml, request, error))
                return false;
        } else {
            xml.skipCurrentElement();
        }
    }
    return !xml.hasError() || fail(error, QStringLiteral("not XML: %1").arg(xml.errorString()));
}

bool readMethod(QXmlStreamReader &xml, SoapRequest &request, QString *error)
{
    request.method = xml.name().toString();
    request.methodNamespace = xml.namespaceUri().toString();
    while (xml.readNextStartElement()) {
        // Only the first jsonStr counts. An empty one still sets hasJsonStr, which tells it from a
        // method element without any.
        if (xml.name() == QLatin1String("jsonStr") && !request.hasJsonStr) {
            request.jsonStr = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (xml.hasError())
                return fail(error, QStringLiteral("jsonStr: %1").arg(xml.errorString()));
            request.hasJsonStr = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    return !xml.hasError() || fail(error, QStringLiteral("not XML: %1").arg(xml.errorString()));
}

bool readBody(QXmlStreamReader &xml, SoapRequest &request, QString *error)
{
    bool haveMethod = false;
    while (xml.readNextStartElement()) {
        // The first element in the Body is taken as the method, whatever its name; later ones are
        // skipped, though they must still be well-formed.
        if (!haveMethod) {
            if (!readMethod(xml, request, error))
                return false;
            haveMethod = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return fail(error, QStringLiteral("not XML: %1").arg(xml.errorString()));
    return haveMethod || fail(error, QStringLiteral("the Body holds no method element"));
}

} // namespace

std::optional<SoapRequest> SoapRequest::parse(const QByteArray &body, QString *error)
{
    SoapRequest request;
    QXmlStreamReader xml(body);
    // Look at the prolog first: a document type declaration has no place in a SOAP message.
    while (!xml.atEnd()) {
        // Stops on the root's start tag. atEnd() is also true after an error, so broken input ends
        // this loop too.
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            fail(error, QStringLiteral("a document type declaration is not allowed"));
            return std::nullopt;
        }
        if (token == QXmlStreamReader::StartElement)
            break;
    }
    if (xml.hasError() || xml.tokenType() != QXmlStreamReader::StartElement) {
        fail(error, xml.hasError() ? QStringLiteral("not XML: %1").arg(xml.errorString())
                                   : QStringLiteral("not XML: no element"));
        return std::nullopt;
    }
    if (xml.name() != QLatin1String("Envelope") || xml.namespaceUri() != envelopeNamespace) {
        fail(error, QStringLiteral("the root element is not a SOAP 1.1 Envelope"));
        return std::nullopt;
    }
    // Only a Header that comes before the Body is read. A Header after it, a second Body and
    // elements of other namespaces are skipped.
    bool haveBody = false;
    while (xml.readNextStartElement()) {
        const bool soapElement = xml.namespaceUri() == envelopeNamespace;
        if (soapElement && xml.name() == QLatin1String("Header") && !haveBody) {
            if (!readHeader(xml, request, error))
                return std::nullopt;
        } else if (soapElement && xml.name() == QLatin1String("Body") && !haveBody) {
            if (!readBody(xml, request, error))
                return std::nullopt;
            haveBody = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    // Read to the end so that trailing garbage is noticed too.
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() == QXmlStreamReader::DTD) {
            fail(error, QStringLiteral("a document type declaration is not allowed"));
            return std::nullopt;
        }
    }
    // Also reports errors met while skipping elements, which ended the loop over the Envelope's
    // children without a message.
    if (xml.hasError()) {
        fail(error, QStringLiteral("not XML: %1").arg(xml.errorString()));
        return std::nullopt;
    }
    // Tested after the XML errors, so that a message cut off before its Body is reported as broken
    // XML and not as an Envelope without a Body.
    if (!haveBody) {
        fail(error, QStringLiteral("the Envelope holds no Body"));
        return std::nullopt;
    }
    return request;
}

} // namespace Sandbox
