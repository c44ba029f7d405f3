#include "Kit/Font.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace Kit {

// The families the system font prefers, in order. They are not looked up in the font database:
// a family that is not installed is passed over when the font is matched, and making a font
// then costs nothing (the database is read from the font configuration at the first text
// measured or drawn, not at the first label made).
static const QStringList &systemFamilies()
{
    static const QStringList families { QStringLiteral("Noto Sans CJK SC"),
                                        QStringLiteral("Noto Sans SC"), QStringLiteral("Noto Sans"),
                                        QStringLiteral("DejaVu Sans") };
    return families;
}

static void setSize(QFont &font, double size)
{
    // Points here are logical pixels, whatever the desktop's DPI.
    font.setPixelSize(std::max(1, int(std::lround(size))));
}

QFont systemFont(double size)
{
    QFont font;
    font.setFamilies(systemFamilies());
    setSize(font, size);
    return font;
}

QFont boldSystemFont(double size)
{
    QFont font = systemFont(size);
    font.setBold(true);
    return font;
}

QFont fontWithName(const QString &family, double size)
{
    QFont font = systemFont(size);
    if (QFontDatabase::families().contains(family))
        font.setFamilies(QStringList { family } + systemFamilies());
    const QString lower = family.toLower();
    if (lower.contains(QLatin1String("bold")))
        font.setBold(true);
    return font;
}

} // namespace Kit
