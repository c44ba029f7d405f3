/*
 * Checks view animations against a clock that the tests move by hand, so each frame falls at a
 * known time. A view has two sets of values: frame() and alpha() take the end value inside the
 * animate block, while the presentation values and geometry() follow with the clock. Completions
 * are queued, so a test first advances the clock, then calls runQueued(), and only then looks at
 * what was called. The later tests disturb a running animation with a plain change, a deletion or
 * a second animation, and check the finished flag.
 */
#include "Kit/Animation.h"
#include "TestMain.h"
#include "Kit/Clock.h"
#include "Kit/View.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QtTest>

using Kit::Clock;
using Kit::View;
using TestSupport::runQueued;

class tst_Animation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Animations move with the clock only: each test moves it on by hand.
    void init() { Clock::setNow(QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC)); }
    // Both settings are global, and a clock left standing would freeze whatever the next test
    // animates.
    void cleanup()
    {
        Kit::setAnimationsFinishAtOnce(false);
        Clock::useSystemClock();
    }
    void completionsRunInCallOrderWithEndValues_data();
    void completionsRunInCallOrderWithEndValues();
    void endValuesReadAtOnceAndShownLater();
    void emptyBlockStillCompletesLater();
    void standsStillWhileTheClockDoes();
    void plainChangeTakesOverRunningAnimation();
    void viewDeletedMidAnimation();
    void secondAnimationStartsFromWhatIsShown();
};

void tst_Animation::completionsRunInCallOrderWithEndValues_data()
{
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("animated") << false;
    QTest::newRow("finish at once") << true;
}

void tst_Animation::completionsRunInCallOrderWithEndValues()
{
    // The row that finishes at once skips the clock but must keep the rest: same order, same end
    // values, and completions still queued.
    QFETCH(bool, atOnce);
    Kit::setAnimationsFinishAtOnce(atOnce);
    TestSupport::RootWindow w;
    auto *a = new View(QRectF(0, 0, 50, 50));
    auto *b = new View(QRectF(0, 0, 50, 50));
    w.root()->addSubview(a);
    w.root()->addSubview(b);

    QList<QPair<QString, bool>> calls;
    Kit::animate(0.08, [&] { a->setCenter(QPointF(200, 300)); },
                 [&](bool finished) { calls.append({ QStringLiteral("a"), finished }); });
    Kit::animate(0.08, [&] { b->setAlpha(0.25); b->setFrame(QRectF(10, 20, 30, 40)); },
                 [&](bool finished) { calls.append({ QStringLiteral("b"), finished }); },
                 Kit::AnimationCurve::Linear);
    // A completion run inside animate would surprise a caller that has not yet stored its own
    // state after the call.
    QVERIFY(calls.isEmpty()); // never from inside animate
    if (!atOnce)
        Clock::advance(100);
    QVERIFY(calls.isEmpty());
    // Neither moving the clock nor finishing at once may call the completions directly; they come
    // out of the event queue here.
    QVERIFY(runQueued());
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0], qMakePair(QStringLiteral("a"), true));
    QCOMPARE(calls[1], qMakePair(QStringLiteral("b"), true));
    // setCenter keeps the size, so the corner is the centre less half of it: 200 - 25 = 175 and
    // 300 - 25 = 275.
    QCOMPARE(a->presentationFrame(), QRectF(175, 275, 50, 50));
    QCOMPARE(a->geometry(), QRect(175, 275, 50, 50));
    QCOMPARE(b->geometry(), QRect(10, 20, 30, 40));
    QCOMPARE(b->presentationAlpha(), 0.25);
}

void tst_Animation::endValuesReadAtOnceAndShownLater()
{
    TestSupport::RootWindow w;
    auto *v = new View(QRectF(0, 0, 100, 100));
    w.root()->addSubview(v);
    bool done = false;
    // The last argument is a delay of 50 ms before the 50 ms of movement, so the whole runs from 0
    // to 100 ms. The steps below land at 40 ms, still waiting, at 80 ms, moving, and at 130 ms,
    // past the end.
    Kit::animate(0.05, [&] { v->setFrame(QRectF(375, 0, 100, 100)); v->setAlpha(0); },
                 [&](bool) { done = true; }, Kit::AnimationCurve::EaseInOut, 0.05);
    // The model holds the end value at once, as on the phone; the screen has not moved yet.
    QCOMPARE(v->frame(), QRectF(375, 0, 100, 100));
    QCOMPARE(v->alpha(), 0.0);
    QCOMPARE(v->presentationFrame(), QRectF(0, 0, 100, 100));
    QCOMPARE(v->geometry(), QRect(0, 0, 100, 100));
    Clock::advance(40); // still within the delay
    QCOMPARE(v->presentationFrame(), QRectF(0, 0, 100, 100));
    Clock::advance(40); // on its way
    const double x = v->presentationFrame().x();
    // Only the bounds are checked, since the exact place depends on the curve.
    QVERIFY2(x > 0 && x < 375, qPrintable(QString::number(x)));
    QVERIFY(v->presentationAlpha() > 0 && v->presentationAlpha() < 1);
    QVERIFY(runQueued());
    // The queue is emptied first, so a completion that was sent too early would be seen here.
    QVERIFY(!done);
    Clock::advance(50);
    QVERIFY(runQueued());
    QVERIFY(done);
    QCOMPARE(v->geometry(), QRect(375, 0, 100, 100));
    QCOMPARE(v->presentationAlpha(), 0.0);
}

void tst_Animation::emptyBlockStillCompletesLater()
{
    bool called = false;
    bool flag = false;
    // Changes no view, so there is nothing to run for the 0.3 s; the completion must come all the
    // same, with true, because callers chain their next step on it.
    Kit::animate(0.3, [] { }, [&](bool finished) { called = true; flag = finished; });
    QVERIFY(!called);
    QVERIFY(runQueued()); // nothing to show: no need to wait for the clock
    QVERIFY(called);
    QVERIFY(flag);
}

void tst_Animation::standsStillWhileTheClockDoes()
{
    TestSupport::RootWindow w;
    auto *v = new View(QRectF(0, 0, 10, 10));
    w.root()->addSubview(v);
    bool called = false;
    Kit::animate(0.05, [&] { v->setFrame(QRectF(300, 0, 10, 10)); v->setAlpha(0.5); },
                 [&](bool) { called = true; });
    // Wall time passes, twice the animation's length (a wall-clock timer started after the
    // animation marks it): a set clock that does not move moves nothing.
    bool wallTimePassed = false;
    QTimer::singleShot(100, [&] { wallTimePassed = true; });
    QVERIFY(TestSupport::waitFor([&] { return wallTimePassed; }));
    // Gives a completion that was wrongly queued meanwhile the chance to show itself before the
    // check.
    QVERIFY(runQueued());
    QVERIFY(!called);
    QCOMPARE(v->presentationFrame(), QRectF(0, 0, 10, 10));
    QCOMPARE(v->presentationAlpha(), 1.0);
    Clock::advance(70); // frames every 16 ms: the one at 64 ms is past the end
    QVERIFY(runQueued());
    QVERIFY(called);
    QCOMPARE(v->presentationFrame(), QRectF(300, 0, 10, 10));
    QCOMPARE(v->presentationAlpha(), 0.5);
}

void tst_Animation::plainChangeTakesOverRunningAnimation()
{
    TestSupport::RootWindow w;
    auto *v = new View(QRectF(0, 0, 10, 10));
    w.root()->addSubview(v);
    // The flag starts as true, so the false expected at the end can only come from the completion.
    bool called = false, flag = true;
    Kit::animate(0.2, [&] { v->setFrame(QRectF(300, 0, 10, 10)); },
                 [&](bool finished) { called = true; flag = finished; });
    v->setFrame(QRectF(5, 5, 10, 10)); // outside any block: shown at once, animation let go
    QCOMPARE(v->geometry(), QRect(5, 5, 10, 10));
    // At 100 ms the animation would be halfway to 300 if it still held the view. The second step
    // makes it 250 ms, past the full 200 ms, where a late end value would show.
    Clock::advance(100);
    QCOMPARE(v->geometry(), QRect(5, 5, 10, 10));
    Clock::advance(150);
    QVERIFY(runQueued());
    QVERIFY(called);
    // The completion is still called, but with false, since the view didn't reach the animated
    // frame.
    QVERIFY(!flag);
    QCOMPARE(v->geometry(), QRect(5, 5, 10, 10));
}

void tst_Animation::viewDeletedMidAnimation()
{
    TestSupport::RootWindow w;
    auto *gone = new View(QRectF(0, 0, 10, 10));
    auto *stays = new View(QRectF(0, 0, 10, 10));
    w.root()->addSubview(gone);
    w.root()->addSubview(stays);
    // A counter, because the right answer is no call at all. The second animation shares the
    // deleted view with one that stays, which is the case that must still complete.
    int onlyGoneCalls = 0;
    bool bothCalled = false, bothFinished = true;
    Kit::animate(0.1, [&] { gone->setCenter(QPointF(100, 100)); },
                 [&](bool) { ++onlyGoneCalls; });
    Kit::animate(0.1, [&] { gone->setAlpha(0.5); stays->setAlpha(0.5); },
                 [&](bool finished) { bothCalled = true; bothFinished = finished; });
    // Puts the deletion in the middle of both 100 ms animations; the next step goes to 120 ms,
    // past their end.
    Clock::advance(20);
    delete gone;
    Clock::advance(100);
    QVERIFY(runQueued()); // both completions were due before this marker
    QVERIFY(bothCalled);
    QCOMPARE(onlyGoneCalls, 0); // its page is gone: nothing left to act on
    // One of its two views never arrived, so it counts as unfinished, although the remaining view
    // still reaches its end value.
    QVERIFY(!bothFinished);
    QCOMPARE(stays->presentationAlpha(), 0.5);
}

void tst_Animation::secondAnimationStartsFromWhatIsShown()
{
    TestSupport::RootWindow w;
    auto *v = new View(QRectF(0, 0, 10, 10));
    w.root()->addSubview(v);
    // Both flags start as the opposite of what is expected, so a completion that is not called
    // fails the test.
    bool first = true, second = false;
    Kit::animate(0.3, [&] { v->setFrame(QRectF(300, 0, 10, 10)); },
                 [&](bool finished) { first = finished; }, Kit::AnimationCurve::Linear);
    Clock::advance(150); // frames every 16 ms: the last one at 144 ms
    const QRectF midway = v->presentationFrame();
    // The linear curve covers 300 points in 300 ms, one per millisecond, so the ninth frame at 9 *
    // 16 = 144 ms stands at x = 144.
    QVERIFY2(qFuzzyCompare(midway.x(), 144.0), qPrintable(QString::number(midway.x())));
    Kit::animate(0.05, [&] { v->setFrame(QRectF(0, 0, 10, 10)); },
                 [&](bool finished) { second = finished; });
    // The model frame is already at 300 by now. The new animation has to start from the shown 144,
    // or the view would visibly jump.
    QCOMPARE(v->presentationFrame(), midway); // no jump back to the start
    Clock::advance(20);
    QVERIFY(v->presentationFrame().x() < midway.x()); // on its way back, not on to 300
    // Runs past the end of both animations, so the first would have had time to pull the view back
    // to 300.
    Clock::advance(300);
    QVERIFY(runQueued());
    QVERIFY(second);
    // The animation that was replaced reports false, the one that took over true.
    QVERIFY(!first);
    QCOMPARE(v->geometry(), QRect(0, 0, 10, 10));
}

MALL_TEST_MAIN(tst_Animation)
#include "tst_Animation.moc"
