/*
 * Gives tests ways to wait on events instead of fixed delays, plus two loopback endpoints for
 * connections that fail or stall. The waiting functions start work that sets a flag, then run the
 * event loop until the flag is seen or the time is up. ClosedPort holds a bare socket for its
 * lifetime; HeldServer collects connections with pending requests until answerAll replies to them.
 */
#include "Waiting.h"

#include "Network/X_Net.h"

#include <QCoreApplication>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

bool runQueued(int timeoutMs)
{
    // Shared with the queued call instead of captured by reference: after a timeout the call may
    // still run, when this function's locals are gone.
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
            QCoreApplication::instance(), [ran] { *ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([ran] { return *ran; }, timeoutMs);
}

bool roundTrip(int timeoutMs)
{
    QObject context;
    auto answered = std::make_shared<bool>(false);
    auto *net = new X_Net(&context);
    net->showLoading = false;
    net->showAlert = false;
    // The arguments are ignored, so a completion reporting failure counts as an answer too.
    net->completion = [answered](const QVariant &, bool, bool) { *answered = true; };
    net->RequestData(115, {}); // the intranet check: no login, no state
    return QTest::qWaitFor([answered] { return *answered; }, timeoutMs);
}

int callsAfterClose(const ContextStart &start, int timeoutMs)
{
    auto closedCalls = std::make_shared<int>(0);
    auto markerHeard = std::make_shared<bool>(false);

    auto *closed = new QObject;
    start(closed, [closedCalls] { ++*closedCalls; });
    // Deleted without returning to the event loop first, so a queued result finds its context
    // gone. A call made synchronously inside start is still counted.
    delete closed;

    QObject live;
    start(&live, [markerHeard] { *markerHeard = true; });
    if (!QTest::qWaitFor([markerHeard] { return *markerHeard; }, timeoutMs))
        return -1;
    // A call made in the same turn as the marker's, queued behind it, comes now.
    runQueued(timeoutMs);
    return *closedCalls;
}

ClosedPort::ClosedPort()
{
    // Bound without SO_REUSEADDR and never listening: connections get a reset, and no other
    // socket can bind the port while this one holds it.
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // On either failure m_port stays 0; a descriptor that was opened is still closed by the
    // destructor.
    if (m_fd < 0) {
        qWarning("closed port: no socket");
        return;
    }
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    // Binding to port 0 lets the system choose a free port, and getsockname then reads back which
    // one it was.
    socklen_t length = sizeof address;
    if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        qWarning("closed port: bind failed");
        return;
    }
    m_port = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString ClosedPort::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

HeldServer::HeldServer()
    : m_server(std::make_unique<QTcpServer>())
{
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qWarning("held server: cannot listen");
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Held from its first bytes on; the rest of the request is of no interest.
                socket->readAll();
                // A request arriving in two pieces raises readyRead twice; the property keeps its
                // socket from being listed twice.
                if (!socket->property("held").toBool()) {
                    socket->setProperty("held", true);
                    m_held.append(socket);
                }
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

HeldServer::~HeldServer() = default;

quint16 HeldServer::port() const
{
    return m_server->serverPort();
}

QString HeldServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

int HeldServer::held() const
{
    int count = 0;
    // Sockets delete themselves on disconnect, which nulls their guarded pointers. With three held
    // and one client gone, this returns 2.
    for (const QPointer<QTcpSocket> &socket : m_held)
        count += socket ? 1 : 0;
    return count;
}

void HeldServer::answerAll()
{
    // The list is emptied first, so held() is 0 from here on and a request that arrives later
    // waits for the next call.
    const auto held = std::exchange(m_held, {});
    for (const QPointer<QTcpSocket> &socket : held) {
        if (!socket)
            continue;
        socket->write("HTTP/1.1 500 Held\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        // Closes only after the pending reply bytes have been written.
        socket->disconnectFromHost();
    }
}

void HeldServer::whenHeld(int count, QObject *context, std::function<void()> then)
{
    // The timer is a child of context and context is also the receiver, so destroying it ends the
    // polling.
    auto *poll = new QTimer(context);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, context, [this, count, poll, then = std::move(then)] {
        if (held() < count)
            return;
        // Stopped before then() runs, because then() may start an event loop of its own, where
        // another tick would call it again.
        poll->stop();
        poll->deleteLater();
        then();
    });
    poll->start();
}

} // namespace TestSupport
