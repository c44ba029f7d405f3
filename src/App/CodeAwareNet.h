#pragma once

#include "Common/ListLoadRules.h"
#include "Network/X_Net.h"

#include <functional>

// An X_Net that also keeps whether a reply came and its "Code", for callers that must tell a
// refusal by the server from a request that was never answered.
class CodeAwareNet : public X_Net
{
    Q_OBJECT

public:
    using X_Net::X_Net;

    bool replied() const { return m_replied; }
    QString replyCode() const { return m_code; }
    QString replyMessage() const { return m_message; }
    // Whether a list load was answered, or failed and with what to say (see ListLoadRules).
    ListLoadRules::Verdict loadVerdict(bool networkError) const
    {
        return ListLoadRules::judge(m_replied, m_code, m_message, networkError);
    }

    // Called instead of the completion when the request type hands the caller nothing (its
    // reader drops an exchange that brought no readable reply), with what to tell the user;
    // unset, such an exchange ends silently.
    std::function<void(const ListLoadRules::Verdict &verdict)> undelivered;

protected:
    void requestComplete(const QJsonValue &data, bool succ, bool networkError) override;

private:
    bool m_replied = false;
    QString m_code;
    QString m_message;
};
