#pragma once

#include "Network/X_Net.h"

// An X_Net that also keeps whether a reply came and its "Code", for callers that must tell a
// refusal by the server from a request that was never answered.
class CodeAwareNet : public X_Net
{
    Q_OBJECT

public:
    using X_Net::X_Net;

    bool replied() const { return m_replied; }
    QString replyCode() const { return m_code; }

protected:
    void requestComplete(const QJsonValue &data, bool succ, bool networkError) override;

private:
    bool m_replied = false;
    QString m_code;
};
