// The grab's rules without a page: the countdown on the server's clock, the grab button per
// event state, and the coin game (paths, the drop-in region, what counts).
#include "TestMain.h"

#include "DeviceZone.h"
#include "Wallet/CaseDoughGame.h"

#include <QTest>

namespace {

// A random source that answers a fixed sequence, then 0.
std::function<int(int)> sequence(QList<int> values)
{
    // std::function copies what it holds, so the queue sits behind a shared_ptr: copies of the
    // function then draw from one sequence instead of each starting over.
    auto queue = std::make_shared<QList<int>>(std::move(values));
    return [queue](int n) {
        const int value = queue->isEmpty() ? 0 : queue->takeFirst();
        // Keeps the answer below n, as a real source would. A listed value reaches the game
        // unchanged only if it is smaller than the n asked for; a larger one wraps round.
        return value % n;
    };
}

// Joins the six digits into one text such as "01 02 03", so a row compares the whole clock at
// once.
QString shown(const CaseDoughGame::Countdown &c)
{
    return c.hour1 + c.hour2 + QLatin1Char(' ') + c.min1 + c.min2 + QLatin1Char(' ') + c.sec1 + c.sec2;
}

} // namespace

class tst_CaseDoughGame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void digits_data();
    void digits();
    void countdown_data();
    void countdown();
    void countdownRunsToZeroAndStops();
    void serverSeconds_data();
    void serverSeconds();
    void startTimeText_data();
    void startTimeText();
    void button_data();
    void button();
    void coinPaths_data();
    void coinPaths();
    void dropInRegion_data();
    void dropInRegion();
    void counting_data();
    void counting();
    void secondGrabCountsFromZero();
    void goneCoinTakesNoTap();
};

void tst_CaseDoughGame::digits_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("0") << qint64(0) << "0" << "0";
    QTest::newRow("1") << qint64(1) << "0" << "1";
    QTest::newRow("9") << qint64(9) << "0" << "9";
    QTest::newRow("10") << qint64(10) << "1" << "0";
    QTest::newRow("59") << qint64(59) << "5" << "9";
    // A negative number reads as two zeros, with no minus sign and no digits of its own.
    QTest::newRow("-5") << qint64(-5) << "0" << "0";
}

void tst_CaseDoughGame::digits()
{
    QFETCH(qint64, value);
    const auto d = CaseDoughGame::digits(value);
    QTEST(d.first, "first");
    QTEST(d.second, "second");
}

void tst_CaseDoughGame::countdown_data()
{
    QTest::addColumn<qint64>("left");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("finished");
    // 26 hours are 93600 seconds; less one day of 86400 that leaves 7200, so the clock shows 02 00
    // 00.
    QTest::newRow("26 h: days not shown") << qint64(26 * 3600) << "02 00 00" << false;
    QTest::newRow("1 h 2 min 3 s") << qint64(3723) << "01 02 03" << false;
    QTest::newRow("23:59:59") << qint64(86399) << "23 59 59" << false;
    QTest::newRow("one second") << qint64(1) << "00 00 01" << false;
    QTest::newRow("exactly open") << qint64(0) << "00 00 00" << true;
    // Any time past the opening is held at zero, so the digits do not run on backwards.
    QTest::newRow("opened in the past") << qint64(-3723) << "00 00 00" << true;
    QTest::newRow("opened days ago") << qint64(-3 * 86400 - 5) << "00 00 00" << true;
    // The digits are all zero here, yet the countdown is not over: a full day is left and days are
    // not shown. The end has to be read from the finished flag and not from the digits.
    QTest::newRow("whole day") << qint64(86400) << "00 00 00" << false;
}

void tst_CaseDoughGame::countdown()
{
    QFETCH(qint64, left);
    // A fixed present, so that the result depends on the difference alone and not on the machine's
    // clock.
    const qint64 now = 1450000000;
    const auto c = CaseDoughGame::countdown(now + left, now);
    QTEST(shown(c), "digits");
    QTEST(c.finished, "finished");
}

void tst_CaseDoughGame::countdownRunsToZeroAndStops()
{
    // The page's tick: show, then stop at zero or move the server's present on by one.
    const qint64 opening = 1450000003;
    qint64 now = 1450000000;
    QStringList ticks;
    // The limit of ten ends the loop even if the countdown never reports its end; the comparison
    // of the ticks then fails instead of the test hanging.
    for (int i = 0; i < 10; ++i) {
        const auto c = CaseDoughGame::countdown(opening, now);
        ticks << shown(c);
        // Checked after the text is stored and before the clock moves on, so zero is shown once as
        // the last tick: three seconds give four texts.
        if (c.finished)
            break;
        ++now;
    }
    QCOMPARE(ticks, (QStringList{ "00 00 03", "00 00 02", "00 00 01", "00 00 00" }));
}

void tst_CaseDoughGame::serverSeconds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("seconds");
    // The number in parentheses is in milliseconds and is cut, not rounded: 1450000000999 gives
    // 1450000000 although 999 ms are left over.
    QTest::newRow("date") << "/Date(1450000000999)/" << qint64(1450000000);
    QTest::newRow("no parentheses") << "1450000000999" << qint64(0);
    QTest::newRow("missing") << "" << qint64(0);
    QTest::newRow("junk inside") << "/Date(abc)/" << qint64(0);
    // Both parentheses are there but the closing one comes first, so finding each of them is not
    // enough; their order counts too.
    QTest::newRow("reversed") << ")1450000000999(" << qint64(0);
}

void tst_CaseDoughGame::serverSeconds()
{
    QFETCH(QString, text);
    QTEST(CaseDoughGame::serverSeconds(text), "seconds");
}

void tst_CaseDoughGame::startTimeText_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("text");
    // The Tokyo and New York rows would show 21:00 and 07:00 if the device's zone were used, so
    // they tell the two apart; the Beijing row alone could not.
    QTest::addColumn<QString>("shown");
    // 2015-12-13 12:00 UTC.
    const QString noon = QStringLiteral("/Date(1450008000000)/");
    // The round starts at 20:00 Beijing time, whatever the device's zone.
    QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << noon << "20:00";
    QTest::newRow("New York") << QByteArray("America/New_York") << noon << "20:00";
    QTest::newRow("Beijing") << QByteArray("Asia/Shanghai") << noon << "20:00";
    QTest::newRow("no parentheses") << QByteArray("Asia/Tokyo") << "1450008000000" << "";
    QTest::newRow("missing") << QByteArray("Asia/Tokyo") << "" << "";
}

void tst_CaseDoughGame::startTimeText()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, text);
    // Has to be a named object: a temporary would be gone at the end of this statement, before the
    // text is made.
    DeviceZone device(zone);
    QTEST(CaseDoughGame::startTimeText(text), "shown");
}

// For a known state the picture's name carries the state's number, and just 0 and 5 leave the
// button enabled. 5 answers a tap with an alert instead of a grab.
void tst_CaseDoughGame::button_data()
{
    QTest::addColumn<int>("isRob");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("tap");
    using Tap = CaseDoughGame::Tap;
    QTest::newRow("0 grab") << 0 << true << true << "Newbtn_type0.png" << int(Tap::Grab);
    for (int state : { 1, 2, 3, 4, 6 })
        QTest::addRow("%d closed", state) << state << true << false << QStringLiteral("Newbtn_type%1.png").arg(state)
                                          << int(Tap::Nothing);
    QTest::newRow("5 not yet open") << 5 << true << true << "Newbtn_type5.png" << int(Tap::NotYetOpenAlert);
    // An unknown state reports changes as false, with an empty picture name and a tap that does
    // nothing; the range is checked on both sides, at 7 and at -1.
    QTest::newRow("7 unknown") << 7 << false << false << "" << int(Tap::Nothing);
    QTest::newRow("-1 unknown") << -1 << false << false << "" << int(Tap::Nothing);
}

void tst_CaseDoughGame::button()
{
    QFETCH(int, isRob);
    const auto b = CaseDoughGame::button(isRob);
    QTEST(b.changes, "changes");
    QTEST(b.enabled, "enabled");
    QTEST(b.picture, "picture");
    QTEST(int(b.tap), "tap");
}

void tst_CaseDoughGame::coinPaths_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("sideRandom");
    QTest::addColumn<int>("j");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<double>("side");
    // A step moves a coin 3 down and 1 sideways: left if j is less than z, otherwise right. Ten
    // steps from x 300 with j = 100 end at (290, 30). The side is 40 plus its random number, so 19
    // gives 59.
    QTest::newRow("drifts left") << 300 << 0 << 100 << 10 << QPointF(290, 30) << 40.0;
    QTest::newRow("drifts right") << 10 << 19 << 200 << 10 << QPointF(20, 30) << 59.0;
    QTest::newRow("equal drifts right") << 50 << 5 << 50 << 1 << QPointF(51, 3) << 45.0;
}

void tst_CaseDoughGame::coinPaths()
{
    QFETCH(int, z);
    QFETCH(int, sideRandom);
    QFETCH(int, j);
    QFETCH(int, steps);
    // dropCoin() draws its numbers in this order: start x, extra side length, then the number that
    // decides the drift. A change of that order would mix up the rows.
    CaseDoughGame game(QSizeF(375, 667), sequence({ z, sideRandom, j }));
    const int id = game.dropCoin();
    QCOMPARE(game.coin(id)->origin, QPointF(z, 0));
    for (int i = 0; i < steps; ++i)
        game.step();
    QTEST(game.coin(id)->origin, "origin");
    QTEST(game.coin(id)->side, "side");
}

void tst_CaseDoughGame::dropInRegion_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("j");
    QTest::addColumn<int>("stepsToGo"); // -1: falls past the bottom
    // 375 x 667: drops in once the top passes 533.6 (step 178, y 534) with 93.75 < x < 281.25.
    QTest::newRow("drifting right into it") << 50 << 399 << 178;
    // After 178 steps x is 150 + 178 = 328, right of the region, so the coin falls on. It is past
    // 667 at step 223, where y is 669; at step 222 it is still 666.
    QTest::newRow("drifting right past it") << 150 << 399 << 223;
    QTest::newRow("left of the collector") << 50 << 0 << 223;
    // Starts to the right of the screen's 375 and is at 399 - 178 = 221 when it is low enough, so
    // it drops in.
    QTest::newRow("drifting left into it") << 399 << 0 << 178;
}

void tst_CaseDoughGame::dropInRegion()
{
    QFETCH(int, z);
    QFETCH(int, j);
    QFETCH(int, stepsToGo);
    CaseDoughGame game(QSizeF(375, 667), sequence({ z, 0, j }));
    const int id = game.dropCoin();
    int steps = 0;
    // The second condition stops the loop if a coin is never removed; the comparison of the steps
    // then reports it.
    while (game.coin(id) && steps < 1000) {
        // Copied before the step, because a coin that goes during the step can no longer be asked
        // for its place.
        const QPointF before = game.coin(id)->origin;
        game.step();
        ++steps;
        if (!game.coin(id)) {
            // Works out the last position with the rule the coin follows, since the coin itself is
            // gone: 3 down, and left only if j is less than z.
            const QPointF after = before + QPointF(j < z ? -1 : 1, 3);
            // Gone either into the collector or past the bottom, never elsewhere.
            QVERIFY(game.inCollector(after) || after.y() > 667);
        }
    }
    QCOMPARE(steps, stepsToGo);
    QCOMPARE(game.movingCoins(), 0);
}

void tst_CaseDoughGame::counting_data()
{
    QTest::addColumn<QList<int>>("taps");          // coin index tapped, in order
    QTest::addColumn<QList<bool>>("flightsEnd");  // whether each flight ends before the grab's end
    QTest::addColumn<int>("count");
    QTest::newRow("no tap") << QList<int>{} << QList<bool>{} << 0;
    QTest::newRow("every tap") << QList<int>{ 0, 1, 2 } << QList<bool>{ true, true, true } << 3;
    // Taps are counted and not coins, so one coin tapped twice gives 2.
    QTest::newRow("two on one coin") << QList<int>{ 0, 0 } << QList<bool>{ true, true } << 2;
    // A tap 0.4 s before the end: its 0.5-s flight ends after the grab.
    QTest::newRow("late tap") << QList<int>{ 0, 1 } << QList<bool>{ true, false } << 1;
}

void tst_CaseDoughGame::counting()
{
    QFETCH(QList<int>, taps);
    QFETCH(QList<bool>, flightsEnd);
    // Three numbers per coin, nine in all. Every coin drifts right, as 300 is not below its start
    // x.
    CaseDoughGame game(QSizeF(375, 667), sequence({ 10, 0, 300, 20, 0, 300, 30, 0, 300 }));
    game.start();
    // Braces evaluate their entries from left to right, so index 0 in a row is the coin dropped
    // first.
    const QList<int> ids{ game.dropCoin(), game.dropCoin(), game.dropCoin() };
    QList<int> late;
    for (int i = 0; i < taps.size(); ++i) {
        const auto target = game.tap(ids.at(taps.at(i)));
        QVERIFY(target);
        // The flight goes to the middle of the width, 375 / 2 = 187.5, and to 80 above the
        // collector's line: 533.6 - 80 = 453.6.
        QCOMPARE(*target, QPointF(187.5, 667 * 4 / 5.0 - 80));
        // A tap counts when its flight ends, not when it is made, so late flights are kept back
        // until after end().
        if (flightsEnd.at(i))
            game.flightEnded(ids.at(taps.at(i)));
        else
            late << ids.at(taps.at(i));
    }
    game.end();
    for (int id : late)
        game.flightEnded(id);
    QTEST(game.count(), "count");
    QCOMPARE(game.movingCoins(), 0);
    // After the end the coins are gone, so a tap on an id that was good before gives no target.
    QVERIFY(!game.tap(ids.first()));
}

void tst_CaseDoughGame::secondGrabCountsFromZero()
{
    // With an empty sequence each random number is 0, which is enough here because the coins'
    // paths do not matter.
    CaseDoughGame game(QSizeF(375, 667), sequence({}));
    game.start();
    const int id = game.dropCoin();
    game.tap(id);
    game.flightEnded(id);
    game.end();
    // The count outlives end(), so the result can still be read; resetCount() clears it before the
    // next grab. Without that step the second grab would not be shown to start from zero.
    QCOMPARE(game.count(), 1);
    game.resetCount();
    game.start();
    const int next = game.dropCoin();
    QVERIFY(game.tap(next));
    game.flightEnded(next);
    QCOMPARE(game.count(), 1);
}

void tst_CaseDoughGame::goneCoinTakesNoTap()
{
    CaseDoughGame game(QSizeF(375, 667), sequence({ 10, 5, 20 }));
    game.start();
    const int gone = game.dropCoin();
    const int kept = game.dropCoin();
    // Takes out one coin by its id. The other coin has to keep its own id and stay tappable, which
    // the last checks confirm.
    game.forget(gone);
    QVERIFY(!game.coin(gone));
    QVERIFY(!game.tap(gone));
    QVERIFY(game.tap(kept));
    game.flightEnded(kept);
    QCOMPARE(game.count(), 1);
}

MALL_TEST_MAIN(tst_CaseDoughGame)
#include "tst_CaseDoughGame.moc"
