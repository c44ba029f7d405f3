/*
 * Supplies the local answers for IMClient: it checks logins against a setting and sends an
 * automatic reply.
 */
#include "Platform/LocalIMClient.h"

#include "Kit/Settings.h"
#include "Kit/Timer.h"

namespace Platform {

LocalIMClient::LocalIMClient(QObject *parent)
    : IMClient(parent)
{
}

IMError LocalIMClient::checkCredentials(const QString &userId, const QString &password) const
{
    const QString expected = Kit::Settings::instance().text(QStringLiteral("imPassword"));
    // An empty password setting refuses every login, even one with an empty password.
    if (userId.trimmed().isEmpty() || expected.isEmpty() || password != expected)
        return { LoginRefused, QStringLiteral("用户名或密码错误") };
    return {};
}

void LocalIMClient::messageSent(const IMMessage &message)
{
    const QString reply = Kit::Settings::instance().text(QStringLiteral("imSandboxReply"));
    if (reply.isEmpty())
        return;
    const QString conversation = message.conversationId;
    // receiveMessage() checks the login again after the delay, so logging out meanwhile drops the
    // reply.
    Kit::Timer::singleShot(imReplyDelayMs, this, [this, conversation, reply] { receiveMessage(conversation, reply); });
}

} // namespace Platform
