// The own sign-board photo: a camera photo with an orientation tag cropped 3:1 and uploaded
// upright, the stored preset forgotten, the frame showing the new sign; the step without a
// camera or with an unreadable picture; the close that tells the chooser and nobody else; and
// the upload under the fault matrix.
#include "TestMain.h"
#include "tst_ShopSetupFixture.h"

#include "FaultMatrix.h"
#include "Kit/ImageView.h"
#include "Kit/Toast.h"
#include "Shop/Setup/PhotoSetupView.h"

#include <QPointer>

// Each test gets a new fixture from init(), opens the page through open() and drives it by its
// buttons. Results are then read from three sides: the page, the user defaults and the shop record
// kept by the sandbox server.
class tst_PhotoSetupView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cameraPhotoUploadedUpright();
    void hugeAlbumPhotoUploaded();
    void nothingUploadedWithoutAPicture_data();
    void nothingUploadedWithoutAPicture();
    void closingTellsTheChooserOnly();
    void uploadSurvivesFaults_data();
    void uploadSurvivesFaults();

private:
    PhotoSetupView *open(const QString &address);
    // Owns the window and the sandbox server of the current test; replaced in init() and released
    // in cleanup().
    std::unique_ptr<ShopSetupFixture> f;
    // Values the page passed to its block, in order. The length therefore also tells how often the
    // page reported a close.
    QList<int> closed;
};

void tst_PhotoSetupView::init()
{
    f = std::make_unique<ShopSetupFixture>();
    f->logInMerchant();
    closed.clear();
}

// Settling comes before the reset, while the server and window that belong to the fixture still
// exist.
void tst_PhotoSetupView::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

// Presents the page under the fixture's root and returns a plain pointer; the tests never delete
// it. An empty address means no sign is known yet. The block is set before present(), so no close
// can go unrecorded.
PhotoSetupView *tst_PhotoSetupView::open(const QString &address)
{
    auto *page = new PhotoSetupView(Kit::Screen::bounds(), QVariantList { 1, 0, address }, 0);
    page->block = [this](int value) { closed.append(value); };
    page->present(f->root());
    return page;
}

void tst_PhotoSetupView::cameraPhotoUploadedUpright()
{
    // Stored upside down with its tag: upright, the red third is on the right.
    const QString shot = f->writePhoto(QStringLiteral("shot.jpg"), QSize(900, 600),
                                       QImageIOHandler::TransformationRotate180);
    QVERIFY(!shot.isEmpty());
    Kit::PhotoPicker::setTestCamera(true, shot);
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    // Stored so that its absence after the upload proves the preset was forgotten, and not merely
    // never there.
    defaults.setObject(2, QStringLiteral("Shop_Sign"));
    const QString oldSign = f->shop().value(QStringLiteral("paper_img")).toString();
    PhotoSetupView *page = open(QString());
    QCOMPARE(page->titleName, QStringLiteral("店铺设置"));
    QVERIFY(page->imageView->image().isNull()); // grey while no sign is known
    QCOMPARE(page->button(211)->title(), QStringLiteral("拍照"));
    QCOMPARE(page->button(212)->title(), QStringLiteral("从手机相册选择"));
    TestSupport::screenshot(f->window->window(), QStringLiteral("shop-sign-photo-step"));

    TestSupport::click(page->button(211));
    CaptureViewController *crop = f->waitForCropScreen();
    QVERIFY(crop);
    QCOMPARE(crop->ratio(), 3.0);
    // A half turn leaves 900x600 unchanged, so this shows only that the full photo arrived.
    // Whether it is upright is decided by the colours of the stored picture further down.
    QCOMPARE(crop->editorView->image().size(), QSize(900, 600));
    TestSupport::screenshot(f->window->window(), QStringLiteral("shop-sign-photo-crop"));
    QVERIFY(f->saveCrop());
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"上传成功!"; }));

    QVERIFY(!defaults.objectForKey(QStringLiteral("Shop_Sign")).isValid());
    QVERIFY(!page->imageView->image().isNull());
    const QString sign = f->shop().value(QStringLiteral("paper_img")).toString();
    QVERIFY(sign != oldSign);
    const QImage stored = f->uploaded(sign);
    QVERIFY(!stored.isNull());
    // One pixel of rounding in the height shifts the difference by three, hence the tolerance:
    // 900x301 gives 3 and passes, 900x302 gives 6 and fails.
    QVERIFY2(qAbs(stored.width() - 3 * stored.height()) <= 3,
             qPrintable(QStringLiteral("%1x%2").arg(stored.width()).arg(stored.height())));
    // Sampled at fractions of the width, so the check does not depend on the stored size. At 900
    // wide the points are 810 and 90; a picture saved without applying the tag would have the red
    // on the left and fail both.
    QVERIFY(ShopSetupFixture::isRed(stored.pixel(stored.width() * 9 / 10, stored.height() / 2)));
    QVERIFY(ShopSetupFixture::isBlue(stored.pixel(stored.width() / 10, stored.height() / 2)));
    // The page stays for another try.
    AccountPageFixture::flush();
    QVERIFY(!f->root()->findChildren<PhotoSetupView *>().isEmpty());
}

void tst_PhotoSetupView::hugeAlbumPhotoUploaded()
{
    // A 48-megapixel photo goes through the step: cropped to 3:1 and kept.
    Kit::PhotoPicker::setTestLibraryFile(
        f->writePhoto(QStringLiteral("huge.jpg"), QSize(8000, 6000), QImageIOHandler::TransformationNone));
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("Shop_Sign"));
    PhotoSetupView *page = open(QString());
    TestSupport::click(page->button(212));
    QVERIFY(TestSupport::waitFor([&] { return !f->root()->findChildren<CaptureViewController *>().isEmpty(); }));
    QVERIFY(f->saveCrop());
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"上传成功!"; }));
    const QImage stored = f->uploaded(f->shop().value(QStringLiteral("paper_img")).toString());
    QVERIFY(qAbs(stored.width() - 3 * stored.height()) <= 3);
    // This photo has no orientation tag, so the red stays on the left, opposite to the camera
    // test.
    QVERIFY(ShopSetupFixture::isRed(stored.pixel(stored.width() / 20, stored.height() / 2)));
}

void tst_PhotoSetupView::nothingUploadedWithoutAPicture_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("toast"); // the picker says why
    // The source text selects the setup in the test. "no camera" matches none of its branches, so
    // that row runs with the picker as init() left it.
    QTest::newRow("no camera") << 211 << "no camera" << false;
    QTest::newRow("camera shot cancelled") << 211 << "cancelled shot" << false;
    QTest::newRow("album: not an image") << 212 << "not an image" << true;
    QTest::newRow("album: corrupt jpeg") << 212 << "corrupt jpeg" << true;
}

void tst_PhotoSetupView::nothingUploadedWithoutAPicture()
{
    QFETCH(int, button);
    QFETCH(QString, source);
    QFETCH(bool, toast);
    // The corrupt file is built with an explicit length of 10 because its bytes include a zero;
    // taken as a C string it would end after four bytes.
    if (source == u"cancelled shot")
        Kit::PhotoPicker::setTestCamera(true, QString());
    else if (source == u"not an image")
        Kit::PhotoPicker::setTestLibraryFile(f->writeFile(QStringLiteral("notes.jpg"), "no picture here"));
    else if (source == u"corrupt jpeg")
        Kit::PhotoPicker::setTestLibraryFile(
            f->writeFile(QStringLiteral("broken.jpg"), QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10) + QByteArray(80, 'z')));
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("Shop_Sign"));
    // The whole shop record is kept and compared later, so a change to any of its fields fails the
    // test, not just one to the sign.
    const QVariantMap before = f->shop();
    PhotoSetupView *page = open(QString());
    const qint64 sent = f->sandbox.server().requestCount();
    TestSupport::click(page->button(button));
    // Two passes, so that work queued during the first one also runs before the crop screen is
    // declared absent.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(TestSupport::runQueued());
    QVERIFY(f->root()->findChildren<CaptureViewController *>().isEmpty());
    QCOMPARE(!Kit::Toast::lastText().isEmpty(), toast);
    QVERIFY(TestSupport::roundTrip());
    // The one extra request is the round trip just made. An upload, even a refused one, would
    // bring the count to sent + 2.
    QCOMPARE(f->sandbox.server().requestCount(), sent + 1);
    QCOMPARE(f->shop(), before);
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("Shop_Sign")).toInt(), 1);
    QVERIFY(page->imageView->image().isNull());
}

void tst_PhotoSetupView::closingTellsTheChooserOnly()
{
    const QString address = f->sandbox.server().baseUrl() + QStringLiteral("/images/shop_topback_2.png");
    // QPointer turns null when the page is destroyed, which lets the test wait for the deletion
    // without touching a dead object.
    QPointer<PhotoSetupView> page = open(address);
    QVERIFY(TestSupport::waitFor([&] { return !page->imageView->image().isNull(); }));
    const int refreshes = f->refreshes;
    TestSupport::click(page->backButton);
    // Checked right after the click with no waiting, so the block has to run within it. A second
    // report would give { 1, 1 } and fail.
    QCOMPARE(closed, QList<int> { 1 });
    QVERIFY(TestSupport::waitFor([&] { AccountPageFixture::flush(); return page.isNull(); }));
    // Compared only once the page is gone, so a refresh triggered during its destruction would be
    // counted too.
    QCOMPARE(f->refreshes, refreshes);
}

void tst_PhotoSetupView::uploadSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_PhotoSetupView::uploadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    // 600x200 is already 3:1, so the crop has nothing it must cut away and the test is about the
    // upload.
    Kit::PhotoPicker::setTestLibraryFile(
        f->writePhoto(QStringLiteral("album.jpg"), QSize(600, 200), QImageIOHandler::TransformationNone));
    Kit::UserDefaults::standardUserDefaults().setObject(4, QStringLiteral("Shop_Sign"));
    PhotoSetupView *page = open(QString());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("UploadService");
    step.method = QStringLiteral("UploadSellerImg");
    // Covers the whole way from the album button to the saved crop, so each run of act picks the
    // photo anew.
    step.act = [&] {
        TestSupport::click(page->button(212));
        f->saveCrop();
    };
    step.succeeded = [&] { return Kit::Toast::lastText() == u"上传成功!"; };
    step.refusal = TestSupport::RefusalNotice::Nothing;
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // Required for every fault row: whatever went wrong on the way, the frame shows a picture at
    // the end.
    QVERIFY(!page->imageView->image().isNull());
}

MALL_TEST_MAIN(tst_PhotoSetupView)
#include "tst_PhotoSetupView.moc"
