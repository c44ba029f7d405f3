/*
 * Checks the QR encoder in two ways: by reading its images back with the reader, and by looking at
 * modules and pixels directly. The read-back tests vary text, size, margin and scaling; the direct
 * ones pin down the clear border, the symbol size and the inputs that give no image. Light modules
 * are transparent, not white, so what lies beneath the code shows through, and both the pixel
 * checks and the canvases depend on this.
 */
#include "Kit/QRCodeEncoder.h"
#include "TestMain.h"
#include "Kit/QRCodeReader.h"

#include <QPainter>
#include <QtTest>

using Kit::QRCodeEncoder;
using Kit::QRCodeReader;

class tst_QRCodeEncoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsBack_data();
    void readsBack();
    void readsBackWithMarginAndScale_data();
    void readsBackWithMarginAndScale();
    void drawsThreeModulesOfClearMargin();
    void usesLevelLAndSmallestVersion();
    void noImage_data();
    void noImage();
};

void tst_QRCodeEncoder::readsBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("side");
    QTest::newRow("link") << QStringLiteral("http://m.example.com/goods.html?goodno=123&shopno=7") << 315;
    QTest::newRow("chinese") << QStringLiteral("扫一扫上面的二维码，一起来赚钱") << 200;
    // Ten bytes fit version 1, 21 modules plus 6 of margin. At 50 pixels that is about 1.85 pixels
    // a module, so the modules cannot all be drawn equally wide.
    QTest::newRow("mixed case") << QStringLiteral("AbCdEf-xyz") << 50;
    QTest::newRow("one char") << QStringLiteral("a") << 60;
    // 603 bytes need a much larger symbol; the differing end shows that the text was not cut
    // short.
    QTest::newRow("long") << QString(600, QLatin1Char('x')) + QStringLiteral("end") << 600;
    // 257 is not a multiple of the 27 modules either, and the image must still be exactly as wide
    // as asked.
    QTest::newRow("odd side") << QStringLiteral("tvm://goods?pid=9") << 257;
}

void tst_QRCodeEncoder::readsBack()
{
    QFETCH(QString, text);
    QFETCH(int, side);
    const QImage image = QRCodeEncoder::imageForText(text, side);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(side, side));
    // Compared as an optional, so an unread code fails the comparison instead of being
    // dereferenced.
    QCOMPARE(QRCodeReader::qrTextInImage(image), std::optional<QString>(text));
}

void tst_QRCodeEncoder::readsBackWithMarginAndScale_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("as made") << 0 << 1.0 << false;
    QTest::newRow("margin") << 80 << 1.0 << false;
    QTest::newRow("scaled up") << 20 << 2.7 << true;
    QTest::newRow("scaled down") << 40 << 0.6 << true;
    QTest::newRow("grey paper") << 30 << 1.3 << true;
}

void tst_QRCodeEncoder::readsBackWithMarginAndScale()
{
    QFETCH(int, margin);
    QFETCH(double, scale);
    QFETCH(bool, opaque);
    const QString text = QStringLiteral("https://mall.example.com/shop/index.html?shopno=1024");
    const QImage code = QRCodeEncoder::imageForText(text, 300);
    QImage canvas(code.width() + 2 * margin, code.height() + 2 * margin,
                  opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // The opaque rows share one grey, which shows through the light modules. On the transparent
    // canvas the reader has to take clear pixels as light.
    canvas.fill(opaque ? QColor(230, 230, 225) : QColor(Qt::transparent));
    {
        // The inner block ends the painter before the canvas is scaled.
        QPainter p(&canvas);
        p.drawImage(margin, margin, code);
    }
    // For example, margin 40 and scale 0.6 give (300 + 80) * 0.6 = 228 pixels a side, with modules
    // of fractional width.
    const QImage scaled = canvas.scaled(canvas.size() * scale, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    QCOMPARE(QRCodeReader::qrTextInImage(scaled), std::optional<QString>(text));
}

void tst_QRCodeEncoder::drawsThreeModulesOfClearMargin()
{
    const QString text = QStringLiteral("margin");
    const auto modules = QRCodeEncoder::modules(text);
    const int n = int(modules.size());
    QCOMPARE(n, 21); // version 1
    // Three modules of margin on both sides: (21 + 6) * 10 = 270 pixels. The exact multiple lets
    // module edges fall on whole pixels.
    const int side = (n + 6) * 10; // 10 pixels per module
    const QImage image = QRCodeEncoder::imageForText(text, side);
    auto dark = [&](int x, int y) { return qAlpha(image.pixel(x, y)) == 255 && qGray(image.pixel(x, y)) == 0; };
    auto clear = [&](int x, int y) { return qAlpha(image.pixel(x, y)) == 0; };
    // i runs along an edge and m goes 30 pixels inwards, so one pass covers the top, left, bottom
    // and right margins.
    for (int i = 0; i < side; ++i) {
        for (int m = 0; m < 30; ++m) {
            QVERIFY2(clear(i, m) && clear(m, i) && clear(i, side - 1 - m) && clear(side - 1 - m, i),
                     qPrintable(QStringLiteral("margin pixel %1/%2 not clear").arg(i).arg(m)));
        }
    }
    // Every module is a full 10 x 10 square of its colour, the first row at the top.
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Module 0 begins at pixel 30, after the margin. Testing its first pixel and the one 9
            // further on, right and down, catches squares that are shifted or too small.
            const int px = (x + 3) * 10, py = (y + 3) * 10;
            const bool d = modules[y][x];
            QVERIFY(d ? dark(px, py) && dark(px + 9, py + 9) : clear(px, py) && clear(px + 9, py + 9));
        }
    }
    // The finder pattern's corner sits at the top left.
    QVERIFY(modules[0][0] && modules[0][6] && modules[6][0] && !modules[1][1]);
}

void tst_QRCodeEncoder::usesLevelLAndSmallestVersion()
{
    // Level L, 8-bit: version 1 holds 17 bytes, version 2 holds 32.
    QCOMPARE(QRCodeEncoder::modules(QString(17, QLatin1Char('a'))).size(), 21);
    // A symbol has 17 + 4 * version modules a side: 21 for version 1, 25 for version 2 and 177 for
    // version 40. One byte over the 17 moves to the next size.
    QCOMPARE(QRCodeEncoder::modules(QString(18, QLatin1Char('a'))).size(), 25);
    QCOMPARE(QRCodeEncoder::modules(QString(32, QLatin1Char('a'))).size(), 25);
    // Chinese characters take three bytes each in UTF-8: 6 of them fill 18 bytes.
    QCOMPARE(QRCodeEncoder::modules(QString(6, QChar(0x4E2D))).size(), 25);
    // The largest symbol, version 40, holds 2953 bytes at level L.
    QCOMPARE(QRCodeEncoder::modules(QString(2953, QLatin1Char('z'))).size(), 177);
}

void tst_QRCodeEncoder::noImage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("side");
    QTest::newRow("empty text") << QString() << 300;
    // One byte more than the largest symbol holds at level L.
    QTest::newRow("too long") << QString(2954, QLatin1Char('z')) << 800;
    // Three letters need 21 + 6 = 27 modules, so a side of 26 leaves less than one pixel for each.
    QTest::newRow("side below one pixel a module") << QStringLiteral("abc") << 26;
    QTest::newRow("zero side") << QStringLiteral("abc") << 0;
}

void tst_QRCodeEncoder::noImage()
{
    QFETCH(QString, text);
    QFETCH(int, side);
    QVERIFY(QRCodeEncoder::imageForText(text, side).isNull());
}

MALL_TEST_MAIN(tst_QRCodeEncoder)
#include "tst_QRCodeEncoder.moc"
