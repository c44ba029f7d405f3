// The task pictures fetched without holding up the main thread: they reach a receiver that still lives, on
// the main thread; a receiver closed during the download is never called, and what its callback
// holds is let go on the main thread too.
#include "HeldPictureServer.h"
#include "TestMain.h"
#include "TestSupport.h"

#include "Bounty/Hall/BountyImageFetcher.h"

#include <QImage>
#include <QTest>
#include <atomic>
#include <memory>

namespace {

// Where and whether the callback's captures were let go.
struct Release
{
    std::atomic<bool> released { false };
    std::atomic<QThread *> thread { nullptr };
};

struct Capture
{
    explicit Capture(Release *release) : release(release) { }
    ~Capture()
    {
        release->thread = QThread::currentThread();
        release->released = true;
    }
    Release *release;
};

} // namespace

class tst_BountyImageFetcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void receiverClosedDuringTheDownload_data();
    void receiverClosedDuringTheDownload();
};

void tst_BountyImageFetcher::receiverClosedDuringTheDownload_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("receiver still there") << false;
    QTest::newRow("receiver closed") << true;
}

void tst_BountyImageFetcher::receiverClosedDuringTheDownload()
{
    QFETCH(bool, closed);
    HeldPictureServer server;
    auto *receiver = new QObject;
    Release release;
    int calls = 0;
    QThread *calledOn = nullptr;
    QList<QImage> got;
    QList<int> gotSources;
    {
        auto capture = std::make_shared<Capture>(&release);
        BountyImageFetcher::fetch({ server.url() }, receiver,
                                  [capture, &calls, &calledOn, &got, &gotSources](const QList<QImage> &images, const QList<int> &sources) {
                                      ++calls;
                                      calledOn = QThread::currentThread();
                                      got = images;
                                      gotSources = sources;
                                  });
    }
    QVERIFY(TestSupport::waitFor([&] { return server.requested() == 1; }));
    if (closed)
        delete receiver;
    server.answerAll();
    // The callback is let go once the fetch is over, whether it ran or not.
    QVERIFY(TestSupport::waitFor([&] { return release.released.load(); }));
    QCOMPARE(release.thread.load(), QThread::currentThread());
    if (closed) {
        QCOMPARE(calls, 0);
        return;
    }
    QCOMPARE(calls, 1);
    QCOMPARE(calledOn, QThread::currentThread());
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.first().size(), HeldPictureServer::pictureSize());
    QCOMPARE(gotSources, QList<int> { 0 });
    delete receiver;
}

MALL_TEST_MAIN(tst_BountyImageFetcher)
#include "tst_BountyImageFetcher.moc"
