#pragma once

#include "Platform/IMClient.h"

namespace Platform {

// The instant-messaging client of this machine. The service knows every account under the
// chat password (the setting "imPassword"); the customer-service person of a conversation
// answers each message of the user with the setting "imSandboxReply" (none when it is empty)
// after imReplyDelayMs on Kit's clock.
class LocalIMClient : public IMClient
{
    Q_OBJECT

public:
    explicit LocalIMClient(QObject *parent = nullptr);
    static constexpr int imReplyDelayMs = 1000;

protected:
    IMError checkCredentials(const QString &userId, const QString &password) const override;
    void messageSent(const IMMessage &message) override;
};

} // namespace Platform
