#pragma once

#include <QObject>

class QTcpSocket;

namespace Kit {
class Timer;
}

// The one chat-socket object. Cutting it off marks the disconnection as wanted, so that no
// reconnect follows; it is harmless when the socket is not connected.
class SingleSocketInstance : public QObject
{
    Q_OBJECT

public:
    static SingleSocketInstance &sharedInstance();

    void cutOffSocket();
    bool isConnected() const;
    bool disconnectionWanted() const { return m_wanted; }

private:
    SingleSocketInstance();
    QTcpSocket *m_socket = nullptr;
    Kit::Timer *m_reconnect = nullptr;
    bool m_wanted = false;
};
