/*
 * Checks a clock that can be set and moved by hand, together with the timers that run on it.
 * Clock::setNow freezes time, Clock::advance moves it on and fires the timers that fall due on the
 * way, and Clock::useSystemClock goes back to real time and real timers. The clock is shared by
 * the whole process, so each test that needs a fixed moment sets it first and cleanup restores the
 * system clock afterwards. Tests on the fixed clock need no waiting; those on the system clock
 * poll with a time limit.
 */
#include "Kit/Clock.h"
#include "TestMain.h"
#include "WaitLimit.h"
#include "Kit/Timer.h"

#include <QPointer>
#include <QtTest>

using Kit::Clock;
using Kit::Timer;

namespace {
// 03:59 UTC is 11:59 in Beijing, one minute before noon, so a small step changes the hour there.
const QDateTime kStart(QDate(2016, 3, 1), QTime(3, 59, 0), Qt::UTC);
}

class tst_Clock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and data row, also after a failed one, so a
    // frozen clock cannot reach the next test.
    void cleanup() { Clock::useSystemClock(); }
    void setClockShowsMoment();
    void oneShotFiresOnceWhenDue_data();
    void oneShotFiresOnceWhenDue();
    void repeatingFiresAtEachDueTime();
    void timersFireInDueOrder();
    void stopAndDeleteWhileFiring();
    void singleShotFollowsContext();
    void systemClockTimersAreRealTimers();
    void switchingClocksKeepsRemainingTime();
};

void tst_Clock::setClockShowsMoment()
{
    Clock::setNow(kStart);
    QCOMPARE(Clock::now(), kStart);
    QCOMPARE(Clock::now().timeSpec(), Qt::UTC);
    QCOMPARE(Clock::beijingNow().time(), QTime(11, 59, 0));
    Clock::advance(61 * 1000);
    QCOMPARE(Clock::now(), kStart.addSecs(61));
    QCOMPARE(Clock::beijingNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
             QStringLiteral("2016-03-01 12:00:01"));
    Clock::useSystemClock();
    // Both times are read from the running system clock at slightly different moments, hence a
    // tolerance instead of equality.
    QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTimeUtc())) < 5);
}

void tst_Clock::oneShotFiresOnceWhenDue_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QList<int>>("firedAfterStep");

    // The two lists run in parallel: after 999 ms nothing has fired, 1 ms more makes it due, and
    // another 5000 ms must not fire it again.
    QTest::newRow("exactly due") << 1000 << QList<int> { 999, 1, 5000 } << QList<int> { 0, 1, 1 };
    QTest::newRow("one big step") << 1000 << QList<int> { 10000 } << QList<int> { 1 };
    QTest::newRow("zero delay on advance(0)") << 0 << QList<int> { 0, 0 } << QList<int> { 1, 1 };
}

void tst_Clock::oneShotFiresOnceWhenDue()
{
    QFETCH(int, interval);
    QFETCH(QList<int>, steps);
    QFETCH(QList<int>, firedAfterStep);
    Clock::setNow(kStart);
    Timer timer;
    int fired = 0;
    QDateTime firedAt;
    connect(&timer, &Timer::timeout, this, [&] {
        ++fired;
        firedAt = Clock::now();
    });
    timer.start(interval, false);
    for (int i = 0; i < steps.size(); ++i) {
        Clock::advance(steps[i]);
        QCOMPARE(fired, firedAfterStep[i]);
    }
    // The handler must see the moment the timer was due, not the end of the step. In the row with
    // one step of 10000 ms it still reads 1000 ms after the start.
    QCOMPARE(firedAt, kStart.addMSecs(interval));
    QVERIFY(!timer.isActive());
}

void tst_Clock::repeatingFiresAtEachDueTime()
{
    Clock::setNow(kStart);
    Timer countdown;
    QList<qint64> seconds;
    connect(&countdown, &Timer::timeout, this, [&] { seconds << kStart.secsTo(Clock::now()); });
    countdown.start(1000, true);
    // One step covers the due times at 1, 2 and 3 seconds. The next is at 4 seconds, which leaves
    // 500 ms.
    Clock::advance(3500);
    QCOMPARE(seconds, (QList<qint64> { 1, 2, 3 }));
    QCOMPARE(countdown.remainingTime(), 500);
    Clock::advance(500);
    QCOMPARE(seconds.size(), 4);
    countdown.stop();
    Clock::advance(5000);
    QCOMPARE(seconds.size(), 4);
    QCOMPARE(countdown.remainingTime(), -1);
}

void tst_Clock::timersFireInDueOrder()
{
    Clock::setNow(kStart);
    Timer late, early, sameAsEarly;
    QStringList order;
    connect(&late, &Timer::timeout, this, [&] { order << QStringLiteral("late"); });
    connect(&early, &Timer::timeout, this, [&] { order << QStringLiteral("early"); });
    connect(&sameAsEarly, &Timer::timeout, this, [&] { order << QStringLiteral("same"); });
    // Started latest first, so the order of firing cannot come from the order of starting. The two
    // timers with an equal due time do keep their starting order.
    late.start(300, false);
    early.start(100, false);
    sameAsEarly.start(100, false);
    Clock::advance(1000);
    QCOMPARE(
        order,
        (QStringList { QStringLiteral("early"), QStringLiteral("same"), QStringLiteral("late") }));
}

void tst_Clock::stopAndDeleteWhileFiring()
{
    Clock::setNow(kStart);
    // On the heap because another timer's handler deletes it. The killer is due at 100 ms and the
    // victim at 200 ms, both within the same advance, so the victim must drop out of a run already
    // under way.
    auto *victim = new Timer;
    QPointer<Timer> watch(victim);
    Timer killer, stopper;
    int victimFired = 0, stopperFired = 0;
    connect(victim, &Timer::timeout, this, [&] { ++victimFired; });
    connect(&killer, &Timer::timeout, this, [&] { delete victim; });
    connect(&stopper, &Timer::timeout, this, [&] {
        ++stopperFired;
        // Stopping from its own handler must prevent the rescheduling; at 50 ms intervals it would
        // otherwise fire 20 times in this step.
        stopper.stop();
    });
    killer.start(100, false);
    victim->start(200, true);
    stopper.start(50, true);
    Clock::advance(1000);
    QVERIFY(!watch);
    QCOMPARE(victimFired, 0);
    QCOMPARE(stopperFired, 1);
}

void tst_Clock::singleShotFollowsContext()
{
    Clock::setNow(kStart);
    int kept = 0, dropped = 0, free = 0;
    QObject page;
    auto *closedPage = new QObject;
    Timer::singleShot(5000, &page, [&] { ++kept; });
    Timer::singleShot(5000, closedPage, [&] { ++dropped; });
    // Without a context nothing can cancel the call, so it fires like the one whose context still
    // lives.
    Timer::singleShot(5000, nullptr, [&] { ++free; });
    delete closedPage;
    Clock::advance(4999);
    QCOMPARE(kept + free, 0);
    Clock::advance(1);
    QCOMPARE(kept, 1);
    QCOMPARE(free, 1);
    QCOMPARE(dropped, 0);
    Clock::advance(10000);
    QCOMPARE(kept, 1);
    // The fired timers go away with the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(page.findChildren<Timer *>().size(), 0);
}

void tst_Clock::systemClockTimersAreRealTimers()
{
    int fired = 0;
    QObject context;
    Timer::singleShot(10, &context, [&] { ++fired; });
    // Real timers need a running event loop, which this macro turns while it waits.
    QTRY_COMPARE_WITH_TIMEOUT(fired, 1, TestSupport::waitLimitMs);
    Timer repeating;
    int ticks = 0;
    connect(&repeating, &Timer::timeout, this, [&] { ++ticks; });
    repeating.start(5, true);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, TestSupport::waitLimitMs);
    repeating.stop();
}

void tst_Clock::switchingClocksKeepsRemainingTime()
{
    Timer timer;
    int fired = 0;
    connect(&timer, &Timer::timeout, this, [&] { ++fired; });
    timer.start(60000, false);
    Clock::setNow(kStart); // now fires from advance(), about 60 s from this moment
    Clock::advance(55000);
    QCOMPARE(fired, 0);
    // Both steps add up to 60001 ms, just past the interval, so whatever was left at the switch
    // has run out.
    Clock::advance(5001);
    QCOMPARE(fired, 1);

    timer.start(20, false);
    Clock::useSystemClock(); // back to a real timer with what was left
    QTRY_COMPARE_WITH_TIMEOUT(fired, 2, TestSupport::waitLimitMs);
}

MALL_TEST_GUILESS_MAIN(tst_Clock)
#include "tst_Clock.moc"
