#pragma once

#include "Platform/IMClient.h"

#include <QStringList>
#include <optional>

namespace Platform {

// The instant-messaging test backend: accepts every login unless a test sets the error to
// answer with; keeps what was sent and lets a test deliver incoming messages (receiveMessage).
class TestIMClient : public IMClient
{
    Q_OBJECT

public:
    explicit TestIMClient(QObject *parent = nullptr)
        : IMClient(parent)
    {
    }

    void setLoginError(std::optional<IMError> error) { m_loginError = std::move(error); }
    QList<IMMessage> sent() const { return m_sent; }
    QStringList logins() const { return m_logins; }

protected:
    IMError checkCredentials(const QString &userId, const QString &password) const override
    {
        m_logins.append(userId + QLatin1Char('/') + password);
        return m_loginError.value_or(IMError {});
    }
    void messageSent(const IMMessage &message) override { m_sent.append(message); }

private:
    std::optional<IMError> m_loginError;
    QList<IMMessage> m_sent;
    mutable QStringList m_logins;
};

} // namespace Platform
