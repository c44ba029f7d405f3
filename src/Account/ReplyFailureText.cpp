/*
 * Turns a failed request into one notice for the user. text() picks the wording, or nothing when
 * the service client has already spoken, and showIfNoReply() toasts it only for replies without
 * entries.
 */
#include "Account/ReplyFailureText.h"

#include "Account/AccountReply.h"
#include "Kit/Toast.h"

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

bool ReplyFailureText::showIfNoReply(const QVariant &reply, bool networkError)
{
    if (AccountReply::hasEntries(reply))
        return false;
    if (const auto notice = text(reply, networkError, QString()))
        Kit::Toast::show(*notice);
    // True means there was no reply, even when no toast was needed here.
    return true;
}
