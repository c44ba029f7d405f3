/*
 * Answers requests for remote images from memory, then disk, then the network, and shares one
 * piece of work among the callers of an address. The encoded address is the key throughout: it
 * names the list of waiters, the memory entry and, hashed, the disk file. load() opens the list
 * and finish() closes it, so each path between them has to reach finish(). Files are read, decoded
 * and written on pool threads, while the maps and pixmaps are touched only back on the loader's
 * thread.
 */
#include "Kit/ImageLoader.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include "Kit/Clock.h"
#include "Kit/Paths.h"
#include "Kit/WebAddress.h"

namespace Kit {

namespace {

QImage decode(const QByteArray &data)
{
    if (data.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

// Ages are counted on the application's clock, which also stamps the files it writes, so that
// a file and "now" are read from one clock.
bool olderThan(const QFileInfo &info, const QDateTime &now, int days)
{
    // For 7 days the limit is 604800 seconds: a file of exactly that age still counts as fresh.
    return info.lastModified().secsTo(now) > qint64(days) * 24 * 3600;
}

QImage readFile(const QString &path, bool removeWhenBad, int maxAgeDays, const QDateTime &now)
{
    QFile file(path);
    if (maxAgeDays > 0) {
        const QFileInfo info(path);
        // An old file is left in place here; the download that follows replaces it if it decodes.
        if (!info.exists() || olderThan(info, now, maxAgeDays))
            return QImage();
    }
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QImage image = decode(file.readAll());
    file.close();
    if (image.isNull() && removeWhenBad)
        QFile::remove(path);
    return image;
}

} // namespace

bool ImageLoader::isRemoteImageAddress(const QUrl &url)
{
    return WebAddress::isWebAddress(url);
}

ImageLoader &ImageLoader::shared()
{
    // The application object owns the loader, so the first call belongs after its creation and
    // none after its end.
    static ImageLoader *loader = new ImageLoader(QCoreApplication::instance());
    return *loader;
}

ImageLoader::ImageLoader(QObject *parent)
    : QObject(parent)
{
    m_memory.setMaxCost(64 * 1024); // KiB of decoded pixels
}

QNetworkAccessManager *ImageLoader::networkAccessManager()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

QString ImageLoader::cacheFolder() const
{
    // The edition's caches folder unless a folder was set.
    return m_folder.isEmpty() ? Paths::cachesFolder() + QStringLiteral("/ImageCache") : m_folder;
}

void ImageLoader::setCacheFolder(const QString &folder) { m_folder = folder; }

void ImageLoader::clearMemory() { m_memory.clear(); }

void ImageLoader::clearDisk() { QDir(cacheFolder()).removeRecursively(); }

void ImageLoader::pruneDisk(const QString &folder)
{
    // Once per folder and run, off the main thread: old entries go, then the oldest until the
    // folder is small enough.
    static QSet<QString> pruned;
    if (pruned.contains(folder))
        return;
    pruned.insert(folder);
    const QDateTime now = Kit::Clock::now();
    (void)QtConcurrent::run([folder, now] {
        QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
        qint64 total = 0;
        for (const QFileInfo &f : files)
            total += f.size();
        for (const QFileInfo &f : files) {
            // The list runs from oldest to newest. With young files of 60, 40 and 30 MiB the total
            // is 130, so the first goes and the other two stay at 70.
            if (olderThan(f, now, kDiskMaxAgeDays) || total > kDiskMaxBytes) {
                total -= f.size();
                QFile::remove(f.absoluteFilePath());
            }
        }
    });
}

QString ImageLoader::diskPath(const QString &key) const
{
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return cacheFolder() + QLatin1Char('/') + QString::fromLatin1(hash.toHex());
}

QPixmap ImageLoader::cachedImage(const QUrl &url) const
{
    if (!isRemoteImageAddress(url))
        return QPixmap();
    const QPixmap *p = m_memory.object(url.toString(QUrl::FullyEncoded));
    return p ? *p : QPixmap();
}

void ImageLoader::load(const QUrl &url, QObject *context, std::function<void(const QPixmap &)> done, Cache cache)
{
    const QString key = url.toString(QUrl::FullyEncoded);
    auto &waiters = m_pending[key];
    waiters.append(Waiter { context, std::move(done) });
    // Only the first waiter starts the work; finish() answers the later ones along with it.
    if (waiters.size() > 1)
        return; // already on its way

    if (!isRemoteImageAddress(url)) {
        // Queued, because `done` must not run inside load().
        QMetaObject::invokeMethod(this, [this, key] { finish(key, QImage()); },
                                  Qt::QueuedConnection);
        return;
    }
    if (const QPixmap *p = m_memory.object(key)) {
        // Copied now, since the memory cache may drop the entry before the queued call runs.
        const QImage image = p->toImage();
        QMetaObject::invokeMethod(this, [this, key, image] { finish(key, image); },
                                  Qt::QueuedConnection);
        return;
    }
    const bool keepOnDisk = cache == Cache::MemoryAndDisk;
    const QString path = keepOnDisk ? diskPath(key) : QString();
    if (path.isEmpty() || !QFile::exists(path)) {
        fetchFromNetwork(key, url, keepOnDisk);
        return;
    }
    // A null image means the file was too old, unreadable or no picture, and leads to a download.
    // The continuation runs on the loader's thread, as finish() needs.
    QtConcurrent::run(readFile, path, true, int(kDiskMaxAgeDays), Kit::Clock::now())
            .then(this, [this, key, url](const QImage &image) {
                if (image.isNull())
                    fetchFromNetwork(key, url, true);
                else
                    finish(key, image);
            });
}

void ImageLoader::fetchFromNetwork(const QString &key, const QUrl &url, bool keepOnDisk)
{
    QNetworkRequest request(url);
    // A transfer that stalls for 30 seconds ends with an error, so its waiters still get an
    // answer.
    request.setTransferTimeout(30000);
    // Redirects are followed to http(s) addresses only, never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = networkAccessManager()->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, key, reply, keepOnDisk] {
        // The reply is still emitting its signal, so it is deleted later and stays usable below.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status >= 400) {
            finish(key, QImage());
            return;
        }
        const QByteArray data = reply->readAll();
        // Worked out on the loader's thread, so the pool task needs no member of the loader.
        const QString path = keepOnDisk ? diskPath(key) : QString();
        if (!path.isEmpty())
            pruneDisk(QFileInfo(path).absolutePath());
        const QDateTime stamp = Kit::Clock::now();
        QtConcurrent::run([data, path, stamp] {
            const QImage image = decode(data);
            // Only what decodes is kept, so a broken download is fetched again next time.
            if (!image.isNull() && !path.isEmpty()) {
                QDir().mkpath(QFileInfo(path).absolutePath());
                // The file appears under its name only at commit(), so a reader never meets half
                // of it.
                QSaveFile file(path);
                if (file.open(QIODevice::WriteOnly)) {
                    file.write(data);
                    // Flushed before the time is set, as a later write of buffered bytes would
                    // change the time again.
                    file.flush();
                    file.setFileTime(stamp, QFileDevice::FileModificationTime);
                    file.commit();
                }
            }
            return image;
        }).then(this, [this, key](const QImage &image) { finish(key, image); });
    });
}

void ImageLoader::finish(const QString &key, const QImage &image)
{
    QPixmap pixmap;
    if (!image.isNull()) {
        pixmap = QPixmap::fromImage(image);
        // Counted in KiB like the limit of 65536: 1000 x 1000 pixels of 4 bytes cost 3906. The
        // minimum of 1 keeps tiny pictures from being free.
        const qint64 cost = std::max<qint64>(1, qint64(image.sizeInBytes()) / 1024);
        // The cache owns this copy and deletes it at once if it exceeds the whole limit; the
        // waiters get the local pixmap either way. A failure is not stored, so the next load()
        // tries again.
        m_memory.insert(key, new QPixmap(pixmap), cost);
    }
    // Taken out before the calls, so a `done` that loads the same address starts a new list and
    // leaves this one alone.
    const QList<Waiter> waiters = m_pending.take(key);
    for (const Waiter &w : waiters) {
        // Checked just before each call, because an earlier `done` may have destroyed this
        // context.
        if (w.context && w.done)
            w.done(pixmap);
    }
}

} // namespace Kit
