/*
 * Keeps one chat connection going as a cycle of socket signals and timers: connect, bind,
 * heartbeat and, after an unexpected close, a delayed new connect. Outgoing frames are tracked in
 * two parallel lists, so that reported bytes can be matched to the frame they finish. Incoming
 * bytes become frames in a queue that is drained one by one; an accepted message is stored first
 * and passed on in a later turn of the event loop. Socket handlers compare their socket with
 * m_socket, so a replaced connection cannot disturb the current one.
 */
#include "Messages/SingleSocketInstance.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Common/WebHosts.h"
#include "Kit/Clock.h"
#include "Kit/Device.h"
#include "Kit/Settings.h"
#include "Kit/Timer.h"
#include "Messages/ChatFrameRules.h"
#include "Messages/MessageTimeRules.h"
#include "Messages/ReceiveMessage.h"
#include "Messages/SocketStateDeletegate.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QUrl>

namespace {

// The mark of a socket the application closed itself: it belongs to that socket object only.
constexpr char closedByApp[] = "closedByApplication";
// The tag stays with a write until its last byte is out, so that loginBack runs for the bind frame
// and not for a heartbeat.
constexpr int bindTag = 1;
constexpr int heartbeatTag = 0;

} // namespace

SingleSocketInstance &SingleSocketInstance::sharedInstance()
{
    // Created at the first call and never deleted, so its destructor does not run during program
    // exit.
    static SingleSocketInstance *instance = new SingleSocketInstance;
    return *instance;
}

SingleSocketInstance::SingleSocketInstance()
    : m_reconnect(new Kit::Timer(this))
    , m_heartbeat(new Kit::Timer(this))
    , m_connectTimeout(new Kit::Timer(this))
    , m_writeTimeout(new Kit::Timer(this))
    , m_network(new QNetworkAccessManager(this))
{
    connect(m_reconnect, &Kit::Timer::timeout, this, &SingleSocketInstance::socketConnectHost);
    connect(m_heartbeat, &Kit::Timer::timeout, this, &SingleSocketInstance::longConnectToSocket);
    // Aborting brings the socket to the unconnected state, so a connect that takes longer than 3 s
    // ends in onClosed and is tried again 10 s later.
    connect(m_connectTimeout, &Kit::Timer::timeout, this, [this] {
        if (m_socket && m_socket->state() != QAbstractSocket::ConnectedState)
            m_socket->abort();
    });
    connect(m_writeTimeout, &Kit::Timer::timeout, this, [this] {
        if (m_socket)
            m_socket->abort();
    });
}

QString SingleSocketInstance::chatHost()
{
    // Only the host name is taken from the address; the socket and the HTTP calls each have a port
    // setting of their own.
    return QUrl(WebHosts::chatHost()).host();
}

int SingleSocketInstance::socketPort()
{
    return Kit::Settings::instance().value(QStringLiteral("chatSocketPort"), 28888).toInt();
}

int SingleSocketInstance::httpPort()
{
    return Kit::Settings::instance().value(QStringLiteral("chatHttpPort"), 8080).toInt();
}

void SingleSocketInstance::socketConnectHost()
{
    m_reconnect->stop();
    if (m_socket) {
        // The previous socket is dropped: its own close no longer counts.
        QTcpSocket *old = m_socket;
        // The old socket is cut off from this object before abort(), or its state change would
        // count as a lost connection and start a reconnect. Its deletion waits for the event loop,
        // as this call may come from inside one of its signals.
        m_socket = nullptr;
        old->disconnect(this);
        old->abort();
        old->deleteLater();
    }
    // Leftover input and write sizes belong to the old connection; the new socket's written bytes
    // would otherwise be charged to them. Frames already in m_messageToParse are kept and still
    // get handled.
    m_buffer.clear();
    m_pendingWrites.clear();
    m_pendingSizes.clear();
    m_writeTimeout->stop();
    auto *socket = new QTcpSocket(this);
    m_socket = socket;
    connect(socket, &QTcpSocket::connected, this, &SingleSocketInstance::onConnected);
    connect(socket, &QTcpSocket::readyRead, this, &SingleSocketInstance::onReadyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket](qint64 written) {
        if (socket != m_socket)
            return;
        // One report can cover part of a frame or several. With 40 and 6 bytes pending, a report
        // of 43 finishes the first and leaves 3 of the second. Tag and size are both removed
        // before loginBack runs, so the lists match if it writes again.
        while (written > 0 && !m_pendingSizes.isEmpty()) {
            const qint64 take = qMin(written, m_pendingSizes.first());
            m_pendingSizes.first() -= take;
            written -= take;
            if (m_pendingSizes.first() == 0) {
                m_pendingSizes.removeFirst();
                const int tag = m_pendingWrites.takeFirst();
                if (tag == bindTag && loginBack)
                    loginBack();
            }
        }
        if (m_pendingSizes.isEmpty())
            m_writeTimeout->stop();
    });
    // A failed connect and a lost connection both end in the unconnected state, so one handler
    // serves both.
    connect(socket, &QAbstractSocket::stateChanged, this,
            [this, socket](QAbstractSocket::SocketState state) {
                if (state == QAbstractSocket::UnconnectedState)
                    onClosed(socket);
            });
    m_connectTimeout->start(connectTimeoutMs, false);
    socket->connectToHost(chatHost(), quint16(socketPort()));
}

void SingleSocketInstance::onConnected()
{
    m_connectTimeout->stop();
    const QString seller = Singleton::shareInstance()->sellerIdText();
    writeFrame(ChatFrameRules::bindFrame(Kit::Clock::msecsSinceEpoch(), seller,
                                         ShareMethod::getIOSUUID(), Kit::Device::model()),
               bindTag);
    // The bind frame is written before the first heartbeat. The timer alone would send that
    // heartbeat only after 180 s, so it is fired once by hand.
    m_heartbeat->start(heartbeatMs, true);
    m_heartbeat->fire();
}

void SingleSocketInstance::writeFrame(const QByteArray &frame, int tag)
{
    // Without a connection the frame is dropped, not kept for later; onConnected writes a new bind
    // frame for each connection.
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_pendingWrites.append(tag);
    m_pendingSizes.append(frame.size());
    m_socket->write(frame);
    // The limit runs from the first pending write: a frame added meanwhile does not extend it, and
    // it is stopped once all sizes are used up.
    if (!m_writeTimeout->isActive())
        m_writeTimeout->start(writeTimeoutMs, false);
}

void SingleSocketInstance::longConnectToSocket()
{
    writeFrame(ChatFrameRules::heartbeatFrame(), heartbeatTag);
}

void SingleSocketInstance::onClosed(QTcpSocket *socket)
{
    if (socket != m_socket)
        return;
    m_connectTimeout->stop();
    m_writeTimeout->stop();
    m_heartbeat->stop();
    // The mark sits on the socket object, so a later socketConnectHost starts with an unmarked
    // socket and reconnects as usual.
    if (socket->property(closedByApp).toBool())
        return;
    m_reconnect->start(reconnectMs, false);
}

void SingleSocketInstance::cutOffSocket()
{
    if (!m_socket)
        return;
    // Marked before the disconnect, because the socket may become unconnected within that call and
    // onClosed then reads the mark. Stopping m_reconnect covers a socket that has already closed
    // and is waiting for its next try.
    m_socket->setProperty(closedByApp, true);
    m_heartbeat->stop();
    m_reconnect->stop();
    m_socket->disconnectFromHost();
}

bool SingleSocketInstance::isConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

QAbstractSocket::SocketState SingleSocketInstance::state() const
{
    return m_socket ? m_socket->state() : QAbstractSocket::UnconnectedState;
}

bool SingleSocketInstance::disconnectionWanted() const
{
    return m_socket && m_socket->property(closedByApp).toBool();
}

void SingleSocketInstance::onReadyRead()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket || socket != m_socket)
        return;
    // TCP keeps no frame borders: one read may end inside a frame or hold several, so the bytes
    // pass through m_buffer.
    m_messageToParse.append(m_buffer.feed(socket->readAll()));
    toParser();
}

void SingleSocketInstance::toParser()
{
    // One frame at a time: a delegate or a badge refresh runs on a later turn, never inside.
    if (m_parsing)
        return;
    m_parsing = true;
    while (!m_messageToParse.isEmpty()) {
        // Taken before the frame leaves the queue: of three queued frames only the third counts as
        // last, which keeps the earlier ones from refreshing the badges.
        const bool last = m_messageToParse.size() == 1;
        const QByteArray frame = m_messageToParse.takeFirst();
        handleFrame(frame, last);
        Q_EMIT frameHandled();
    }
    m_parsing = false;
}

void SingleSocketInstance::handleFrame(const QByteArray &frame, bool lastInQueue)
{
    const ChatFrameRules::Parsed parsed = ChatFrameRules::parseFrame(frame);
    if (parsed.outcome != ChatFrameRules::Outcome::Message)
        return;
    ReceiveMessage record = parsed.record;
    // Only type 0 from a sender known to isKF goes on; other frames are neither stored nor
    // announced.
    if (record.messageType != 0 || !isKF(record.sender))
        return;
    record.isread = 0;
    ReceiveMessage::save(record);
    if (m_delegate) {
        QMetaObject::invokeMethod(
            this,
            [this, record] {
                // The delegate may have been unset or replaced since the call was queued, so it is
                // looked up again. The record is captured by value because the local one is gone
                // by then.
                if (m_delegate)
                    m_delegate->receiveMessage(record);
            },
            Qt::QueuedConnection);
    } else if (lastInQueue) {
        QMetaObject::invokeMethod(this, [] { ShareMethod::addBadge(1); }, Qt::QueuedConnection);
    }
}

bool SingleSocketInstance::isKF(const QString &account) const
{
    return ReceiveMessage::isChatEver(account);
}

QString SingleSocketInstance::stringFromInterval(const QString &milliseconds)
{
    return MessageTimeRules::stringFromInterval(milliseconds);
}

// A form post to the chat host's HTTP port, with the extra length header the service reads.
QNetworkReply *SingleSocketInstance::post(const QString &path, const QString &body)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(chatHost());
    url.setPort(httpPort());
    url.setPath(path);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    // Sent under this spelling, beside the standard length header that Qt adds for the body
    // itself.
    request.setRawHeader("Content-Lenght", ChatFrameRules::contentLenght(body));
    return m_network->post(request, body.toUtf8());
}

// Makes the asynchronous post a blocking call with a local event loop, which ends at the reply or
// at the timeout. A timeout and an empty body both give no value, so the caller cannot tell them
// apart.
std::optional<QString> SingleSocketInstance::sendMessage(const QString &content,
                                                         const QString &sender,
                                                         const QString &receiver, int messageType)
{
    const QString body = ChatFrameRules::sendBody(receiver, sender, content, messageType);
    QNetworkReply *reply = post(QStringLiteral("/ichat/cgi/message_send.api"), body);
    Kit::Timer timeout;
    bool timedOut = false;
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&timeout, &Kit::Timer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    timeout.start(httpTimeoutMs, false);
    // Paints and serves timers and sockets; the user cannot act until the answer is in.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timeout.stop();
    std::optional<QString> out;
    if (timedOut) {
        // abort() emits finished(), so the reply is first cut off from the loop that has already
        // ended.
        reply->disconnect(&loop);
        reply->abort();
    } else {
        const QByteArray data = reply->readAll();
        if (!data.isEmpty())
            out = QString::fromUtf8(data);
    }
    reply->deleteLater();
    return out;
}

void SingleSocketInstance::setOfflineMessage(const QString &messageId)
{
    QNetworkReply *reply = post(QStringLiteral("/ichat/cgi/message_received.api"),
                                ChatFrameRules::receivedBody(messageId));
    // The timer is a child of the reply and goes with it. On a timeout abort() emits finished(),
    // so the handler below frees the reply in that case too.
    auto *timeout = new Kit::Timer(reply);
    connect(timeout, &Kit::Timer::timeout, reply, &QNetworkReply::abort);
    timeout->start(httpTimeoutMs, false);
    // The answer is read and discarded; a failure is ignored.
    connect(reply, &QNetworkReply::finished, reply, [reply] {
        reply->readAll();
        reply->deleteLater();
    });
}
