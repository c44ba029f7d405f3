#pragma once

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

namespace Kit {

// Remote images for image views: a memory cache, a disk cache under the caches folder and the
// network, in that order. Images are decoded off the main thread; data that is no image is
// neither shown nor kept. One download serves every view waiting for the same address.
// Addresses come from the server, so only http and https are loaded: any other scheme (a
// file, a resource, data) brings no image. The app's own pictures are named images.
class ImageLoader : public QObject
{
    Q_OBJECT

public:
    static ImageLoader &shared();
    // True for an http or https address with a host: the only kind this loader fetches.
    static bool isRemoteImageAddress(const QUrl &url);

    // The image if it is in memory now, else null.
    QPixmap cachedImage(const QUrl &url) const;
    // Where a loaded image may be kept: pictures of other people's documents stay in memory only.
    enum class Cache { MemoryAndDisk, MemoryOnly };
    // Loads an image and calls `done` on a later turn of the event loop while `context` lives,
    // with a null pixmap when the image cannot be had.
    void load(const QUrl &url, QObject *context, std::function<void(const QPixmap &)> done,
              Cache cache = Cache::MemoryAndDisk);

    // <caches folder>/ImageCache unless a folder is set (empty: back to that).
    QString cacheFolder() const;
    void setCacheFolder(const QString &folder);
    void clearMemory();
    void clearDisk();
    QNetworkAccessManager *networkAccessManager();

    // Disk entries older than this are fetched again.
    static constexpr int kDiskMaxAgeDays = 7;
    // The disk cache is cut back to this size once per run.
    static constexpr qint64 kDiskMaxBytes = 100 * 1024 * 1024;

private:
    explicit ImageLoader(QObject *parent = nullptr);
    struct Waiter
    {
        QPointer<QObject> context;
        std::function<void(const QPixmap &)> done;
    };
    void fetchFromNetwork(const QString &key, const QUrl &url, bool keepOnDisk);
    void finish(const QString &key, const QImage &image);
    QString diskPath(const QString &key) const;
    static void pruneDisk(const QString &folder);

    QHash<QString, QList<Waiter>> m_pending;
    QCache<QString, QPixmap> m_memory;
    QNetworkAccessManager *m_network = nullptr;
    QString m_folder;
};

} // namespace Kit
