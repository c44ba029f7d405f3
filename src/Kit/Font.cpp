#include "Kit/Font.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace Kit {

static QStringList systemFamilies()
{
    static const QStringList families = [] {
        QStringList list;
        const QStringList installed = QFontDatabase::families();
        for (const char *name : { "Noto Sans CJK SC", "Noto Sans SC", "Noto Sans", "DejaVu Sans" }) {
            if (installed.contains(QLatin1String(name)))
                list.append(QLatin1String(name));
        }
        return list;
    }();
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
    const QStringList families = systemFamilies();
    if (!families.isEmpty())
        font.setFamilies(families);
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
