#pragma once

#include "Messages/ChatFrameBuffer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QAbstractSocket>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTcpSocket;
class SocketStateDeletegate;

namespace Kit {
class Timer;
}

// The one chat-socket client: binds the logged-in seller on a TCP connection to the chat host,
// sends a heartbeat every 180 s, stores the message frames the server pushes and hands them to
// the listening page (or refreshes the badges). A close the application did not ask for is
// followed by a new connection 10 s later. Two HTTP form calls on the chat host send a message
// and report one as received. Nothing opens the connection but that reconnect.
class SingleSocketInstance : public QObject
{
    Q_OBJECT

public:
    static SingleSocketInstance &sharedInstance();

    static constexpr int connectTimeoutMs = 3000;
    static constexpr int writeTimeoutMs = 10000;
    static constexpr int heartbeatMs = 180000;
    static constexpr int reconnectMs = 10000;
    static constexpr int httpTimeoutMs = 5000;

    // A new connection to the chat host (the previous socket is dropped).
    void socketConnectHost();
    // Closes the current connection for good: its socket is marked, so no reconnect follows.
    // Before any connect it does nothing.
    void cutOffSocket();
    bool isConnected() const;
    // Unconnected before the first connect and between a close and the reconnect.
    QAbstractSocket::SocketState state() const;
    // Whether the current socket was closed by the application.
    bool disconnectionWanted() const;

    void longConnectToSocket();
    // Posts a chat message and waits up to 5 s, painting but taking no input. The reply body
    // whatever its status, or none.
    std::optional<QString> sendMessage(const QString &content, const QString &sender,
                                       const QString &receiver, int messageType);
    // Reports a message as received, without waiting; the reply is discarded.
    void setOfflineMessage(const QString &messageId);
    void getOfflineMessage() {}
    // Handles the queued frames, oldest first, one at a time.
    void toParser();
    bool isKF(const QString &account) const;
    static QString stringFromInterval(const QString &milliseconds);

    void setDelegate(SocketStateDeletegate *delegate) { m_delegate = delegate; }
    SocketStateDeletegate *delegate() const { return m_delegate; }
    // Called once the bind frame has been written.
    std::function<void()> loginBack;

    // The chat host and its two ports, from the settings.
    static QString chatHost();
    static int socketPort();
    static int httpPort();

Q_SIGNALS:
    // After each frame has been handled (tests wait for it).
    void frameHandled();

private:
    SingleSocketInstance();
    void onConnected();
    void onClosed(QTcpSocket *socket);
    void writeFrame(const QByteArray &frame, int tag);
    void onReadyRead();
    void handleFrame(const QByteArray &frame, bool lastInQueue);
    QNetworkReply *post(const QString &path, const QString &body);

    QTcpSocket *m_socket = nullptr;
    Kit::Timer *m_reconnect = nullptr;
    Kit::Timer *m_heartbeat = nullptr;
    Kit::Timer *m_connectTimeout = nullptr;
    Kit::Timer *m_writeTimeout = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    ChatFrameBuffer m_buffer;
    QList<QByteArray> m_messageToParse;
    QList<int> m_pendingWrites; // tags of the writes not yet finished, with their sizes below
    QList<qint64> m_pendingSizes;
    bool m_parsing = false;
    SocketStateDeletegate *m_delegate = nullptr;
};
