/*
 * Sends real requests through a QNetworkAccessManager to the sandbox's services and checks what a
 * shared URL cache keeps of the answers. A test installs a cache with setSharedURLCache(), ties a
 * manager to it with attach(), fetches rules.html and then reads the cache's usage counters and
 * hasCachedResponse(). The reply's own "came from cache" attribute tells a served copy from a
 * fresh download. The shared cache is state of the whole process, so every test ends by setting it
 * to null.
 */
#include "Kit/Paths.h"
#include "TestMain.h"
#include "Kit/URLCache.h"
#include "SandboxFixture.h"
#include "TestSupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

using Kit::URLCache;

namespace {

// Fetches an address through the manager; answers whether it came from the cache.
bool fetch(QNetworkAccessManager &manager, const QUrl &url, QByteArray *body,
           QNetworkRequest::CacheLoadControl control = QNetworkRequest::PreferNetwork)
{
    // False has two meanings here: the answer came from the network, or none came at all. Callers
    // that care look at the body as well, which is empty after a network error.
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, control);
    QNetworkReply *reply = manager.get(request);
    // On a timeout the body is left as the caller passed it, and the unfinished reply is deleted
    // here because the manager does not delete it by itself.
    if (!TestSupport::waitFor([reply] { return reply->isFinished(); })) {
        delete reply;
        return false;
    }
    *body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    // Read before the reply is deleted, since the attribute lives in the reply.
    const bool cached = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    delete reply;
    return cached;
}

} // namespace

// The shared URL cache behind the application's network access: memory and disk within their
// capacities, replaced or removed while managers stay attached, emptied at once.
class tst_URLCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and before each data row, so usage counters
    // start from stores that no earlier row has filled.
    void init() { TestSupport::freshStores(); }
    // Runs after a failed check too, although QVERIFY leaves the test function early, so a cache
    // cannot leak into the next test.
    void cleanup() { URLCache::setSharedURLCache(nullptr); }
    void answersAreKeptInMemoryAndOnDisk();
    void capacitiesBoundEachStore_data();
    void capacitiesBoundEachStore();
    void removeAllEmptiesBothStores();
    void managersFollowTheSharedCache();
};

void tst_URLCache::answersAreKeptInMemoryAndOnDisk()
{
    TestSupport::SandboxFixture sandbox;
    // The arguments are the memory capacity, the disk capacity and the folder name under
    // cachesFolder(): 1048576 is 1024 * 1024 bytes, 5242880 five times that.
    URLCache::setSharedURLCache(new URLCache(1048576, 5242880, "NSUrlCache"));
    QNetworkAccessManager manager;
    URLCache::attach(&manager);
    const QUrl page(sandbox.servicesUrl() + "rules.html");
    QByteArray first;
    // The stores are empty, so the first fetch has to go to the network; a hit here would make the
    // later cache checks worthless.
    QVERIFY(!fetch(manager, page, &first));
    QVERIFY(first.contains("新人专享"));
    URLCache *cache = URLCache::sharedURLCache();
    QVERIFY(cache->hasCachedResponse(page));
    QVERIFY(cache->currentMemoryUsage() >= first.size());
    QVERIFY(cache->currentDiskUsage() > 0); // text is kept compressed
    QVERIFY(QDir(Kit::Paths::cachesFolder() + "/NSUrlCache").exists());

    // Offline, the kept answer is served as it was.
    QByteArray again;
    // AlwaysCache lets Qt answer from the cache alone and fail otherwise, so the sandbox need not
    // be stopped to play being offline.
    QVERIFY(fetch(manager, page, &again, QNetworkRequest::AlwaysCache));
    QCOMPARE(again, first);

    // A new cache over the same folder (the next start) finds it on disk and reads it back.
    URLCache::setSharedURLCache(new URLCache(1048576, 5242880, "NSUrlCache"));
    // The pointer must be fetched again: replacing the shared cache destroys the old one, and the
    // earlier value would dangle.
    cache = URLCache::sharedURLCache();
    // Zero memory use before the lookup shows that the hit on the next line can only come from the
    // folder on disk.
    QCOMPARE(cache->currentMemoryUsage(), qint64(0));
    QVERIFY(cache->hasCachedResponse(page));
    QByteArray fromDisk;
    QVERIFY(fetch(manager, page, &fromDisk, QNetworkRequest::AlwaysCache));
    QCOMPARE(fromDisk, first);
    QVERIFY(cache->currentMemoryUsage() >= first.size()); // read once, kept in memory
}

void tst_URLCache::capacitiesBoundEachStore_data()
{
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<qint64>("disk");
    QTest::addColumn<bool>("inMemory");
    QTest::addColumn<bool>("onDisk");
    QTest::newRow("both") << qint64(1048576) << qint64(5242880) << true << true;
    // The page is longer than 16 bytes, so memory has to turn it away whole while the disk store
    // still takes it; one store's limit must not keep the answer out of the other.
    QTest::newRow("too large for memory") << qint64(16) << qint64(5242880) << false << true;
    // A disk capacity of 0 switches that store off, and memory alone keeps the page.
    QTest::newRow("no disk") << qint64(1048576) << qint64(0) << true << false;
}

void tst_URLCache::capacitiesBoundEachStore()
{
    QFETCH(qint64, memory);
    QFETCH(qint64, disk);
    QFETCH(bool, inMemory);
    QFETCH(bool, onDisk);
    TestSupport::SandboxFixture sandbox;
    URLCache::setSharedURLCache(new URLCache(memory, disk, "NSUrlCache"));
    URLCache *cache = URLCache::sharedURLCache();
    QNetworkAccessManager manager;
    URLCache::attach(&manager);
    QByteArray body;
    // The return value is of no use here, as a first fetch misses in every row; the body check
    // that follows proves an answer arrived.
    fetch(manager, QUrl(sandbox.servicesUrl() + "rules.html"), &body);
    QVERIFY(!body.isEmpty());
    QCOMPARE(cache->currentMemoryUsage() > 0, inMemory);
    QCOMPARE(cache->currentDiskUsage() > 0, onDisk);
    QVERIFY(cache->currentMemoryUsage() <= memory);
    // The clamp makes a negative capacity count as zero, because usage itself cannot fall below
    // zero.
    QVERIFY(cache->currentDiskUsage() <= qMax<qint64>(disk, 0));
}

void tst_URLCache::removeAllEmptiesBothStores()
{
    TestSupport::SandboxFixture sandbox;
    URLCache::setSharedURLCache(new URLCache(1048576, 5242880, "NSUrlCache"));
    URLCache *cache = URLCache::sharedURLCache();
    QNetworkAccessManager manager;
    URLCache::attach(&manager);
    const QUrl page(sandbox.servicesUrl() + "rules.html");
    QByteArray body;
    fetch(manager, page, &body);
    // Without this check the emptiness asserted below could just mean that nothing had ever been
    // kept.
    QVERIFY(cache->hasCachedResponse(page));
    cache->removeAllCachedResponses();
    QVERIFY(!cache->hasCachedResponse(page));
    QCOMPARE(cache->currentMemoryUsage(), qint64(0));
    QCOMPARE(cache->currentDiskUsage(), qint64(0));
    // Nothing is left to serve offline.
    QVERIFY(!fetch(manager, page, &body, QNetworkRequest::AlwaysCache));
    // The body still held the page from the first fetch, so it is empty only if the second request
    // ended in an error; a timeout would have left the old bytes and failed here.
    QVERIFY(body.isEmpty());
}

void tst_URLCache::managersFollowTheSharedCache()
{
    TestSupport::SandboxFixture sandbox;
    QNetworkAccessManager manager;
    // Attached while no shared cache exists, so the manager has to find whichever cache is shared
    // at the time of a request and cannot hold on to one from now.
    URLCache::attach(&manager);
    URLCache::attach(&manager); // once is enough
    const QUrl page(sandbox.servicesUrl() + "rules.html");
    QByteArray body;
    // No shared cache: nothing is kept, and nothing fails.
    QVERIFY(!fetch(manager, page, &body));
    QVERIFY(!body.isEmpty());
    URLCache::setSharedURLCache(new URLCache(1048576, 5242880, "Later"));
    // A QPointer turns null when its object is destroyed, which lets the test ask about the old
    // cache later without touching freed memory.
    QPointer<URLCache> first = URLCache::sharedURLCache();
    fetch(manager, page, &body);
    QVERIFY(first->hasCachedResponse(page));
    // A replacement takes over; the previous cache is gone.
    URLCache::setSharedURLCache(new URLCache(1048576, 5242880, "Other"));
    QVERIFY(first.isNull());
    // The new cache has another folder name, so the page kept under "Later" must not show up in it
    // until it is fetched again.
    QVERIFY(!URLCache::sharedURLCache()->hasCachedResponse(page));
    fetch(manager, page, &body);
    QVERIFY(URLCache::sharedURLCache()->hasCachedResponse(page));
}

MALL_TEST_MAIN(tst_URLCache)
#include "tst_URLCache.moc"
