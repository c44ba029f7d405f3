#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

namespace Kit {

// The phone's photo album: pictures saved by the application land as PNG files in the "Photos"
// folder beside the documents folder (Paths::dataFolder()). Saving reports on a later turn of
// the event loop, as the phone's album does.
class PhotoAlbum
{
public:
    // Saves the image; `finished` gets an empty text on success or the error, unless the
    // context object is gone by then. A null image fails.
    static void saveImage(const QImage &image, QObject *context,
                          std::function<void(const QString &error)> finished);
    static QString folder();
};

} // namespace Kit
