/*
 * Drives the first-launch guide in a 375 x 667 window and checks both what it shows and what it
 * leaves in the user defaults. A test chooses an edition through the bundle identifier, has
 * openGuide() build the guide and attach it, and then scrolls, taps or drags the guide's scroll
 * view. The identifier and the resources folder are shared by the whole process, so they have to
 * be set before the guide is opened and are put back after each run. Leaving the guide may finish
 * later than the tap, so the tests wait for it instead of checking at once.
 */
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Home/FirstOpenImage.h"
#include "Kit/Bundle.h"
#include "Kit/ImageView.h"
#include "Kit/PageControl.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

// The first-launch guide: the edition's pictures paged with dots, the tap on the last picture
// (login first, then "FirstLogin"), and guides without pictures or with missing ones.
class tst_FirstOpenImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void picturesAndDotsPerEdition_data();
    void picturesAndDotsPerEdition();
    void onlyTheLastPictureLeaves_data();
    void onlyTheLastPictureLeaves();
    void withoutLoginBlockTheGuideStays();
    void noPicturesLeavesAtOnce();
    void missingPicturesAreBlankPages();
    void dotsFollowTheSwipe();

private:
    FirstOpenImage *openGuide(std::function<void()> login);
    QList<Kit::ImageView *> pictures(FirstOpenImage *guide) const;
    std::unique_ptr<TestSupport::RootWindow> window;
    QString identifier;
};

// Runs before each data row, not just once per test. The identifier is saved here before a test
// can replace it, so cleanup() can put it back.
void tst_FirstOpenImage::init()
{
    identifier = Kit::Bundle::bundleIdentifier();
    Kit::Screen::setSize(QSizeF(375, 667));
    window = std::make_unique<TestSupport::RootWindow>();
}

// Also runs when a check has failed and the test returned early, so a changed edition does not
// leak into the next row. The window goes first, before the bundle settings change under it.
void tst_FirstOpenImage::cleanup()
{
    window.reset();
    Kit::Bundle::setResourcesFolder(QString());
    Kit::Bundle::setBundleIdentifier(identifier);
}

// Login is set after construction but before the guide is attached, so a guide that calls it from
// its constructor would find no block. The raw pointer can go stale once the guide leaves; tests
// that let it leave hold it in a QPointer.
FirstOpenImage *tst_FirstOpenImage::openGuide(std::function<void()> login)
{
    auto *guide = new FirstOpenImage(Kit::Screen::bounds());
    guide->Login = std::move(login);
    window->root()->addSubview(guide);
    return guide;
}

// Only direct children count, so an image view nested deeper is not taken for a page. Callers
// index the result as page order, which relies on the pages being added from first to last.
QList<Kit::ImageView *> tst_FirstOpenImage::pictures(FirstOpenImage *guide) const
{
    return guide->MainScrollView->findChildren<Kit::ImageView *>(QString(), Qt::FindDirectChildrenOnly);
}

void tst_FirstOpenImage::picturesAndDotsPerEdition_data()
{
    QTest::addColumn<QString>("bundleId");
    QTest::addColumn<int>("count");
    QTest::addColumn<QColor>("current");
    QTest::addColumn<QColor>("others"); // invalid: the control's own colour
    QTest::newRow("Tovima") << "com.tvmmall.b2bappios" << 3 << QColor(Qt::white) << QColor();
    QTest::newRow("Lunebra") << "com.corvanti.lunebra" << 3 << QColor(Qt::red) << QColor(Qt::black);
    QTest::newRow("Q7R2") << "com.q7r2.b2bapp" << 3 << QColor(Qt::white) << QColor();
    // An edition with a single picture: its first page is also its last, and the content is
    // exactly one screen wide.
    QTest::newRow("Velhar") << "com.velharbaby.b2bappios" << 1 << QColor(Qt::white) << QColor();
}

void tst_FirstOpenImage::picturesAndDotsPerEdition()
{
    QFETCH(QString, bundleId);
    QFETCH(int, count);
    QFETCH(QColor, current);
    QFETCH(QColor, others);
    Kit::Bundle::setBundleIdentifier(bundleId);
    bool left = false;
    FirstOpenImage *guide = openGuide([&left] { left = true; });
    // The stamp must be stored by the time openGuide() returns; only its length of ten characters
    // is checked, not its value.
    QCOMPARE(Kit::defaults().stringForKey(QStringLiteral("Last_UpInfo_Time")).size(), 10);
    const auto pages = pictures(guide);
    QCOMPARE(pages.size(), count);
    for (int i = 0; i < count; ++i) {
        // Pages lie side by side, one screen each: with three of them they start at 0, 375 and
        // 750, and the content is 1125 wide.
        QCOMPARE(pages.at(i)->frame(), QRectF(i * 375, 0, 375, 667));
        QVERIFY2(!pages.at(i)->image().isNull(), "the edition's picture is in the bundle");
    }
    QCOMPARE(guide->MainScrollView->contentSize(), QSizeF(375.0 * count, 667));
    QVERIFY(guide->MainScrollView->isPagingEnabled());
    QVERIFY(!guide->MainScrollView->bounces());
    QCOMPARE(guide->pagecontroler->numberOfPages(), count);
    // Centred at the bottom edge: the left side is (375 - 80) / 2 = 147.5 and the top is 667 - 50
    // = 617.
    QCOMPARE(guide->pagecontroler->frame(), QRectF((375 - 80) / 2.0, 667 - 50, 80, 50));
    QCOMPARE(guide->pagecontroler->currentPageIndicatorTintColor(), current);
    // A fresh control supplies the default colour, so the rows without a colour of their own do
    // not depend on a fixed value here.
    const QColor plain = Kit::PageControl().pageIndicatorTintColor();
    QCOMPARE(guide->pagecontroler->pageIndicatorTintColor(), others.isValid() ? others : plain);
    // Both kinds of dot read on the picture beneath them (for the others, as drawn over it).
    QVERIFY(TestSupport::runQueued());
    const QImage look = window->window()->grab().toImage();
    const QRectF dots = guide->pagecontroler->frame();
    // The grabbed image is in device pixels while the frame is in points, hence the scaling. The
    // sample lies 2 points inside the control's top left corner and serves as the picture's
    // colour: at ratio 2 the point (149.5, 619) becomes pixel (299, 1238).
    const QPoint corner(int((dots.left() + 2) * look.devicePixelRatio()), int((dots.top() + 2) * look.devicePixelRatio()));
    const QColor under = look.pixelColor(corner);
    // Brightness from 0 to 1 with the usual video weights: white gives 1, pure red 0.299 and black
    // 0.
    const auto luma = [](const QColor &c) { return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF(); };
    // Blends a translucent dot over the sampled colour before it is measured. White at alpha 0.5
    // over black gives 0.5, while a fully transparent dot gives the background itself and so fails
    // the contrast check.
    const auto over = [&under](const QColor &dot) {
        const double a = dot.alphaF();
        return QColor::fromRgbF(dot.redF() * a + under.redF() * (1 - a), dot.greenF() * a + under.greenF() * (1 - a),
                                dot.blueF() * a + under.blueF() * (1 - a));
    };
    for (const QColor &dot : { guide->pagecontroler->currentPageIndicatorTintColor(),
                               guide->pagecontroler->pageIndicatorTintColor() })
        QVERIFY2(std::abs(luma(over(dot)) - luma(under)) > 0.2,
                 qPrintable(QStringLiteral("dot %1 on %2").arg(dot.name(QColor::HexArgb), under.name())));
    if (count == 3)
        TestSupport::screenshot(window->window(),
                                QStringLiteral("guide-%1-375x667").arg(Kit::Bundle::editionName()));
    // Lets queued calls run once more, so a login that was merely posted would be caught by the
    // next check.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!left);
}

void tst_FirstOpenImage::onlyTheLastPictureLeaves_data()
{
    QTest::addColumn<QString>("bundleId");
    QTest::newRow("three pictures") << "com.tvmmall.b2bappios";
    QTest::newRow("one picture") << "com.velharbaby.b2bappios";
}

void tst_FirstOpenImage::onlyTheLastPictureLeaves()
{
    QFETCH(QString, bundleId);
    Kit::Bundle::setBundleIdentifier(bundleId);
    int logins = 0;
    // Holds what was stored under FirstLogin at the moment the block ran; that is how the order of
    // login and recording can be checked afterwards.
    QVariant firstLoginAtLogin;
    QPointer<FirstOpenImage> guide = openGuide([&] {
        ++logins;
        firstLoginAtLogin = Kit::defaults().objectForKey(QStringLiteral("FirstLogin"));
    });
    const auto pages = pictures(guide);
    // Stops before the last page, so with one picture the loop does not run at all. The offset is
    // set first to bring the page into view for the tap.
    for (int i = 0; i + 1 < pages.size(); ++i) {
        guide->MainScrollView->setContentOffset(QPointF(i * 375, 0));
        TestSupport::click(pages.at(i));
    }
    // The dots lie over the pictures; above an earlier page a tap on them does nothing.
    if (pages.size() > 1)
        TestSupport::click(guide->pagecontroler);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(logins, 0);
    QVERIFY(guide && guide->superview());
    guide->MainScrollView->setContentOffset(QPointF((pages.size() - 1) * 375, 0));
    TestSupport::click(pages.last());
    // Checked without waiting: the login has to run within the tap itself.
    QCOMPARE(logins, 1);
    // The login runs before the guide is recorded as seen.
    QVERIFY(firstLoginAtLogin.isNull() || firstLoginAtLogin.toInt() != 1);
    QCOMPARE(Kit::defaults().integerForKey(QStringLiteral("FirstLogin")), 1);
    // Either outcome counts as having left: the guide was deleted, which clears the QPointer, or
    // it was only taken out of its parent.
    QVERIFY(TestSupport::waitFor([&] { return !guide || !guide->superview(); }));
}

void tst_FirstOpenImage::withoutLoginBlockTheGuideStays()
{
    // The edition is the one the process started with, and the offset below expects it to have
    // three pages.
    QPointer<FirstOpenImage> guide = openGuide(nullptr);
    guide->MainScrollView->setContentOffset(QPointF(2 * 375, 0));
    TestSupport::click(pictures(guide).last());
    QVERIFY(TestSupport::runQueued());
    QVERIFY(guide && guide->superview());
    // With no login block the tap must not mark the guide as seen. The check needs a store that
    // holds no FirstLogin when the test starts.
    QVERIFY(Kit::defaults().objectForKey(QStringLiteral("FirstLogin")).isNull());
}

void tst_FirstOpenImage::noPicturesLeavesAtOnce()
{
    Kit::Bundle::setBundleIdentifier(QStringLiteral("org.example.other"));
    int logins = 0;
    QPointer<FirstOpenImage> guide = openGuide([&] { ++logins; });
    // The guide is used here right after opening, so it must not be deleted while it is still
    // being attached; the login and the leaving are waited for below.
    QVERIFY(pictures(guide).isEmpty());
    QVERIFY(TestSupport::waitFor([&] { return logins == 1; }));
    QCOMPARE(Kit::defaults().integerForKey(QStringLiteral("FirstLogin")), 1);
    QVERIFY(TestSupport::waitFor([&] { return !guide || !guide->superview(); }));
    // A second round of queued calls shows that the login is not repeated after the guide has
    // gone.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(logins, 1);
}

void tst_FirstOpenImage::missingPicturesAreBlankPages()
{
    // A bundle whose guide names pictures it does not hold.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile plist(QDir(folder.path()).filePath(QStringLiteral("AppSet.plist")));
    QVERIFY(plist.open(QIODevice::WriteOnly));
    // Two names without a picture file in the folder, the second of them pointing outside it. Each
    // name must still get a page, so that the last page exists and can be tapped to leave.
    plist.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>TVMSet</key><dict>
<key>LauchIMG</key><array><string>NoSuchGuide1</string><string>../NoSuchGuide2</string></array>
</dict></dict></plist>
)");
    // Closing flushes the text to disk, which has to happen before the bundle is pointed at this
    // folder and reads it.
    plist.close();
    Kit::Bundle::setResourcesFolder(folder.path());
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
    int logins = 0;
    QPointer<FirstOpenImage> guide = openGuide([&] { ++logins; });
    const auto pages = pictures(guide);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages.first()->image().isNull());
    QVERIFY(pages.last()->image().isNull());
    guide->MainScrollView->setContentOffset(QPointF(375, 0));
    TestSupport::click(pages.last());
    // A blank page still takes the tap, so missing pictures cannot lock the user in the guide.
    QCOMPARE(logins, 1);
}

void tst_FirstOpenImage::dotsFollowTheSwipe()
{
    FirstOpenImage *guide = openGuide([] {});
    QCOMPARE(guide->pagecontroler->currentPage(), 0);
    // Past the first page nothing moves.
    TestSupport::drag(guide->MainScrollView, QPoint(100, 300), QPoint(300, 300));
    QVERIFY(TestSupport::waitFor([&] { return guide->MainScrollView->contentOffset().x() == 0; }));
    // A swipe to the left moves one page.
    TestSupport::drag(guide->MainScrollView, QPoint(300, 300), QPoint(60, 300));
    // The drag covers 240 of 375 points, and paging then has to carry it to the full page, which
    // may take a moment, so the offset is waited for.
    QVERIFY(TestSupport::waitFor([&] { return guide->MainScrollView->contentOffset().x() == 375; }));
    QCOMPARE(guide->pagecontroler->currentPage(), 1);
    guide->MainScrollView->setContentOffset(QPointF(2 * 375, 0));
    // Setting the offset from code moves the dots as well, and at once: 750 / 375 gives page 2.
    QCOMPARE(guide->pagecontroler->currentPage(), 2);
}

MALL_TEST_MAIN(tst_FirstOpenImage)
#include "tst_FirstOpenImage.moc"
