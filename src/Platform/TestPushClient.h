#pragma once

#include "Platform/PushClient.h"

#include <QStringList>
#include <optional>

namespace Platform {

// The push test backend: answers aliases with the code a test chose (else the service's
// rules) and records them; delivery is the same as the real client's.
class TestPushClient : public PushClient
{
    Q_OBJECT

public:
    explicit TestPushClient(QObject *parent = nullptr)
        : PushClient(parent)
    {
    }

    void setAliasResult(std::optional<int> code) { m_code = code; }
    QStringList aliases() const { return m_aliases; }
    QString registrationID() const override { return QStringLiteral("test-registration"); }

protected:
    int aliasResult(const QString &alias) const override
    {
        m_aliases.append(alias);
        return m_code.value_or(PushClient::aliasResult(alias));
    }

private:
    std::optional<int> m_code;
    mutable QStringList m_aliases;
};

} // namespace Platform
