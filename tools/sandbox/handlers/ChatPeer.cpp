/*
 * Plays the server end of a chat link, so that a client can be sent well-formed, broken or split
 * messages on demand. An accepted socket gets a record in m_connections; read() cuts the incoming
 * stream into frames and notes binds and heartbeats there. push() finds the open connection bound
 * to an account, builds XML frames and hands them to write(), which queues bytes while a split
 * frame is unfinished. Records are not removed here, even by stop(), because callbacks refer to
 * them by index. The Server methods at the end forward to one peer, which startChat must have
 * created before pushChat can work.
 */
#include "sandbox/handlers/ChatPeer.h"

#include "sandbox/Server.h"
#include "sandbox/Values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace Sandbox::Handlers {

namespace {

// Ends each frame in both directions. XML 1.0 does not allow this character, so a well-formed
// document cannot contain it.
constexpr char chatFrameEnd = '\x08';
// The second write of a split frame waits this long, so that the client reads the halves apart.
constexpr int chatSplitPauseMs = 30;

QString chatElementText(const QByteArray &frame, const QString &name)
{
    // Finds the first element of that name without attributes or nested tags; otherwise
    // captured(1) is empty. The name goes into the pattern unescaped, so it must be a plain word.
    // Entities in the text are not decoded.
    const QRegularExpression element(QStringLiteral("<%1>([^<]*)</%1>").arg(name));
    return element.match(QString::fromUtf8(frame)).captured(1);
}

} // namespace

ChatPeer::ChatPeer(QObject *parent)
    : QObject(parent)
    , m_nextMid(1100000)
{
}

ChatPeer::~ChatPeer()
{
    // Closes the sockets while m_connections still exists; QObject would delete its children only
    // after the members are gone.
    stop();
}

quint16 ChatPeer::start(quint16 port, const QHostAddress &address)
{
    // A second start changes nothing: the new port and address are ignored and the port in use is
    // returned.
    if (m_server)
        return m_server->serverPort();
    m_server = new QTcpServer(this);
    if (!m_server->listen(address, port)) {
        m_error = m_server->errorString();
        // Resetting the pointer makes port() report 0 and lets a later start() try again.
        delete m_server;
        m_server = nullptr;
        return 0;
    }
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting sockets, so the queue is drained.
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            // Taken before the append, so it is the position of the new record. The callback keeps
            // this index and not a reference, as the list may move its elements when it grows.
            const int index = int(m_connections.size());
            Connection connection;
            connection.socket = socket;
            m_connections << connection;
            connect(socket, &QTcpSocket::readyRead, this, [this, index] { read(index); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return m_server->serverPort();
}

void ChatPeer::stop()
{
    if (!m_server)
        return;
    // abort() drops the links at once and discards unsent bytes.
    for (const Connection &c : std::as_const(m_connections))
        if (c.socket)
            c.socket->abort();
    delete m_server;
    m_server = nullptr;
}

quint16 ChatPeer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

void ChatPeer::read(int index)
{
    Connection &c = m_connections[index];
    if (!c.socket)
        return;
    // TCP keeps no frame borders, so an unfinished tail waits here for the next read. If "A", the
    // end byte and "B" arrive, "A" becomes a frame and "B" stays pending.
    c.pending += c.socket->readAll();
    qsizetype end;
    while ((end = c.pending.indexOf(chatFrameEnd)) >= 0) {
        const QByteArray frame = c.pending.left(end);
        // The end byte must go too; left in place, it would be found at position 0 again and the
        // loop would never finish.
        c.pending.remove(0, end + 1);
        c.frames << frame;
        const QString key = chatElementText(frame, QStringLiteral("key"));
        if (key == QLatin1String("client_bind")) {
            // A repeated bind raises the count and overwrites the details, so connectionOf() goes
            // by the latest account.
            ++c.binds;
            c.account = chatElementText(frame, QStringLiteral("account"));
            c.deviceId = chatElementText(frame, QStringLiteral("deviceId"));
            c.device = chatElementText(frame, QStringLiteral("device"));
            c.channel = chatElementText(frame, QStringLiteral("channel"));
            c.timestamp = chatElementText(frame, QStringLiteral("timestamp"));
        } else if (key == QLatin1String("client_heartbeat")) {
            ++c.heartbeats;
        }
    }
    // Emitted once per read, even if no frame was completed.
    Q_EMIT framesReceived();
}

QJsonObject ChatPeer::toJson() const
{
    QJsonArray list;
    for (const Connection &c : m_connections) {
        list.append(QJsonObject{
            {QStringLiteral("account"), c.account},
            {QStringLiteral("binds"), c.binds},
            {QStringLiteral("heartbeats"), c.heartbeats},
            {QStringLiteral("open"), bool(c.socket) && c.socket->state() == QAbstractSocket::ConnectedState},
            {QStringLiteral("deviceId"), c.deviceId},
            {QStringLiteral("device"), c.device},
            {QStringLiteral("channel"), c.channel},
            {QStringLiteral("timestamp"), c.timestamp}});
    }
    return QJsonObject{{QStringLiteral("port"), int(port())}, {QStringLiteral("connections"), list}};
}

int ChatPeer::connectionOf(const QString &account) const
{
    // Searches from the newest record, so after a reconnect the latest open link of the account is
    // chosen over an older one.
    for (int i = int(m_connections.size()) - 1; i >= 0; --i) {
        const Connection &c = m_connections.at(i);
        if (c.account == account && c.socket && c.socket->state() == QAbstractSocket::ConnectedState)
            return i;
    }
    return -1;
}

void ChatPeer::write(int index, const QByteArray &bytes)
{
    Connection &c = m_connections[index];
    // While the second half of a frame is waiting, anything else must queue behind it, or it would
    // land in the middle of that frame.
    if (c.holding)
        c.held += bytes;
    else if (c.socket)
        c.socket->write(bytes);
}

QByteArray ChatPeer::messageFrame(const QString &mid, const QString &type, const QString &content,
                                  const QString &sender, const QString &receiver,
                                  const QString &timestamp, bool withReply)
{
    // The arg() overload with several arguments replaces all markers in one pass, so a content
    // such as "%4" is not itself replaced by the sender.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><message><mid>%1</mid>"
                                 "<type>%2</type><content>%3</content><sender>%4</sender>"
                                 "<receiver>%5</receiver><timestamp>%6</timestamp>")
                      .arg(mid.toHtmlEscaped(), type.toHtmlEscaped(), content.toHtmlEscaped(),
                           sender.toHtmlEscaped(), receiver.toHtmlEscaped(), timestamp.toHtmlEscaped());
    if (withReply)
        xml += QStringLiteral("<reply>1</reply>");
    xml += QStringLiteral("</message>");
    return xml.toUtf8() + chatFrameEnd;
}

// Returns the ids of the messages sent. An empty list means a refusal, with the reason in refused,
// or a "close", which leaves refused untouched.
QStringList ChatPeer::push(const QJsonObject &request, qint64 nowMs, QString *refused)
{
    const QString account = request.value(QStringLiteral("account")).toVariant().toString();
    const int index = connectionOf(account);
    if (index < 0) {
        *refused = QStringLiteral("no open connection is bound to account %1").arg(account);
        return {};
    }
    const QString how = request.value(QStringLiteral("how")).toString(QStringLiteral("whole"));
    if (how == QLatin1String("close")) {
        m_connections[index].socket->disconnectFromHost();
        return {};
    }
    // Numbers and texts are both accepted. The fallback covers absent and null only: an explicit
    // empty "content" is sent empty.
    const auto text = [&](const char *key, const QString &fallback) {
        const QJsonValue v = request.value(QLatin1String(key));
        return v.isUndefined() || v.isNull() ? fallback : v.toVariant().toString();
    };
    // An account that never chatted with anyone.
    const QString sender = how == QLatin1String("unknownSender") ? QStringLiteral("1100999")
                                                                 : text("sender", QString());
    if (sender.isEmpty() && how != QLatin1String("malformed")) {
        *refused = QStringLiteral("a message needs its \"sender\"");
        return {};
    }
    const QString receiver = text("receiver", account);
    const QString content = text("content", QStringLiteral("你好，在吗？"));
    const QString timestamp = text("timestamp", QString::number(nowMs));
    const QString type = how == QLatin1String("otherType") ? QStringLiteral("1") : text("type", QStringLiteral("0"));
    // Only "several" reads "count": a missing one gives 3, 0 becomes 1 and 250 becomes 100.
    const int count = how == QLatin1String("several") ? qBound(1, request.value(QStringLiteral("count")).toInt(3), 100) : 1;

    QStringList mids;
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        // The request's own "mid" counts only for a single frame, as several would share it. The
        // counter advances either way, because the fallback is evaluated before the call.
        const QString mid = count == 1 ? text("mid", QString::number(m_nextMid++))
                                       : QString::number(m_nextMid++);
        mids << mid;
        bytes += messageFrame(mid, type, content, sender, receiver, timestamp,
                              how == QLatin1String("reply"));
    }
    if (how == QLatin1String("malformed")) {
        // A frame that passes the client's first test but is no XML document.
        bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><message><mid>" + mids.first().toUtf8()
            + "<content></message>" + chatFrameEnd;
    } else if (how != QLatin1String("whole") && how != QLatin1String("several")
               && how != QLatin1String("otherType") && how != QLatin1String("unknownSender")
               && how != QLatin1String("reply") && how != QLatin1String("split")
               && how != QLatin1String("splitInCharacter")) {
        *refused = QStringLiteral("unknown \"how\": %1").arg(how);
        return {};
    }
    // Stays -1 when the bytes go out in one piece.
    qsizetype cut = -1;
    if (how == QLatin1String("split")) {
        cut = bytes.size() / 2;
    } else if (how == QLatin1String("splitInCharacter")) {
        // One byte into the first character of three UTF-8 bytes of the content.
        const qsizetype contentAt = bytes.indexOf("<content>") + 9;
        for (qsizetype i = contentAt; i < bytes.size(); ++i) {
            // In UTF-8 a lead byte of the form 1110xxxx opens a three-byte character. 你 is E4 BD
            // A0: E4 & F0 is E0, so the first part ends with E4 and the second begins with BD A0.
            if ((uchar(bytes.at(i)) & 0xF0) == 0xE0) {
                cut = i + 1;
                break;
            }
        }
        if (cut < 0) {
            *refused = QStringLiteral("the content holds no Chinese character to split");
            return {};
        }
    }
    if (cut < 0) {
        write(index, bytes);
        return mids;
    }
    // Must come before holding is set, or write() would queue the first half as well.
    write(index, bytes.left(cut));
    if (m_connections[index].socket)
        m_connections[index].socket->flush();
    m_connections[index].holding = true;
    m_connections[index].held += bytes.mid(cut);
    // The timer is tied to this object, so it does not fire once the peer is destroyed.
    QTimer::singleShot(chatSplitPauseMs, this, [this, index] {
        Connection &c = m_connections[index];
        // Cleared first, otherwise write() would put the bytes back into held.
        c.holding = false;
        write(index, std::exchange(c.held, QByteArray()));
    });
    return mids;
}

} // namespace Sandbox::Handlers

namespace Sandbox {

namespace {

Handlers::ChatPeer *chatPeerOf(const Server *server)
{
    // The peer is found by type among the server's direct children; the result is null until
    // startChat has run.
    return server->findChild<Handlers::ChatPeer *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// The server's chat members live beside the peer they serve.
quint16 Server::startChat(quint16 port)
{
    Handlers::ChatPeer *peer = chatPeerOf(this);
    // The server becomes the parent and so owns the peer. The peer outlives a failed start, and
    // the next call tries again with the same object.
    if (!peer)
        peer = new Handlers::ChatPeer(this);
    return peer->start(port);
}

quint16 Server::chatPort() const
{
    const Handlers::ChatPeer *peer = chatPeerOf(this);
    return peer ? peer->port() : 0;
}

QByteArray Server::chatState() const
{
    const Handlers::ChatPeer *peer = chatPeerOf(this);
    // Without a peer the answer keeps the same two keys, so a reader needs no special case.
    const QJsonObject state = peer ? peer->toJson()
                                   : QJsonObject{{QStringLiteral("port"), 0},
                                                 {QStringLiteral("connections"), QJsonArray()}};
    return jsonText(state);
}

QStringList Server::pushChat(const QByteArray &request, QString *refused)
{
    Handlers::ChatPeer *peer = chatPeerOf(this);
    if (!peer) {
        *refused = QStringLiteral("the chat peer is not started");
        return {};
    }
    // The server's clock supplies the timestamp for requests that name none.
    return peer->push(QJsonDocument::fromJson(request).object(), now().toMSecsSinceEpoch(), refused);
}

} // namespace Sandbox
