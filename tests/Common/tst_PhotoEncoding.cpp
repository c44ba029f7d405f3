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
};

void tst_PhotoEncoding::decodesBackAsTheSamePicture_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("opaque") << int(QImage::Format_RGB32) << QColor(200, 40, 40) << QColor(200, 40, 40);
    QTest::newRow("transparent becomes white") << int(QImage::Format_ARGB32) << QColor(0, 0, 0, 0) << QColor(Qt::white);
    QTest::newRow("premultiplied, half clear") << int(QImage::Format_ARGB32_Premultiplied) << QColor(0, 0, 255, 128)
                                              << QColor(127, 127, 255);
}

void tst_PhotoEncoding::decodesBackAsTheSamePicture()
{
    QFETCH(int, format);
    QFETCH(QColor, fill);
    QFETCH(QColor, expected);
    QImage picture(120, 40, QImage::Format(format));
    picture.fill(fill);
    const std::optional<QString> text = PhotoEncoding::jpegBase64(picture);
    QVERIFY(text);
    const auto bytes = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QVERIFY(bytes);
    QVERIFY(bytes.decoded.startsWith("\xff\xd8\xff"));
    const QImage back = QImage::fromData(bytes.decoded, "JPEG");
    QCOMPARE(back.size(), picture.size());
    const QColor middle = back.pixelColor(60, 20);
    QVERIFY2(qAbs(middle.red() - expected.red()) <= 8 && qAbs(middle.green() - expected.green()) <= 8
                 && qAbs(middle.blue() - expected.blue()) <= 8,
             qPrintable(middle.name()));
}

void tst_PhotoEncoding::nullPictureGivesNothing()
{
    QVERIFY(!PhotoEncoding::jpegBase64(QImage()));
}

MALL_TEST_GUILESS_MAIN(tst_PhotoEncoding)
#include "tst_PhotoEncoding.moc"
