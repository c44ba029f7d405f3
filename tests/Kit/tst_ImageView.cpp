/*
 * Checks how a picture reaches an image view: by name from the resources folder, read ahead by a
 * preload, or over HTTP through the loader's memory and disk caches. A small local server answers
 * from a table and counts requests per path, so a test can tell a cache hit from a new fetch.
 * initTestCase() writes the files and fills the table once; init() empties caches and counters
 * before each test function and data row. Stored and served pictures have a single colour, so the
 * centre pixel tells which one is shown. Loads finish through the event loop, so tests wait for
 * them.
 */
#include "Kit/Image.h"
#include "TestMain.h"
#include "Kit/ImageLoader.h"
#include "Kit/ImageView.h"
#include "Kit/Bundle.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QBuffer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using Kit::Image;
using Kit::ImageView;

// Named, not anonymous: the test class below holds one of these.
namespace ImageViewTest {

QByteArray png(const QColor &color, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to take it from.
    image.save(&buffer, "PNG");
    return bytes;
}

// Works in pixels, not points, so it finds the middle of an @2x picture too. A null pixmap gives
// an invalid colour, which equals none of the expected ones.
QColor centre(const QPixmap &p) { return p.toImage().pixelColor(p.width() / 2, p.height() / 2); }

// A minimal HTTP server answering GET requests from a table of paths.
class TinyHttpServer : public QTcpServer
{
public:
    // Braces fill the fields in order, so { 200, bytes, 300 } is a good answer sent after 300 ms.
    // Fields left out keep their defaults.
    struct Answer
    {
        int status = 200;
        QByteArray body {};
        int delayMs = 0;
        QByteArray location {}; // sent as "Location" when set
    };
    QHash<QString, Answer> answers;
    // Counted when a request is complete, before its delay, so a slow path shows up here ahead of
    // its answer. Paths missing from the table are counted too.
    QHash<QString, int> hits;

    TinyHttpServer()
    {
        // No port is given, so the system picks a free one and url() reads it back; parallel runs
        // do not collide.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Takes connections until none is pending, so one signal may stand for several.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { serve(s); });
                // A socket is a child of the server and would otherwise stay until the server
                // goes.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

private:
    // Collects a request that may arrive in pieces: the bytes so far are kept as a property of the
    // socket, and nothing is answered until the blank line that ends the headers. A request body
    // is not read.
    void serve(QTcpSocket *s)
    {
        QByteArray request = s->property("request").toByteArray() + s->readAll();
        s->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        // The second word of the request line: "GET /good.png HTTP/1.1" gives "/good.png".
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        ++hits[path];
        const Answer a = answers.value(path, Answer { 404, "not found" });
        // The client may hang up during the delay, and the socket then deletes itself; the guard
        // turns null and the answer is dropped. The answer is captured by value, so it does not
        // depend on the table or on this call's locals.
        QPointer<QTcpSocket> guard(s);
        QTimer::singleShot(a.delayMs, this, [guard, a] {
            if (!guard)
                return;
            const QByteArray location
                    = a.location.isEmpty() ? QByteArray() : "Location: " + a.location + "\r\n";
            // The type is image/png for every body, web page included, so the loader cannot tell a
            // bad answer by its header. Content-Length marks the end of the body, and
            // disconnectFromHost() closes after the written bytes are sent.
            guard->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\n" + location
                         + "Content-Length: "
                         + QByteArray::number(a.body.size())
                         + "\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n" + a.body);
            guard->disconnectFromHost();
        });
    }
};

} // namespace ImageViewTest
using namespace ImageViewTest;

class tst_ImageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void namedImageWithEditionOverride();
    void namedImageReadWhenNeeded();
    void preloadFillsTheCache();
    void preloadedPictureAskedAtOnce();
    void turnedImageDrawsTurned_data();
    void turnedImageDrawsTurned();
    void remoteImageAfterPlaceholderThenCached();
    void badAnswersKeepThePlaceholder_data();
    void badAnswersKeepThePlaceholder();
    void onlyWebAddressesLoad_data();
    void onlyWebAddressesLoad();
    void newerImageWinsOverSlowerLoad();
    void viewDeletedWhileLoading();
    void contentModes_data();
    void contentModes();

private:
    QTemporaryDir m_resources;
    QTemporaryDir m_caches;
    // Lives in the test's own thread, so it can answer only while a wait lets the event loop run.
    TinyHttpServer m_server;
};

void tst_ImageView::initTestCase()
{
    QDir root(m_resources.path());
    root.mkpath(QStringLiteral("Images/icons"));
    root.mkpath(QStringLiteral("Tovima"));
    auto write = [&](const QString &rel, const QByteArray &bytes) {
        QFile f(root.filePath(rel));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Red here and blue in the Tovima folder below: for this name the colour tells which folder
    // was used.
    write(QStringLiteral("Images/ic_menu_back.png"), png(Qt::red, 10));
    // 40 pixels at @2x make 20 points. It lies in a subfolder, yet the tests ask for it without
    // naming that folder.
    write(QStringLiteral("Images/icons/logo@2x.png"), png(Qt::green, 40));
    write(QStringLiteral("Images/placeholder.png"), png(Qt::gray, 8));
    write(QStringLiteral("Tovima/ic_menu_back.png"), png(Qt::blue, 10));
    // A valid picture outside Images, kept for the address tests; cyan in a view would mean that
    // it got through.
    write(QStringLiteral("private.png"), png(Qt::cyan, 30));
    Kit::Bundle::setResourcesFolder(m_resources.path());

    // The disk cache goes to a temporary folder, so clearing it in init() touches no other files.
    Kit::ImageLoader::shared().setCacheFolder(m_caches.path() + QStringLiteral("/images"));
    m_server.answers.insert(QStringLiteral("/good.png"), { 200, png(Qt::green, 30) });
    m_server.answers.insert(QStringLiteral("/other.png"), { 200, png(Qt::yellow, 30) });
    // The 300 ms leave time to start another load or destroy the view before the answer comes.
    m_server.answers.insert(QStringLiteral("/slow.png"), { 200, png(Qt::magenta, 30), 300 });
    // Begins like a PNG with no picture behind it, so decoding has to fail. 14 is the length of
    // the literal without its closing zero.
    m_server.answers.insert(QStringLiteral("/corrupt.png"), { 200, QByteArray("\x89PNG\r\n garbage", 14) });
    m_server.answers.insert(QStringLiteral("/html.png"), { 200, "<html>oops</html>" });
    // The body is a valid picture, so the status alone has to cause the refusal.
    m_server.answers.insert(QStringLiteral("/error.png"), { 500, png(Qt::green, 30) });
    const QByteArray privateFile = QUrl::fromLocalFile(root.filePath("private.png")).toEncoded();
    // An empty body and no delay; the redirect target is the fourth field.
    m_server.answers.insert(QStringLiteral("/to-file.png"), { 302, QByteArray(), 0, privateFile });
    m_server.answers.insert(QStringLiteral("/to-good.png"),
                            { 302, QByteArray(), 0, m_server.url("/good.png").toEncoded() });
}

void tst_ImageView::init()
{
    // Tests switch the edition, so it is set back here. The answer table stays as initTestCase()
    // filled it.
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
    Image::clearCache();
    Kit::ImageLoader::shared().clearMemory();
    Kit::ImageLoader::shared().clearDisk();
    m_server.hits.clear();
}

void tst_ImageView::namedImageWithEditionOverride()
{
    // For this edition the blue file stands in front of the red one in Images, with or without the
    // suffix in the name.
    QCOMPARE(centre(Image::named(QStringLiteral("ic_menu_back"))), QColor(Qt::blue));
    QCOMPARE(centre(Image::named(QStringLiteral("ic_menu_back.png"))), QColor(Qt::blue));
    const QPixmap logo = Image::named(QStringLiteral("logo"));
    QCOMPARE(Image::size(logo), QSizeF(20, 20)); // @2x: half its pixels in points
    QVERIFY(Image::named(QStringLiteral("no_such_image")).isNull());

    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.corvanti.lunebra"));
    // The cache was not emptied after the switch, so a picture cached for the former edition must
    // not be returned for the same name.
    QCOMPARE(centre(Image::named(QStringLiteral("ic_menu_back"))), QColor(Qt::red));
    ImageView v(QRectF(0, 0, 10, 10));
    v.setImageNamed(QStringLiteral("logo@2x.png"));
    QCOMPARE(centre(v.image()), QColor(Qt::green));
}

void tst_ImageView::namedImageReadWhenNeeded()
{
    // A named image not read yet still sizes, draws and gives way to a newer image.
    TestSupport::RootWindow w;
    // Starts at 1 x 1 so that sizeToFit() has to learn the real size; the position (5, 5) must
    // survive.
    auto *v = new ImageView(QRectF(5, 5, 1, 1));
    w.root()->addSubview(v);
    v->setImageNamed(QStringLiteral("logo"));
    v->sizeToFit();
    QCOMPARE(v->frame(), QRectF(5, 5, 20, 20));
    QCOMPARE(centre(v->grab()), QColor(Qt::green));

    v->setImageNamed(QStringLiteral("ic_menu_back"));
    // The later call has to win: the name set just before must not come back when the image is
    // asked for.
    v->setImage(Image::named(QStringLiteral("placeholder")));
    QCOMPARE(centre(v->image()), QColor(Qt::gray));
    v->setImageNamed(QStringLiteral("ic_menu_back"));
    // An empty address leaves nothing to load, so the placeholder is what remains.
    v->setImageWithURL(QUrl(), QStringLiteral("placeholder"));
    QCOMPARE(centre(v->image()), QColor(Qt::gray));
    v->setImageNamed(QStringLiteral("no_such_image"));
    // A name without a file clears the view; the gray picture from before must not linger.
    QVERIFY(v->image().isNull());
}

void tst_ImageView::preloadFillsTheCache()
{
    // A folder of its own, because the file is rewritten below and the shared pictures must stay
    // as they are.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Images/late.png")));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Images")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png(Qt::red, 10));
    file.close();
    Kit::Bundle::setResourcesFolder(folder.path());
    Image::clearCache();

    Image::preload({ QStringLiteral("late"), QStringLiteral("no_such_image") });
    // A name without a file ends up cached as well, so the wait ends for both and a missing
    // picture is remembered as missing.
    QVERIFY(TestSupport::waitFor([] {
        return Image::isCached(QStringLiteral("late"))
            && Image::isCached(QStringLiteral("no_such_image"));
    }));
    // Read before the file changed: the cache holds what the preload read.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png(Qt::blue, 10));
    file.close();
    // The file is blue by now, so red proves that the picture came from memory.
    QCOMPARE(centre(Image::named(QStringLiteral("late"))), QColor(Qt::red));

    // init() does not reset the resources folder, so it is put back here for the tests that
    // follow.
    Kit::Bundle::setResourcesFolder(m_resources.path());
    Image::clearCache();
}

void tst_ImageView::preloadedPictureAskedAtOnce()
{
    // Asked while its read is on its way: the same picture and size as one read when asked.
    Image::preload({ QStringLiteral("logo"), QStringLiteral("ic_menu_back") });
    const QPixmap logo = Image::named(QStringLiteral("logo"));
    QCOMPARE(Image::size(logo), QSizeF(20, 20));
    QCOMPARE(centre(logo), QColor(Qt::green));

    // What was read ahead for one edition never stands in for another's.
    Image::clearCache();
    Image::preload({ QStringLiteral("ic_menu_back") });
    // The edition changes right after the preload is asked for, whether or not its read has
    // finished; blue from that read would be wrong here.
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.corvanti.lunebra"));
    QCOMPARE(centre(Image::named(QStringLiteral("ic_menu_back"))), QColor(Qt::red));
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
    // Back again without emptying the cache: the red picture just read must not answer for this
    // edition.
    Image::preload({ QStringLiteral("ic_menu_back") });
    QCOMPARE(centre(Image::named(QStringLiteral("ic_menu_back"))), QColor(Qt::blue));
}

void tst_ImageView::remoteImageAfterPlaceholderThenCached()
{
    TestSupport::RootWindow w;
    auto *v = new ImageView(QRectF(0, 0, 100, 100));
    w.root()->addSubview(v);
    QList<bool> results;
    v->setImageWithURL(m_server.url(QStringLiteral("/good.png")), QStringLiteral("placeholder"),
                       [&](bool ok) { results.append(ok); });
    // No event has run since the call, so the server cannot have answered yet.
    QCOMPARE(centre(v->image()), QColor(Qt::gray)); // the placeholder first
    QVERIFY(v->isLoadingImage());
    QVERIFY(TestSupport::waitFor([&] { return !results.isEmpty(); }));
    // Comparing the whole list also checks that the callback ran once, not just that it reported
    // success.
    QCOMPARE(results, QList<bool> { true });
    QCOMPARE(centre(v->image()), QColor(Qt::green));
    QCOMPARE(m_server.hits.value(QStringLiteral("/good.png")), 1);

    // In memory: shown at once, without asking the server.
    auto *again = new ImageView(QRectF(0, 0, 50, 50));
    w.root()->addSubview(again);
    again->setImageWithURL(m_server.url(QStringLiteral("/good.png")), QStringLiteral("placeholder"));
    QCOMPARE(centre(again->image()), QColor(Qt::green));
    // No wait comes before these checks: a picture in memory has to be set during the call itself.
    QVERIFY(!again->isLoadingImage());

    // From the disk cache after the memory is gone.
    Kit::ImageLoader::shared().clearMemory();
    auto *fromDisk = new ImageView(QRectF(0, 0, 50, 50));
    w.root()->addSubview(fromDisk);
    fromDisk->setImageWithURL(m_server.url(QStringLiteral("/good.png")));
    // Unlike the memory case this one may take a while, so the test waits.
    QVERIFY(TestSupport::waitFor([&] { return !fromDisk->isLoadingImage(); }));
    QCOMPARE(centre(fromDisk->image()), QColor(Qt::green));
    // Still the single request from the start, so the picture came from the disk.
    QCOMPARE(m_server.hits.value(QStringLiteral("/good.png")), 1);
}

void tst_ImageView::badAnswersKeepThePlaceholder_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("corrupt image data") << QStringLiteral("/corrupt.png");
    QTest::newRow("a web page instead of an image") << QStringLiteral("/html.png");
    QTest::newRow("server error") << QStringLiteral("/error.png");
    // Not in the server's table, so it is answered with 404.
    QTest::newRow("not found") << QStringLiteral("/missing.png");
}

void tst_ImageView::badAnswersKeepThePlaceholder()
{
    QFETCH(QString, path);
    ImageView v(QRectF(0, 0, 100, 100));
    QList<bool> results;
    v.setImageWithURL(m_server.url(path), QStringLiteral("placeholder"),
                      [&](bool ok) { results.append(ok); });
    QVERIFY(TestSupport::waitFor([&] { return !results.isEmpty(); }));
    QCOMPARE(results, QList<bool> { false });
    QCOMPARE(centre(v.image()), QColor(Qt::gray));
    QVERIFY(!v.isLoadingImage());
    // Nothing was kept: the next view asks the server again.
    results.clear();
    // Same view and address as before; a remembered failure would leave the count at 1 instead of
    // 2.
    v.setImageWithURL(m_server.url(path), QStringLiteral("placeholder"),
                      [&](bool ok) { results.append(ok); });
    QVERIFY(TestSupport::waitFor([&] { return !results.isEmpty(); }));
    QCOMPARE(m_server.hits.value(path), 2);
    // A refused answer must not leave a file behind either, or a later start could read it as a
    // picture.
    QCOMPARE(QDir(Kit::ImageLoader::shared().cacheFolder()).entryList(QDir::Files).size(), 0);
}

// Image addresses come from the server: only http(s) ones are fetched. A picture on this
// machine (which would decode) must not show through any other scheme, nor through a redirect.
void tst_ImageView::onlyWebAddressesLoad_data()
{
    const QString privatePath = QDir(m_resources.path()).filePath(QStringLiteral("private.png"));
    const QString fileUrl = QUrl::fromLocalFile(privatePath).toString();
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("loads");
    QTest::newRow("file") << fileUrl << false;
    // Schemes ignore letter case, so capitals must not slip past a comparison with "file".
    QTest::newRow("file, capitals") << QStringLiteral("FILE://") + privatePath << false;
    QTest::newRow("file with a host") << QStringLiteral("file://localhost") + privatePath << false;
    QTest::newRow("bare path") << privatePath << false;
    QTest::newRow("resource") << QStringLiteral("qrc:/private.png") << false;
    // Holds a complete 4 x 4 picture, so the scheme is the sole reason to refuse it.
    QTest::newRow("data") << QStringLiteral("data:image/png;base64,")
                    + QString::fromLatin1(png(Qt::cyan, 4).toBase64())
                          << false;
    // Same host, port and path as the good address; only the scheme differs.
    QTest::newRow("ftp") << m_server.url(QStringLiteral("/good.png")).toString().replace(
            QStringLiteral("http:"), QStringLiteral("ftp:"))
                         << false;
    QTest::newRow("http without a host") << QStringLiteral("http:///good.png") << false;
    // The first address is a plain http one, so the rule has to be applied to the redirect target
    // as well.
    QTest::newRow("redirect to a file") << m_server.url(QStringLiteral("/to-file.png")).toString()
                                        << false;
    // Shows that redirects are followed when they lead to a web address, so the row above fails
    // for its target.
    QTest::newRow("redirect to http") << m_server.url(QStringLiteral("/to-good.png")).toString()
                                      << true;
    QTest::newRow("http") << m_server.url(QStringLiteral("/good.png")).toString() << true;
    QTest::newRow("HTTP, capitals") << m_server.url(QStringLiteral("/good.png"))
                                               .toString()
                                               .replace(QStringLiteral("http:"),
                                                        QStringLiteral("HTTP:"))
                                    << true;
}

void tst_ImageView::onlyWebAddressesLoad()
{
    QFETCH(QString, address);
    QFETCH(bool, loads);
    TestSupport::RootWindow w;
    auto *v = new ImageView(QRectF(0, 0, 60, 60));
    w.root()->addSubview(v);
    QList<bool> results;
    v->setImageWithURL(QUrl(address), QStringLiteral("placeholder"),
                       [&](bool ok) { results.append(ok); });
    // A refused address also reports through the callback, with false, so one wait serves both
    // kinds of row.
    QVERIFY(TestSupport::waitFor([&] { return !results.isEmpty(); }));
    QCOMPARE(results, QList<bool> { loads });
    QVERIFY(!v->isLoadingImage());
    QCOMPARE(centre(v->image()), loads ? QColor(Qt::green) : QColor(Qt::gray));
    // Looked up by the address that was asked for, which in the redirect row is not the one that
    // delivered the picture.
    QCOMPARE(Kit::ImageLoader::shared().cachedImage(QUrl(address)).isNull(), !loads);
    // The app's own pictures still come by name, and a web address still loads afterwards.
    v->setImageNamed(QStringLiteral("ic_menu_back"));
    QCOMPARE(centre(v->image()), QColor(Qt::blue));
    results.clear();
    v->setImageWithURL(m_server.url(QStringLiteral("/other.png")), QStringLiteral("placeholder"),
                       [&](bool ok) { results.append(ok); });
    QVERIFY(TestSupport::waitFor([&] { return !results.isEmpty(); }));
    QCOMPARE(centre(v->image()), QColor(Qt::yellow));
}

void tst_ImageView::newerImageWinsOverSlowerLoad()
{
    ImageView v(QRectF(0, 0, 100, 100));
    int slowCalls = 0;
    bool otherDone = false;
    v.setImageWithURL(m_server.url(QStringLiteral("/slow.png")), QString(),
                      [&](bool) { ++slowCalls; });
    v.setImageWithURL(m_server.url(QStringLiteral("/other.png")), QString(),
                      [&](bool) { otherDone = true; });
    QVERIFY(TestSupport::waitFor([&] { return otherDone; }));
    // Makes sure the slow load really reached the server; otherwise the checks below could pass
    // without any race.
    QVERIFY(TestSupport::waitFor([&] { return m_server.hits.value(QStringLiteral("/slow.png")) == 1; }));
    // The marker: the same slow image for another view, asked after the first; once it is in,
    // so is the first answer.
    ImageView marker(QRectF(0, 0, 10, 10));
    marker.setImageWithURL(m_server.url(QStringLiteral("/slow.png")));
    QVERIFY(TestSupport::waitFor([&] { return !marker.isLoadingImage(); }));
    QCOMPARE(centre(marker.image()), QColor(Qt::magenta));
    // Lets calls still queued run first, so a late answer gets its chance to do harm before the
    // checks.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(centre(v.image()), QColor(Qt::yellow));
    // The callback of a replaced load is dropped, not called with false.
    QCOMPARE(slowCalls, 0);
    QCOMPARE(v.imageURL(), m_server.url(QStringLiteral("/other.png")));
}

void tst_ImageView::viewDeletedWhileLoading()
{
    // Declared outside the block because the callback refers to it and the view is destroyed at
    // the closing brace.
    int calls = 0;
    {
        ImageView v(QRectF(0, 0, 100, 100));
        v.setImageWithURL(m_server.url(QStringLiteral("/slow.png")), QString(),
                          [&](bool) { ++calls; });
    }
    ImageView later(QRectF(0, 0, 10, 10));
    // Asks for the same slow address, which gives the abandoned load time to finish and shows that
    // the destroyed view did not spoil it for others.
    later.setImageWithURL(m_server.url(QStringLiteral("/slow.png")));
    QVERIFY(TestSupport::waitFor([&] { return !later.isLoadingImage(); }));
    QCOMPARE(calls, 0);
    QCOMPARE(centre(later.image()), QColor(Qt::magenta));
}

void tst_ImageView::contentModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<bool>("painted");
    // A 20x10 image in a 40x40 view.
    QTest::newRow("fill, corner") << int(Kit::ContentMode::ScaleToFill) << QPoint(1, 1) << true;
    // Scaled by 2 to 40 x 20, the image covers rows 10 to 29: row 5 is empty and row 20 is
    // painted.
    QTest::newRow("fit, above the image") << int(Kit::ContentMode::ScaleAspectFit)
                                          << QPoint(20, 5) << false;
    QTest::newRow("fit, middle") << int(Kit::ContentMode::ScaleAspectFit) << QPoint(20, 20)
                                 << true;
    // Scaled by 4 to 80 x 40, the image overflows at the sides and reaches the corners.
    QTest::newRow("aspect fill, corner") << int(Kit::ContentMode::ScaleAspectFill)
                                         << QPoint(1, 1) << true;
    // Unscaled, the image covers columns 10 to 29: column 5 is outside and column 15 inside.
    QTest::newRow("centre, outside") << int(Kit::ContentMode::Center) << QPoint(5, 20) << false;
    QTest::newRow("centre, inside") << int(Kit::ContentMode::Center) << QPoint(15, 20) << true;
}

void tst_ImageView::contentModes()
{
    QFETCH(int, mode);
    QFETCH(QPoint, probe);
    QFETCH(bool, painted);
    TestSupport::RootWindow w;
    auto *v = new ImageView(QRectF(0, 0, 40, 40));
    w.root()->addSubview(v);
    QPixmap p(20, 10);
    p.fill(Qt::blue);
    v->setImage(p);
    v->setContentMode(Kit::ContentMode(mode));
    const QImage shot = v->grab().toImage();
    // Unpainted means just "not blue", so the test does not depend on the background colour.
    QCOMPARE(shot.pixelColor(probe) == QColor(Qt::blue), painted);
}

void tst_ImageView::turnedImageDrawsTurned_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QColor>("left");
    QTest::newRow("not turned") << 0.0 << QColor(Qt::red);
    // Half a turn brings the blue right half to the left; a whole turn must look like none.
    QTest::newRow("half a turn") << 180.0 << QColor(Qt::blue);
    QTest::newRow("a whole turn") << 360.0 << QColor(Qt::red);
}

void tst_ImageView::turnedImageDrawsTurned()
{
    QFETCH(double, degrees);
    QFETCH(QColor, left);
    TestSupport::RootWindow w;
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    auto *view = new Kit::ImageView(QRectF(0, 0, 40, 40));
    view->setImage(QPixmap::fromImage(picture));
    w.root()->addSubview(view);
    view->setRotation(degrees);
    // The angle is kept as given: 360 is not reduced to 0.
    QCOMPARE(view->rotation(), degrees);
    const QImage shot = view->grab().toImage();
    // An eighth of the width is the middle of neither half's edge but well clear of the seam;
    // taking it from the grabbed size keeps it valid at other pixel ratios.
    const QColor seen = shot.pixelColor(shot.width() / 8, shot.height() / 2);
    // Drawing a turned picture may shift colours slightly. Red and blue differ by 255 in both
    // channels compared, so a tolerance of 40 cannot confuse them.
    QVERIFY2(qAbs(seen.red() - left.red()) < 40 && qAbs(seen.blue() - left.blue()) < 40, qPrintable(seen.name()));
}

MALL_TEST_MAIN(tst_ImageView)
#include "tst_ImageView.moc"
