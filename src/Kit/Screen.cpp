#include "Kit/Screen.h"

#include <QList>
#include <QString>

namespace Kit {

static QSizeF s_size(375, 667);

QRectF Screen::bounds() { return QRectF(QPointF(0, 0), s_size); }

QList<QSizeF> Screen::supportedSizes()
{
    return { QSizeF(320, 480), QSizeF(320, 568), QSizeF(375, 667), QSizeF(414, 736) };
}

bool Screen::setSize(const QSizeF &size)
{
    if (!supportedSizes().contains(size))
        return false;
    s_size = size;
    return true;
}

bool Screen::setSizeFromText(const QString &text)
{
    const QStringList parts = text.toLower().split(QLatin1Char('x'));
    if (parts.size() != 2)
        return false;
    bool okW = false, okH = false;
    const double w = parts[0].trimmed().toDouble(&okW);
    const double h = parts[1].trimmed().toDouble(&okH);
    return okW && okH && setSize(QSizeF(w, h));
}

} // namespace Kit
