#include "Kit/Animation.h"
#include "TestMain.h"
#include "Kit/View.h"
#include "TestSupport.h"

#include <QtTest>

using Kit::View;

class tst_Animation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Kit::setAnimationsFinishAtOnce(false); }
    void completionsRunInCallOrderWithEndValues_data();
    void completionsRunInCallOrderWithEndValues();
    void endValuesReadAtOnceAndShownLater();
    void emptyBlockStillCompletesLater();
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
    QVERIFY(calls.isEmpty()); // never from inside animate
    QVERIFY(TestSupport::waitFor([&] { return calls.size() == 2; }, 2000));
    QCOMPARE(calls[0], qMakePair(QStringLiteral("a"), true));
    QCOMPARE(calls[1], qMakePair(QStringLiteral("b"), true));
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
    Kit::animate(0.05, [&] { v->setFrame(QRectF(375, 0, 100, 100)); v->setAlpha(0); },
                 [&](bool) { done = true; }, Kit::AnimationCurve::EaseInOut, 0.05);
    // The model holds the end value at once, as on the phone; the screen has not moved yet.
    QCOMPARE(v->frame(), QRectF(375, 0, 100, 100));
    QCOMPARE(v->alpha(), 0.0);
    QCOMPARE(v->presentationFrame(), QRectF(0, 0, 100, 100));
    QCOMPARE(v->geometry(), QRect(0, 0, 100, 100));
    QVERIFY(TestSupport::waitFor([&] { return done; }, 2000));
    QCOMPARE(v->geometry(), QRect(375, 0, 100, 100));
    QCOMPARE(v->presentationAlpha(), 0.0);
}

void tst_Animation::emptyBlockStillCompletesLater()
{
    bool called = false;
    bool flag = false;
    Kit::animate(0.3, [] { }, [&](bool finished) { called = true; flag = finished; });
    QVERIFY(!called);
    QVERIFY(TestSupport::waitFor([&] { return called; }, 1000));
    QVERIFY(flag);
}

void tst_Animation::plainChangeTakesOverRunningAnimation()
{
    TestSupport::RootWindow w;
    auto *v = new View(QRectF(0, 0, 10, 10));
    w.root()->addSubview(v);
    bool called = false, flag = true;
    Kit::animate(0.2, [&] { v->setFrame(QRectF(300, 0, 10, 10)); },
                 [&](bool finished) { called = true; flag = finished; });
    v->setFrame(QRectF(5, 5, 10, 10)); // outside any block: shown at once, animation let go
    QCOMPARE(v->geometry(), QRect(5, 5, 10, 10));
    QVERIFY(TestSupport::waitFor([&] { return called; }, 2000));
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
    int onlyGoneCalls = 0;
    bool bothCalled = false, bothFinished = true;
    Kit::animate(0.1, [&] { gone->setCenter(QPointF(100, 100)); },
                 [&](bool) { ++onlyGoneCalls; });
    Kit::animate(0.1, [&] { gone->setAlpha(0.5); stays->setAlpha(0.5); },
                 [&](bool finished) { bothCalled = true; bothFinished = finished; });
    QTest::qWait(20);
    delete gone;
    QVERIFY(TestSupport::waitFor([&] { return bothCalled; }, 2000));
    QTest::qWait(30);
    QCOMPARE(onlyGoneCalls, 0); // its page is gone: nothing left to act on
    QVERIFY(!bothFinished);
    QCOMPARE(stays->presentationAlpha(), 0.5);
}

void tst_Animation::secondAnimationStartsFromWhatIsShown()
{
    TestSupport::RootWindow w;
    auto *v = new View(QRectF(0, 0, 10, 10));
    w.root()->addSubview(v);
    bool first = true, second = false;
    Kit::animate(0.3, [&] { v->setFrame(QRectF(300, 0, 10, 10)); },
                 [&](bool finished) { first = finished; }, Kit::AnimationCurve::Linear);
    QTest::qWait(60);
    const QRectF midway = v->presentationFrame();
    QVERIFY(midway.x() > 0 && midway.x() < 300);
    Kit::animate(0.05, [&] { v->setFrame(QRectF(0, 0, 10, 10)); },
                 [&](bool finished) { second = finished; });
    QCOMPARE(v->presentationFrame(), midway); // no jump back to the start
    QVERIFY(TestSupport::waitFor([&] { return second; }, 2000));
    QVERIFY(TestSupport::waitFor([&] { return !first; }, 2000));
    QCOMPARE(v->geometry(), QRect(0, 0, 10, 10));
}

MALL_TEST_MAIN(tst_Animation)
#include "tst_Animation.moc"
