/*
 * Checks that a toast appears, expires and lets touches through, and that a HUD covers its view,
 * blocks touches and can move to another view. The clock and the switch for finishing animations
 * at once are shared by the whole process, so init and cleanup set and restore them around each
 * test. Tests about time set the clock and advance it by hand. Removal of the views may come later
 * than the change of state, so those checks wait or flush deferred deletes.
 */
#include "Kit/Animation.h"
#include "TestMain.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Label.h"
#include "Kit/ProgressHUD.h"
#include "Kit/Toast.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QtTest>

using Kit::ProgressHUD;
using Kit::Toast;

class tst_ToastAndHUD : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function, so the tests start with end states reached at
    // once; the fade test switches it off for itself.
    void init() { Kit::setAnimationsFinishAtOnce(true); }
    // Runs after a failed test too, so a clock set by hand does not leak into the next one.
    void cleanup()
    {
        Kit::setAnimationsFinishAtOnce(false);
        Kit::Clock::useSystemClock();
    }
    void toastShowsAndGoes();
    void newToastReplacesTheOld();
    void toastLetsTouchesThrough();
    void hudBlocksTouchesUntilHidden();
    void hudMovesToAnotherView();
    void hudFadingInLaysOutItsText();
};

void tst_ToastAndHUD::toastShowsAndGoes()
{
    TestSupport::RootWindow w;
    // The clock is set before the toast is shown, so its 1.5 seconds are measured from a fixed
    // moment.
    Kit::Clock::setNow(QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC));
    Toast::show(QStringLiteral("网络异常"), 1.5);
    QCOMPARE(Toast::currentText(), QStringLiteral("网络异常"));
    QCOMPARE(Toast::lastText(), QStringLiteral("网络异常"));
    TestSupport::screenshot(w.window(), QStringLiteral("kit-toast"));
    // It stays its time on the clock, however long the machine takes meanwhile.
    Kit::Clock::advance(1499);
    // One millisecond before the end of 1500, queued work gets its chance to run and must not take
    // the toast away early.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(Toast::currentText(), QStringLiteral("网络异常"));
    Kit::Clock::advance(1);
    // The text must be gone as soon as the clock passes the end, while the label itself may take a
    // little longer to be deleted.
    QVERIFY(Toast::currentText().isEmpty());
    QVERIFY(TestSupport::waitFor(
            [&] { return w.window()->findChildren<Kit::Label *>().isEmpty(); }));
    // lastText outlives the toast, so a message can still be checked after it has gone.
    QCOMPARE(Toast::lastText(), QStringLiteral("网络异常"));
}

void tst_ToastAndHUD::newToastReplacesTheOld()
{
    TestSupport::RootWindow w;
    Toast::show(QStringLiteral("第一条"), 5);
    Toast::show(QStringLiteral("第二条"), 5);
    QCOMPARE(Toast::currentText(), QStringLiteral("第二条"));
    // Carries out pending deleteLater calls, so a replaced toast that is only waiting for deletion
    // is not counted as a second label.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.window()->findChildren<Kit::Label *>().size(), 1);
    Toast::show(QStringLiteral("   "));
    QCOMPARE(Toast::currentText(), QStringLiteral("第二条")); // nothing to say: nothing shown
}

void tst_ToastAndHUD::toastLetsTouchesThrough()
{
    TestSupport::RootWindow w;
    auto *button = new Kit::Button(QRectF(0, 0, 375, 667));
    w.root()->addSubview(button);
    int taps = 0;
    button->addTarget(w.root(), [&] { ++taps; });
    Toast::show(QStringLiteral("已复制"));
    // About the middle of the 375 by 667 button, clicked while the toast is still up.
    TestSupport::clickAt(w.window(), QPoint(187, 333));
    QCOMPARE(taps, 1);
}

void tst_ToastAndHUD::hudBlocksTouchesUntilHidden()
{
    TestSupport::RootWindow w;
    auto *button = new Kit::Button(QRectF(0, 0, 375, 667));
    w.root()->addSubview(button);
    int taps = 0;
    button->addTarget(w.root(), [&] { ++taps; });
    // The QPointer turns null when the HUD is deleted, which is how the test later knows that it
    // is really gone.
    QPointer<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(w.root(), QStringLiteral("正在加载..."));
    QCOMPARE(hud->labelText(), QStringLiteral("正在加载..."));
    QCOMPARE(ProgressHUD::HUDForView(w.root()), hud.data());
    QCOMPARE(hud->frame(), w.root()->bounds());
    TestSupport::screenshot(w.window(), QStringLiteral("kit-hud"));
    // Well away from the centre, to show that the HUD blocks touches over the whole view and not
    // just around its text.
    TestSupport::clickAt(w.window(), QPoint(30, 600));
    QCOMPARE(taps, 0);
    QVERIFY(ProgressHUD::hideHUDForView(w.root()));
    QVERIFY(!ProgressHUD::hideHUDForView(w.root())); // only one was shown
    // The second click must wait for this; a HUD still being removed could catch it.
    QVERIFY(TestSupport::waitFor([&] { return hud.isNull(); }));
    TestSupport::clickAt(w.window(), QPoint(30, 600));
    QCOMPARE(taps, 1);
}

void tst_ToastAndHUD::hudMovesToAnotherView()
{
    TestSupport::RootWindow w;
    auto *page = new Kit::View(QRectF(0, 60, 375, 300));
    w.root()->addSubview(page);
    auto *hud = ProgressHUD::showHUDAddedTo(w.root(), QStringLiteral("正在加载..."));
    // Added after the HUD was shown but before it moves, so being last among the subviews shows
    // that the move puts the HUD on top.
    auto *later = new Kit::View(QRectF(0, 0, 10, 10));
    page->addSubview(later);
    hud->moveTo(page);
    QCOMPARE(hud->parentWidget(), page);
    QCOMPARE(page->subviews().last(), hud); // on top of the page's views
    // The frame is in the page's own coordinates: it starts at 0, 0 although the page lies 60 down
    // in the root.
    QCOMPARE(hud->frame(), QRectF(0, 0, 375, 300));
    // The page is itself inside the root, yet a HUD on the page must not be found for the root.
    QCOMPARE(ProgressHUD::HUDForView(w.root()), nullptr);
    hud->hide(false);
}

void tst_ToastAndHUD::hudFadingInLaysOutItsText()
{
    // Its box and text are laid out once it is seen, by the first step of its fade, as a HUD
    // shown at once has them.
    TestSupport::RootWindow w;
    auto *atOnce = ProgressHUD::showHUDAddedTo(w.root(), QStringLiteral("正在加载..."));
    const QRectF expected = atOnce->findChild<Kit::Label *>()->frame();
    atOnce->hide(false);
    // Without this, two empty frames would compare equal below and the test would prove nothing.
    QVERIFY(expected.width() > 0 && expected.height() > 0);

    // From here the fade follows the clock set by hand, so it can be looked at part of the way
    // through.
    Kit::setAnimationsFinishAtOnce(false);
    Kit::Clock::setNow(QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC));
    QPointer<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(w.root(), QStringLiteral("正在加载..."));
    QCOMPARE(hud->presentationAlpha(), 0.0);
    Kit::Clock::advance(100);
    QVERIFY(TestSupport::waitFor([&] { return hud->presentationAlpha() > 0; }));
    QCOMPARE(hud->findChild<Kit::Label *>()->frame(), expected);
    // 400 ms in all since the HUD was shown, by which time the fade is expected to be complete.
    Kit::Clock::advance(300);
    QVERIFY(TestSupport::waitFor([&] { return hud->presentationAlpha() == 1.0; }));
    TestSupport::screenshot(w.window(), QStringLiteral("kit-hud-faded-in"));
    hud->hide(false);
}

MALL_TEST_MAIN(tst_ToastAndHUD)
#include "tst_ToastAndHUD.moc"
