#pragma once

#include <QColor>
#include <QString>

// Colours from and to hexadecimal text, with the names pages use.
namespace HexColor {

// "#RGB", "RRGGBB" or "RRGGBBAA" ("#" anywhere is dropped; characters after the eighth are
// ignored). Other lengths give an invalid colour.
QColor colorWithHexString(const QString &text);
// 0xRRGGBBAA.
QColor colorWithHex(quint32 hex);
QColor colorWithHexRed(int red, int green, int blue, int alpha);
// Red, green and blue from 0 to 255; the opacity from 0 to 255, or from 0 to 1 when at most 1.
QColor colorWithIntegerRed(double red, double green, double blue, double alpha);
// "#RRGGBB".
QString hexString(const QColor &color);

} // namespace HexColor
