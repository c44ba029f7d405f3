/*
 * Writes an image as a PNG file into the album folder, creating the folder when needed. The file
 * is written before the call returns; only the report to the callback waits for the event loop.
 */
#include "Kit/PhotoAlbum.h"

#include "Kit/Clock.h"
#include "Kit/Paths.h"

#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUuid>

namespace Kit {

QString PhotoAlbum::folder()
{
    return Paths::dataFolder() + QStringLiteral("/Photos");
}

void PhotoAlbum::saveImage(const QImage &image, QObject *context,
                           std::function<void(const QString &error)> finished)
{
    QString error;
    if (image.isNull()) {
        error = QStringLiteral("no image");
    } else if (!QDir().mkpath(folder())) {
        error = QStringLiteral("the album cannot be written");
    } else {
        // Eight hex digits of a random UUID keep two saves within one second from sharing a name.
        const QString name = QStringLiteral("IMG_%1_%2.png")
                                 .arg(Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss")),
                                      QUuid::createUuid().toString(QUuid::Id128).left(8));
        QSaveFile file(folder() + QLatin1Char('/') + name);
        // Only commit() puts the file under its final name, so a failed write leaves no partial
        // picture.
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
            error = QStringLiteral("the album cannot be written");
    }
    if (!finished)
        return;
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    QTimer::singleShot(0, [guard, hadContext, finished, error] {
        // The flag tells a context that died from one never given, which still gets its report.
        if (hadContext && !guard)
            return;
        finished(error);
    });
}

} // namespace Kit
