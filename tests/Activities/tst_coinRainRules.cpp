// The coin rain's counts, drop ticks, columns and exits.
#include "TestMain.h"

#include "Activities/Lottery/CoinRainRules.h"

#include <QTest>

// Checks the pure arithmetic of the coin rain with plain numbers, without a window, timer or
// picture. Tables feed the coin count and the tick on which a coin leaves, mostly at the edges
// where a result changes; the other tests walk a few ticks, columns or frames by hand. The last
// one ties trail and coin together, since the rain's end depends on the trail being gone first.
class tst_coinRainRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coinCount_data();
    void coinCount();
    void dropsEveryThirdTick();
    void columnsAlternate();
    void coinLeavesOnItsTick_data();
    void coinLeavesOnItsTick();
    void framesTurn();
    void trailFallsBelowTheFloor();
};

void tst_coinRainRules::coinCount_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("coins");
    // Numbers below zero count like zero. Each full 3000 adds a coin to the basic three, up to
    // six: 5999 holds one full 3000 and gives 4.
    QTest::newRow("-1") << qint64(-1) << 3;
    QTest::newRow("0") << qint64(0) << 3;
    QTest::newRow("2999") << qint64(2999) << 3;
    QTest::newRow("3000") << qint64(3000) << 4;
    QTest::newRow("5999") << qint64(5999) << 4;
    QTest::newRow("6000") << qint64(6000) << 5;
    QTest::newRow("8999") << qint64(8999) << 5;
    QTest::newRow("9000") << qint64(9000) << 6;
    // The largest value must stop at six too, which would fail if the number were cut down to an
    // int on the way.
    QTest::newRow("max") << std::numeric_limits<qint64>::max() << 6;
}

void tst_coinRainRules::coinCount()
{
    QFETCH(qint64, number);
    QFETCH(int, coins);
    QCOMPARE(CoinRainRules::coinCount(number), coins);
}

void tst_coinRainRules::dropsEveryThirdTick()
{
    // Ticks count from 1. Comparing the whole list also catches a drop on a tick that should have
    // none.
    QList<int> drops;
    for (int tick = 1; tick <= 10; ++tick)
        if (CoinRainRules::dropsOnTick(tick))
            drops << tick;
    QCOMPARE(drops, (QList<int>{3, 6, 9}));
    QCOMPARE(3 * CoinRainRules::tickMs, 270); // the first coin at 0.27 s
}

void tst_coinRainRules::columnsAlternate()
{
    // Even coins start 20 left of the middle, odd ones 20 right: 375 / 2 = 187.5 gives 167.5 and
    // 207.5, and on 320 coin 5 starts at 160 + 20 = 180.
    QCOMPARE(CoinRainRules::coinStartX(0, 375), 167.5);
    QCOMPARE(CoinRainRules::coinStartX(1, 375), 207.5);
    QCOMPARE(CoinRainRules::coinStartX(2, 375), 167.5);
    QCOMPARE(CoinRainRules::coinStartX(5, 320), 180.0);
}

void tst_coinRainRules::coinLeavesOnItsTick_data()
{
    QTest::addColumn<qreal>("height");
    QTest::addColumn<int>("tick");
    QTest::newRow("667") << qreal(667) << 34;
    QTest::newRow("660: 660 is not below") << qreal(660) << 34;
    // A coin falls 20 a tick and must be past the height, not level with it: 24 * 20 = 480 is not
    // enough, so it leaves on tick 25.
    QTest::newRow("480") << qreal(480) << 25;
    QTest::newRow("736") << qreal(736) << 37;
}

void tst_coinRainRules::coinLeavesOnItsTick()
{
    QFETCH(qreal, height);
    QFETCH(int, tick);
    QCOMPARE(CoinRainRules::ticksToLeave(height), tick);
    // Together the two checks say that this is the first tick past the edge: one tick earlier the
    // coin is still at or above it.
    QVERIFY(CoinRainRules::coinStep * (tick - 1) <= height);
    QVERIFY(CoinRainRules::coinStep * tick > height);
}

void tst_coinRainRules::framesTurn()
{
    int frame = 0;
    QList<int> seen;
    for (int i = 0; i < 8; ++i) {
        // Noted before the step, so the list holds the starting frame and shows 6 turning back to
        // 0.
        seen << frame;
        frame = CoinRainRules::nextFrame(frame);
    }
    QCOMPARE(seen, (QList<int>{0, 1, 2, 3, 4, 5, 6, 0}));
}

void tst_coinRainRules::trailFallsBelowTheFloor()
{
    // A trail starts at the top (0.85) and falls 40 / H a tick: on 667 points it is gone
    // before its coin, so the coin decides the end.
    float y = CoinRainRules::emitterY(0, 667);
    QCOMPARE(y, 0.85f);
    int ticks = 0;
    while (y >= CoinRainRules::emitterFloor) {
        y -= CoinRainRules::emitterFall(667);
        ++ticks;
    }
    // 40 / 667 is about 0.06 a tick: after 30 ticks y is near -0.95 and after 31 near -1.01, which
    // is below the floor. The coin needs 34.
    QCOMPARE(ticks, 31);
    QVERIFY(ticks < CoinRainRules::ticksToLeave(667));
    QCOMPARE(CoinRainRules::emitterX(187.5, 375), 0.1f);
}

MALL_TEST_GUILESS_MAIN(tst_coinRainRules)
#include "tst_coinRainRules.moc"
