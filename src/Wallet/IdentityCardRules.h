#pragma once

#include <QString>

// The mainland identity-card number check made before a real-name registration: 15 digits, or
// 17 digits and the check character of GB 11643 (ISO 7064 MOD 11-2, "X" for 10, a lower-case
// "x" accepted). Region and birth date are not checked.
namespace IdentityCardRules {

// The whole check on the text as typed (not trimmed).
bool isValidNumber(const QString &text);
// The 18-character form: 17 digits and the right check character.
bool checkIdentityCardNo(const QString &text);
// The check character for 17 digits ('0'-'9' or 'X'); '\0' when they are not 17 digits.
QChar checkCharacter(QStringView first17);

inline QString wrongNumberText() { return QStringLiteral("请输入正确的身份证号"); }

} // namespace IdentityCardRules
