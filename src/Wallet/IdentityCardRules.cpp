/*
 * Checks an identity-card number by its length: 15 characters need only be digits, 18 must also
 * end in the check character computed from the first 17.
 */
#include "Wallet/IdentityCardRules.h"

namespace IdentityCardRules {

namespace {

bool allDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

} // namespace

QChar checkCharacter(QStringView first17)
{
    if (first17.size() != 17 || !allDigits(first17))
        return QChar();
    int sum = 0;
    for (int i = 0; i < 17; ++i) {
        // Weights run from 2^17 mod 11 = 7 for the first digit down to 2 for the last.
        const int weight = (1 << (17 - i)) % 11;
        sum += (first17[i].unicode() - u'0') * weight;
    }
    // A remainder of 2 gives 10, hence X; 0 gives 1, and 1 gives 0.
    const int check = (12 - sum % 11) % 11;
    return check == 10 ? QChar(u'X') : QChar(u'0' + check);
}

bool checkIdentityCardNo(const QString &text)
{
    if (text.size() != 18)
        return false;
    const QChar expected = checkCharacter(QStringView(text).first(17));
    return !expected.isNull() && text.at(17).toUpper() == expected;
}

bool isValidNumber(const QString &text)
{
    // Every character counts: blanks or a sign never pass as digits.
    if (text.size() == 15)
        return allDigits(text);
    if (text.size() == 18)
        return checkIdentityCardNo(text);
    return false;
}

} // namespace IdentityCardRules
