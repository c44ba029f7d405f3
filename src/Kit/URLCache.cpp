#include "Kit/URLCache.h"

#include "Kit/Paths.h"

#include <QAbstractNetworkCache>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>

#include <limits>
#include <utility>

namespace Kit {

namespace {

QPointer<URLCache> &shared()
{
    static QPointer<URLCache> cache;
    return cache;
}

// Caches of their own that follow the shared one (web profiles), while their owner lives.
struct Follower
{
    QPointer<QObject> owner;
    std::function<void(const URLCache &)> apply;
    std::function<void()> clear;
};

QList<Follower> &followers()
{
    static QList<Follower> list;
    return list;
}

QBuffer *readOnlyBuffer(const QByteArray &bytes)
{
    auto *buffer = new QBuffer;
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

// A manager's cache: every call goes to the shared cache of the moment (nothing is kept while
// none is installed). A manager owns its cache object, so each gets its own link. The devices
// it hands out for writing are its children, so that a reply still writing when the shared
// cache is replaced never writes into freed memory.
class SharedCacheLink : public QAbstractNetworkCache
{
public:
    explicit SharedCacheLink(QObject *parent)
        : QAbstractNetworkCache(parent)
    {
    }

    QNetworkCacheMetaData metaData(const QUrl &url) override
    {
        URLCache *cache = URLCache::sharedURLCache();
        return cache ? cache->metaData(url) : QNetworkCacheMetaData();
    }
    void updateMetaData(const QNetworkCacheMetaData &metaData) override
    {
        if (URLCache *cache = URLCache::sharedURLCache())
            cache->updateMetaData(metaData);
    }
    QIODevice *data(const QUrl &url) override
    {
        URLCache *cache = URLCache::sharedURLCache();
        return cache ? cache->data(url) : nullptr;
    }
    bool remove(const QUrl &url) override
    {
        // Devices of a cache that is gone are dropped here; a live cache drops its own.
        for (auto it = m_handed.begin(); it != m_handed.end();) {
            if (it.value().url != url) {
                ++it;
                continue;
            }
            if (!it.value().cache)
                delete it.key();
            it = m_handed.erase(it);
        }
        URLCache *cache = URLCache::sharedURLCache();
        return cache && cache->remove(url);
    }
    qint64 cacheSize() const override
    {
        URLCache *cache = URLCache::sharedURLCache();
        return cache ? cache->currentDiskUsage() : 0;
    }
    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override
    {
        URLCache *cache = URLCache::sharedURLCache();
        QIODevice *device = cache ? cache->prepare(metaData) : nullptr;
        if (device) {
            device->setParent(this);
            m_handed.insert(device, Handed { cache, metaData.url() });
        }
        return device;
    }
    void insert(QIODevice *device) override
    {
        const auto it = m_handed.find(device);
        if (it == m_handed.end())
            return;
        const QPointer<URLCache> cache = it.value().cache;
        m_handed.erase(it);
        // The cache that prepared the device takes it back; one that is gone keeps nothing.
        if (cache)
            cache->insert(device);
        else
            delete device;
    }

public Q_SLOTS:
    void clear() override
    {
        if (URLCache *cache = URLCache::sharedURLCache())
            cache->removeAllCachedResponses();
    }

private:
    struct Handed
    {
        QPointer<URLCache> cache;
        QUrl url;
    };
    QHash<QIODevice *, Handed> m_handed;
};

} // namespace

URLCache::URLCache(qint64 memoryCapacity, qint64 diskCapacity, const QString &diskPath)
    : m_disk(new QNetworkDiskCache(this))
    , m_diskCapacity(diskCapacity)
    , m_diskPath(diskPath)
    , m_diskFolder(QDir(Paths::cachesFolder()).filePath(diskPath))
{
    m_memory.setMaxCost(memoryCapacity);
    m_disk->setCacheDirectory(m_diskFolder);
    m_disk->setMaximumCacheSize(diskCapacity);
}

// Devices still being written belong to the network access that asked for them.
URLCache::~URLCache() = default;

URLCache *URLCache::sharedURLCache()
{
    return shared();
}

void URLCache::setSharedURLCache(URLCache *cache)
{
    URLCache *previous = shared();
    if (previous == cache)
        return;
    shared() = cache;
    if (cache && !cache->parent() && QCoreApplication::instance())
        cache->setParent(QCoreApplication::instance());
    delete previous;
    if (cache) {
        for (const Follower &follower : std::as_const(followers()))
            if (follower.owner)
                follower.apply(*cache);
    }
}

void URLCache::attach(QNetworkAccessManager *manager)
{
    if (!manager || dynamic_cast<SharedCacheLink *>(manager->cache()))
        return;
    manager->setCache(new SharedCacheLink(manager));
}

void URLCache::attachFollower(QObject *owner, std::function<void(const URLCache &)> apply,
                              std::function<void()> clear)
{
    if (!owner)
        return;
    QList<Follower> &list = followers();
    list.removeIf([](const Follower &f) { return f.owner.isNull(); });
    for (const Follower &f : std::as_const(list))
        if (f.owner == owner)
            return;
    list.append(Follower { owner, std::move(apply), std::move(clear) });
    if (URLCache *cache = sharedURLCache())
        list.last().apply(*cache);
}

qint64 URLCache::currentDiskUsage() const
{
    return m_disk->cacheSize();
}

void URLCache::removeAllCachedResponses()
{
    m_memory.clear();
    m_disk->clear();
    for (const Follower &follower : std::as_const(followers()))
        if (follower.owner)
            follower.clear();
}

bool URLCache::hasCachedResponse(const QUrl &url) const
{
    return m_memory.contains(url) || m_disk->metaData(url).isValid();
}

QNetworkCacheMetaData URLCache::metaData(const QUrl &url)
{
    if (const Entry *entry = m_memory.object(url))
        return entry->metaData;
    return m_disk->metaData(url);
}

void URLCache::updateMetaData(const QNetworkCacheMetaData &metaData)
{
    if (Entry *entry = m_memory.object(metaData.url()))
        entry->metaData = metaData;
    m_disk->updateMetaData(metaData);
}

QIODevice *URLCache::data(const QUrl &url)
{
    if (const Entry *entry = m_memory.object(url))
        return readOnlyBuffer(entry->body);
    const QNetworkCacheMetaData metaData = m_disk->metaData(url);
    if (!metaData.isValid())
        return nullptr;
    QIODevice *stored = m_disk->data(url);
    if (!stored)
        return nullptr;
    const QByteArray body = stored->readAll();
    delete stored;
    keepInMemory(metaData, body);
    return readOnlyBuffer(body);
}

bool URLCache::remove(const QUrl &url)
{
    // An answer still being written for the address is dropped too.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it.value().url() == url) {
            delete it.key();
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    const bool inMemory = m_memory.remove(url);
    const bool onDisk = m_disk->remove(url);
    return inMemory || onDisk;
}

QIODevice *URLCache::prepare(const QNetworkCacheMetaData &metaData)
{
    if (!metaData.isValid() || !metaData.url().isValid() || !metaData.saveToDisk())
        return nullptr;
    // An answer larger than both stores is not kept at all.
    qint64 size = -1;
    for (const auto &header : metaData.rawHeaders())
        if (header.first.compare("content-length", Qt::CaseInsensitive) == 0)
            size = header.second.toLongLong();
    if (size > qMax(memoryCapacity(), m_diskCapacity))
        return nullptr;
    auto *buffer = new QBuffer;
    buffer->open(QIODevice::ReadWrite);
    m_pending.insert(buffer, metaData);
    return buffer;
}

void URLCache::insert(QIODevice *device)
{
    const auto it = m_pending.find(device);
    if (it == m_pending.end())
        return;
    const QNetworkCacheMetaData metaData = it.value();
    m_pending.erase(it);
    const QByteArray body = static_cast<QBuffer *>(device)->data();
    delete device;
    keepInMemory(metaData, body);
    if (QIODevice *out = m_disk->prepare(metaData)) {
        out->write(body);
        m_disk->insert(out);
    }
}

void URLCache::keepInMemory(const QNetworkCacheMetaData &metaData, const QByteArray &body)
{
    // QCache drops an entry larger than the whole capacity at once.
    m_memory.insert(metaData.url(), new Entry { metaData, body }, qMax<qint64>(1, body.size()));
}

} // namespace Kit
