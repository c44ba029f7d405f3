#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace Sandbox::Handlers {

// The chat service's socket side: takes the client's connections on a loopback port, keeps the
// bind and heartbeat frames of each (frames are UTF-8 XML ended by the byte 0x08), and pushes
// message frames to a bound account when a test or a person asks through the control call.
//
//     ChatPeer &peer = server.chatPeer();
//     server.startChat(0);                         // a free port
//     peer.push({{"account", "1200"}, {"how", "split"}});
class ChatPeer : public QObject
{
    Q_OBJECT

public:
    struct Connection
    {
        QPointer<QTcpSocket> socket;
        QString account; // from the last bind frame
        QString deviceId;
        QString device;
        QString channel;
        QString timestamp; // of the last bind frame
        int binds = 0;
        int heartbeats = 0;
        QList<QByteArray> frames; // every frame received, without its 0x08
        QByteArray pending;       // bytes of a frame not ended yet
        QByteArray held;          // bytes to write after the pause of a split frame
        bool holding = false;
    };

    explicit ChatPeer(QObject *parent = nullptr);
    ~ChatPeer() override;

    // Listens on loopback (0 for a free port); answers the port, or 0 when it could not.
    quint16 start(quint16 port = 0, const QHostAddress &address = QHostAddress::LocalHost);
    void stop();
    quint16 port() const;
    QString errorString() const { return m_error; }

    const QList<Connection> &connections() const { return m_connections; }
    // {"port", "connections": [{"account", "binds", "heartbeats", "open", "deviceId",
    // "device", "channel", "timestamp"}]}
    QJsonObject toJson() const;

    // Sends to the newest open connection bound to "account". "how": "whole" (default),
    // "several" ("count" frames in one write), "split" (two writes), "splitInCharacter" (two
    // writes cut inside a Chinese character), "malformed", "otherType", "unknownSender",
    // "reply" (a "reply" element inside the message), "close" (closes the connection).
    // "sender", "receiver" (default the account), "content", "mid" (default a new id) and
    // "timestamp" (milliseconds; default `nowMs`) fill the frame. Answers the mids sent, or
    // sets *refused.
    QStringList push(const QJsonObject &request, qint64 nowMs, QString *refused);

    // One message frame, 0x08 included.
    static QByteArray messageFrame(const QString &mid, const QString &type, const QString &content,
                                   const QString &sender, const QString &receiver,
                                   const QString &timestamp, bool withReply = false);

Q_SIGNALS:
    // After frames of a connection were read.
    void framesReceived();

private:
    void read(int index);
    int connectionOf(const QString &account) const;
    // Writes now, or after the bytes a split frame still holds back, keeping their order.
    void write(int index, const QByteArray &bytes);

    QTcpServer *m_server = nullptr;
    QList<Connection> m_connections;
    QString m_error;
    qint64 m_nextMid;
};

} // namespace Sandbox::Handlers
