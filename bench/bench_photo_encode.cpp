// The shared picture step on big camera photos: a 4000 × 3000 and an 8000 × 6000 photo cropped
// (square for the logo, 3:1 for the sign board) and encoded as JPEG-0.4 Base64 text, as the
// upload sends it; and the shop settings page from the decoded request-28 reply to a drawn
// table, which must stay within a 60 Hz frame (16.7 ms).
//
//   build/bin/bench_photo_encode
#include "Common/Models/MineInfo.h"
#include "Common/PhotoEncoding.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/ImageCropperView.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "Network/ReplyDecoder.h"
#include "Shop/Setup/ShopSetupView.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

// The seed is fixed, so a given size yields the same pixels on every run and the encoding times
// can be compared.
QImage cameraPhoto(QSize size)
{
    // A photo-like picture: a gradient with noise, so that JPEG has real work to do.
    QImage photo(size, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Unsigned arithmetic wraps modulo 2^32, which the generator relies on; a signed type
            // would overflow here.
            seed = seed * 1664525u + 1013904223u;
            // Shifting by 28 keeps the top four bits, a value from 0 to 15.
            const int noise = int(seed >> 28);
            // Red grows from left to right and green from top to bottom. In a photo 4000 wide, x =
            // 2000 gives 127 plus the noise. Near the right edge 254 + 15 = 269 is masked to 13,
            // so some bright pixels turn dark. Blue stays between 128 and 188 and is not changed
            // by the mask.
            line[x] = qRgb((x * 255 / size.width() + noise) & 255, (y * 255 / size.height() + noise) & 255,
                           (128 + noise * 4) & 255);
        }
    }
    return photo;
}

// Takes nanoseconds and returns milliseconds. The list is passed by value, so sorting leaves the
// caller's order alone. With an even count the upper of the two middle values is taken: of 50
// times, the one at index 25. An empty list gives 0.
double median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2) / 1e6;
}

} // namespace

class bench_photo_encode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cropAndEncode_data();
    void cropAndEncode();
    void settingsFromReplyToDrawnTable();

private:
    std::unique_ptr<TestSupport::RootWindow> window;
};

void bench_photo_encode::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    Kit::setAnimationsFinishAtOnce(true);
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 1002;
    // Qt Test runs initTestCase before the other test functions, so the seller is in place when
    // the settings page is built.
    Singleton::shareInstance()->sellerInfo = info;
}

// Qt Test calls cropAndEncode once for each row added here. The column names and types must match
// its QFETCH lines.
void bench_photo_encode::cropAndEncode_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::newRow("4000x3000 logo 1:1") << QSize(4000, 3000) << 1.0;
    QTest::newRow("4000x3000 sign 3:1") << QSize(4000, 3000) << 3.0;
    QTest::newRow("8000x6000 logo 1:1") << QSize(8000, 6000) << 1.0;
    QTest::newRow("8000x6000 sign 3:1") << QSize(8000, 6000) << 3.0;
}

// Reports times without holding them to a limit; it fails only when the encoder returns no text.
// The photo is made before the rounds start, so its cost is in neither figure.
void bench_photo_encode::cropAndEncode()
{
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    const QImage photo = cameraPhoto(size);
    constexpr int rounds = 3;
    QList<qint64> crops;
    QList<qint64> encodes;
    qsizetype textBytes = 0;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        // The crop screen as the user leaves it: the frame over the middle of the picture.
        timer.start();
        // The crop time also covers turning the image into a pixmap and building the crop view,
        // not just the cut itself.
        Kit::ImageCropperView cropper(QPixmap::fromImage(photo), QRectF(0, 0, 375, 375));
        cropper.setRatio(ratio);
        const QPixmap cropped = cropper.croppedImage();
        crops.append(timer.nsecsElapsed());
        timer.start();
        // The conversion from pixmap back to image is counted as part of encoding.
        const auto text = PhotoEncoding::jpegBase64(cropped.toImage());
        encodes.append(timer.nsecsElapsed());
        // Must come before the size is read through text, because a failed QVERIFY leaves the
        // function.
        QVERIFY(text);
        textBytes = text->size();
        if (i == 0)
            qInfo("cropped to %dx%d", cropped.width(), cropped.height());
    }
    qInfo("%s: crop %.1f ms, JPEG-0.4 Base64 %.1f ms (median of %d), %lld KB of text", QTest::currentDataTag(),
          median(crops), median(encodes), rounds, qlonglong(textBytes / 1024));
}

void bench_photo_encode::settingsFromReplyToDrawnTable()
{
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("seller_type"));
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("is_pass"));
    const QJsonObject shop { { "SendgoodsOrder", 3 }, { "accomplishorder", 10 }, { "allorder", 20 },
                             { "clientnum", 120 }, { "closeOrder", 1 }, { "consignmentOrder", 4 },
                             { "goodsnum", 40 }, { "obligationOrder", 2 }, { "paper_img", "" }, { "salenum", "980" },
                             { "visitors", 5400 }, { "zannouncement", QStringLiteral("正品保障") },
                             { "zshop_name", QStringLiteral("王记商行旗舰店") }, { "zshoplogo", "" },
                             { "is_default", 1 }, { "profit_type", 2 }, { "profit_value", 15 },
                             { "pricing_strategy", 1 } };
    // Data has to hold at least one shop, as the loop takes the first entry of the decoded list.
    const QJsonObject reply { { "Code", "0000" }, { "Message", QStringLiteral("成功") }, { "Data", QJsonArray { shop } } };
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    auto *page = new ShopSetupView(Kit::Screen::bounds(), QVariantList { 1, 0, QVariant() });
    // These sizes have the same 1:1 and 3:1 shapes as the logo and sign board crops.
    page->setImage(QPixmap(100, 100));
    page->setPageIMG(QPixmap(300, 100));
    window->root()->addSubview(page);
    constexpr int rounds = 50;
    QList<qint64> times;
    QElapsedTimer timer;
    // Runs 51 passes and keeps 50 times. The page and the frame image are reused, so a pass costs
    // what a new reply costs on an open page, without building the page.
    for (int i = 0; i < rounds + 1; ++i) {
        timer.start();
        const auto decoded = ReplyDecoder::decode(28, QJsonValue(reply), true, ReplyDecoder::Context());
        // QVariant::value gives an empty list when the type does not match, and first() must not
        // be called on one. The decoder therefore has to deliver exactly this list type for
        // request 28.
        page->shopPreviewInfo = decoded.data.value<ShopPreviewInfoList>().first();
        page->loadAndRefreshData();
        QPainter painter(&frame);
        page->render(&painter);
        if (i > 0) // the first round warms fonts and images
            times.append(timer.nsecsElapsed());
    }
    const double worst = *std::max_element(times.begin(), times.end()) / 1e6;
    qInfo("settings page, reply to drawn table: median %.2f ms, worst %.2f ms (%d rounds)", median(times), worst,
          rounds);
    // Only the median decides; one slow round shows up in the log as the worst time but does not
    // fail the test.
    QVERIFY2(median(times) < 16.7, "the settings page misses the frame");
}

QTEST_MAIN(bench_photo_encode)
#include "bench_photo_encode.moc"
