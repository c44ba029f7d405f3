/*
 * Applies the suggestion form's limit and its filled-in checks, leaving the counting and cutting
 * of characters to TextLimit.
 */
#include "Account/SuggestionRules.h"

TextLimit::Edit SuggestionRules::edit(const QString &text, int location, int length,
                                      const QString &replacement)
{
    // Refused without a text to put instead, so the field stays as it is.
    if (replacement == QLatin1String("\n"))
        return { false, std::nullopt };
    return TextLimit::fitReplacement(text, location, length, replacement, limit);
}

QString SuggestionRules::limited(const QString &text)
{
    return TextLimit::length(text) > limit ? TextLimit::left(text, limit) : text;
}

QString SuggestionRules::counterText(const QString &text)
{
    return QStringLiteral("%1/%2").arg(TextLimit::length(text)).arg(limit);
}

// The content is checked first, so when both fields are empty only its message comes back.
std::optional<QString> SuggestionRules::check(const QString &content, const QString &contact)
{
    if (content.isEmpty())
        return QStringLiteral("请填写建议内容");
    if (contact.isEmpty())
        return QStringLiteral("请填写您的邮箱或手机号，以便我们联系您");
    return std::nullopt;
}
