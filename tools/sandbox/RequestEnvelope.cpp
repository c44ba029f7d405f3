/*
 * Builds a signed SOAP request. The setters only store values and return the object for chaining,
 * so their order is free, except that a later call replaces what an earlier one set. toXml()
 * settles the timestamp, signs the parameter text with it and the key, and writes that same text
 * into the body.
 */
#include "sandbox/RequestEnvelope.h"

#include "sandbox/Editions.h"

#include <QDateTime>
#include <QJsonDocument>

namespace Sandbox {

namespace {

// The ampersand must come first, or the "&lt;" made from "<" would turn into "&amp;lt;". Quotes
// are left alone because the results go only between tags, not into attributes.
QString escapedText(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

} // namespace

RequestEnvelope::RequestEnvelope(const QString &method, const QJsonObject &params)
    : m_method(method)
    , m_text(params.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Indented)))
{
}

RequestEnvelope &RequestEnvelope::credentials(const QString &username, const QString &pwd, const QString &userType,
                                              const QString &clientKey)
{
    // The whole list is replaced, so a second call leaves no old fields behind. toXml() writes the
    // fields in this order, before Timestamp and Sign.
    m_fields = {{QStringLiteral("username"), username},
                {QStringLiteral("Pwd"), pwd},
                {QStringLiteral("key"), clientKey},
                {QStringLiteral("usertype"), userType}};
    return *this;
}

RequestEnvelope &RequestEnvelope::signingKey(const QString &key)
{
    m_key = key;
    return *this;
}

RequestEnvelope &RequestEnvelope::timestamp(const QString &milliseconds)
{
    m_timestamp = milliseconds;
    return *this;
}

RequestEnvelope &RequestEnvelope::parameterText(const QString &text)
{
    m_text = text;
    return *this;
}

RequestEnvelope &RequestEnvelope::sign(const QString &sign)
{
    m_sign = sign;
    return *this;
}

RequestEnvelope &RequestEnvelope::servicesNamespace(const QString &ns)
{
    m_namespace = ns;
    return *this;
}

QString RequestEnvelope::text() const
{
    return m_text;
}

QString RequestEnvelope::computedSign() const
{
    // Without a set timestamp the current time is read on each call, so this sign and the one in
    // toXml() can differ. Set timestamp() first when they have to agree.
    const QString ts = m_timestamp.isEmpty() ? QString::number(QDateTime::currentMSecsSinceEpoch()) : m_timestamp;
    return Editions::sign(m_text, ts, m_key);
}

QByteArray RequestEnvelope::toXml() const
{
    const QString ts = m_timestamp.isEmpty() ? QString::number(QDateTime::currentMSecsSinceEpoch()) : m_timestamp;
    // A sign given through sign() goes out unchanged, even if it does not match the text. An empty
    // one counts as not given and is computed.
    const QString sign = m_sign.isEmpty() ? Editions::sign(m_text, ts, m_key) : m_sign;
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<soap:Envelope\n"
                                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                 "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"\n"
                                 "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
                                 "<soap:Header>\n<SecurityHeader xmlns=\"%1\">")
                      .arg(m_namespace);
    QList<QPair<QString, QString>> fields = m_fields;
    fields << qMakePair(QStringLiteral("Timestamp"), ts) << qMakePair(QStringLiteral("Sign"), sign);
    // Both values go into a single arg() call, so a "%1" inside a field's value is not taken for a
    // placeholder.
    for (const auto &field : std::as_const(fields))
        xml += QStringLiteral("<%1>%2</%1>").arg(field.first, escapedText(field.second));
    xml += QStringLiteral("</SecurityHeader>\n</soap:Header>\n<soap:Body>\n<%1 xmlns=\"%2\">").arg(m_method, m_namespace);
    // The signature covers the text before escaping, which is what a receiver gets back after
    // parsing the XML. Without parameters the element is left out, and the sign is made over the
    // empty text.
    if (!m_text.isEmpty())
        xml += QStringLiteral("<jsonStr>%1</jsonStr>").arg(escapedText(m_text));
    xml += QStringLiteral("</%1>\n</soap:Body>\n</soap:Envelope>\n").arg(m_method);
    return xml.toUtf8();
}

} // namespace Sandbox
