#include "Account/ReplyFailureText.h"

#include "Account/AccountReply.h"

std::optional<QString> ReplyFailureText::text(const QVariant &reply, bool networkError,
                                              const QString &fallback)
{
    if (AccountReply::hasEntries(reply)) {
        const QString message = AccountReply::message(reply).trimmed();
        return message.isEmpty() ? fallback : message;
    }
    // The service client toasts "网络异常" itself when it could not connect.
    if (networkError)
        return std::nullopt;
    return QStringLiteral("网络异常");
}
