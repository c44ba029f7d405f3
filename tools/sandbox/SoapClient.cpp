/*
 * Sends HTTP requests and waits for their answers in a local event loop. call() derives the path
 * and the SOAPAction from an envelope and goes through post(); post() and get() both end in run(),
 * which takes over the reply, waits for it and deletes it. When a result element is named, run()
 * also cuts that element's text out of the body with cutResult().
 */
#include "sandbox/SoapClient.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

namespace Sandbox {

QJsonObject SoapClient::Result::reply() const
{
    return QJsonDocument::fromJson(resultText.toUtf8()).object();
}

// One trailing slash is dropped because the paths joined to the base bring their own leading
// slash.
SoapClient::SoapClient(const QString &baseUrl)
    : m_baseUrl(baseUrl.endsWith(QLatin1Char('/')) ? baseUrl.chopped(1) : baseUrl)
    , m_manager(new QNetworkAccessManager)
{
}

SoapClient::~SoapClient()
{
    delete m_manager;
}

QString SoapClient::cutResult(const QString &body, const QString &element, bool *found)
{
    const QString name = QRegularExpression::escape(element);
    // Takes either a self-closing tag or the text up to the closing tag on the same line:
    // "<AResult>x</AResult>" gives "x", while "<AResult />" counts as found with an empty text.
    const QRegularExpression pattern(QStringLiteral("<%1[^>\\n]*?(?:/>|>([^\\n]*?)</%1>)").arg(name),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(body);
    *found = match.hasMatch();
    return match.captured(1);
}

SoapClient::Result SoapClient::run(QNetworkReply *reply, const QString &resultElement, int timeoutMs)
{
    Result result;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that has already finished may send no further signal, and the loop would then last
    // until the time-out.
    if (!reply->isFinished())
        loop.exec();
    result.finished = reply->isFinished();
    if (!result.finished) {
        // error and status keep their defaults here, NoError and 0, so a caller has to look at
        // finished first.
        reply->abort();
        delete reply;
        return result;
    }
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    delete reply;
    if (!resultElement.isEmpty()) {
        // Bytes that are not valid UTF-8 leave hasResult false, while body still holds them.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(result.body);
        if (!decoder.hasError())
            result.resultText = cutResult(text, resultElement, &result.hasResult);
    }
    return result;
}

SoapClient::Result SoapClient::call(const QString &service, const RequestEnvelope &envelope, int timeoutMs)
{
    return post(QStringLiteral("/%1.asmx").arg(service), envelope.toXml(),
                QStringLiteral("http://tempuri.org/%1").arg(envelope.method()).toUtf8(), "text/xml;charset=utf-8",
                timeoutMs);
}

SoapClient::Result SoapClient::post(const QString &path, const QByteArray &body, const QByteArray &soapAction,
                                    const QByteArray &contentType, int timeoutMs)
{
    QNetworkRequest request(QUrl(m_baseUrl + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (!soapAction.isEmpty())
        request.setRawHeader("SOAPAction", soapAction);
    // The element the mall client cuts: the method named by the SOAPAction, plus "Result".
    const QString method = QString::fromUtf8(soapAction).section(QLatin1Char('/'), -1);
    // An action ending in "/GetX" asks for "GetXResult"; an empty one asks for no element, so
    // run() leaves the body uncut.
    return run(m_manager->post(request, body), method.isEmpty() ? QString() : method + QStringLiteral("Result"),
               timeoutMs);
}

SoapClient::Result SoapClient::get(const QString &path, int timeoutMs)
{
    return run(m_manager->get(QNetworkRequest(QUrl(m_baseUrl + path))), QString(), timeoutMs);
}

} // namespace Sandbox
