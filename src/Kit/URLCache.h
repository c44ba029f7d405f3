#pragma once

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QNetworkCacheMetaData>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkDiskCache;

namespace Kit {

// The shared URL cache: answers of the application's network access kept in memory up to the
// memory capacity and on disk up to the disk capacity, in a folder of the caches folder; web
// pages keep theirs within the same limits. There is none until one is installed with
// setSharedURLCache. A network access manager or web profile attached once follows whichever
// cache is shared.
//
//     Kit::URLCache::setSharedURLCache(new Kit::URLCache(1048576, 5242880, "NSUrlCache"));
//     Kit::URLCache::attach(manager);
class URLCache : public QObject
{
    Q_OBJECT

public:
    URLCache(qint64 memoryCapacity, qint64 diskCapacity, const QString &diskPath);
    ~URLCache() override;

    // The installed cache; null when none is.
    static URLCache *sharedURLCache();
    // Installs a cache (taking it over; the previous one is deleted); null removes it.
    static void setSharedURLCache(URLCache *cache);

    // The manager's answers go through the shared cache from now on.
    static void attach(QNetworkAccessManager *manager);
    // A cache of its own (a web profile's) follows the shared cache while its owner lives:
    // `apply` is called with each cache installed (and at once with the current one), `clear`
    // when the shared cache is emptied. Once per owner.
    static void attachFollower(QObject *owner, std::function<void(const URLCache &)> apply,
                               std::function<void()> clear);

    qint64 memoryCapacity() const { return m_memory.maxCost(); }
    qint64 diskCapacity() const { return m_diskCapacity; }
    QString diskPath() const { return m_diskPath; }
    // The folder on disk: the disk path inside the caches folder.
    QString diskFolder() const { return m_diskFolder; }
    qint64 currentMemoryUsage() const { return m_memory.totalCost(); }
    qint64 currentDiskUsage() const;

    // Empties memory and disk, and the attached web profiles' caches.
    void removeAllCachedResponses();
    // Whether an answer for the address is kept (in memory or on disk).
    bool hasCachedResponse(const QUrl &url) const;

    // The network cache's operations (used through attach()).
    QNetworkCacheMetaData metaData(const QUrl &url);
    void updateMetaData(const QNetworkCacheMetaData &metaData);
    QIODevice *data(const QUrl &url);
    bool remove(const QUrl &url);
    QIODevice *prepare(const QNetworkCacheMetaData &metaData);
    void insert(QIODevice *device);

private:
    struct Entry
    {
        QNetworkCacheMetaData metaData;
        QByteArray body;
    };
    void keepInMemory(const QNetworkCacheMetaData &metaData, const QByteArray &body);

    QCache<QUrl, Entry> m_memory;
    QNetworkDiskCache *m_disk = nullptr;
    qint64 m_diskCapacity = 0;
    QString m_diskPath;
    QString m_diskFolder;
    QHash<QIODevice *, QNetworkCacheMetaData> m_pending;
};

} // namespace Kit
