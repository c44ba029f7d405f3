/*
 * Converts between QColor and hexadecimal text or numbers, with red in the highest byte and
 * opacity in the lowest. Text is brought to eight digits and read in pairs; a wrong digit doesn't
 * make the colour invalid, only a wrong length does.
 */
#include "Common/HexColor.h"

namespace HexColor {

namespace {
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads hexadecimal digits until the first character that is not one.
int readPair(QStringView pair)
{
    // "ff" gives 15 * 16 + 15 = 255, "7G" stops after the 7 and gives 7, and "G7" gives 0.
    int value = 0;
    for (QChar c : pair) {
        const int digit = hexDigit(c);
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}
} // namespace

QColor colorWithHexString(const QString &text)
{
    QString hex = text;
    hex.remove(QLatin1Char('#'));
    // "#1af" becomes "11aaff", and the next step adds "ff" for full opacity. Lengths 4, 5 and 7
    // match neither step and end as an invalid colour.
    if (hex.size() == 3) {
        QString doubled;
        for (QChar c : hex)
            doubled += QString(2, c);
        hex = doubled;
    }
    if (hex.size() == 6)
        hex += QStringLiteral("ff");
    if (hex.size() < 8)
        return QColor();
    const QStringView v(hex);
    return QColor::fromRgbF(readPair(v.mid(0, 2)) / 255.0, readPair(v.mid(2, 2)) / 255.0,
                            readPair(v.mid(4, 2)) / 255.0, readPair(v.mid(6, 2)) / 255.0);
}

QColor colorWithHex(quint32 hex)
{
    return QColor::fromRgbF(((hex >> 24) & 0xFF) / 255.0, ((hex >> 16) & 0xFF) / 255.0,
                            ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0);
}

QColor colorWithHexRed(int red, int green, int blue, int alpha)
{
    // Each value is cut to its low byte, not clamped: 256 becomes 0 and -1 becomes 255.
    const quint32 hex = (quint32(red & 0xFF) << 24) | (quint32(green & 0xFF) << 16)
        | (quint32(blue & 0xFF) << 8) | quint32(alpha & 0xFF);
    return colorWithHex(hex);
}

QColor colorWithIntegerRed(double red, double green, double blue, double alpha)
{
    // An alpha of exactly 1 means fully opaque, not 1/255; 128 gives about 0.5.
    return QColor::fromRgbF(red / 255.0, green / 255.0, blue / 255.0,
                            alpha > 1 ? alpha / 255.0 : alpha);
}

QString hexString(const QColor &color)
{
    // Converted first because the colour may be held in another model, such as HSV. The opacity is
    // dropped.
    const QColor rgb = color.toRgb();
    // A small allowance keeps 128/255 from being cut to 127 by rounding in the colour's store.
    auto byte = [](float component) { return int(component * 255.0 + 1e-4); };
    return QString::asprintf("#%02X%02X%02X", byte(rgb.redF()), byte(rgb.greenF()),
                             byte(rgb.blueF()));
}

} // namespace HexColor
