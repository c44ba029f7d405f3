#pragma once

#include "Account/TextLimit.h"

#include <QString>
#include <optional>

// The suggestion form: its text holds at most 50 characters, and both fields must be filled.
class SuggestionRules
{
public:
    static constexpr int limit = 50;
    // A proposed change of the suggestion text (the return key "\n" never goes in).
    static TextLimit::Edit edit(const QString &text, int location, int length,
                                const QString &replacement);
    // After any change: a text longer than the limit is cut to it.
    static QString limited(const QString &text);
    // "%ld/%d": the characters the text has and the limit.
    static QString counterText(const QString &text);
    // The toast before sending, or nothing when the form may be sent.
    static std::optional<QString> check(const QString &content, const QString &contact);
};
