// How photos travel to the server: JPEG at quality 40 as Base64 text.
#include "TestMain.h"

#include "Common/PhotoEncoding.h"

#include <QImage>
#include <QTest>

class tst_PhotoEncoding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesBackAsTheSamePicture_data();
    void decodesBackAsTheSamePicture();
    void nullPictureGivesNothing();
    void higherQualityKeepsMoreDetail();
};

void tst_PhotoEncoding::decodesBackAsTheSamePicture_data()
{
    // The image format travels as an int and is cast back when the picture is made.
    QTest::addColumn<int>("format");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("opaque") << int(QImage::Format_RGB32) << QColor(200, 40, 40) << QColor(200, 40, 40);
    // JPEG has no alpha channel. Simply dropping the alpha here would leave the black underneath,
    // so the picture must be laid on white first.
    QTest::newRow("transparent becomes white") << int(QImage::Format_ARGB32) << QColor(0, 0, 0, 0) << QColor(Qt::white);
    // Blue at alpha 128 over white: red and green are 255 - 128 = 127, blue stays 255.
    QTest::newRow("premultiplied, half clear") << int(QImage::Format_ARGB32_Premultiplied) << QColor(0, 0, 255, 128)
                                              << QColor(127, 127, 255);
}

void tst_PhotoEncoding::decodesBackAsTheSamePicture()
{
    QFETCH(int, format);
    QFETCH(QColor, fill);
    QFETCH(QColor, expected);
    QImage picture(120, 40, QImage::Format(format));
    // A QImage made from a size starts with undefined pixels, so the fill has to come before
    // encoding.
    picture.fill(fill);
    const std::optional<QString> text = PhotoEncoding::jpegBase64(picture);
    QVERIFY(text);
    // The strict flag makes decoding fail on a character outside the Base64 alphabet instead of
    // skipping it.
    const auto bytes = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QVERIFY(bytes);
    // A JPEG stream opens with the marker FF D8, and the next marker starts with FF.
    QVERIFY(bytes.decoded.startsWith("\xff\xd8\xff"));
    const QImage back = QImage::fromData(bytes.decoded, "JPEG");
    QCOMPARE(back.size(), picture.size());
    const QColor middle = back.pixelColor(60, 20);
    // JPEG is lossy, so each channel may be off by up to 8 of 255 levels.
    QVERIFY2(qAbs(middle.red() - expected.red()) <= 8 && qAbs(middle.green() - expected.green()) <= 8
                 && qAbs(middle.blue() - expected.blue()) <= 8,
             qPrintable(middle.name()));
}

void tst_PhotoEncoding::nullPictureGivesNothing()
{
    // A null image yields an empty optional, not an empty string.
    QVERIFY(!PhotoEncoding::jpegBase64(QImage()));
}

// The quality is the caller's: full quality keeps a fine pattern that the default blurs.
void tst_PhotoEncoding::higherQualityKeepsMoreDetail()
{
    QImage picture(64, 64, QImage::Format_RGB32);
    // A checkerboard of single pixels is the finest pattern there is, and the detail that low
    // quality loses first.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixelColor(x, y, (x + y) % 2 ? Qt::black : Qt::white);
    // Sums the difference over all pixels. The picture is black and white, so the red channel is
    // enough.
    const auto error = [&](int quality) {
        const auto text = PhotoEncoding::jpegBase64(picture, quality);
        const QImage back = QImage::fromData(QByteArray::fromBase64(text.value_or(QString()).toLatin1()), "JPEG");
        qint64 sum = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                sum += qAbs(back.pixelColor(x, y).red() - picture.pixelColor(x, y).red());
        return sum;
    };
    // Compares the two errors with each other, so the test depends on no exact pixel values from
    // the encoder.
    QVERIFY(error(100) < error(40));
}

MALL_TEST_GUILESS_MAIN(tst_PhotoEncoding)
#include "tst_PhotoEncoding.moc"
