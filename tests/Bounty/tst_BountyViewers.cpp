// The bounty image viewers: the paged browser (delete, first page, paging, zoom, unreadable
// images) and the single-image overlay with its turn and its delete.
#include "BountyFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Bounty/Hall/MoneyRewardImage.h"
#include "Bounty/Hall/MoneyRewardMoreView.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"

#include <QImage>
#include <QPointer>

namespace {

// Turns each colour into a flat 40 by 30 picture and stores it as text through ImageToNSdataStr,
// so the browser has to decode real image data. The order of the colours becomes the order of the
// pages, which lets a test tell by colour which image a page holds.
MoneyRewardIMGModelList viewerPhotos(const QList<QColor> &colours)
{
    MoneyRewardIMGModelList out;
    for (const QColor &colour : colours) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(colour);
        auto photo = std::make_shared<MoneyRewardIMGModel>();
        photo->imgstr = MoneyRewardMoreView::ImageToNSdataStr(picture);
        out.append(photo);
    }
    return out;
}

// Hands the photos, the delete setting and the first index to the browser before present(), so
// they are in place when it appears. If a list is passed for the deleted indexes, it must outlive
// the browser, because the block keeps a bare pointer to it.
MoneyRewardPhotoBrowerVC *openBrowser(const MoneyRewardIMGModelList &photos, int index, bool deletes,
                                      QList<int> *deleted = nullptr)
{
    auto *browser = new MoneyRewardPhotoBrowerVC;
    browser->setPhotoData(photos);
    browser->setIsNeedDelete(deletes);
    browser->setCurrentIndex(index);
    if (deleted)
        browser->setDeleteBlock([deleted](int i) { deleted->append(i); });
    browser->present();
    // Work queued by present() has to run before the title, pages and offset can be checked.
    TestSupport::runQueued();
    return browser;
}

} // namespace

// Two viewers share this class. The browser tests open through openBrowser() and act by clicks,
// offsets and pinches, while the overlay tests build a MoneyRewardImage themselves and drive it
// step by step with the Kit clock.
class tst_BountyViewers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Kit::setAnimationsFinishAtOnce(true); }
    // The overlay tests set the Kit clock to a fixed moment. Without this reset the next test
    // would start with that clock still in place.
    void cleanup() { Kit::Clock::useSystemClock(); }
    void deletingOneByOneUntilNoneIsLeft();
    void withoutDeleteTheListStays();
    void firstPageIsClamped_data();
    void firstPageIsClamped();
    void pageFollowsTheOffset_data();
    void pageFollowsTheOffset();
    void zoomedInThePagesStayPut();
    void unreadableImageLeavesItsPageEmpty_data();
    void unreadableImageLeavesItsPageEmpty();
    void overlayTurnsWhileItGrows();
    void overlayDeleteCallsTheBlockOnceAfterClosing();
    void overlayTapClosesWithoutTheBlock();
};

// The block receives the position in the list as it is at that moment, not the original one. From
// index 1 of red, green, blue, the first delete reports 1 and leaves red, blue at 2/2. The second
// reports 1 again and leaves red at 1/1, so the index has dropped to 0, which the third reports.
void tst_BountyViewers::deletingOneByOneUntilNoneIsLeft()
{
    TestSupport::RootWindow window;
    QList<int> deleted;
    // Held in a QPointer because the last delete closes the browser, which may destroy it before
    // the final check.
    QPointer<MoneyRewardPhotoBrowerVC> browser = openBrowser(viewerPhotos({ Qt::red, Qt::green, Qt::blue }), 1, true, &deleted);
    QCOMPARE(browser->titleLabel->text(), QStringLiteral("2/3"));
    QVERIFY(!browser->deleteButton->isHidden());
    TestSupport::click(browser->deleteButton);
    QCOMPARE(deleted, QList<int>({ 1 }));
    QCOMPARE(browser->titleLabel->text(), QStringLiteral("2/2"));
    // The former third image is now the second page.
    QCOMPARE(browser->imageViews.at(1)->image().toImage().pixelColor(20, 15).blue() > 200, true);
    TestSupport::click(browser->deleteButton);
    QCOMPARE(deleted, QList<int>({ 1, 1 }));
    QCOMPARE(browser->titleLabel->text(), QStringLiteral("1/1"));
    TestSupport::click(browser->deleteButton);
    QCOMPARE(deleted, QList<int>({ 1, 1, 0 }));
    // Both outcomes count as closed: the browser is already destroyed, or its dismissal is under
    // way.
    QVERIFY(TestSupport::waitFor([&] { return !browser || browser->isBeingDismissed(); }));
}

// The button is hidden, so the action is called directly. This shows that the action itself
// respects the setting and does not rely on the button being out of reach.
void tst_BountyViewers::withoutDeleteTheListStays()
{
    TestSupport::RootWindow window;
    QList<int> deleted;
    auto *browser = openBrowser(viewerPhotos({ Qt::red, Qt::green }), 0, false, &deleted);
    QVERIFY(browser->deleteButton->isHidden());
    browser->deleteAction();
    QCOMPARE(browser->PhotoData.size(), 2);
    QVERIFY(deleted.isEmpty());
}

// The index counts from 0 and the title from 1. With three photos, 1 gives 2/3, 7 is brought down
// to 2 and gives 3/3, and -2 is brought up to 0 and gives 1/3.
void tst_BountyViewers::firstPageIsClamped_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::newRow("in range") << 1 << "2/3";
    QTest::newRow("past the last") << 7 << "3/3";
    QTest::newRow("negative") << -2 << "1/3";
}

void tst_BountyViewers::firstPageIsClamped()
{
    QFETCH(int, index);
    QFETCH(QString, title);
    TestSupport::RootWindow window;
    auto *browser = openBrowser(viewerPhotos({ Qt::red, Qt::green, Qt::blue }), index, false);
    QCOMPARE(browser->titleLabel->text(), title);
    // The scroll position must agree with the clamped index, not the requested one: asking for 7
    // of three pages has to end at two screen widths.
    QCOMPARE(browser->MainScrollView->contentOffset().x(), Kit::Screen::width() * browser->CurrentIndex);
}

// The offset is rounded to the nearest page and a half goes up: 0.49 of a width is still page 1,
// while 0.5 is already page 2.
void tst_BountyViewers::pageFollowsTheOffset_data()
{
    QTest::addColumn<double>("share"); // of a page width
    QTest::addColumn<QString>("title");
    QTest::newRow("left edge") << 0.0 << "1/3";
    QTest::newRow("just under half") << 0.49 << "1/3";
    QTest::newRow("half way") << 0.5 << "2/3";
    QTest::newRow("last") << 2.0 << "3/3";
}

void tst_BountyViewers::pageFollowsTheOffset()
{
    QFETCH(double, share);
    QFETCH(QString, title);
    TestSupport::RootWindow window;
    auto *browser = openBrowser(viewerPhotos({ Qt::red, Qt::green, Qt::blue }), 1, false);
    // The browser starts on the second page, so the rows that expect 1/3 or 3/3 pass only if the
    // title reacts to the new offset.
    browser->MainScrollView->setContentOffset(QPointF(share * Kit::Screen::width(), 0));
    QCOMPARE(browser->titleLabel->text(), title);
}

void tst_BountyViewers::zoomedInThePagesStayPut()
{
    TestSupport::RootWindow window;
    auto *browser = openBrowser(viewerPhotos({ Qt::red, Qt::green }), 0, false);
    Kit::ScrollView *page = browser->zoomViews.at(0);
    // Asking for 3 gives 2, the largest scale a page takes, so the image becomes two screen widths
    // wide.
    page->pinchTo(3);
    QCOMPARE(page->zoomScale(), 2.0);
    QCOMPARE(browser->imageViews.at(0)->frame().width(), Kit::Screen::width() * 2);
    QVERIFY(!browser->MainScrollView->isScrollEnabled());
    // A swipe now moves the image, not the pages.
    const QPoint middle(browser->MainScrollView->width() / 2, browser->MainScrollView->height() / 2);
    TestSupport::drag(browser->MainScrollView, middle, middle - QPoint(200, 0));
    QCOMPARE(browser->titleLabel->text(), QStringLiteral("1/2"));
    QCOMPARE(browser->MainScrollView->contentOffset().x(), 0.0);
    // Back at scale 1 the image has the screen's width again and paging must return, or the user
    // would be stuck on this page.
    page->pinchTo(1);
    QVERIFY(browser->MainScrollView->isScrollEnabled());
    QCOMPARE(browser->imageViews.at(0)->frame().width(), Kit::Screen::width());
}

void tst_BountyViewers::unreadableImageLeavesItsPageEmpty_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("not Base64") << "!!no*base64**";
    // This text decodes without error to the eleven bytes of "hello world", which are no picture.
    // It covers a failure in reading the image, where the row above covers a failure in the text
    // itself.
    QTest::newRow("Base64 of no image") << QString::fromLatin1(QByteArray("hello world").toBase64());
    QTest::newRow("empty") << "";
}

void tst_BountyViewers::unreadableImageLeavesItsPageEmpty()
{
    QFETCH(QString, text);
    TestSupport::RootWindow window;
    auto photos = viewerPhotos({ Qt::red, Qt::green });
    // The unreadable entry goes between two good ones. It must keep its page, so the title counts
    // three and green is found at index 2; dropping the entry would shift the later pages away
    // from their data.
    photos.insert(1, std::make_shared<MoneyRewardIMGModel>());
    photos.at(1)->imgstr = text;
    auto *browser = openBrowser(photos, 0, false);
    QCOMPARE(browser->titleLabel->text(), QStringLiteral("1/3"));
    QVERIFY(!browser->imageViews.at(0)->image().isNull());
    QVERIFY(browser->imageViews.at(1)->image().isNull());
    QVERIFY(!browser->imageViews.at(2)->image().isNull());
}

// Growth and turn run together on the Kit clock. Five steps give 50 degrees, so one step is 10
// degrees and 36 steps make the full turn.
void tst_BountyViewers::overlayTurnsWhileItGrows()
{
    TestSupport::RootWindow window;
    // With the time fixed, the overlay moves on only through advance(), which makes the angle
    // after five steps exact.
    Kit::Clock::setNow(QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC));
    auto *overlay = new MoneyRewardImage(Kit::Screen::bounds(), 1, window.root());
    overlay->show();
    QCOMPARE(overlay->imageView->frame().size(), QSizeF(0, 0));
    QCOMPARE(overlay->imageView->rotation(), 0.0);
    Kit::Clock::advance(MoneyRewardImage::stepMs * 5);
    QCOMPARE(overlay->imageView->rotation(), 50.0);
    QVERIFY(overlay->imageView->frame().width() > 0);
    QVERIFY(overlay->imageView->frame().width() < Kit::Screen::width());
    // Together with the five steps before, this goes past the growing time. The angle must
    // therefore stop at 360 and not run on.
    Kit::Clock::advance(MoneyRewardImage::growMs);
    QCOMPARE(overlay->imageView->frame(), QRectF(QPointF(), Kit::Screen::bounds().size()));
    // One whole turn: the last step is at 360.
    QCOMPARE(overlay->imageView->rotation(), 360.0);
    // A square of 20 that ends 20 short of the right edge and starts 30 below the top.
    QCOMPARE(overlay->deleteButton->frame(), QRectF(Kit::Screen::width() - 40, 30, 20, 20));
}

// The block may run only after the closing animation, and once even if the button is tapped twice.
// The number given to setI() is what the block receives, here 4.
void tst_BountyViewers::overlayDeleteCallsTheBlockOnceAfterClosing()
{
    TestSupport::RootWindow window;
    Kit::Clock::setNow(QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC));
    QPointer<MoneyRewardImage> overlay = new MoneyRewardImage(Kit::Screen::bounds(), 1, window.root());
    overlay->show();
    overlay->setI(4);
    QList<int> calls;
    overlay->setButtonBlock([&calls](int i) { calls.append(i); });
    Kit::Clock::advance(MoneyRewardImage::growMs);
    TestSupport::click(overlay->deleteButton);
    TestSupport::click(overlay->deleteButton); // a second tap while it closes
    // Halfway through the closing, with the queue emptied, the block must not have run and the
    // overlay must still exist.
    Kit::Clock::advance(MoneyRewardImage::growMs / 2);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(calls.isEmpty());
    QVERIFY(overlay);
    Kit::Clock::advance(MoneyRewardImage::growMs);
    QCOMPARE(calls, QList<int>({ 4 }));
    // The block has already run here, while the overlay's own deletion may still be queued, so the
    // pointer is checked after the flush.
    AccountPageFixture::flush();
    QVERIFY(!overlay);
}

void tst_BountyViewers::overlayTapClosesWithoutTheBlock()
{
    TestSupport::RootWindow window;
    Kit::Clock::setNow(QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC));
    // With 0 as the second argument the overlay has no delete button, where the other overlay
    // tests pass 1 and get one.
    QPointer<MoneyRewardImage> overlay = new MoneyRewardImage(Kit::Screen::bounds(), 0, window.root());
    overlay->show();
    QVERIFY(!overlay->deleteButton);
    int calls = 0;
    overlay->setButtonBlock([&calls](int) { ++calls; });
    Kit::Clock::advance(MoneyRewardImage::growMs);
    overlay->tapAction();
    QVERIFY(overlay->isClosing());
    // One step more than the growing time makes sure that the last step of the closing has been
    // reached.
    Kit::Clock::advance(MoneyRewardImage::growMs + MoneyRewardImage::stepMs);
    AccountPageFixture::flush();
    QVERIFY(!overlay);
    // Counted after the overlay is gone, so a call made late in the closing would be noticed too.
    QCOMPARE(calls, 0);
}

MALL_TEST_MAIN(tst_BountyViewers)
#include "tst_BountyViewers.moc"
