#pragma once

#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"

#include <QHostAddress>
#include <QObject>
#include <functional>

class QTcpSocket;
class QTimer;

namespace Sandbox {

// One client connection: reads requests one after another, hands each to the server's responder
// and writes the answer, keeping the connection open between requests.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    using Responder = std::function<HttpResponse(const HttpRequest &, const QHostAddress &peer)>;
    // Answers a request the parser refused (status and reason).
    using Refuser = std::function<HttpResponse(int status, const QString &reason)>;

    HttpConnection(QTcpSocket *socket, Responder responder, Refuser refuser, QObject *parent);
    ~HttpConnection() override;

    void close();

private:
    void readIncoming();
    void processBuffer();
    void deliver(const HttpResponse &response, bool headOnly);
    void send(const HttpResponse &response, bool headOnly);

    QTcpSocket *m_socket;
    Responder m_responder;
    Refuser m_refuser;
    HttpRequestParser m_parser;
    QByteArray m_buffer;
    QTimer *m_idleTimer;
    bool m_busy = false;
    bool m_closing = false;
};

} // namespace Sandbox
