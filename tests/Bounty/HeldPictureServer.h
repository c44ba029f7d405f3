/*
 * Serves one small red PNG over plain HTTP, so a test can look at a page while its picture is
 * still loading. Incoming bytes are gathered by socket, and a request is whole once its blank line
 * has arrived. A test waits on requested(), looks at the page, then calls answerAll().
 */
#pragma once

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A picture address on loopback whose answers wait until the test lets them go: every request
// is held until answerAll(), and those that come later are answered at once.
class HeldPictureServer
{
public:
    HeldPictureServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                m_pending.append(socket);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may come in pieces, so the bytes are appended and judged whole
                    // later.
                    m_requests[socket] += socket->readAll();
                    if (m_answering)
                        answerAll();
                });
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/task.png").arg(m_server.serverPort())); }
    // Requests come in so far, whole.
    int requested() const
    {
        // Answered requests stay in the map, so this counts all whole requests so far.
        int whole = 0;
        for (const QByteArray &request : m_requests)
            whole += request.contains("\r\n\r\n") ? 1 : 0;
        return whole;
    }

    void answerAll()
    {
        m_answering = true;
        for (auto it = m_requests.begin(); it != m_requests.end(); ++it) {
            QTcpSocket *socket = it.key();
            // Skips sockets already answered or destroyed, whose QPointer has become null, and
            // requests still incomplete.
            if (!m_pending.contains(socket) || !it.value().contains("\r\n\r\n"))
                continue;
            m_pending.removeAll(socket);
            const QByteArray body = picture();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            // Closes only after the written bytes have gone out.
            socket->disconnectFromHost();
        }
    }

    static QSize pictureSize() { return QSize(8, 6); }

private:
    static QByteArray picture()
    {
        QImage image(pictureSize(), QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray body;
        QBuffer buffer(&body);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return body;
    }

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_pending;
    QMap<QTcpSocket *, QByteArray> m_requests;
    bool m_answering = false;
};
