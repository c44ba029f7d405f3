/*
 * Drives the photo picker through its test substitutes for the library and the camera, and once
 * through the real dialog. Fixture files are written once and then offered as the user's choice;
 * the callback's status, image and path are compared with the expected row. The substitutes are
 * static settings that outlive a test, so they must be set before a pick and taken away
 * afterwards.
 */
#include "Kit/PhotoPicker.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Kit;

class tst_PhotoPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Runs after every test row. nullopt takes the substitutes away, which fileDialogCancelled()
    // needs: with a library file still set it would not get the real dialog.
    void cleanup()
    {
        PhotoPicker::setTestLibraryFile(std::nullopt);
        PhotoPicker::setTestCamera(std::nullopt);
    }
    void libraryPick_data();
    void libraryPick();
    void cameraPath_data();
    void cameraPath();
    void multiplePickKeepsPreselectionAndLimit_data();
    void multiplePickKeepsPreselectionAndLimit();
    void goneContextGetsNothing();
    void fileDialogCancelled();

private:
    PhotoPicker::Result pickOnce(PhotoPicker::Source source);
    QTemporaryDir m_dir;
    // Filled by initTestCase(), which QtTest runs before the _data functions, so the rows there
    // can already use these paths.
    QString m_png, m_jpg, m_corrupt, m_truncated, m_text;
};

void tst_PhotoPicker::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(255, 61, 0));
    m_png = m_dir.filePath(QStringLiteral("a.png"));
    m_jpg = m_dir.filePath(QStringLiteral("头像.jpg"));
    QVERIFY(image.save(m_png));
    // JPEG is lossy, so the tests compare the size of the picture read back and not its colour.
    QVERIFY(image.save(m_jpg));
    m_corrupt = m_dir.filePath(QStringLiteral("broken.jpg"));
    QFile c(m_corrupt);
    QVERIFY(c.open(QIODevice::WriteOnly));
    c.write(QByteArray("\xFF\xD8\xFF\xE0") + " not really a jpeg"); // a JPEG start, then text
    c.close();
    // The first half of a real PNG: the header promises more than there is.
    QFile full(m_png);
    QVERIFY(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    m_truncated = m_dir.filePath(QStringLiteral("half.png"));
    QFile t(m_truncated);
    QVERIFY(t.open(QIODevice::WriteOnly));
    // Cutting at half the length keeps the PNG signature and header intact, so the file looks
    // valid until its pixel data is decoded.
    t.write(bytes.left(bytes.size() / 2));
    t.close();
    m_text = m_dir.filePath(QStringLiteral("notes.png"));
    QFile x(m_text);
    QVERIFY(x.open(QIODevice::WriteOnly));
    // The file has no explicit close; the QFile destructor flushes and closes it when this
    // function ends, before a test reads it.
    x.write("hello");
}

// Runs one pick to its end and hands back what the callback got. The page and the result live on
// this stack frame, so the wait has to finish here. If no answer comes in time, a
// default-constructed Result is returned and the caller's comparisons must judge it.
PhotoPicker::Result tst_PhotoPicker::pickOnce(PhotoPicker::Source source)
{
    QObject page;
    std::optional<PhotoPicker::Result> result;
    PhotoPicker::pick(source, &page, [&](const PhotoPicker::Result &r) { result = r; });
    // QVERIFY contains a bare return, which does not compile in a function that returns a value,
    // hence the void lambda. A failure marks the test as failed but leaves only the lambda.
    [&] { QVERIFY(!result); }(); // never from inside the call
    TestSupport::waitFor([&] { return result.has_value(); });
    return result.value_or(PhotoPicker::Result {});
}

void tst_PhotoPicker::libraryPick_data()
{
    QTest::addColumn<QString>("file"); // "" cancels
    QTest::addColumn<PhotoPicker::Status>("status");
    QTest::addColumn<QSize>("size");
    QTest::newRow("png") << m_png << PhotoPicker::Status::Picked << QSize(40, 30);
    QTest::newRow("jpeg with a Chinese name") << m_jpg << PhotoPicker::Status::Picked << QSize(40, 30);
    // A null QImage has the size 0 x 0, so the rows without a picture expect QSize(0, 0).
    QTest::newRow("cancel") << QString() << PhotoPicker::Status::Cancelled << QSize(0, 0);
    QTest::newRow("corrupt jpeg") << m_corrupt << PhotoPicker::Status::Failed << QSize(0, 0);
    QTest::newRow("truncated png") << m_truncated << PhotoPicker::Status::Failed << QSize(0, 0);
    QTest::newRow("text named .png") << m_text << PhotoPicker::Status::Failed << QSize(0, 0);
    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("gone.png")) << PhotoPicker::Status::Failed << QSize(0, 0);
}

void tst_PhotoPicker::libraryPick()
{
    QFETCH(QString, file);
    QFETCH(PhotoPicker::Status, status);
    QFETCH(QSize, size);
    // An empty name is still a set value and means cancel, unlike the nullopt in cleanup(), which
    // removes the substitute.
    PhotoPicker::setTestLibraryFile(file);
    const PhotoPicker::Result r = pickOnce(PhotoPicker::Source::PhotoLibrary);
    QCOMPARE(r.status, status);
    QCOMPARE(r.image.size(), size);
    if (status == PhotoPicker::Status::Picked)
        QCOMPARE(r.path, file);
    if (status == PhotoPicker::Status::Failed)
        QVERIFY(!r.error.isEmpty());
}

void tst_PhotoPicker::cameraPath_data()
{
    QTest::addColumn<bool>("camera");
    QTest::addColumn<QString>("shot");
    QTest::addColumn<PhotoPicker::Status>("status");
    QTest::newRow("no camera") << false << QString() << PhotoPicker::Status::NoCamera;
    QTest::newRow("a shot") << true << m_jpg << PhotoPicker::Status::Picked;
    QTest::newRow("camera cancelled") << true << QString() << PhotoPicker::Status::Cancelled;
}

void tst_PhotoPicker::cameraPath()
{
    QFETCH(bool, camera);
    QFETCH(QString, shot);
    QFETCH(PhotoPicker::Status, status);
    PhotoPicker::setTestCamera(camera, shot);
    QCOMPARE(PhotoPicker::isSourceTypeAvailable(PhotoPicker::Source::Camera), camera);
    QVERIFY(PhotoPicker::isSourceTypeAvailable(PhotoPicker::Source::PhotoLibrary));
    const PhotoPicker::Result r = pickOnce(PhotoPicker::Source::Camera);
    QCOMPARE(r.status, status);
    // A camera picture has no path, even for the row where the shot was loaded from m_jpg.
    QVERIFY(r.path.isEmpty());
    QCOMPARE(r.image.isNull(), status != PhotoPicker::Status::Picked);
}

void tst_PhotoPicker::multiplePickKeepsPreselectionAndLimit_data()
{
    QTest::addColumn<QStringList>("preselected");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<int>("max");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("new after preselected") << QStringList { m_png } << QStringList { m_jpg } << 6
                                           << QStringList { m_png, m_jpg } << false;
    // The preselected PNG already fills the limit of 1, so the newly chosen JPEG is dropped, and
    // choosing the PNG again does not list it twice.
    QTest::newRow("limit") << QStringList { m_png } << QStringList { m_jpg, m_png } << 1
                           << QStringList { m_png } << false;
    // One unreadable file does not fail the whole pick: the corrupt one is skipped and the JPEG is
    // still delivered.
    QTest::newRow("unreadable left out") << QStringList {} << QStringList { m_corrupt, m_jpg } << 6
                                         << QStringList { m_jpg } << false;
    // A cancel reports an empty list plus the flag, not the preselection; the caller has to keep
    // its old list itself.
    QTest::newRow("cancel") << QStringList { m_png } << QStringList {} << 6 << QStringList {} << true;
}

void tst_PhotoPicker::multiplePickKeepsPreselectionAndLimit()
{
    QFETCH(QStringList, preselected);
    QFETCH(QStringList, chosen);
    QFETCH(int, max);
    QFETCH(QStringList, result);
    QFETCH(bool, cancelled);
    PhotoPicker::setTestLibraryFiles(chosen);
    QObject page;
    // The optional tells "no answer yet" from "answered with an empty list", which is what the
    // cancel row delivers.
    std::optional<QStringList> paths;
    bool wasCancelled = false;
    PhotoPicker::pickMultiple(max, preselected, &page, [&](const QList<PhotoPicker::Result> &rs, bool c) {
        QStringList p;
        for (const PhotoPicker::Result &r : rs)
            p << r.path;
        paths = p;
        wasCancelled = c;
    });
    QVERIFY(TestSupport::waitFor([&] { return paths.has_value(); }));
    QCOMPARE(*paths, result);
    QCOMPARE(wasCancelled, cancelled);
}

void tst_PhotoPicker::goneContextGetsNothing()
{
    PhotoPicker::setTestLibraryFile(m_png);
    // The callback goes through heard(), so a call arriving after the page has closed would be
    // counted; the expected count is 0.
    QCOMPARE(TestSupport::callsAfterClose([](QObject *page, std::function<void()> heard) {
                 PhotoPicker::pick(PhotoPicker::Source::PhotoLibrary, page,
                                   [heard](const PhotoPicker::Result &) { heard(); });
             }),
             0);
}

void tst_PhotoPicker::fileDialogCancelled()
{
    // Without a test file the real dialog shows over the window; closing it is a cancel.
    TestSupport::RootWindow window;
    QObject page;
    std::optional<PhotoPicker::Result> result;
    PhotoPicker::pick(PhotoPicker::Source::PhotoLibrary, &page,
                      [&](const PhotoPicker::Result &r) { result = r; });
    // The dialog opens on a later turn, so the key press has to wait until there is a widget to
    // receive it.
    QVERIFY(TestSupport::waitFor([] { return PhotoPicker::visibleDialog() != nullptr; }));
    QTest::keyClick(PhotoPicker::visibleDialog(), Qt::Key_Escape);
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    QCOMPARE(result->status, PhotoPicker::Status::Cancelled);
}

MALL_TEST_MAIN(tst_PhotoPicker)
#include "tst_PhotoPicker.moc"
