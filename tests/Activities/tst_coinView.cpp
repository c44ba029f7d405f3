// The coin rain on the test clock with a seeded random source: coins by number, drop times,
// columns, the fall of a coin, the end and what a missing picture leaves out.
#include "TestMain.h"

#include "Activities/Lottery/CoinRainRules.h"
#include "Activities/Lottery/coinImageView.h"
#include "Activities/Lottery/coinView.h"
#include "Kit/Bundle.h"
#include "Kit/Clock.h"
#include "Kit/Image.h"
#include "Kit/Random.h"
#include "Kit/Screen.h"
#include "Kit/SoundPlayer.h"
#include "Kit/Timer.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>

namespace {

// Hears the end and notes what was still falling then.
class CoinRainListener : public QObject, public coinViewDelegate
{
public:
    // Keeps the rain only to look into its lists and timer during the callback; it does not own
    // it.
    explicit CoinRainListener(coinView *rain)
        : m_rain(rain)
    {
    }
    // Reads the state inside the call, because a look after the run could not tell whether the
    // lists were empty and the timer stopped before the delegate heard.
    void coinAnimationFinished() override
    {
        ++heard;
        leftOver = int(m_rain->images.size() + m_rain->emitters.size());
        timerActive = m_rain->coinTimer->isActive();
    }
    int heard = 0;
    // Starts at a value the callback cannot give, like timerActive below, so the checks for 0 and
    // false cannot pass when the call never came.
    int leftOver = -1;
    bool timerActive = true;

private:
    coinView *m_rain;
};

// A page under the rain, and the rain over it, on a 375 × 667 screen.
struct CoinRainStage
{
    // Owns the stage: the rain is added as its subview, and the plain pointer below is only for
    // access.
    std::unique_ptr<Kit::View> page;
    coinView *rain = nullptr;
    QList<double> startXs; // of every coin, in drop order

    explicit CoinRainStage(qint64 number, double height = 667)
    {
        page = std::make_unique<Kit::View>(QRectF(0, 0, 375, height));
        page->setBackgroundColor(QColor(180, 30, 30));
        rain = new coinView(QRectF(0, 0, 375, height), number);
        page->addSubview(rain);
        page->show();
    }
    // One 0.09-s tick, noting the coins it dropped.
    void tick()
    {
        // A drop shows as a growing curCoinNum, and the new coin is the last in images. Its x is
        // noted at once, as coins are later removed from that list.
        const int before = rain->curCoinNum;
        Kit::Clock::advance(CoinRainRules::tickMs);
        if (rain->curCoinNum > before)
            startXs << rain->images.last()->frame().x();
    }
    // The limit, 400 ticks or 36 s of test time, keeps a rain that never ends from hanging the
    // test. The return value alone does not prove a stop, so callers that need it check the timer.
    int tickUntilStopped(int limit = 400)
    {
        int ticks = 0;
        while (rain->coinTimer->isActive() && ticks < limit) {
            tick();
            ++ticks;
        }
        return ticks;
    }
};

} // namespace

// Drives a real coinView tick by tick. Time moves only when a test advances the clock, so each
// step of the rain can be looked at between two ticks; the rules it should follow are those of
// CoinRainRules.
class tst_coinView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Kit::Screen::setSize(QSizeF(375, 667));
        // Fixes the time, so the rain's timer fires only through Clock::advance and not while a
        // test is busy.
        Kit::Clock::setNow(QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()));
        // The same seed before each test makes random choices repeat from run to run.
        Kit::Random::seed(1080001);
        Kit::SoundPlayer::useTestBackend(true);
        // Sounds are counted per test, so those of the test before must not be in the list.
        Kit::SoundPlayer::clearPlayedSounds();
    }
    void cleanup()
    {
        // Clock, random source, resource folder and image cache are shared by the process; the
        // last two are reset because one test points them at an empty folder.
        Kit::Clock::useSystemClock();
        Kit::Random::reseedFromSystem();
        Kit::Bundle::setResourcesFolder(QString());
        Kit::Image::clearCache();
    }
    void coinsByNumber_data();
    void coinsByNumber();
    void firstDropAfterThreeTicksInAlternatingColumns();
    void coinLeavesOnItsThirtyFourthTick();
    void delegateHearsOnceAfterTheLastTrail();
    void withoutDelegateTheTimerStops();
    void missingPicturesLeaveFramesAndTrailsOut();
    void raisedOverLaterSiblings();
};

void tst_coinView::coinsByNumber_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("coins");
    QTest::newRow("-1") << qint64(-1) << 3;
    QTest::newRow("2999") << qint64(2999) << 3;
    QTest::newRow("3000") << qint64(3000) << 4;
    QTest::newRow("5999") << qint64(5999) << 4;
    QTest::newRow("6000") << qint64(6000) << 5;
    QTest::newRow("9000") << qint64(9000) << 6;
}

void tst_coinView::coinsByNumber()
{
    QFETCH(qint64, number);
    QFETCH(int, coins);
    CoinRainStage stage(number);
    // The total is settled when the view is built, before the first tick.
    QCOMPARE(stage.rain->coinTotleNum, coins);
    stage.tickUntilStopped();
    QVERIFY(!stage.rain->coinTimer->isActive());
    QCOMPARE(stage.startXs.size(), coins);
    // One sound for the whole rain, however many coins fall.
    QCOMPARE(Kit::SoundPlayer::playedSounds().count(QStringLiteral("bgm_coin_01.mp3")), 1);
}

void tst_coinView::firstDropAfterThreeTicksInAlternatingColumns()
{
    CoinRainStage stage(9000);
    // Two ticks of 90 ms: still nothing, as the first coin comes on the third.
    Kit::Clock::advance(180);
    QVERIFY(stage.rain->images.isEmpty());
    QVERIFY(stage.rain->emitters.isEmpty());
    Kit::Clock::advance(90); // 0.27 s
    QCOMPARE(stage.rain->images.size(), 1);
    QCOMPARE(stage.rain->emitters.size(), 1);
    // Shown after its first tick: 20 points down, frame 0 taken, frame 1 next.
    QCOMPARE(stage.rain->images.first()->frame(), QRectF(375 / 2.0 - 20, 20, 30, 30));
    QCOMPARE(stage.rain->images.first()->iindex, 1);
    // Noted by hand because this coin fell through a plain advance and not through tick().
    stage.startXs << stage.rain->images.first()->frame().x();
    // Ticks 4 to 18, with drops on 6, 9, 12, 15 and 18: five more coins make the six that 9000
    // gives.
    for (int i = 0; i < 15; ++i)
        stage.tick();
    QCOMPARE(stage.startXs, (QList<double>{167.5, 207.5, 167.5, 207.5, 167.5, 207.5}));
    TestSupport::screenshot(stage.page.get(), QStringLiteral("coinView-midfall"));
}

void tst_coinView::coinLeavesOnItsThirtyFourthTick()
{
    CoinRainStage stage(0, 667);
    for (int i = 0; i < 2; ++i)
        stage.tick();
    stage.tick(); // the tick that creates the first coin is its first
    coinImageView *first = stage.rain->images.first();
    for (int tick = 2; tick <= 33; ++tick)
        stage.tick();
    // 33 ticks of 20 points put the top at 660, which is not yet past 667.
    QCOMPARE(first->frame().top(), 660.0);
    QVERIFY(stage.rain->deleteimages.isEmpty());
    stage.tick(); // 34th: its top passes 667
    // Leaving takes two ticks: the coin is first marked in deleteimages while it stays in images,
    // and the next tick takes it out.
    QVERIFY(stage.rain->deleteimages.contains(first));
    QVERIFY(stage.rain->images.contains(first));
    stage.tick();
    // Only the address is compared here; the coin itself must not be touched any more once it has
    // left the list.
    QVERIFY(!stage.rain->images.contains(first));
}

void tst_coinView::delegateHearsOnceAfterTheLastTrail()
{
    CoinRainStage stage(3000);
    CoinRainListener listener(stage.rain);
    stage.rain->setCoindelegate(&listener);
    stage.tickUntilStopped();
    // The call comes once, when no coin or trail is left and the timer has already stopped.
    QCOMPARE(listener.heard, 1);
    QCOMPARE(listener.leftOver, 0);
    QVERIFY(!listener.timerActive);
    // More time changes nothing.
    Kit::Clock::advance(2000);
    // 2000 ms would be 22 more ticks, enough to show a timer that was still running.
    QCOMPARE(listener.heard, 1);
}

void tst_coinView::withoutDelegateTheTimerStops()
{
    CoinRainStage stage(0);
    const int ticks = stage.tickUntilStopped();
    QVERIFY(!stage.rain->coinTimer->isActive());
    // Third coin at tick 9, off the screen on its 34th tick, dropped the tick after.
    QCOMPARE(ticks, 9 + 33 + 1);
    // The coins of ticks 3 and 6 left on ticks 36 and 39, and trails last 31 ticks, so the third
    // coin is the last thing to go.
    QVERIFY(stage.rain->images.isEmpty());
    QVERIFY(stage.rain->emitters.isEmpty());
}

void tst_coinView::missingPicturesLeaveFramesAndTrailsOut()
{
    QTemporaryDir empty;
    // Folder and cache must be changed before the stage is built: bDrawPraticle is already settled
    // by then, and a picture cached earlier could still be found.
    Kit::Bundle::setResourcesFolder(empty.path());
    Kit::Image::clearCache();
    CoinRainStage stage(6000);
    CoinRainListener listener(stage.rain);
    stage.rain->setCoindelegate(&listener);
    QVERIFY(!stage.rain->bDrawPraticle);
    // Four ticks include the drop on tick 3 but not the one on tick 6, hence one coin.
    for (int i = 0; i < 4; ++i)
        stage.tick();
    QCOMPARE(stage.rain->images.size(), 1);
    QVERIFY(stage.rain->images.first()->coinImage.isNull());
    QVERIFY(stage.rain->emitters.isEmpty());
    stage.page->grab(); // paints without trails
    stage.tickUntilStopped();
    // Without pictures the rain still keeps its course: 6000 gives five coins, and the delegate
    // hears the end.
    QCOMPARE(stage.startXs.size(), 5);
    QCOMPARE(listener.heard, 1);
}

void tst_coinView::raisedOverLaterSiblings()
{
    CoinRainStage stage(0);
    // Added after the rain, so at first it lies on top; the page takes it over as a subview.
    auto *later = new Kit::View(QRectF(0, 0, 375, 667));
    stage.page->addSubview(later);
    // The height differs from the 667 before, so the frame really changes and the rain is laid out
    // again.
    stage.rain->setFrame(QRectF(0, 0, 375, 600)); // lays out again
    // The last child is the topmost in Qt's stacking order, so the rain has raised itself over the
    // later view.
    QCOMPARE(stage.page->children().last(), stage.rain);
}

MALL_TEST_MAIN(tst_coinView)
#include "tst_coinView.moc"
