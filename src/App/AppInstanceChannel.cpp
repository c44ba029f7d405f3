/*
 * Passes one URL from a later process to the running one over a local socket, as one request line
 * and one answer line. The listening side claims the name, gathers each connection's bytes up to a
 * line end, checks the text and emits it; the sending side is a blocking static call that needs no
 * object. Both apply the same text check, so the sender stops a bad URL before connecting.
 * Unfinished input and the answered mark are kept as properties of each socket, so connections
 * cannot mix.
 */
#include "App/AppInstanceChannel.h"

#include "Kit/Settings.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTimer>

namespace {

QString userName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return user;
}

// One line: "URL <text>\n"; the answer "OK\n" or "ERR <reason>\n".
bool acceptable(const QString &text, QString *why)
{
    if (text.trimmed().isEmpty()) {
        *why = QStringLiteral("URL为空");
        return false;
    }
    // The limit counts UTF-8 bytes, as sent, not characters: a Chinese character usually takes
    // three.
    if (text.toUtf8().size() > AppInstanceChannel::maxUrlBytes) {
        *why = QStringLiteral("URL太长");
        return false;
    }
    // A line break inside the text would end the request line early and cut the URL.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        *why = QStringLiteral("URL不能有换行");
        return false;
    }
    return true;
}

} // namespace

AppInstanceChannel::AppInstanceChannel(QObject *parent)
    : QObject(parent)
{
}

AppInstanceChannel::~AppInstanceChannel()
{
    if (m_server)
        m_server->close();
}

QString AppInstanceChannel::channelNameFor(const QString &bundleIdentifier)
{
    const QString configured = Kit::Settings::instance().text(QStringLiteral("instanceChannel"));
    if (!configured.isEmpty())
        return configured;
    QString name = QStringLiteral("mall-app-%1-%2").arg(bundleIdentifier, userName());
    // Every character outside this set becomes "_", so a user "a b" gives "a_b"; a name taken from
    // the setting is used unchanged.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    return name.replace(unsafe, QStringLiteral("_"));
}

bool AppInstanceChannel::listen(const QString &name, QString *error)
{
    {
        // The probe has to come before removeServer below, which could otherwise take the name
        // away from a live instance.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(300)) {
            probe.abort();
            if (error)
                *error = QStringLiteral("another instance is running");
            return false;
        }
    }
    // A socket file left by an instance that ended badly is taken over.
    QLocalServer::removeServer(name);
    auto *server = new QLocalServer(this);
    // Set before listen(), because the access rights are applied when the socket is created.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        if (error)
            *error = server->errorString();
        delete server;
        return false;
    }
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, &AppInstanceChannel::serveConnection);
    return true;
}

bool AppInstanceChannel::isListening() const
{
    return m_server && m_server->isListening();
}

void AppInstanceChannel::serveConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Drops a peer that connects but never finishes its request. With the socket as context,
        // the timer dies with it and cannot touch a deleted object.
        QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->property("answered").toBool())
                return;
            // One readyRead may bring only part of a line, so the bytes kept from earlier reads go
            // in front.
            QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
            auto answer = [socket](const QByteArray &text) {
                socket->setProperty("answered", true);
                socket->write(text + '\n');
                socket->flush();
                socket->disconnectFromServer();
            };
            const qsizetype end = buffer.indexOf('\n');
            if (end < 0) {
                // The spare 8 bytes leave room for "URL ": the longest accepted request has 4 +
                // 8192 = 8196 bytes before its line end, under the bound of 8200. Beyond that the
                // peer is refused instead of being buffered further.
                if (buffer.size() > maxUrlBytes + 8)
                    answer("ERR " + QStringLiteral("URL太长").toUtf8());
                else
                    socket->setProperty("buffer", buffer);
                return;
            }
            const QByteArray line = buffer.left(end);
            if (!line.startsWith("URL ")) {
                answer("ERR unknown request");
                return;
            }
            const QString text = QString::fromUtf8(line.mid(4));
            QString why;
            if (!acceptable(text, &why)) {
                answer("ERR " + why.toUtf8());
                return;
            }
            // Answered before the signal, so slow work in a slot does not keep the sender waiting.
            // "OK" therefore means received, not opened.
            answer("OK");
            Q_EMIT openURLReceived(text.trimmed());
        });
    }
}

bool AppInstanceChannel::sendOpenURL(const QString &urlText, const QString &name, QString *reply,
                                     int timeoutMs)
{
    auto fail = [reply](const QString &why) {
        if (reply)
            *reply = why;
        return false;
    };
    QString why;
    if (!acceptable(urlText, &why))
        return fail(why);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return fail(QStringLiteral("no running instance"));
    socket.write("URL " + urlText.trimmed().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return fail(QStringLiteral("the URL could not be sent"));
    QByteArray answer;
    // The timeout applies to each wait, not to the whole exchange. When a wait fails, whatever has
    // arrived is still judged below.
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs))
            break;
        answer += socket.readAll();
    }
    answer = answer.trimmed();
    if (answer == "OK") {
        if (reply)
            *reply = QStringLiteral("OK");
        return true;
    }
    if (answer.startsWith("ERR "))
        return fail(QString::fromUtf8(answer.mid(4)));
    return fail(QStringLiteral("the running instance did not answer"));
}
