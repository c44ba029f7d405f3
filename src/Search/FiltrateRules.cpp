/*
 * Checks and orders prices as text, so their length is not limited by an integer type. confirm
 * uses isPureInt to decide whether two prices can be compared, then compareIntegers to put them in
 * order, and writes the result into the model.
 */
#include "Search/FiltrateRules.h"

namespace FiltrateRules {

namespace {

// Sign and digits without leading zeros ("-007" gives {-1, "7"}; "0" and "-0" give {1, "0"}).
std::pair<int, QString> filtrateSplitInteger(const QString &text)
{
    int sign = 1;
    QString digits = text;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
        digits.remove(0, 1);
    }
    qsizetype i = 0;
    // Stops before the last character, so "000" becomes "0" and not an empty text.
    while (i + 1 < digits.size() && digits.at(i) == QLatin1Char('0'))
        ++i;
    digits = digits.mid(i);
    if (digits == QLatin1String("0"))
        sign = 1;
    return { sign, digits };
}

} // namespace

bool isPureInt(const QString &text)
{
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    // Empty text and a lone sign have no digits and are refused.
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only ASCII digits pass; QChar::isDigit would also take digits of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool acceptsReplacement(const QString &replacement)
{
    return replacement.isEmpty() || isPureInt(replacement);
}

int compareIntegers(const QString &a, const QString &b)
{
    const auto [signA, digitsA] = filtrateSplitInteger(a);
    const auto [signB, digitsB] = filtrateSplitInteger(b);
    if (signA != signB)
        return signA < signB ? -1 : 1;
    // Without leading zeros the longer number is the larger, and equal lengths compare as text.
    // For "-12" and "-5" the magnitude is 1, and the sign turns it into -1.
    int magnitude = 0;
    if (digitsA.size() != digitsB.size())
        magnitude = digitsA.size() < digitsB.size() ? -1 : 1;
    else
        magnitude = digitsA.compare(digitsB) < 0 ? -1 : (digitsA == digitsB ? 0 : 1);
    return signA * magnitude;
}

bool confirm(GoodsDetailFiltrateModel &model, const GoodsDetailSellPolicyModelList &chosen,
             const QString &minText, const QString &maxText)
{
    model.SellPolicyArr = chosen;
    bool swapped = false;
    model.Min_Price = minText;
    model.Max_Price = maxText;
    // With "100" as minimum and "20" as maximum the model gets 20 to 100. If either text is empty
    // or no integer, both are stored as typed.
    if (!minText.isEmpty() && !maxText.isEmpty() && isPureInt(minText) && isPureInt(maxText)
        && compareIntegers(maxText, minText) < 0) {
        model.Min_Price = maxText;
        model.Max_Price = minText;
        swapped = true;
    }
    model.isEdit = !chosen.isEmpty() || !model.Min_Price.isEmpty() || !model.Max_Price.isEmpty();
    return swapped;
}

} // namespace FiltrateRules
