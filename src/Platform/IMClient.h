#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Platform {

class IMConversationView;

struct IMError
{
    int code = 0;
    QString description;
    bool isError() const { return code != 0; }
};

// A person of the service, optionally within a customer-service group.
struct IMPerson
{
    QString personId;
    QString groupId;
};

struct IMMessage
{
    QString messageId;
    QString conversationId;
    QString senderId;
    bool outgoing = false;
    QString text; // a text message
    bool isCustom = false; // a custom message body: content and summary
    QString customContent;
    QString customSummary;
    QDateTime time;
};

// The instant-messaging client with its chat interface: started once with the edition's
// application key, logged in through a login-information provider, one handler for new
// incoming messages, one-to-one conversations with a person (and group) and their pages,
// custom messages. Completions run on the main thread on a later turn of the event loop.
class IMClient : public QObject
{
    Q_OBJECT

public:
    enum ErrorCode {
        Started = 0,
        AlreadyStarted = 100,
        InvalidAppKey = 1,
        NotStarted = 2,
        NoLoginInfo = 3,
        LoginRefused = 401,
        LoginTimeout = 408,
        NoConversation = 404,
    };

    using LoginInfoCompletion = std::function<void(bool ok, const QString &userId, const QString &password,
                                                   const QString &displayName, const IMError &error)>;
    using LoginInfoProvider = std::function<void(LoginInfoCompletion completion)>;

    static IMClient &sharedInstance();
    // Replaces the client (a test backend); null returns to the local client.
    static void setSharedInstance(std::unique_ptr<IMClient> client);

    ~IMClient() override;

    void setEnvironment(int environment) { m_environment = environment; }
    int environment() const { return m_environment; }
    // Starts the client: code 0 started, 100 already started, any other a failure (an
    // application key that is not 8 decimal digits).
    IMError syncInit(const QString &appKey);
    bool isStarted() const { return m_started; }
    QString appKey() const { return m_appKey; }

    // Called by the login when it needs the credentials.
    void setFetchLoginInfoBlock(LoginInfoProvider provider) { m_provider = std::move(provider); }
    // Logs in; `completion` gets no error or the service's error, once (after at most
    // loginTimeoutMs), unless the context object is gone.
    void asyncLogin(QObject *context, std::function<void(const IMError &)> completion);
    bool isCurrentLogined() const { return !m_userId.isEmpty(); }
    QString loginUserId() const { return m_userId; }
    QString loginDisplayName() const { return m_displayName; }
    void asyncLogout();
    static constexpr int loginTimeoutMs = 15000;

    // The one handler of new incoming messages (a new one replaces it).
    void setOnNewMessage(std::function<void(const IMMessage &)> handler) { m_onNewMessage = std::move(handler); }

    // The one-to-one conversation with a person, made when absent; empty when the client did
    // not start or the person has no id.
    QString conversationIdWithPerson(const IMPerson &person);
    IMPerson personOfConversation(const QString &conversationId) const;
    // Every conversation made so far, in the order of their ids.
    QStringList conversationIds() const;
    QList<IMMessage> messages(const QString &conversationId) const;
    // The conversation page, or null when the client did not start or the conversation is unknown.
    IMConversationView *makeConversationView(const QString &conversationId);

    void asyncSendText(const QString &conversationId, const QString &text, QObject *context = nullptr,
                       std::function<void(const IMError &)> completion = {});
    void asyncSendCustomMessage(const QString &conversationId, const QString &content, const QString &summary,
                                QObject *context = nullptr, std::function<void(const IMError &)> completion = {});
    // A message from the conversation's person arrives (the service's delivery).
    void receiveMessage(const QString &conversationId, const QString &text);

    static constexpr int maxMessagesPerConversation = 500;

Q_SIGNALS:
    void messageAdded(const Platform::IMMessage &message);
    void loginStateChanged(bool loggedIn);

protected:
    explicit IMClient(QObject *parent = nullptr);
    // The service's answer to credentials: no error, or why they are refused.
    virtual IMError checkCredentials(const QString &userId, const QString &password) const = 0;
    // The service after a message of the user was delivered (the local service person answers).
    virtual void messageSent(const IMMessage &message) { Q_UNUSED(message) }

private:
    void send(IMMessage message, QObject *context, std::function<void(const IMError &)> completion);
    void add(const IMMessage &message);

    int m_environment = 0;
    bool m_started = false;
    QString m_appKey;
    LoginInfoProvider m_provider;
    QString m_userId, m_displayName;
    std::function<void(const IMMessage &)> m_onNewMessage;
    QHash<QString, IMPerson> m_conversations;
    QHash<QString, QList<IMMessage>> m_messages;
    quint64 m_nextMessage = 0;
};

} // namespace Platform

Q_DECLARE_METATYPE(Platform::IMMessage)
