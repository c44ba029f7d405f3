#pragma once

#include <QString>

// The text a field would hold after a change, as the publishing forms judge their keystrokes.
namespace InputText {

// The text with the range replaced (the range held within the text).
QString changed(const QString &text, int location, int length, const QString &replacement);
// Digits only, and at least one.
bool isDigits(const QString &text);

} // namespace InputText
