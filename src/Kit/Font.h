#pragma once

#include <QFont>

namespace Kit {

// The phone's system fonts. Sizes are in points (logical pixels). Chinese text uses Noto Sans
// CJK where it is installed.
QFont systemFont(double size);
QFont boldSystemFont(double size);
// A named family (the phone's font names fall back to the system font when not installed).
QFont fontWithName(const QString &family, double size);

} // namespace Kit
