#pragma once

#include "sandbox/RequestEnvelope.h"

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QString>

class QNetworkAccessManager;

namespace Sandbox {

// A small blocking client for tests and benchmarks: posts an envelope over real HTTP and runs the
// event loop (so an in-process server keeps answering) until the answer or the time-out.
class SoapClient
{
public:
    struct Result
    {
        bool finished = false; // false: the time-out struck first
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0;
        QByteArray body;
        // The result element's text as the mall client cuts it: the first element of that name
        // (any letter case) on one line, entities left as they are.
        bool hasResult = false;
        QString resultText;

        // The result text parsed as a JSON object (empty when it is none).
        QJsonObject reply() const;
        QString code() const { return reply().value(QStringLiteral("Code")).toString(); }
    };

    explicit SoapClient(const QString &baseUrl);
    ~SoapClient();

    Result call(const QString &service, const RequestEnvelope &envelope, int timeoutMs = 5000);
    // Posts any bytes with the given SOAPAction (for malformed requests).
    Result post(const QString &path, const QByteArray &body, const QByteArray &soapAction,
                const QByteArray &contentType = "text/xml;charset=utf-8", int timeoutMs = 5000);
    Result get(const QString &path, int timeoutMs = 5000);

    static QString cutResult(const QString &body, const QString &element, bool *found);

private:
    Result run(QNetworkReply *reply, const QString &resultElement, int timeoutMs);

    QString m_baseUrl;
    QNetworkAccessManager *m_manager;
};

} // namespace Sandbox
