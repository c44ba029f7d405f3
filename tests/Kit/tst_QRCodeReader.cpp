/*
 * Tests reading QR and bar codes from still images, picture files and camera frames. Helpers draw
 * the inputs, so the expected text is known. The camera tests choose a substitute camera first,
 * then start a reader; frames arrive from that camera or are handed in through processFrame().
 * Searches run on the global thread pool and report through the event loop, so a test has to wait
 * for a signal, a counter or searchesEnded() before it can claim that nothing was found.
 */
#include "Kit/QRCodeEncoder.h"
#include "TestMain.h"
#include "Kit/QRCodeReader.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

using Kit::QRCodeEncoder;
using Kit::QRCodeReader;

namespace {

// An EAN-13 bar code drawn by the book (module 3 px, quiet zones of 11 modules).
QImage ean13(const QString &digits)
{
    // Seven modules for each digit, indexed by the digit: L and G are the two forms for the left
    // half, R is the form for the right half.
    static const char *L[] = { "0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011" };
    static const char *G[] = { "0100111", "0110011", "0011011", "0100001", "0011101",
                               "0111001", "0000101", "0010001", "0001001", "0010111" };
    static const char *R[] = { "1110010", "1100110", "1101100", "1000010", "1011100",
                               "1001110", "1010000", "1000100", "1001000", "1110100" };
    // Indexed by the first digit, which has no bars of its own; it is carried by the choice of L
    // or G for the next six. With 4006381333931 the 4 selects LGLLGG for the digits 0, 0, 6, 3, 8,
    // 1.
    static const char *parity[] = { "LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                    "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL" };
    QString bits = QStringLiteral("101");
    // The caller has to pass 13 digits with a correct check digit at the end; nothing here
    // computes or tests it.
    const int first = digits.at(0).digitValue();
    for (int i = 1; i <= 6; ++i) {
        const int d = digits.at(i).digitValue();
        bits += QLatin1String(parity[first][i - 1] == 'L' ? L[d] : G[d]);
    }
    bits += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        bits += QLatin1String(R[digits.at(i).digitValue()]);
    bits += QStringLiteral("101");
    const int module = 3, quiet = 11;
    // The bits come to 3 + 42 + 5 + 42 + 3 = 95; with both quiet zones that is 117 modules, or 351
    // pixels.
    QImage image((int(bits.size()) + 2 * quiet) * module, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int i = 0; i < bits.size(); ++i) {
        // Ones become bars; zeros keep the white background. The bars leave 10 pixels free above
        // and below.
        if (bits.at(i) == QLatin1Char('1'))
            p.fillRect((quiet + i) * module, 10, module, 100, Qt::black);
    }
    return image;
}

// A photo-like picture without any code: soft gradients and a few shapes.
QImage noCodePhoto()
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 640, 480);
    g.setColorAt(0, QColor(40, 90, 160));
    g.setColorAt(1, QColor(230, 200, 120));
    p.fillRect(image.rect(), g);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPoint(320, 240), 120, 80);
    p.fillRect(40, 40, 90, 60, QColor(250, 250, 250));
    return image;
}

// A camera frame: the code somewhere on a grey scene.
QImage frameWithCode(const QString &text, QPoint at = QPoint(400, 160))
{
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(QColor(120, 120, 115));
    QPainter p(&frame);
    // The white square leaves 20 pixels around the 300-pixel code and lies under it, because the
    // code's light modules are transparent and would otherwise show the grey.
    p.fillRect(QRect(at - QPoint(20, 20), QSize(340, 340)), Qt::white);
    p.drawImage(at, QRCodeEncoder::imageForText(text, 300));
    return frame;
}

// Every search started so far has ended and told its reader.
bool searchesEnded()
{
    // Both steps are needed, in this order: first the pool's work must finish, then the results
    // queued for the reader's thread must be delivered.
    QThreadPool::globalInstance()->waitForDone();
    return TestSupport::runQueued();
}

} // namespace

class tst_QRCodeReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The choice of camera is static and shared by all readers, so it is put back after every
    // test.
    void cleanup() { QRCodeReader::useSystemCamera(); }

    void readsBarCodesOfTheAskedKinds();
    void stillPicturesWithoutCode_data();
    void stillPicturesWithoutCode();
    void readsPictureFiles();

    void cameraReadsFirstCodeAndStops();
    void cameraKeepsLookingUntilACodeComes();
    void regionOfInterestLimitsTheSearch();
    void noCameraStartsNothing();
    void torchStateWithoutTorch();
    void previewShowsFrames();
};

void tst_QRCodeReader::readsBarCodesOfTheAskedKinds()
{
    const QImage bar = ean13(QStringLiteral("4006381333931"));
    const QList<QRCodeReader::Code> codes = QRCodeReader::codesInImage(
        bar, { QRCodeReader::Format::QRCode, QRCodeReader::Format::EAN13 });
    QCOMPARE(codes.size(), 1);
    QCOMPARE(codes.first().text, QStringLiteral("4006381333931"));
    QCOMPARE(codes.first().format, QRCodeReader::Format::EAN13);
    // Kinds that were not asked for are not reported.
    QVERIFY(QRCodeReader::codesInImage(bar, { QRCodeReader::Format::QRCode }).isEmpty());
    // qrTextInImage() looks for QR codes alone, so a readable bar code still gives no text.
    QVERIFY(!QRCodeReader::qrTextInImage(bar));
}

void tst_QRCodeReader::stillPicturesWithoutCode_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("null") << QImage();
    QTest::newRow("photo without code") << noCodePhoto();
    QImage white(300, 300, QImage::Format_RGB32);
    white.fill(Qt::white);
    QTest::newRow("blank") << white;
    QTest::newRow("one pixel") << QImage(1, 1, QImage::Format_RGB32);
    QImage clear(200, 200, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QTest::newRow("clear") << clear;
    // Half a QR symbol is no code.
    const QImage code = QRCodeEncoder::imageForText(QStringLiteral("cut in half"), 300);
    // The top half keeps two of the three finder patterns; the one at the bottom left is missing.
    QTest::newRow("half a code") << code.copy(0, 0, 300, 150);
}

void tst_QRCodeReader::stillPicturesWithoutCode()
{
    QFETCH(QImage, image);
    QVERIFY(!QRCodeReader::qrTextInImage(image));
    QVERIFY(QRCodeReader::codesInImage(image, { QRCodeReader::Format::QRCode,
                                                QRCodeReader::Format::EAN13,
                                                QRCodeReader::Format::EAN8,
                                                QRCodeReader::Format::Code128 })
                .isEmpty());
}

void tst_QRCodeReader::readsPictureFiles()
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("http://m.example.com/?goodno=42");
    const QString png = dir.filePath(QStringLiteral("code.png"));
    // PNG keeps the transparency, so this file also checks that clear areas are read as light.
    QVERIFY(QRCodeEncoder::imageForText(text, 240).save(png));
    QCOMPARE(QRCodeReader::qrTextInFile(png), std::optional<QString>(text));
    // A JPEG photo of the code, turned by 90 degrees and on paper.
    QImage paper(500, 400, QImage::Format_RGB32);
    paper.fill(QColor(245, 245, 240));
    {
        QPainter p(&paper);
        p.drawImage(100, 60, QRCodeEncoder::imageForText(text, 280));
    }
    const QString jpg = dir.filePath(QStringLiteral("photo.jpg"));
    // JPEG has no alpha channel, which is why the code was first drawn on paper.
    QVERIFY(paper.transformed(QTransform().rotate(90)).save(jpg, "JPG", 80));
    QCOMPARE(QRCodeReader::qrTextInFile(jpg), std::optional<QString>(text));

    // A corrupt file, a file of no picture and a missing file give no text, and no crash.
    const QString corrupt = dir.filePath(QStringLiteral("corrupt.png"));
    {
        QFile f(corrupt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QFile source(png);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        bytes.truncate(bytes.size() / 2);
        // Damage begins at byte 40. The PNG signature and the header chunk take the first 33 bytes
        // and stay intact, so the failure comes from the data after them.
        for (int i = 40; i < bytes.size(); i += 7)
            bytes[i] = char(0x5a);
        // The file closes at the end of this block, so its bytes are on disk before the reader
        // opens it.
        f.write(bytes);
    }
    QVERIFY(!QRCodeReader::qrTextInFile(corrupt));
    const QString text2 = dir.filePath(QStringLiteral("notes.jpg"));
    {
        QFile f(text2);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is not a picture at all");
    }
    QVERIFY(!QRCodeReader::qrTextInFile(text2));
    QVERIFY(!QRCodeReader::qrTextInFile(dir.filePath(QStringLiteral("missing.png"))));
}

void tst_QRCodeReader::cameraReadsFirstCodeAndStops()
{
    const QString text = QStringLiteral("http://m.example.com/goods?goodno=12ab");
    QRCodeReader::useTestCamera({ frameWithCode(text) });
    QVERIFY(QRCodeReader::isCameraAvailable());
    QRCodeReader reader;
    // Connected before start(), so that an early signal is not missed.
    QSignalSpy read(&reader, &QRCodeReader::codeRead);
    QVERIFY(reader.start());
    QVERIFY(reader.isRunning());
    QVERIFY(read.wait(TestSupport::waitLimitMs));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().at(0).toString(), text);
    QCOMPARE(read.first().at(1).value<QRCodeReader::Format>(), QRCodeReader::Format::QRCode);
    // The reader stopped by itself after the first code; nobody called stop().
    QVERIFY(!reader.isRunning());
    // Stopped: the frames still coming do not report the code again.
    reader.processFrame(frameWithCode(text));
    reader.processFrame(frameWithCode(text));
    // Without this wait the count below could pass merely because a search was still under way.
    QVERIFY(searchesEnded());
    QCOMPARE(read.size(), 1);
    // A new start reads again.
    QVERIFY(reader.start());
    QVERIFY(read.wait(TestSupport::waitLimitMs));
    // The count includes the first read, so a second start brought exactly one more.
    QCOMPARE(read.size(), 2);
}

void tst_QRCodeReader::cameraKeepsLookingUntilACodeComes()
{
    QImage empty(1280, 720, QImage::Format_RGB32);
    empty.fill(QColor(90, 90, 90));
    // Six frames without a code come before the bar code, so a search that finds nothing must
    // leave the reader running.
    QList<QImage> frames(6, empty);
    frames.append(ean13(QStringLiteral("4006381333931")));
    QRCodeReader::useTestCamera(frames);
    QRCodeReader reader;
    QSignalSpy read(&reader, &QRCodeReader::codeRead);
    QVERIFY(reader.start());
    QVERIFY(read.wait(TestSupport::waitLimitMs));
    // Asks for two searches, not seven, so the test does not demand that every frame be searched.
    QVERIFY(reader.framesSearched() >= 2);
    QCOMPARE(read.first().at(0).toString(), QStringLiteral("4006381333931"));
    QCOMPARE(read.first().at(1).value<QRCodeReader::Format>(), QRCodeReader::Format::EAN13);
}

void tst_QRCodeReader::regionOfInterestLimitsTheSearch()
{
    // The code sits in the right half of the frame.
    const QImage frame = frameWithCode(QStringLiteral("right half"), QPoint(860, 200));
    // A camera without frames of its own: start() succeeds, and the frames are those the test
    // hands in.
    QRCodeReader::useTestCamera({});
    QRCodeReader left;
    // The region is given in fractions of the frame: this is x from 0 to 640 of 1280, while the
    // code spans 860 to 1160.
    left.setRegionOfInterest(QRectF(0, 0, 0.5, 1));
    QSignalSpy leftRead(&left, &QRCodeReader::codeRead);
    QVERIFY(left.start());
    for (int i = 0; i < 3; ++i) {
        const int before = left.framesSearched();
        left.processFrame(frame);
        // Waits for the counter before handing in the next frame, so that all three frames are
        // really searched and the empty result means something.
        QVERIFY(TestSupport::waitFor([&] { return left.framesSearched() > before; }));
    }
    QCOMPARE(leftRead.size(), 0);
    QVERIFY(left.isRunning());

    QRCodeReader right;
    // The same frame with the other half, 640 to 1280, which holds the whole code. This shows that
    // the region, not the picture, kept the left reader silent.
    right.setRegionOfInterest(QRectF(0.5, 0, 0.5, 1));
    QSignalSpy rightRead(&right, &QRCodeReader::codeRead);
    QVERIFY(right.start());
    right.processFrame(frame);
    QVERIFY(rightRead.wait(TestSupport::waitLimitMs));
    QCOMPARE(rightRead.first().at(0).toString(), QStringLiteral("right half"));
}

void tst_QRCodeReader::noCameraStartsNothing()
{
    QRCodeReader::useNoCamera();
    QVERIFY(!QRCodeReader::isCameraAvailable());
    QRCodeReader reader;
    QSignalSpy running(&reader, &QRCodeReader::runningChanged);
    QVERIFY(!reader.start());
    QVERIFY(!reader.isRunning());
    // A failed start must not announce a change of state either.
    QCOMPARE(running.size(), 0);
    reader.stop(); // harmless
    // A frame handed in while not running is shown, never searched.
    reader.processFrame(frameWithCode(QStringLiteral("x")));
    // Lets any search that was wrongly started finish first, so that the zero below is meaningful.
    QVERIFY(searchesEnded());
    QCOMPARE(reader.framesSearched(), 0);
    QVERIFY(!reader.lastFrame().isNull());
}

void tst_QRCodeReader::torchStateWithoutTorch()
{
    QRCodeReader::useTestCamera({});
    QRCodeReader reader;
    QVERIFY(reader.start());
    QVERIFY(!reader.hasTorch());
    reader.setTorchOn(true);
    // The wanted state is remembered even though hasTorch() is false.
    QVERIFY(reader.isTorchOn());
    reader.setTorchOn(false);
    QVERIFY(!reader.isTorchOn());
}

void tst_QRCodeReader::previewShowsFrames()
{
    QRCodeReader::useTestCamera({ frameWithCode(QStringLiteral("preview")) });
    QRCodeReader reader;
    QWidget host;
    host.resize(375, 667);
    QWidget *preview = reader.createPreview(&host);
    preview->setGeometry(0, 0, 375, 667);
    QSignalSpy frames(&reader, &QRCodeReader::frameReady);
    QVERIFY(reader.start());
    // The preview has nothing to show until a frame arrives, so the picture is grabbed after this
    // signal.
    QVERIFY(frames.wait(TestSupport::waitLimitMs));
    const QImage shot = preview->grab().toImage();
    // Aspect fill: the grey scene covers the whole view, no black bars.
    QCOMPARE(QColor(shot.pixel(2, 2)), QColor(120, 120, 115));
    // Filling the height scales 720 to 667, about 0.93, and makes the frame some 1186 wide, of
    // which the middle 375 show. Fitting the width instead would give a height of about 211 and
    // leave bars at these two points. The white square lies between y 140 and 480 in the frame, so
    // both points fall on grey.
    QCOMPARE(QColor(shot.pixel(2, shot.height() - 3)), QColor(120, 120, 115));
}

MALL_TEST_MAIN(tst_QRCodeReader)
#include "tst_QRCodeReader.moc"
