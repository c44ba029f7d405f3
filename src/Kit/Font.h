#pragma once

#include <QFont>

namespace Kit {

// The phone's system fonts. Sizes are in points (logical pixels). Chinese text uses Noto Sans
// CJK where it is installed.
QFont systemFont(double size);
QFont boldSystemFont(double size);
// A named family (the phone's font names fall back to the system font when not installed).
QFont fontWithName(const QString &family, double size);
// Reads the font's face on the next turn of the event loop (the first text drawn in it would
// otherwise read it): a caller that just sent a request lets the wait for its answer do it.
void prepareFont(const QFont &font);

} // namespace Kit
