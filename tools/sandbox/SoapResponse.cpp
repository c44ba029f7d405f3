/*
 * Builds response envelopes as UTF-8 bytes by joining text between a fixed start and a fixed end.
 * result(), withoutResult() and fault() differ only in what they put inside the Body. Texts pass
 * through escaped() on the way, but method and result element names are written as given, so
 * callers must pass valid XML names.
 */
#include "sandbox/SoapResponse.h"

namespace Sandbox {

namespace {

QString attributeEscaped(const QString &text)
{
    // The quotes are replaced after the escaping; the other way round, the "&" of "&quot;" would
    // be escaped again.
    return SoapResponse::escaped(text).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
}

const char *const envelopeStart = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                  "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                  "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body>";
const char *const envelopeEnd = "</soap:Body></soap:Envelope>";

} // namespace

QString SoapResponse::escaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    // One pass over the input means that no replacement is itself escaped: "a<b & c" becomes
    // "a&lt;b &amp; c".
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        // An XML reader turns a bare carriage return into a line feed, so it is written as a
        // character reference to survive.
        case '\r':
            out += QStringLiteral("&#13;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray SoapResponse::result(const QString &method, const QString &resultElement,
                                const QString &resultText, const QString &servicesNamespace)
{
    QByteArray out(envelopeStart);
    out += '<' + method.toUtf8() + "Response xmlns=\"" + attributeEscaped(servicesNamespace).toUtf8() + "\">";
    // An empty text still yields a result element, as in "<AResult />"; withoutResult() is the way
    // to leave the element out.
    if (resultText.isEmpty())
        out += '<' + resultElement.toUtf8() + " />";
    else
        out += '<' + resultElement.toUtf8() + '>' + escaped(resultText).toUtf8() + "</"
            + resultElement.toUtf8() + '>';
    out += "</" + method.toUtf8() + "Response>";
    out += envelopeEnd;
    return out;
}

QByteArray SoapResponse::withoutResult(const QString &method, const QString &servicesNamespace)
{
    QByteArray out(envelopeStart);
    out += '<' + method.toUtf8() + "Response xmlns=\"" + attributeEscaped(servicesNamespace).toUtf8() + "\" />";
    out += envelopeEnd;
    return out;
}

QByteArray SoapResponse::fault(const QString &faultCode, const QString &faultString)
{
    QByteArray out(envelopeStart);
    out += "<soap:Fault><faultcode>" + escaped(faultCode).toUtf8() + "</faultcode><faultstring>"
        + escaped(faultString).toUtf8() + "</faultstring><detail /></soap:Fault>";
    out += envelopeEnd;
    return out;
}

} // namespace Sandbox
