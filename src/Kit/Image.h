#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace Kit {

// Images of the bundle and from data, sized in points.
class Image
{
public:
    // The image of that name from Resources: the edition's folder first (Resources/Tovima,
    // Lunebra, Q7R2 or Velhar), then Images/, subfolders included. The name
    // may carry an extension or not ("ic_menu_back", "logo.png"); files named "x@2x.png" or
    // "x@3x.png" are found as "x" and are their size divided by 2 or 3 in points. Null when none.
    static QPixmap named(const QString &name);
    // Reads these named images into the cache on a pool thread (the folders' index too, when it
    // is not read yet), so that a request on its way does the reading that a page would
    // otherwise do when it is built. named() takes what was read, waiting for it if need be.
    static void preload(const QStringList &names);
    // Whether named() has that name at hand (read, or known missing), without reading it.
    static bool isCached(const QString &name);
    // The file that named() would read, or empty.
    static QString pathForName(const QString &name);
    // Decodes image bytes (PNG, JPEG, GIF, WebP, SVG...); null when they are not an image.
    static QPixmap fromData(const QByteArray &data);
    // The size in points.
    static QSizeF size(const QPixmap &image);
    // Forgets the named images and the file index (after the edition or the folder changed).
    static void clearCache();
};

} // namespace Kit
