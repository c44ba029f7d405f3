/*
 * Judges a change before it happens, from the old text, its position and the input; the answer is
 * yes or no, and nothing is rewritten.
 */
#include "CrossBorder/SeaSummitEntryRules.h"

namespace {

bool seaOnlyOf(const QString &input, QStringView allowed)
{
    return std::all_of(input.begin(), input.end(), [&](QChar c) { return allowed.contains(c); });
}

} // namespace

bool SeaSummitEntryRules::acceptsAmountInput(const QString &text, int position, const QString &input)
{
    if (input.isEmpty() || input == u"\n")
        return true;
    if (input == u"." && position == 0)
        return false;
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0) {
        if (input.contains(u'.'))
            return false;
        // The last check keeps two decimals: in "12.3" the point is at 2, so a digit at 4 passes,
        // while in "12.34" one at 5 is refused.
        return text.size() <= 8 && seaOnlyOf(input, u"0123456789.\n") && position - point <= 2;
    }
    if (position != 0) {
        if (input == u".")
            return true;
        return text.size() <= 5 && seaOnlyOf(input, u"0123456789\n");
    }
    return text.size() <= 8 && seaOnlyOf(input, u"0123456789.\n");
}
