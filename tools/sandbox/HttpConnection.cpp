/*
 * Bytes from the socket gather in m_buffer, the parser cuts them into requests, and the responder
 * turns each into a response that goes out at once, after a delay, or not at all. m_busy halts
 * parsing while a response is pending, so answers leave in the order of their requests. m_closing
 * halts it for good. The object takes over the socket and deletes itself when the socket
 * disconnects.
 */
#include "sandbox/HttpConnection.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace Sandbox {

namespace {
constexpr int idleTimeoutMs = 120000;
}

HttpConnection::HttpConnection(QTcpSocket *socket, Responder responder, Refuser refuser, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_responder(std::move(responder))
    , m_refuser(std::move(refuser))
    , m_idleTimer(new QTimer(this))
{
    m_socket->setParent(this);
    // Answers go out at once rather than waiting to be joined with more bytes.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(idleTimeoutMs);
    connect(m_idleTimer, &QTimer::timeout, this, [this] {
        // A delay longer than 120000 ms lets the timer fire while an answer is pending. The
        // connection then stays open, and send() starts the timer again.
        if (!m_busy)
            close();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readIncoming);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            deleteLater();
    });
    m_idleTimer->start();
}

HttpConnection::~HttpConnection() = default;

void HttpConnection::close()
{
    // The flag stops requests still in m_buffer from being parsed, while disconnectFromHost()
    // first writes out the bytes already queued, such as the last answer.
    m_closing = true;
    m_socket->disconnectFromHost();
}

void HttpConnection::readIncoming()
{
    m_buffer += m_socket->readAll();
    m_idleTimer->start();
    processBuffer();
}

void HttpConnection::processBuffer()
{
    // One read may bring several requests. If the first is delayed, the second waits in m_buffer
    // until the delay ends and processBuffer() is called again.
    while (!m_busy && !m_closing) {
        const HttpRequestParser::State state = m_parser.feed(m_buffer);
        if (state == HttpRequestParser::State::NeedMore)
            return;
        if (state == HttpRequestParser::State::Error) {
            HttpResponse response = m_refuser(m_parser.errorStatus(), m_parser.errorText());
            response.closeAfter = true;
            m_buffer.clear();
            send(response, false);
            return;
        }
        const HttpRequest request = m_parser.take();
        HttpResponse response = m_responder(request, m_socket->peerAddress());
        if (!request.keepAlive())
            response.closeAfter = true;
        deliver(response, request.method == "HEAD");
    }
}

void HttpConnection::deliver(const HttpResponse &response, bool headOnly)
{
    if (response.delivery == HttpResponse::Delivery::Hold) {
        // Never answered; the client gives up on its own time-out.
        m_busy = true;
        // m_busy is not cleared after a hold, so later requests on this connection stay unparsed.
        m_idleTimer->stop();
        return;
    }
    if (response.delayMs > 0) {
        m_busy = true;
        QPointer<HttpConnection> self(this);
        QTimer::singleShot(response.delayMs, this, [this, response, headOnly] {
            m_busy = false;
            send(response, headOnly);
            processBuffer();
        });
        return;
    }
    send(response, headOnly);
}

void HttpConnection::send(const HttpResponse &response, bool headOnly)
{
    if (response.delivery == HttpResponse::Delivery::Close) {
        m_closing = true;
        // abort() drops the connection without sending unsent bytes, unlike close().
        m_socket->abort();
        deleteLater();
        return;
    }
    m_socket->write(response.serialized(headOnly));
    m_idleTimer->start();
    if (response.closeAfter)
        close();
}

} // namespace Sandbox
