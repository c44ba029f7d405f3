/*
 * Decides whether an edit may enter an amount field, looking at the text before the edit.
 * Deletions and a lone line break pass at once; the other rules depend on whether a dot is present
 * and where the edit starts.
 */
#include "Checkout/AmountFieldFilter.h"

namespace {

bool amountFilterOnly(const QString &text, const QString &allowed)
{
    for (const QChar c : text) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !allowed.contains(c))
            return false;
    }
    return true;
}

} // namespace

bool amountFieldAccepts(const QString &current, int location, const QString &replacement)
{
    if (replacement.isEmpty() || replacement == QLatin1String("\n"))
        return true;
    const qsizetype dot = current.indexOf(QLatin1Char('.'));
    const qsizetype length = current.size();
    if (location == 0 && replacement.startsWith(QLatin1Char('.')))
        return false;
    if (dot >= 0) {
        if (replacement.contains(QLatin1Char('.')))
            return false;
        // In "12.3" the dot is at 2, so a digit may go in at 4, giving "12.34", but in "12.34" not
        // at 5.
        return length <= 8 && amountFilterOnly(replacement, QStringLiteral("\n")) && location <= dot + 2;
    }
    if (location == 0)
        return length <= 8 && amountFilterOnly(replacement, QStringLiteral(".\n"));
    if (replacement == QLatin1String("."))
        return true;
    return length <= 5 && amountFilterOnly(replacement, QStringLiteral("\n"));
}
