/*
 * Holds the whole state of a chat client: started or not, the logged-in user, the conversations
 * and their messages. syncInit() has to succeed before login, conversations or messages work, and
 * sending and receiving also need a logged-in user. Messages in both directions end in add(),
 * which stores them and emits messageAdded, the signal that the conversation page and the
 * conversation list follow. Logging out clears only the user; conversations and messages stay
 * until the client object is destroyed.
 */
#include "Platform/IMClient.h"

#include "Platform/IMConversationView.h"
#include "Platform/LocalIMClient.h"

#include "Kit/Clock.h"
#include "Kit/Timer.h"

#include <QRegularExpression>
#include <QTimer>

namespace Platform {

namespace {
// Returned by reference, so that sharedInstance() can fill the slot and setSharedInstance() can
// replace or empty the same pointer.
std::unique_ptr<IMClient> &imSlot()
{
    static std::unique_ptr<IMClient> client;
    return client;
}

// Runs the completion on a later turn, unless the context went away.
void later(QObject *owner, QObject *context, std::function<void(const IMError &)> completion, const IMError &error)
{
    // A guard made from null and one whose object was destroyed both read as null. hadContext
    // tells them apart: without a context the completion still runs, with a destroyed one it does
    // not.
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    // The timer also belongs to the owner, so a client destroyed before the next turn takes the
    // pending completion with it.
    QTimer::singleShot(0, owner, [guard, hadContext, completion, error] {
        if ((hadContext && !guard) || !completion)
            return;
        completion(error);
    });
}
} // namespace

IMClient &IMClient::sharedInstance()
{
    if (!imSlot())
        imSlot() = std::make_unique<LocalIMClient>();
    return *imSlot();
}

void IMClient::setSharedInstance(std::unique_ptr<IMClient> client)
{
    // The previous client is destroyed here together with its login, conversations and messages.
    // Null leaves the slot empty, and the next sharedInstance() builds a new LocalIMClient.
    imSlot() = std::move(client);
}

IMClient::IMClient(QObject *parent)
    : QObject(parent)
{
    // Queued connections need the type registered at run time to carry messageAdded's argument.
    qRegisterMetaType<Platform::IMMessage>();
}

IMClient::~IMClient() = default;

IMError IMClient::syncInit(const QString &appKey)
{
    // A second start keeps the first key, even when the new one differs, and reports code 100.
    if (m_started)
        return { AlreadyStarted, QStringLiteral("already started") };
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    if (!eightDigits.match(appKey).hasMatch())
        return { InvalidAppKey, QStringLiteral("invalid application key") };
    m_started = true;
    m_appKey = appKey;
    return {};
}

void IMClient::asyncLogin(QObject *context, std::function<void(const IMError &)> completion)
{
    if (!m_started) {
        later(this, context, completion, { NotStarted, QStringLiteral("client not started") });
        return;
    }
    if (!m_provider) {
        later(this, context, completion, { NoLoginInfo, QStringLiteral("no login information") });
        return;
    }
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    // The timeout and the provider's answer hold separate copies of finish. The flag is shared
    // through the pointer, so whichever comes first silences the other; a plain captured bool
    // would be separate in each copy.
    auto done = std::make_shared<bool>(false);
    // Every login is answered exactly once, also when several run at the same time.
    auto finish = [guard, hadContext, completion, done](const IMError &error) {
        if (*done)
            return;
        *done = true;
        if ((hadContext && !guard) || !completion)
            return;
        completion(error);
    };
    // A provider that never answers must not leave the caller waiting.
    Kit::Timer::singleShot(loginTimeoutMs, this, [finish] { finish({ LoginTimeout, QStringLiteral("login timed out") }); });
    m_provider([this, finish](bool ok, const QString &userId, const QString &password,
                                     const QString &displayName, const IMError &error) {
        // The service answers on a later turn, as over the network.
        QTimer::singleShot(0, this, [this, finish, ok, userId, password, displayName, error] {
            // The answer counts only when ok is true and the error is empty. An error given by the
            // provider is passed on as it is; a bare false becomes NoLoginInfo.
            if (!ok || error.isError()) {
                finish(error.isError() ? error : IMError { NoLoginInfo, QStringLiteral("no login information") });
                return;
            }
            const IMError refused = checkCredentials(userId, password);
            if (refused.isError()) {
                finish(refused);
                return;
            }
            // Logging in again as the same user refreshes the display name without a signal. For a
            // new user the fields are set before the signal and the signal goes out before finish,
            // so slots and the completion both see the new login.
            const bool changed = m_userId != userId;
            m_userId = userId;
            m_displayName = displayName;
            if (changed)
                Q_EMIT loginStateChanged(true);
            finish({});
        });
    });
}

void IMClient::asyncLogout()
{
    // The logout takes effect before the call returns. Without a login there is no change and
    // therefore no signal.
    if (m_userId.isEmpty())
        return;
    m_userId.clear();
    m_displayName.clear();
    Q_EMIT loginStateChanged(false);
}

QString IMClient::conversationIdWithPerson(const IMPerson &person)
{
    if (!m_started || person.personId.trimmed().isEmpty())
        return {};
    // The id is built from the person and group, so asking again for the same pair finds the same
    // conversation: person "ann" gives "p2p:ann", and with group "7" it gives "p2p:ann#7".
    const QString id = QStringLiteral("p2p:") + person.personId
        + (person.groupId.isEmpty() ? QString() : QLatin1Char('#') + person.groupId);
    if (!m_conversations.contains(id))
        m_conversations.insert(id, person);
    return id;
}

QStringList IMClient::conversationIds() const
{
    QStringList ids = m_conversations.keys();
    // QHash returns its keys in no defined order; sorting keeps the rows of a list steady between
    // calls.
    ids.sort();
    return ids;
}

IMPerson IMClient::personOfConversation(const QString &conversationId) const
{
    // An unknown id gives a person with empty fields, and messages() likewise gives an empty list.
    return m_conversations.value(conversationId);
}

QList<IMMessage> IMClient::messages(const QString &conversationId) const
{
    return m_messages.value(conversationId);
}

IMConversationView *IMClient::makeConversationView(const QString &conversationId)
{
    if (!m_started || !m_conversations.contains(conversationId))
        return nullptr;
    // The page is made without a parent, so the caller has to place it or delete it.
    return new IMConversationView(this, conversationId);
}

void IMClient::add(const IMMessage &message)
{
    QList<IMMessage> &list = m_messages[message.conversationId];
    list.append(message);
    // The oldest messages go first: the 501st message removes one from the front. The signal
    // follows the trimming, so a slot that calls messages() gets the final list with the new
    // message last.
    if (list.size() > maxMessagesPerConversation)
        list.remove(0, list.size() - maxMessagesPerConversation);
    Q_EMIT messageAdded(message);
}

// The message is taken by value because the id, sender, direction and time are filled in here. The
// bubble appears during this call through add(), while the completion runs on a later turn.
void IMClient::send(IMMessage message, QObject *context, std::function<void(const IMError &)> completion)
{
    if (!m_started || !m_conversations.contains(message.conversationId)) {
        later(this, context, completion, { NoConversation, QStringLiteral("no such conversation") });
        return;
    }
    if (m_userId.isEmpty()) {
        later(this, context, completion, { LoginRefused, QStringLiteral("not logged in") });
        return;
    }
    message.messageId = QString::number(++m_nextMessage);
    message.senderId = m_userId;
    message.outgoing = true;
    message.time = Kit::Clock::now();
    add(message);
    later(this, context, completion, {});
    messageSent(message);
}

void IMClient::asyncSendText(const QString &conversationId, const QString &text, QObject *context,
                             std::function<void(const IMError &)> completion)
{
    IMMessage message;
    message.conversationId = conversationId;
    message.text = text;
    send(message, context, std::move(completion));
}

void IMClient::asyncSendCustomMessage(const QString &conversationId, const QString &content, const QString &summary,
                                      QObject *context, std::function<void(const IMError &)> completion)
{
    IMMessage message;
    message.conversationId = conversationId;
    message.isCustom = true;
    message.customContent = content;
    message.customSummary = summary;
    send(message, context, std::move(completion));
}

void IMClient::receiveMessage(const QString &conversationId, const QString &text)
{
    if (!m_started || m_userId.isEmpty() || !m_conversations.contains(conversationId))
        return; // nobody logged in to receive it
    IMMessage message;
    // Sent and received messages share one counter, so an id is not repeated within a client.
    message.messageId = QString::number(++m_nextMessage);
    message.conversationId = conversationId;
    message.senderId = m_conversations.value(conversationId).personId;
    message.text = text;
    message.time = Kit::Clock::now();
    // Stored first, so the handler already finds the message in messages().
    add(message);
    if (m_onNewMessage)
        m_onNewMessage(message);
}

} // namespace Platform
