/*
 * Turns request parameters into a signed SOAP envelope. The parameters become compact JSON,
 * characters that XML cannot hold become JSON escapes, and the resulting text is both hashed for
 * the Sign and written into the body. Those two uses must see the same text, so escaping comes
 * before signing and nothing may change the text afterwards. No state is kept between calls:
 * timestamp, key and credentials come from the caller.
 */
#include "Network/SoapEnvelope.h"

#include "Common/Community/ShareMethod.h"
#include "Network/ShareHeaderInfo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

// Used for the prefix declaration and for the soap elements; the writer finds the soap prefix by
// matching this URI, so the uses must stay equal.
const QString soapNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Writes a text as character data. A carriage return goes as a character reference, which
// an XML reader would otherwise turn into a line feed; characters that XML cannot carry at
// all are left out (the parameter text never holds one: see carriableText).
void writeText(QXmlStreamWriter &writer, const QString &text)
{
    // The common case is written in one call. Any surrogate, even one of a valid pair, takes the
    // slower path, because a single UTF-16 unit cannot show whether its pair is whole.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0xD800) || (u > 0xDFFF && u < 0xFFFE) || u == 0x9 || u == 0xA;
    });
    if (plain) {
        writer.writeCharacters(text);
        return;
    }
    QString run;
    for (char32_t c : text.toUcs4()) {
        if (c == 0xD) {
            // The run collected so far has to go out before the reference to keep the order: a,
            // carriage return, b is written as a, the reference, then b.
            writer.writeCharacters(run);
            run.clear();
            writer.writeEntityReference(QStringLiteral("#xD"));
        } else if (isXmlChar(c)) {
            run.append(QString::fromUcs4(&c, 1));
        }
    }
    writer.writeCharacters(run);
}

} // namespace

QString SoapEnvelope::parameterText(const QVariantMap &params)
{
    // With no parameters the result is a null text rather than "{}", so build leaves out jsonStr
    // and the Sign covers only the timestamp and the key.
    if (params.isEmpty())
        return QString();
    return carriableText(QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(params)).toJson(QJsonDocument::Compact)));
}

QString SoapEnvelope::carriableText(const QString &jsonText)
{
    // Outside its strings a JSON text holds only ASCII punctuation, letters, digits and
    // blanks, all of which XML carries; so every character replaced here sits in a string,
    // where the escape stands for the same character.
    const auto carriable = [](char16_t u) {
        // Judges one UTF-16 unit and lets surrogates pass (0xD800 is below 0xFFFE), so both loops
        // test for them separately.
        return u >= 0x20 ? u < 0xFFFE : (u == 0x9 || u == 0xA || u == 0xD);
    };
    const qsizetype size = jsonText.size();
    const QChar *chars = jsonText.constData();
    qsizetype i = 0;
    while (i < size && carriable(chars[i].unicode()) && !chars[i].isSurrogate())
        ++i;
    if (i == size)
        return jsonText;
    QString out = jsonText.left(i);
    out.reserve(size + 16);
    for (; i < size; ++i) {
        const QChar c = chars[i];
        if (c.isHighSurrogate() && i + 1 < size && chars[i + 1].isLowSurrogate()) {
            out.append(c);
            // The extra step skips the low half, which would otherwise be met alone and escaped.
            out.append(chars[++i]);
        } else if (c.isSurrogate() || !carriable(c.unicode())) {
            out.append(QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0')));
        } else {
            out.append(c);
        }
    }
    return out;
}

QString SoapEnvelope::sign(const QString &parameterText, qint64 timestampMs, const QString &key)
{
    // For the text {"a":1}, the timestamp 1000 and the key k, the hash input is {"a":1}1000k, with
    // no separators.
    return ShareMethod::md5(parameterText + QString::number(timestampMs) + key);
}

QByteArray SoapEnvelope::build(const QString &servicesNamespace, const QString &method,
                               const QString &parameterText, const HeaderFields &headerFields)
{
    QByteArray out;
    out.reserve(512 + parameterText.size() * 2);
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.writeStartDocument(QStringLiteral("1.0"));
    // No element is open yet, so the writer holds these declarations back and puts them on
    // Envelope.
    writer.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                          QStringLiteral("xsi"));
    writer.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"),
                          QStringLiteral("xsd"));
    writer.writeNamespace(soapNamespace, QStringLiteral("soap"));
    writer.writeStartElement(soapNamespace, QStringLiteral("Envelope"));

    writer.writeStartElement(soapNamespace, QStringLiteral("Header"));
    writer.writeStartElement(QStringLiteral("SecurityHeader"));
    // Called while the start tag is still open, so xmlns lands on SecurityHeader itself and the
    // fields, written without a prefix, inherit it.
    writer.writeDefaultNamespace(servicesNamespace);
    for (const auto &[name, value] : headerFields) {
        writer.writeStartElement(name);
        writeText(writer, value);
        writer.writeEndElement();
    }
    writer.writeEndElement(); // SecurityHeader
    writer.writeEndElement(); // soap:Header

    writer.writeStartElement(soapNamespace, QStringLiteral("Body"));
    writer.writeStartElement(method);
    writer.writeDefaultNamespace(servicesNamespace);
    if (!parameterText.isEmpty()) {
        writer.writeStartElement(QStringLiteral("jsonStr"));
        writeText(writer, parameterText);
        writer.writeEndElement();
    }
    writer.writeEndElement(); // method
    writer.writeEndElement(); // soap:Body
    writer.writeEndElement(); // soap:Envelope
    writer.writeEndDocument();
    return out;
}

QByteArray SoapEnvelope::signedEnvelope(const QString &servicesNamespace, const QString &method,
                                        const QVariantMap &params,
                                        const ShareHeaderInfo *credentials, qint64 timestampMs,
                                        const QString &key)
{
    return signedJsonEnvelope(servicesNamespace, method, parameterText(params), credentials,
                              timestampMs, key);
}

QByteArray SoapEnvelope::signedJsonEnvelope(const QString &servicesNamespace,
                                            const QString &method, const QString &parameterText,
                                            const ShareHeaderInfo *credentials,
                                            qint64 timestampMs, const QString &key)
{
    // A text from signedEnvelope is already escaped and passes unchanged, since an escape holds
    // only carriable ASCII; a text handed in directly is escaped here, before it is signed.
    const QString text = carriableText(parameterText);
    HeaderFields fields;
    if (credentials)
        fields = credentials->headerFields();
    fields.append({ QStringLiteral("Timestamp"), QString::number(timestampMs) });
    fields.append({ QStringLiteral("Sign"), sign(text, timestampMs, key) });
    return build(servicesNamespace, method, text, fields);
}
