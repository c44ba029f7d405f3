/*
 * Tests a picture carousel that turns by itself, by drag and by tap, on a clock moved by hand.
 * Pictures go in with setImages, which starts the timer when there is more than one;
 * Clock::advance then fires the turns. Position is read through currentIndex(), the page control
 * and the place of the sliding strip. Since the carousel wraps round at both ends, the tests make
 * sure that the wrapping never shows in the reported index.
 */
#include "Kit/Animation.h"
#include "TestMain.h"
#include "Kit/BannerView.h"
#include "Kit/Clock.h"
#include "Kit/PageControl.h"
#include "Kit/Timer.h"
#include "TestSupport.h"

#include <QPainter>
#include <QtTest>

using namespace Kit;

namespace {
// Makes n pictures of the banner's size, each with its number drawn on it. The four colours repeat
// from the fifth picture on, so there the number tells them apart.
QList<QPixmap> pictures(int n)
{
    QList<QPixmap> list;
    const QColor colors[] = { QColor(255, 61, 0), QColor(0, 150, 136), QColor(63, 81, 181), QColor(255, 193, 7) };
    for (int i = 0; i < n; ++i) {
        QPixmap pm(375, 210);
        pm.fill(colors[i % 4]);
        QPainter p(&pm);
        p.setPen(Qt::white);
        p.setFont(QFont(QString(), 40));
        p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("广告 %1").arg(i + 1));
        list << pm;
    }
    return list;
}

// Only a delegate, not a view, so it can live on the test's stack.
class BannerPage : public QObject, public BannerViewDelegate
{
public:
    QList<int> taps;
    void didSelectItemAtIndex(BannerView *, int index) override { taps << index; }
};
} // namespace

class tst_BannerView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A standing clock keeps the timer from firing on its own while a test runs, however slow
        // the machine is.
        Clock::setNow(QDateTime(QDate(2016, 3, 1), QTime(8, 0), Qt::UTC));
        setAnimationsFinishAtOnce(true);
    }
    void cleanup()
    {
        Clock::useSystemClock();
        setAnimationsFinishAtOnce(false);
    }
    void turnsByItselfAndWraps_data();
    void turnsByItselfAndWraps();
    void timerStopsWhenHiddenOrGone_data();
    void timerStopsWhenHiddenOrGone();
    void tapReportsIndex();
    void dragTurnsPage();
};

void tst_BannerView::turnsByItselfAndWraps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("index");
    QTest::newRow("one tick") << 3 << 1 << 1;
    QTest::newRow("wraps to the first") << 3 << 3 << 0;
    // Nine turns over four pictures go round twice and end one further: 9 mod 4 = 1.
    QTest::newRow("wraps twice") << 4 << 9 << 1;
    // A single picture has nowhere to turn to, so the timer is not even started.
    QTest::newRow("one picture stays") << 1 << 5 << 0;
}

void tst_BannerView::turnsByItselfAndWraps()
{
    QFETCH(int, count);
    QFETCH(int, ticks);
    QFETCH(int, index);
    TestSupport::RootWindow window;
    auto *banner = new BannerView(QRectF(0, 0, 375, 210));
    window.root()->addSubview(banner);
    banner->setAutoScrollTimeInterval(3);
    banner->setImages(pictures(count));
    QCOMPARE(banner->isTimerRunning(), count > 1);
    for (int i = 0; i < ticks; ++i) {
        // Moves by exactly one interval, so each round is one turn. The queued events are run in
        // between because animation completions arrive through the queue, and the next turn should
        // find the last one settled.
        Clock::advance(3000);
        QCoreApplication::processEvents();
    }
    QCOMPARE(banner->currentIndex(), index);
    QCOMPARE(banner->pageControl()->currentPage(), index);
    // The strip rests on the real page, never on a wrap copy.
    const int slot = count > 1 ? index + 1 : 0;
    View *strip = banner->findChildren<View *>(QString(), Qt::FindDirectChildrenOnly).first();
    // With several pictures the first real page sits in slot 1, behind a wrap copy, so index 1 of
    // 3 means slot 2 and x = -750. A single picture has no copies and stays in slot 0.
    QCOMPARE(strip->frame().x(), -slot * 375.0);
}

void tst_BannerView::timerStopsWhenHiddenOrGone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("hidden") << "hidden";
    QTest::newRow("parent hidden") << "parent";
    QTest::newRow("destroyed") << "destroyed";
}

void tst_BannerView::timerStopsWhenHiddenOrGone()
{
    QFETCH(QString, how);
    TestSupport::RootWindow window;
    auto *page = new View(QRectF(0, 0, 375, 667));
    window.root()->addSubview(page);
    // Guarded, because one row deletes the banner and the branch below has to notice.
    QPointer<BannerView> banner = new BannerView(QRectF(0, 0, 375, 210));
    page->addSubview(banner);
    banner->setImages(pictures(3));
    QVERIFY(banner->isTimerRunning());
    // The timer is held as a child of the banner, and that ownership is what removes it when the
    // banner is deleted.
    QPointer<Timer> timer = banner->findChild<Timer *>();
    QVERIFY(timer);
    if (how == QLatin1String("hidden"))
        banner->setHidden(true);
    else if (how == QLatin1String("parent"))
        page->setHidden(true);
    else
        delete banner.data();
    if (banner) {
        QVERIFY(!banner->isTimerRunning());
        // Ten seconds would be five turns at the default pace and leave index 5 mod 3 = 2, so a
        // timer still running can't pass as 0 by wrapping.
        Clock::advance(10000);
        QCOMPARE(banner->currentIndex(), 0);
        // Shown again, it goes on.
        banner->setHidden(false);
        // Both are shown again, whichever of them the row has hidden; the other call changes
        // nothing.
        page->setHidden(false);
        QVERIFY(banner->isTimerRunning());
        // No interval was set here, so this is the default pace: one turn after two seconds.
        Clock::advance(2000);
        QCOMPARE(banner->currentIndex(), 1);
    } else {
        QVERIFY(!timer); // the timer went with its carousel
        Clock::advance(10000); // nothing left to fire
    }
}

void tst_BannerView::tapReportsIndex()
{
    TestSupport::RootWindow window;
    auto *banner = new BannerView(QRectF(0, 0, 375, 210));
    window.root()->addSubview(banner);
    banner->setImages(pictures(3));
    BannerPage page;
    banner->setDelegate(&page);
    QList<int> blocks;
    banner->clickItemOperationBlock = [&](int i) { blocks << i; };
    // The first click meets picture 0; two turns later the second one meets picture 2. Delegate
    // and callback must both hear each click.
    TestSupport::click(banner);
    Clock::advance(2000);
    Clock::advance(2000);
    TestSupport::click(banner);
    QCOMPARE(page.taps, (QList<int> { 0, 2 }));
    QCOMPARE(blocks, (QList<int> { 0, 2 }));
    TestSupport::screenshot(window.window(), QStringLiteral("kit-banner"));
}

void tst_BannerView::dragTurnsPage()
{
    TestSupport::RootWindow window;
    auto *banner = new BannerView(QRectF(0, 0, 375, 210));
    window.root()->addSubview(banner);
    banner->setImages(pictures(3));
    // The finger goes 200 of the 375 points to the left, enough to turn the page from 0 to 1. The
    // next drag covers 50 and lets the strip fall back.
    TestSupport::drag(banner, QPoint(300, 100), QPoint(100, 100)); // to the left: next
    QCOMPARE(banner->currentIndex(), 1);
    TestSupport::drag(banner, QPoint(100, 100), QPoint(150, 100)); // too short: stays
    QCOMPARE(banner->currentIndex(), 1);
    // Two long drags to the right: the first goes from 1 to 0, the second past the start and round
    // to 2.
    TestSupport::drag(banner, QPoint(50, 100), QPoint(300, 100));
    TestSupport::drag(banner, QPoint(50, 100), QPoint(300, 100)); // before the first: the last
    QCOMPARE(banner->currentIndex(), 2);
}

MALL_TEST_MAIN(tst_BannerView)
#include "tst_BannerView.moc"
