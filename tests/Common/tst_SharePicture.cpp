// The share picture of the activity results: its sizes by page and screen class, a QR code that
// reads back as the seller's link, and the road to the timeline or, without WeChat, the album.
#include "AccountPageFixture.h"
#include "FaultMatrix.h"
#include "LoggedInSeller.h"
#include "SeededLogin.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Common/SharePicture.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/PhotoAlbum.h"
#include "Kit/QRCodeReader.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Platform/TestWeChatClient.h"
#include "sandbox/Server.h"

#include <QDir>
#include <QPointer>

using SharePictureRules::Kind;

// Lets QVariant carry the enum, which the test table's columns and QFETCH need. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(SharePictureRules::Kind)

namespace {

// Counts the share-link requests in the server's log. Callers that care about new ones take the
// count before and after and use the difference.
int shareRequests(const AccountPageFixture &f)
{
    int count = 0;
    for (const QString &line : f.sandbox.server().recentLog())
        count += line.contains(QStringLiteral("action=get_share_url ")) ? 1 : 0;
    return count;
}

int albumFiles()
{
    // A folder that does not exist lists as empty, so this gives 0 after cleanup has removed the
    // album.
    return int(QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files).size());
}

// A page on the screen, as the wheel or a result page lies over the root view.
Kit::View *openPage(const AccountPageFixture &f)
{
    auto *page = new Kit::View(Kit::Screen::bounds(), f.root());
    page->setBackgroundColor(QColor(200, 40, 40));
    // A child added to a parent that is already visible stays hidden until it is shown.
    page->show();
    return page;
}

void setWeChat(bool installed)
{
    // Hands a new client over to the platform layer, which then owns it. It replaces the client
    // for the whole process.
    auto wechat = std::make_unique<Platform::TestWeChatClient>();
    wechat->setInstalled(installed);
    Platform::WeChatClient::setApi(std::move(wechat));
}

} // namespace

// Works on two levels. The layout and compose tests call SharePictureRules directly with made-up
// images and need no login. The others drive a SharePicture object on an open page, from start
// through the link request to a recorded share or a file in the album.
class tst_SharePicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void layoutByPageAndScreen_data();
    void layoutByPageAndScreen();
    void composedQrReadsBackAsLink_data();
    void composedQrReadsBackAsLink();
    void unencodableLinkGivesNoPicture();

    void postsToTimelineWithWeChat();
    void savesToAlbumOnlyAfterConfirm_data();
    void savesToAlbumOnlyAfterConfirm();
    void repeatedTapsShareOnce();
    void shareLinkSurvivesFaults_data();
    void shareLinkSurvivesFaults();
};

void tst_SharePicture::cleanup()
{
    Kit::Screen::setSize({ 375, 667 });
    // The number of album files is compared as an absolute value, so a picture saved by one row
    // must not be seen by the next.
    QDir(Kit::PhotoAlbum::folder()).removeRecursively();
}

void tst_SharePicture::layoutByPageAndScreen_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<int>("qrSide");
    // True when the band is added under the screen shot and makes the picture taller; false when
    // it lies over the foot of the shot.
    QTest::addColumn<bool>("below");
    QTest::newRow("wheel 480") << Kind::Wheel << 480.0 << 2 << 190 << "640_200" << 200 << true;
    QTest::newRow("wheel 568") << Kind::Wheel << 568.0 << 2 << 190 << "640_200" << 200 << true;
    QTest::newRow("wheel 667") << Kind::Wheel << 667.0 << 2 << 200 << "200" << 200 << true;
    QTest::newRow("wheel 736") << Kind::Wheel << 736.0 << 3 << 300 << "300" << 300 << true;
    QTest::newRow("shake 568") << Kind::Shake << 568.0 << 2 << 180 << "100_hb" << 200 << false;
    QTest::newRow("shake 667") << Kind::Shake << 667.0 << 2 << 200 << "200_hb" << 200 << false;
    QTest::newRow("shake 736") << Kind::Shake << 736.0 << 3 << 300 << "300_hb" << 300 << false;
    QTest::newRow("grab 480") << Kind::GrabResult << 480.0 << 2 << 190 << "100_hb-1" << 200 << false;
    QTest::newRow("grab 667") << Kind::GrabResult << 667.0 << 2 << 200 << "200_hb-1" << 200 << false;
    QTest::newRow("grab 736") << Kind::GrabResult << 736.0 << 3 << 300 << "300_hb-1" << 300 << false;
    // Other heights take the nearest class.
    QTest::newRow("grab 812 as 736") << Kind::GrabResult << 812.0 << 3 << 300 << "300_hb-1" << 300 << false;
    // The nearest class is the one with the smallest distance: 600 is 32 from 568 and 67 from 667.
    // In the next row 640 is 72 from 568 but 27 from 667, so it goes the other way.
    QTest::newRow("shake 600 as 568") << Kind::Shake << 600.0 << 2 << 180 << "100_hb" << 200 << false;
    QTest::newRow("wheel 640 as 667") << Kind::Wheel << 640.0 << 2 << 200 << "200" << 200 << true;
    QTest::newRow("wheel 0 as 480") << Kind::Wheel << 0.0 << 2 << 190 << "640_200" << 200 << true;
}

void tst_SharePicture::layoutByPageAndScreen()
{
    QFETCH(Kind, kind);
    QFETCH(double, height);
    const SharePictureRules::Layout l = SharePictureRules::layoutFor(kind, height);
    QTEST(l.factor, "factor");
    QTEST(l.band, "band");
    QTEST(l.banner, "banner");
    QTEST(l.qrSide, "qrSide");
    QTEST(l.bandBelow, "below");
}

void tst_SharePicture::composedQrReadsBackAsLink_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QSize>("canvas");
    // Points times factor, plus the band when it lies below: 320 x 2 = 640 wide and 568 x 2 + 190
    // = 1326 high. For the shake and grab rows the band adds nothing to the height.
    QTest::newRow("wheel 320x568") << Kind::Wheel << QSizeF(320, 568) << QSize(640, 1136 + 190);
    QTest::newRow("wheel 414x736") << Kind::Wheel << QSizeF(414, 736) << QSize(1242, 2208 + 300);
    QTest::newRow("shake 375x667") << Kind::Shake << QSizeF(375, 667) << QSize(750, 1334);
    QTest::newRow("grab 320x480") << Kind::GrabResult << QSizeF(320, 480) << QSize(640, 960);
}

void tst_SharePicture::composedQrReadsBackAsLink()
{
    QFETCH(Kind, kind);
    QFETCH(QSizeF, screen);
    QFETCH(QSize, canvas);
    const auto layout = SharePictureRules::layoutFor(kind, screen.height());
    // The shot has one pixel per point, so compose must enlarge it by the factor to fill the
    // canvas.
    QImage shot(screen.toSize(), QImage::Format_RGB32);
    shot.fill(QColor(20, 120, 200));
    // A tiny banner in one flat colour: stretching cannot mix other colours into it, so single
    // pixels can be compared exactly.
    QImage banner(10, 10, QImage::Format_RGB32);
    banner.fill(QColor(250, 240, 20));
    const QString link = QStringLiteral("http://127.0.0.1:8080/share.html?seller_id=1001");
    const QImage picture = SharePictureRules::compose(layout, screen, shot, banner, link);
    QCOMPARE(picture.size(), canvas);
    const QRect band = SharePictureRules::bandRect(layout, screen);
    // QRect's bottom is the last row inside the rectangle, hence the 1 taken off: for a canvas
    // 1326 high it is 1325.
    QCOMPARE(band.bottom(), canvas.height() - 1);
    // Only a square at the band's left end is handed to the reader. Its side is the band's height,
    // not qrSide, since a band of 190 is lower than the 200 given for the code in the same layout.
    QCOMPARE(Kit::QRCodeReader::qrTextInImage(picture.copy(QRect(band.topLeft(), QSize(band.height(), band.height())))),
             std::optional<QString>(link));
    // The screen shot fills the top, the banner the band's right; a band below the shot leaves
    // the whole shot in view, a band over its foot covers it.
    const QColor shotColour(20, 120, 200);
    const QColor bannerColour(250, 240, 20);
    QCOMPARE(picture.pixelColor(canvas.width() - 1, 0), shotColour);
    QCOMPARE(picture.pixelColor(canvas.width() - 1, canvas.height() - 1), bannerColour);
    // The row just above the band must still be the shot, with no gap and no overlap.
    QCOMPARE(picture.pixelColor(canvas.width() - 1, band.top() - 1), shotColour);
    // Two cases: the wheel at 320x568 starts its band at 568 x 2 = 1136, right under the shot; the
    // grab result at 320x480 starts at 960 - 190 = 770, inside it.
    QCOMPARE(band.top(), layout.bandBelow ? int(screen.height()) * layout.factor
                                          : int(screen.height()) * layout.factor - layout.band);
}

void tst_SharePicture::unencodableLinkGivesNoPicture()
{
    const auto layout = SharePictureRules::layoutFor(Kind::Shake, 667);
    // An empty link gives nothing to encode, and the result is a null image, not a picture without
    // a code.
    QVERIFY(SharePictureRules::compose(layout, { 375, 667 }, QImage(375, 667, QImage::Format_RGB32), {}, QString()).isNull());
    // 5000 lower-case letters are beyond the 2953 bytes that the largest QR code can hold.
    QVERIFY(SharePictureRules::compose(layout, { 375, 667 }, {}, {}, QString(5000, QLatin1Char('x'))).isNull());
}

void tst_SharePicture::postsToTimelineWithWeChat()
{
    AccountPageFixture f;
    QVERIFY(logInSeededSeller());
    auto *page = openPage(f);
    auto *share = new SharePicture(Kind::Shake, page);
    share->start();
    // The link is fetched from the server before the picture can be made, so the share comes some
    // time after start returns.
    QVERIFY(TestSupport::waitFor([&] { return !f.social->shares().isEmpty(); }));
    const auto item = f.social->shares().constLast();
    QCOMPARE(item.platform, Platform::SharePlatform::WechatTimeLine);
    QCOMPARE(item.content.image.size(), QSize(750, 1334));
    TestSupport::screenshot(item.content.image, QStringLiteral("share-picture-shake"));
    // The band covers the last 200 rows of 1334, so the code begins at row 1134 in the left
    // corner.
    const QImage qr = item.content.image.copy(0, 1334 - 200, 200, 200);
    // Only the end of the link is compared, which leaves the server's address open. An unreadable
    // code turns into an empty text and fails here.
    QVERIFY(Kit::QRCodeReader::qrTextInImage(qr).value_or(QString()).endsWith(QStringLiteral("share.html?seller_id=1001")));
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
    // Gives a save that was queued by mistake the chance to happen before the files are counted.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(albumFiles(), 0);
}

void tst_SharePicture::savesToAlbumOnlyAfterConfirm_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("report");
    QTest::newRow("wheel, confirm") << Kind::Wheel << 1 << 1 << "保存成功";
    QTest::newRow("wheel, cancel") << Kind::Wheel << 0 << 0 << "";
    // The result page saves as well but shows no toast, unlike the wheel.
    QTest::newRow("grab result, confirm: no report") << Kind::GrabResult << 1 << 1 << "";
}

void tst_SharePicture::savesToAlbumOnlyAfterConfirm()
{
    QFETCH(Kind, kind);
    QFETCH(int, button);
    QFETCH(int, saved);
    QFETCH(QString, report);
    AccountPageFixture f;
    setWeChat(false);
    QVERIFY(logInSeededSeller());
    auto *page = openPage(f);
    auto *share = new SharePicture(kind, page);
    share->start();
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->tag(), SharePicture::AlertTag);
    QCOMPARE(alert->title(), QStringLiteral("提示"));
    QCOMPARE(alert->message(), QStringLiteral("您当前设备未安装“微信”，图片将保存相册，供您后续使用"));
    // The open question counts as part of the share, so the object stays busy until a button is
    // tapped.
    QVERIFY(share->isBusy());
    TestSupport::click(alert->buttonAtIndex(button));
    if (saved)
        QVERIFY(TestSupport::waitFor([] { return albumFiles() == 1; }));
    // A cancelled save has no event to wait for, so the queue is run before checking that the
    // album stayed empty.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(albumFiles(), saved);
    QCOMPARE(Kit::Toast::lastText(), report);
    QVERIFY(f.social->shares().isEmpty());
    QVERIFY(!share->isBusy());
}

void tst_SharePicture::repeatedTapsShareOnce()
{
    AccountPageFixture f;
    QVERIFY(logInSeededSeller());
    auto *page = openPage(f);
    auto *share = new SharePicture(Kind::Wheel, page);
    // Taken after the login and before the first tap, so only requests caused by start are in the
    // difference.
    const int before = shareRequests(f);
    share->start();
    share->start();
    // No events run between the three calls, so the first request cannot have been answered when
    // the others come.
    share->start();
    QVERIFY(TestSupport::waitFor([&] { return !f.social->shares().isEmpty(); }));
    // Once this request has been answered, a second link request sent earlier would be in the log
    // as well.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(shareRequests(f) - before, 1);
    QCOMPARE(f.social->shares().size(), 1);
}

void tst_SharePicture::shareLinkSurvivesFaults_data()
{
    // Supplies the columns request and fault that the test fetches, with a set of rows for both
    // kinds of page.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("wheel"), QStringLiteral("grab result") });
}

void tst_SharePicture::shareLinkSurvivesFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    AccountPageFixture f;
    QVERIFY(logInSeededSeller());
    QPointer<Kit::View> page = openPage(f);
    const bool grab = request == u"grab result";
    auto *share = new SharePicture(grab ? Kind::GrabResult : Kind::Wheel, page);

    // Describes one request to the fault runner: which call to disturb, how to start it, how to
    // tell success and what notice a refusal should bring. The lambdas refer to locals of this
    // function, so the step must be run before it returns.
    TestSupport::FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.method = QStringLiteral("MainAddress");
    step.action = QStringLiteral("get_share_url");
    step.act = [&] { share->start(); };
    step.succeeded = [&] { return !f.social->shares().isEmpty(); };
    // The games stay silent on a refusal; the result page shows the server's message.
    step.refusal = grab ? TestSupport::RefusalNotice::Message : TestSupport::RefusalNotice::Nothing;
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_SharePicture)
#include "tst_SharePicture.moc"
