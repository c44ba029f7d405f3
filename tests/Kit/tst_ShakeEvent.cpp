/*
 * Checks how ShakeEvent delivers the phases of a shake to one first responder and, through its
 * motion() signal, to other listeners. Phases are posted singly with post() or as a pair by
 * shake(), whose end waits on Kit::Clock. Responder and clock are shared by the whole process, so
 * cleanup() restores the clock, and the responders are local objects that drop out when they are
 * destroyed.
 */
#include "Kit/Clock.h"
#include "TestMain.h"
#include "Kit/ShakeEvent.h"

#include <QSignalSpy>
#include <QtTest>

using Kit::ShakeEvent;
using Phase = Kit::ShakeEvent::Phase;

// A window of the kind the application has: its device action emits shake().
class DeviceWindow : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // This signal is the link that attachTo() relies on in deviceActionShakes().
    void shake();
};

class tst_ShakeEvent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Kit::Clock::useSystemClock(); }
    void firstResponderReceivesThePhases();
    void latestResponderWinsAndGoneResponderGetsNothing();
    void wholeShakeEndsOnKitClock();
    void deviceActionShakes();
};

void tst_ShakeEvent::firstResponderReceivesThePhases()
{
    QObject page;
    QList<Phase> got;
    ShakeEvent::becomeFirstResponder(&page, [&](Phase p) { got << p; });
    QCOMPARE(ShakeEvent::firstResponder(), &page);
    ShakeEvent::post(Phase::Began);
    ShakeEvent::post(Phase::Cancelled);
    ShakeEvent::post(Phase::Began);
    ShakeEvent::post(Phase::Ended);
    // Phases are passed on unchanged and in order, during post() itself, so no event loop is
    // needed before comparing.
    QCOMPARE(got, (QList<Phase> { Phase::Began, Phase::Cancelled, Phase::Began, Phase::Ended }));
    ShakeEvent::resignFirstResponder(&page);
    ShakeEvent::post(Phase::Began);
    // Still 4 after a fifth post: once resigned, the page hears nothing more.
    QCOMPARE(got.size(), 4);
}

void tst_ShakeEvent::latestResponderWinsAndGoneResponderGetsNothing()
{
    QObject under;
    int underCount = 0;
    ShakeEvent::becomeFirstResponder(&under, [&](Phase) { ++underCount; });
    int topCount = 0;
    {
        QObject top;
        // Replaces the earlier responder instead of joining it: both posts below reach only this
        // one.
        ShakeEvent::becomeFirstResponder(&top, [&](Phase) { ++topCount; });
        ShakeEvent::post(Phase::Began);
        // Resigning someone else changes nothing.
        ShakeEvent::resignFirstResponder(&under);
        ShakeEvent::post(Phase::Ended);
    }
    QCOMPARE(topCount, 2);
    QCOMPARE(underCount, 0);
    // The destroyed page is never called; the motion signal still tells listeners.
    QSignalSpy motion(&ShakeEvent::instance(), &ShakeEvent::motion);
    ShakeEvent::post(Phase::Began);
    QCOMPARE(topCount, 2);
    QCOMPARE(motion.size(), 1);
    // Destroying the responder leaves the place empty; the page below does not step back in.
    QVERIFY(!ShakeEvent::firstResponder());
}

void tst_ShakeEvent::wholeShakeEndsOnKitClock()
{
    // Sets a fixed time, so the end of the shake depends on advance() alone and not on real time.
    Kit::Clock::setNow(QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC));
    QObject page;
    QList<Phase> got;
    ShakeEvent::becomeFirstResponder(&page, [&](Phase p) { got << p; });
    ShakeEvent::shake(600);
    QCOMPARE(got, QList<Phase> { Phase::Began });
    Kit::Clock::advance(599);
    // At 599 of 600 milliseconds only Began has arrived; the one that follows brings the end
    // exactly on time.
    QCOMPARE(got.size(), 1);
    Kit::Clock::advance(1);
    QCOMPARE(got, (QList<Phase> { Phase::Began, Phase::Ended }));
}

void tst_ShakeEvent::deviceActionShakes()
{
    Kit::Clock::setNow(QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC));
    DeviceWindow window;
    ShakeEvent::attachTo(&window);
    QObject page;
    QList<Phase> got;
    ShakeEvent::becomeFirstResponder(&page, [&](Phase p) { got << p; });
    Q_EMIT window.shake();
    // The length of a device shake is not given here; 1000 milliseconds are enough for it to end.
    Kit::Clock::advance(1000);
    QCOMPARE(got, (QList<Phase> { Phase::Began, Phase::Ended }));
}

MALL_TEST_MAIN(tst_ShakeEvent)
#include "tst_ShakeEvent.moc"
