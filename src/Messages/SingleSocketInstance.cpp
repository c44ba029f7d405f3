#include "Messages/SingleSocketInstance.h"

#include "Kit/Timer.h"

#include <QTcpSocket>

SingleSocketInstance &SingleSocketInstance::sharedInstance()
{
    static SingleSocketInstance *instance = new SingleSocketInstance;
    return *instance;
}

SingleSocketInstance::SingleSocketInstance()
    : m_socket(new QTcpSocket(this))
    , m_reconnect(new Kit::Timer(this))
{
}

void SingleSocketInstance::cutOffSocket()
{
    m_wanted = true;
    m_reconnect->stop();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->disconnectFromHost();
}

bool SingleSocketInstance::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}
