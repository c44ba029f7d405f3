#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <utility>

class ShareHeaderInfo;

// The signed SOAP 1.1 request: the SecurityHeader with the credentials, the timestamp and the
// Sign, and the parameters as one JSON text in the method's "jsonStr". Pure functions, so that
// every rule can be checked without a connection.
class SoapEnvelope
{
public:
    SoapEnvelope() = delete;

    using HeaderFields = QList<std::pair<QString, QString>>;

    // The parameters as one JSON text; the empty text when there are none. The text is ready
    // for the envelope as it is (see carriableText).
    static QString parameterText(const QVariantMap &params);
    // A JSON text in which every character that XML cannot carry (control characters, U+FFFE,
    // U+FFFF, unpaired surrogates) is written as a JSON escape instead. The server reads the
    // same values back, and the envelope carries exactly this text, so a Sign over it holds.
    static QString carriableText(const QString &jsonText);
    // Upper-case hex MD5 of the parameter text, the timestamp and the signing key, joined.
    static QString sign(const QString &parameterText, qint64 timestampMs, const QString &key);
    // The whole envelope, UTF-8 encoded. Each header field becomes one child element of
    // SecurityHeader; the method element holds "jsonStr" only when the text is not empty.
    static QByteArray build(const QString &servicesNamespace, const QString &method,
                            const QString &parameterText, const HeaderFields &headerFields);

    // The request as it goes out: the credentials' fields (none without credentials), then
    // "Timestamp" and "Sign", over the parameters' JSON text exactly as the envelope carries it.
    static QByteArray signedEnvelope(const QString &servicesNamespace, const QString &method,
                                     const QVariantMap &params,
                                     const ShareHeaderInfo *credentials, qint64 timestampMs,
                                     const QString &key);
    // The same over a JSON text given as it is.
    static QByteArray signedJsonEnvelope(const QString &servicesNamespace, const QString &method,
                                         const QString &parameterText,
                                         const ShareHeaderInfo *credentials, qint64 timestampMs,
                                         const QString &key);
};
