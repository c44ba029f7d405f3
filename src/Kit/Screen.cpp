#include "Kit/Screen.h"

#include "Launch/LaunchArguments.h"

#include <QList>
#include <QString>

namespace Kit {

static QSizeF s_size(375, 667);

QRectF Screen::bounds() { return QRectF(QPointF(0, 0), s_size); }

QList<QSizeF> Screen::supportedSizes()
{
    // The launcher sizes its window by the same list, before this library is loaded.
    return LaunchArguments::phoneScreenSizes();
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
    const QSizeF size = LaunchArguments::phoneScreenSize(text);
    return size.isValid() && setSize(size);
}

} // namespace Kit
