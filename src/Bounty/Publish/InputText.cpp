/*
 * Stateless helpers that work out the text an edit would leave and test a text for plain digits.
 */
#include "Bounty/Publish/InputText.h"

#include <algorithm>

namespace InputText {

QString changed(const QString &text, int location, int length, const QString &replacement)
{
    const int from = std::clamp(location, 0, int(text.size()));
    // For "abc", location 5 and length 2 become 3 and 0, so the replacement is appended.
    const int count = std::clamp(length, 0, int(text.size()) - from);
    QString out = text;
    out.replace(from, count, replacement);
    return out;
}

bool isDigits(const QString &text)
{
    // all_of is true for an empty range, hence the separate test. Only ASCII digits pass, unlike
    // with QChar::isDigit.
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace InputText
