#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// What an edit page shows when its request did not succeed: the server's own message, the
// fallback text when the server gave none, or "网络异常" when no reply came and the service
// client has not said so already.
class ReplyFailureText
{
public:
    static std::optional<QString> text(const QVariant &reply, bool networkError,
                                       const QString &fallback);
    // Whether the request ended without a readable reply (no answer, the connection lost or
    // refused, a body that is not UTF-8, a result that is not JSON). Then the user is told
    // "网络异常", unless the service client has told it already.
    static bool showIfNoReply(const QVariant &reply, bool networkError);
};
