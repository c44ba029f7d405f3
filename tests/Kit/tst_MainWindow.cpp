/*
 * Checks the window that plays the phone: its root view and screen size, its hand-over from the
 * launch window, the home button, push payloads and the menu. The tests act on a MainWindow
 * through its public calls, a menu action or a mouse click, and then compare the signals it emits,
 * often their exact order. Where painting or removal happens later in the event loop, they wait
 * with a limit instead of checking at once. The simulated screen size is shared beyond a single
 * window, so it is put back after each test.
 */
#include "Kit/MainWindow.h"
#include "TestMain.h"
#include "Kit/Screen.h"
#include "Kit/View.h"
#include "Launch/LaunchPicture.h"
#include "TestSupport.h"

#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Kit::MainWindow;

class tst_MainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each data row too, so a size accepted in one row of screenSizes() does not reach
    // the next.
    void cleanup() { Kit::Screen::setSize(QSizeF(375, 667)); }
    void showsTheScreenWithItsRootView();
    void takesTheLaunchWindowsPlace();
    void homeGoesToTheBackgroundAndBack();
    void pushOnTheHomeScreenWaitsUntilOpened();
    void menuActionsEmitTheirSignals();
    void screenSizes_data();
    void screenSizes();
};

void tst_MainWindow::showsTheScreenWithItsRootView()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, TestSupport::waitLimitMs));
    QCOMPARE(Kit::View::rootView(), w.rootView());
    QCOMPARE(w.rootView()->frame(), QRectF(0, 0, 375, 667));
    QCOMPARE(w.screenWidget()->size(), QSize(375, 667));
}

namespace {

// Whether the main window's root view had painted when the launch window went.
class PaintBeforeHide : public QObject
{
public:
    // Filters both widgets with one object, so their events are seen in a single sequence and can
    // be put in order.
    PaintBeforeHide(QWidget *root, QWidget *launch)
        : m_root(root)
        , m_launch(launch)
    {
        root->installEventFilter(this);
        launch->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_root && event->type() == QEvent::Paint)
            painted = true;
        // Only the first hide counts. The paint state is copied at that moment, so a paint that
        // comes later cannot make a hide that was too early look right.
        if (watched == m_launch && event->type() == QEvent::Hide && !hidden) {
            hidden = true;
            paintedWhenHidden = painted;
        }
        // The event is only observed; passing it to the base class lets the widget handle it as
        // usual.
        return QObject::eventFilter(watched, event);
    }
    bool painted = false;
    bool hidden = false;
    bool paintedWhenHidden = false;

private:
    QWidget *m_root;
    QWidget *m_launch;
};

} // namespace

void tst_MainWindow::takesTheLaunchWindowsPlace()
{
    LaunchPicture launch;
    launch.setFixedSize(375, 667);
    // Gives the launch window a definite position for the main window to take over, which is
    // compared further down.
    launch.move(120, 80);
    launch.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launch, TestSupport::waitLimitMs));
    MainWindow w(nullptr, MainWindow::MenuTiming::AfterFirstFrame);
    // Has to be in place before showFirstFrame(), or a paint or hide could go by unrecorded.
    PaintBeforeHide watch(w.rootView(), &launch);
    w.showFirstFrame(&launch);
    // The caller's start-up work runs under the launch window: the main window shows after it,
    // where the launch window is, with the work's own frame (the root view's red here).
    QVERIFY(!w.isVisible());
    w.rootView()->setBackgroundColor(Qt::red);
    QTRY_VERIFY_WITH_TIMEOUT(w.isVisible(), TestSupport::waitLimitMs);
    QCOMPARE(w.pos(), launch.pos());
    // The launch window goes by itself, only once the main window's first frame is drawn.
    QTRY_VERIFY_WITH_TIMEOUT(watch.hidden, TestSupport::waitLimitMs);
    // The pixel is red only if the colour set after showFirstFrame() has reached the view.
    QCOMPARE(w.rootView()->grab().toImage().pixelColor(5, 5), QColor(Qt::red));
    // Reads the state saved at the moment of hiding; by now the root view may have painted again.
    QVERIFY(watch.paintedWhenHidden);
    QVERIFY(!launch.isVisible());
    QVERIFY(w.isVisible());
}

void tst_MainWindow::homeGoesToTheBackgroundAndBack()
{
    MainWindow w;
    QStringList order;
    // The signals share one list, so it holds their order as well as their number. The name is
    // copied into each lambda because the loop variable is gone once its pass ends.
    for (auto [signal, name] :
         { std::pair { &MainWindow::home, "home" },
           std::pair { &MainWindow::willResignActive, "willResignActive" },
           std::pair { &MainWindow::didEnterBackground, "didEnterBackground" },
           std::pair { &MainWindow::willEnterForeground, "willEnterForeground" },
           std::pair { &MainWindow::didBecomeActive, "didBecomeActive" } })
        connect(&w, signal, this, [&order, label = name] { order.append(QLatin1String(label)); });
    // The same call serves both ways: the first press leaves the application, the second returns
    // to it.
    w.pressHome();
    QVERIFY(w.isInBackground());
    QCOMPARE(order, (QStringList { "home", "willResignActive", "didEnterBackground" }));
    order.clear();
    w.pressHome();
    QVERIFY(!w.isInBackground());
    // The way back does not emit home again, so exactly two entries are expected.
    QCOMPARE(order, (QStringList { "willEnterForeground", "didBecomeActive" }));
}

void tst_MainWindow::pushOnTheHomeScreenWaitsUntilOpened()
{
    MainWindow w;
    QStringList order;
    for (auto [signal, name] : { std::pair { &MainWindow::willEnterForeground, "willEnterForeground" },
                                 std::pair { &MainWindow::didBecomeActive, "didBecomeActive" } })
        connect(&w, signal, this, [&order, label = name] { order.append(QLatin1String(label)); });
    connect(&w, &MainWindow::pushPayload, this, [&order](const QByteArray &json) { order.append(QString::fromUtf8(json)); });
    // In the foreground a payload goes to the application at once.
    w.deliverPushPayload(R"({"Typeid":"6"})");
    QCOMPARE(order, QStringList { R"({"Typeid":"6"})" });
    order.clear();
    w.pressHome();
    // The two payloads keep their text in different places: this one in aps.alert.body, the next
    // in a top-level title. Each has to show up as the text of its own button.
    const QByteArray push = R"({"aps":{"alert":{"body":"新品上架"}},"Typeid":"4"})";
    w.deliverPushPayload(push);
    w.deliverPushPayload(R"({"title":"第二条"})");
    // Neither payload reaches the application while it is in the background; the list was also
    // cleared before the home press, so that press's signals are not in question.
    QCOMPARE(order, QStringList());
    QList<QPushButton *> notes = w.findChildren<QPushButton *>(QStringLiteral("homeScreenNotification"));
    QCOMPARE(notes.size(), 2);
    QCOMPARE(notes.at(0)->text(), QStringLiteral("新品上架"));
    QCOMPARE(notes.at(1)->text(), QStringLiteral("第二条"));
    // Opening one delivers it on the way to the foreground; the other is gone with the home screen.
    QTest::mouseClick(notes.at(0), Qt::LeftButton);
    QVERIFY(!w.isInBackground());
    // The payload arrives between the two foreground signals, byte for byte as it was pushed, and
    // the second payload is not delivered at all.
    QCOMPARE(order, (QStringList { "willEnterForeground", QString::fromUtf8(push), "didBecomeActive" }));
    // Waits because the buttons, one of which is handling the click, need not be gone by the time
    // the click returns.
    QVERIFY(TestSupport::waitFor([&w] { return w.findChildren<QPushButton *>(QStringLiteral("homeScreenNotification")).isEmpty(); }));
}

void tst_MainWindow::menuActionsEmitTheirSignals()
{
    MainWindow w;
    QSignalSpy shake(&w, &MainWindow::shake);
    QSignalSpy push(&w, &MainWindow::pushPayload);
    QSignalSpy url(&w, &MainWindow::openUrl);
    QSignalSpy urlText(&w, &MainWindow::openUrlText);
    QSignalSpy photo(&w, &MainWindow::pickPhoto);
    QSignalSpy memory(&w, &MainWindow::didReceiveMemoryWarning);
    QAction *shakeAction = nullptr;
    QAction *memoryAction = nullptr;
    // The actions are found by their visible text in the first menu, so renaming one makes the
    // checks for a null action below fail.
    for (QAction *a : w.menuBar()->actions().first()->menu()->actions()) {
        if (a->text() == QLatin1String("Shake"))
            shakeAction = a;
        if (a->text() == QLatin1String("Memory Warning"))
            memoryAction = a;
    }
    QVERIFY(shakeAction);
    QVERIFY(!shakeAction->shortcut().isEmpty());
    shakeAction->trigger();
    QCOMPARE(shake.size(), 1);
    QVERIFY(memoryAction);
    QVERIFY(!memoryAction->shortcut().isEmpty());
    // Triggering Shake must not have raised a memory warning; the later check of the shake count
    // covers the opposite mix-up.
    QCOMPARE(memory.size(), 0);
    memoryAction->trigger();
    QCOMPARE(memory.size(), 1);
    QCOMPARE(shake.size(), 1);
    w.deliverPushPayload(R"({"Typeid":"1"})");
    // Taking the entry out leaves the spy empty again for any further payload.
    QCOMPARE(push.takeFirst().at(0).toByteArray(), QByteArray(R"({"Typeid":"1"})"));
    w.openUrlInApplication(QStringLiteral("tvm://pid=12345")); // the phone opens it; QUrl cannot
    w.openUrlInApplication(QStringLiteral("lnb://?pid=7"));
    w.openUrlInApplication(QStringLiteral("  ")); // nothing to open
    // Of the three calls, both addresses arrive as text and the blank one is dropped, which gives
    // two. Only the lnb address also arrives as a QUrl, which gives one.
    QCOMPARE(urlText.size(), 2);
    QCOMPARE(urlText.at(0).at(0).toString(), QStringLiteral("tvm://pid=12345"));
    QCOMPARE(url.size(), 1);
    QCOMPARE(url.at(0).at(0).toUrl(), QUrl(QStringLiteral("lnb://?pid=7")));
    w.pickPhotoFromFile(QStringLiteral("/tmp/a.png"));
    QCOMPARE(photo.takeFirst().at(0).toString(), QStringLiteral("/tmp/a.png"));
}

void tst_MainWindow::screenSizes_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("480") << QSizeF(320, 480) << true;
    QTest::newRow("568") << QSizeF(320, 568) << true;
    QTest::newRow("736") << QSizeF(414, 736) << true;
    // The only row whose size is refused; the others are taken over as they are.
    QTest::newRow("no phone") << QSizeF(500, 500) << false;
}

void tst_MainWindow::screenSizes()
{
    QFETCH(QSizeF, size);
    QFETCH(bool, accepted);
    MainWindow w;
    QSignalSpy changed(&w, &MainWindow::screenSizeChanged);
    QCOMPARE(w.simulateScreenSize(size), accepted);
    // A refused size must leave the default in force. This relies on cleanup() having restored 375
    // by 667 after the row before.
    const QSizeF expected = accepted ? size : QSizeF(375, 667);
    QCOMPARE(Kit::Screen::bounds().size(), expected);
    QCOMPARE(w.rootView()->frame().size(), expected);
    QCOMPARE(QSizeF(w.screenWidget()->size()), expected);
    // The signal reports an actual change, so a refused size emits nothing.
    QCOMPARE(changed.size(), accepted ? 1 : 0);
}

MALL_TEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
