#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QLocalServer;

namespace Platform {

// The push-notification service client. It registers the device, keeps the alias (the seller
// id) and the badge, and hands payloads to the application: remote notifications to the
// handler the application delegate sets, in-app messages as the notification
// kNetworkDidReceiveMessageNotification on the default centre (user information: the message).
// Payloads reach it from the local channel: the window's device action, the sandbox, and
// `mall --push JSON`, whose process hands the text to the running application over a local
// socket (listen / sendToRunningApplication).
class PushClient : public QObject
{
    Q_OBJECT

public:
    static const QString kNetworkDidReceiveMessageNotification;
    enum NotificationType { Badge = 1, Sound = 2, Alert = 4 };
    // Alias answers: 0 done, 6003 an alias of characters other than letters, digits and _@#$-,
    // 6005 longer than 40 characters.
    enum AliasResult { AliasOk = 0, AliasInvalid = 6003, AliasTooLong = 6005 };
    static constexpr int maxPayloadBytes = 64 * 1024;

    static PushClient &instance();
    // Replaces the client (a test backend); null returns to the local client.
    static void setInstance(std::unique_ptr<PushClient> client);

    ~PushClient() override;

    void registerForRemoteNotificationTypes(int types) { m_types = types; }
    int registeredTypes() const { return m_types; }
    void setupWithOption(const QVariantMap &launchOptions, const QString &appKey, const QString &channel,
                         bool apsForProduction);
    bool isSetUp() const { return m_setUp; }
    QString appKey() const { return m_appKey; }
    QString channel() const { return m_channel; }
    bool apsForProduction() const { return m_production; }
    void registerDeviceToken(const QByteArray &deviceToken);
    QByteArray deviceToken() const { return m_token; }
    virtual QString registrationID() const;

    // The application reports a remote notification it received.
    void handleRemoteNotification(const QVariantMap &payload);
    int handledCount() const { return m_handled; }

    // Sets the alias (an empty one clears it); `callback` gets the result code and the alias on
    // a later turn, unless the context object is gone. Keeps the alias only when it is valid.
    void setAlias(const QString &alias, QObject *context = nullptr,
                  std::function<void(int resCode, const QString &alias)> callback = {});
    QString alias() const { return m_alias; }
    void setBadge(int badge) { m_badge = qMax(0, badge); }
    int badge() const { return m_badge; }
    void resetBadge() { m_badge = 0; }

    // Where remote notifications go; those that arrived before a handler was set are handed
    // over at once, in order.
    void setRemoteNotificationHandler(std::function<void(const QVariantMap &payload)> handler);

    // A payload text: a JSON object of at most maxPayloadBytes that is not empty. None, with
    // the reason, otherwise. A payload without "Typeid" is accepted: the application counts it
    // as 0 (a message record).
    static std::optional<QVariantMap> parsePayload(const QByteArray &json, QString *error = nullptr);
    // An in-app message carries its fields in "extras" (an object) and has no "aps"; any other
    // payload is a remote notification.
    static bool isMessage(const QVariantMap &payload);
    // Parses and delivers a payload text; false, with the reason, when it is no payload.
    bool deliverPayload(const QByteArray &json, QString *error = nullptr);
    void deliverRemoteNotification(const QVariantMap &payload);
    void deliverMessage(const QVariantMap &message);

    // The local channel of `mall --push` (only the user's own processes can reach it). A payload
    // from it goes to the channel handler when one is set (the application hands it to its window,
    // which brings it to the user as the phone brings a notification), else it is delivered at
    // once as the payloads above.
    void setChannelHandler(std::function<void(const QByteArray &json)> handler);
    bool listen(const QString &channelName = {}, QString *error = nullptr);
    void stopListening();
    bool isListening() const;
    QString channelName() const;
    // The setting "pushChannel", else "mall-push-<user>".
    static QString defaultChannelName();
    // From another process: hands the payload to the running application and waits for its
    // answer. False, with the reason in *reply, when nobody listens or the payload is refused.
    static bool sendToRunningApplication(const QByteArray &json, QString *reply = nullptr,
                                         const QString &channelName = {}, int timeoutMs = 3000);

Q_SIGNALS:
    void remoteNotificationDelivered(const QVariantMap &payload);
    void messageDelivered(const QVariantMap &message);

protected:
    explicit PushClient(QObject *parent = nullptr);
    // The service's answer to an alias; by default the rules above.
    virtual int aliasResult(const QString &alias) const;

private:
    void serveConnection();

    int m_types = 0;
    bool m_setUp = false;
    QString m_appKey, m_channel;
    bool m_production = false;
    QByteArray m_token;
    QString m_alias;
    int m_badge = 0;
    int m_handled = 0;
    std::function<void(const QVariantMap &)> m_handler;
    QList<QVariantMap> m_queued;
    std::function<void(const QByteArray &)> m_channelHandler;
    QLocalServer *m_server = nullptr;
};

} // namespace Platform
