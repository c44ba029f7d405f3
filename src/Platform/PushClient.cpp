/*
 * Receives push payloads and hands them to the application, and also holds the sending side that
 * another process uses. listen opens a local socket, serveConnection gathers one length-prefixed
 * payload per connection, and the text goes either to the channel handler or through
 * deliverPayload, which sorts it into in-app message or remote notification.
 * sendToRunningApplication writes the same frame and waits for a one-line answer, "OK" or "ERR "
 * with a reason. Both sides check the text with parsePayload, so the frame layout and the answer
 * words must be changed together.
 */
#include "Platform/PushClient.h"

#include "Platform/LocalPushClient.h"

#include "Kit/NotificationCenter.h"
#include "Kit/Settings.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTimer>

namespace Platform {

const QString PushClient::kNetworkDidReceiveMessageNotification = QStringLiteral("PushNetworkDidReceiveMessageNotification");

namespace {

// The slot is a local static, so it is built on first use and does not depend on the
// initialisation order of other globals.
std::unique_ptr<PushClient> &pushSlot()
{
    static std::unique_ptr<PushClient> client;
    return client;
}

// The frame is the payload size as four big-endian bytes, QDataStream's default, followed by the
// raw payload: three bytes of payload make seven, starting 00 00 00 03.
QByteArray frame(const QByteArray &payload)
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream << quint32(payload.size());
    out.append(payload);
    return out;
}

} // namespace

PushClient &PushClient::instance()
{
    // The local client is created on demand, also after setInstance was given null.
    if (!pushSlot())
        pushSlot() = std::make_unique<LocalPushClient>();
    return *pushSlot();
}

void PushClient::setInstance(std::unique_ptr<PushClient> client)
{
    // The previous client is destroyed here, so references obtained earlier from instance() must
    // not be used afterwards.
    pushSlot() = std::move(client);
}

PushClient::PushClient(QObject *parent)
    : QObject(parent)
{
}

PushClient::~PushClient()
{
    stopListening();
}

void PushClient::setupWithOption(const QVariantMap &, const QString &appKey, const QString &channel, bool apsForProduction)
{
    m_setUp = true;
    m_appKey = appKey;
    m_channel = channel;
    m_production = apsForProduction;
}

void PushClient::registerDeviceToken(const QByteArray &deviceToken)
{
    m_token = deviceToken;
}

QString PushClient::registrationID() const
{
    if (m_token.isEmpty())
        return {};
    // The id is the first 18 hex digits of an MD5 over app key and token, so it changes with
    // either and stays empty until a token is registered.
    return QString::fromLatin1(QCryptographicHash::hash(QByteArray(m_appKey.toUtf8() + m_token), QCryptographicHash::Md5).toHex().left(18));
}

void PushClient::handleRemoteNotification(const QVariantMap &)
{
    ++m_handled;
}

int PushClient::aliasResult(const QString &alias) const
{
    // Length is tested first, so an alias that is both too long and badly formed yields
    // AliasTooLong. An empty alias passes both tests, which is how setAlias clears the stored one.
    if (alias.size() > 40)
        return AliasTooLong;
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_@#$\\-\\x{4e00}-\\x{9fa5}]*$"));
    return allowed.match(alias).hasMatch() ? AliasOk : AliasInvalid;
}

void PushClient::setAlias(const QString &alias, QObject *context, std::function<void(int, const QString &)> callback)
{
    // The alias is stored at once, while the callback hears of it on a later turn of the event
    // loop. A refused alias leaves the previous one in place.
    const int code = aliasResult(alias);
    if (code == AliasOk)
        m_alias = alias;
    QPointer<QObject> guard(context);
    // An emptied guard looks the same as a context that was never given, so this flag keeps them
    // apart: no context still gets the callback, a destroyed one does not.
    const bool hadContext = context != nullptr;
    QTimer::singleShot(0, this, [guard, hadContext, callback, code, alias] {
        if ((hadContext && !guard) || !callback)
            return;
        callback(code, alias);
    });
}

void PushClient::setRemoteNotificationHandler(std::function<void(const QVariantMap &)> handler)
{
    m_handler = std::move(handler);
    if (!m_handler)
        return;
    // The queue is emptied before the handler runs, so a handler that sets a handler again does
    // not receive the same payloads twice.
    const QList<QVariantMap> queued = std::exchange(m_queued, {});
    for (const QVariantMap &payload : queued)
        m_handler(payload);
}

std::optional<QVariantMap> PushClient::parsePayload(const QByteArray &json, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // The size is checked before parsing, so an oversized text costs no parsing work.
    if (json.size() > maxPayloadBytes)
        return fail(QStringLiteral("推送内容太长"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("推送内容不是JSON对象"));
    const QVariantMap payload = doc.object().toVariantMap();
    if (payload.isEmpty())
        return fail(QStringLiteral("推送内容为空"));
    return payload;
}

bool PushClient::isMessage(const QVariantMap &payload)
{
    // A nested JSON object arrives as a QVariantMap. So {"extras":{}} is a message, while
    // {"extras":"x"} and a payload with both "extras" and "aps" are remote notifications.
    return payload.value(QStringLiteral("extras")).typeId() == QMetaType::QVariantMap
        && !payload.contains(QStringLiteral("aps"));
}

bool PushClient::deliverPayload(const QByteArray &json, QString *error)
{
    const std::optional<QVariantMap> payload = parsePayload(json, error);
    if (!payload)
        return false;
    if (isMessage(*payload))
        deliverMessage(*payload);
    else
        deliverRemoteNotification(*payload);
    return true;
}

void PushClient::deliverRemoteNotification(const QVariantMap &payload)
{
    if (payload.isEmpty())
        return;
    // The signal goes out on arrival whether or not a handler is set; handing over the queue later
    // does not emit it again.
    Q_EMIT remoteNotificationDelivered(payload);
    if (m_handler)
        m_handler(payload);
    else
        m_queued.append(payload);
}

void PushClient::deliverMessage(const QVariantMap &message)
{
    if (message.isEmpty())
        return;
    Q_EMIT messageDelivered(message);
    Kit::NotificationCenter::defaultCenter().postNotificationName(kNetworkDidReceiveMessageNotification, this, message);
}

void PushClient::setChannelHandler(std::function<void(const QByteArray &)> handler)
{
    m_channelHandler = std::move(handler);
}

QString PushClient::defaultChannelName()
{
    const QString name = Kit::Settings::instance().text(QStringLiteral("pushChannel"));
    if (!name.isEmpty())
        return name;
    QString user = qEnvironmentVariable("USER");
    // Characters outside this set are dropped from the user name, so "a b" gives "mall-push-ab".
    // If nothing is left, "user" is used.
    user.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")));
    return QStringLiteral("mall-push-") + (user.isEmpty() ? QStringLiteral("user") : user);
}

bool PushClient::listen(const QString &channelName, QString *error)
{
    // Our own server has to go first, or the probe below would connect to it and report another
    // program.
    stopListening();
    const QString name = channelName.isEmpty() ? defaultChannelName() : channelName;
    // A program that already receives pushes keeps the channel; a socket file left by one that
    // ended badly is taken over. (Listening would silently replace a live socket: ask first.)
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        // The probe blocks for up to 300 ms. Only when nobody answers is the name cleared and
        // taken.
        if (probe.waitForConnected(300)) {
            probe.abort();
            if (error)
                *error = QStringLiteral("另一个程序已在接收推送");
            return false;
        }
    }
    QLocalServer::removeServer(name);
    auto *server = new QLocalServer(this);
    // The access option applies when the socket is created, so it must be set before listen.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        if (error)
            *error = server->errorString();
        delete server;
        return false;
    }
    // The member is set only after listen succeeded, so a failed attempt leaves the client not
    // listening and channelName empty.
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, &PushClient::serveConnection);
    return true;
}

void PushClient::stopListening()
{
    if (!m_server)
        return;
    m_server->close();
    // Sockets handed out by the server are its children, so deleting it also ends connections
    // still waiting for data.
    delete m_server;
    m_server = nullptr;
}

bool PushClient::isListening() const
{
    return m_server && m_server->isListening();
}

QString PushClient::channelName() const
{
    return m_server ? m_server->serverName() : QString();
}

void PushClient::serveConnection()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A sender that says nothing is dropped after a while.
        QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
        // The newline tells the sender that the answer is complete. disconnectFromServer lets
        // pending bytes go out before closing, which abort would not.
        auto answer = [socket](const QByteArray &text) {
            socket->write(text + '\n');
            socket->flush();
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, answer] {
            // Data may arrive in pieces, so the state lives in two properties of the socket:
            // "buffer" keeps what has come so far, and "answered" makes later bytes ignored once
            // the outcome is decided.
            if (socket->property("answered").toBool())
                return;
            QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
            if (buffer.size() < 4) {
                socket->setProperty("buffer", buffer);
                return;
            }
            QDataStream stream(buffer);
            quint32 length = 0;
            stream >> length;
            // The announced length is judged before the body is awaited, so an oversized payload
            // is refused after four bytes. It also keeps the sum 4 + length below from
            // overflowing.
            if (length > quint32(maxPayloadBytes)) {
                socket->setProperty("answered", true);
                answer("ERR " + QStringLiteral("推送内容太长").toUtf8());
                return;
            }
            // A length of 10 needs 14 bytes in the buffer; until then the bytes are stored for the
            // next call.
            if (buffer.size() < qsizetype(4 + length)) {
                socket->setProperty("buffer", buffer);
                return;
            }
            // This is set before delivery, so bytes arriving while a handler runs cannot start a
            // second delivery.
            socket->setProperty("answered", true);
            const QByteArray json = buffer.mid(4, length);
            QString error;
            if (!m_channelHandler) {
                if (deliverPayload(json, &error))
                    answer("OK");
                else
                    answer("ERR " + error.toUtf8());
                return;
            }
            // The channel handler takes raw text and returns nothing, so a bad payload has to be
            // refused here, while the sender can still be told.
            if (!parsePayload(json, &error)) {
                answer("ERR " + error.toUtf8());
                return;
            }
            // The sender hears of the hand-over before the pages it opens are built.
            answer("OK");
            m_channelHandler(json);
        });
    }
}

bool PushClient::sendToRunningApplication(const QByteArray &json, QString *reply, const QString &channelName, int timeoutMs)
{
    auto fail = [reply](const QString &why) {
        if (reply)
            *reply = why;
        return false;
    };
    QString error;
    if (!parsePayload(json, &error))
        return fail(error); // refused here already, the running program is not bothered
    QLocalSocket socket;
    socket.connectToServer(channelName.isEmpty() ? defaultChannelName() : channelName);
    // timeoutMs applies to each wait separately, so the whole call can block for longer than that.
    if (!socket.waitForConnected(timeoutMs))
        return fail(QStringLiteral("没有正在运行的程序接收推送"));
    socket.write(frame(json));
    if (!socket.waitForBytesWritten(timeoutMs))
        return fail(QStringLiteral("推送未能送出"));
    QByteArray answer;
    // The answer may come in pieces and is read up to its newline. On a timeout or disconnect the
    // loop ends, and whatever has arrived is judged below.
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
    return fail(QStringLiteral("程序没有回答"));
}

} // namespace Platform
