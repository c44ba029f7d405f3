#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace Sandbox {

// One HTTP/1.1 request as read from a connection.
struct HttpRequest
{
    QByteArray method;
    QByteArray target;
    QString path; // decoded path without the query, runs of "/" collapsed
    QByteArray query;
    QByteArray version;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    bool keepAlive() const;
};

// Reads requests from a connection's bytes as they arrive.
class HttpRequestParser
{
public:
    enum class State { NeedMore, Ready, Error };

    static constexpr qsizetype maxHeaderBytes = 64 * 1024;
    static constexpr qsizetype maxBodyBytes = 10 * 1024 * 1024;

    // Takes the bytes received so far; Ready hands out a request through take().
    State feed(QByteArray &buffer);
    HttpRequest take();
    // For Error: the status to answer (400, 413, 431, 501) and why.
    int errorStatus() const { return m_errorStatus; }
    QString errorText() const { return m_errorText; }

private:
    State failWith(int status, const QString &text);

    bool m_haveHead = false;
    qsizetype m_bodyLength = 0;
    HttpRequest m_request;
    int m_errorStatus = 0;
    QString m_errorText;
};

} // namespace Sandbox
