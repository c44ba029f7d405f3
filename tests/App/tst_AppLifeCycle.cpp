/*
 * Drives AppLifeCycle by direct calls and through a Kit::MainWindow, then checks state() and the
 * exact order of the signals it emits. A Recorder connected before launched() gathers the five
 * signals in one list, which is compared with the expected one. The channel tests open an
 * AppInstanceChannel in this process and send to it with sendOpenURL(), as a second start would.
 * Channel names carry a fresh UUID, so no other listener can answer.
 */
#include "App/AppInstanceChannel.h"
#include "TestMain.h"
#include "App/AppLifeCycle.h"
#include "Kit/MainWindow.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QUuid>
#include <QtConcurrent>
#include <QtTest>

// The life-cycle changes the window drives, and the channel through which a second start hands
// its URL to the running instance.
class tst_AppLifeCycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TestSupport::freshStores(); }
    void transitions_data();
    void transitions();
    void homeActionAndWindowState();
    void secondStartHandsOverItsUrl_data();
    void secondStartHandsOverItsUrl();
    void oneInstancePerChannel();
};

namespace {

// The changes a life cycle tells, in order.
struct Recorder
{
    // One list for all five signals, so their order relative to each other is checked too;
    // separate spies would show just the counts.
    QStringList log;
    // The lambdas hold this and have no context object, so a Recorder must stay where it was made:
    // a copy would not be written to, and the cycle must not emit once it is gone.
    explicit Recorder(AppLifeCycle &cycle)
    {
        QObject::connect(&cycle, &AppLifeCycle::willResignActive, [this] { log.append("resign"); });
        QObject::connect(&cycle, &AppLifeCycle::didEnterBackground, [this] { log.append("background"); });
        QObject::connect(&cycle, &AppLifeCycle::willEnterForeground, [this] { log.append("foreground"); });
        QObject::connect(&cycle, &AppLifeCycle::didBecomeActive, [this] { log.append("active"); });
        QObject::connect(&cycle, &AppLifeCycle::willTerminate, [this] { log.append("terminate"); });
    }
};

} // namespace

void tst_AppLifeCycle::transitions_data()
{
    QTest::addColumn<QStringList>("inputs");
    // The underscore is needed because signals is a Qt macro and QFETCH makes a variable with the
    // column's name.
    QTest::addColumn<QStringList>("signals_");
    QTest::newRow("launch to active") << QStringList{"activate"} << QStringList{"active"};
    QTest::newRow("focus lost and back")
            << QStringList{"activate", "deactivate", "activate"}
            << QStringList{"active", "resign", "active"};
    // Going to the background from active tells resign first; coming back tells foreground before
    // active, though the only input is activate.
    QTest::newRow("home and back")
            << QStringList{"activate", "background", "activate"}
            << QStringList{"active", "resign", "background", "foreground", "active"};
    // The last deactivate comes in the background, where resign has already been told: five inputs
    // give three signals.
    QTest::newRow("repeats are told once")
            << QStringList{"activate", "activate", "background", "background", "deactivate"}
            << QStringList{"active", "resign", "background"};
    // An explicit foreground step must not make the following activate tell foreground a second
    // time.
    QTest::newRow("restored without focus")
            << QStringList{"activate", "background", "foreground", "activate"}
            << QStringList{"active", "resign", "background", "foreground", "active"};
    // Ending resigns first but does not pass through background, and the second terminate tells
    // nothing.
    QTest::newRow("ending while active")
            << QStringList{"activate", "terminate", "terminate"}
            << QStringList{"active", "resign", "terminate"};
}

void tst_AppLifeCycle::transitions()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, signals_);
    AppLifeCycle cycle;
    Recorder recorder(cycle);
    cycle.launched();
    // Launching alone does not make the cycle active, and it tells nothing: the expected lists
    // start with active.
    QCOMPARE(cycle.state(), AppLifeCycle::Inactive);
    for (const QString &input : inputs) {
        // A word matching no branch is skipped silently, so a new input needs a branch here as
        // well as its row.
        if (input == u"activate")
            cycle.activate();
        else if (input == u"deactivate")
            cycle.deactivate();
        else if (input == u"background")
            cycle.enterBackground();
        else if (input == u"foreground")
            cycle.enterForeground();
        else if (input == u"terminate")
            cycle.terminate();
    }
    QCOMPARE(recorder.log, signals_);
}

void tst_AppLifeCycle::homeActionAndWindowState()
{
    Kit::MainWindow window;
    window.show();
    AppLifeCycle cycle;
    Recorder recorder(cycle);
    cycle.launched();
    cycle.attach(&window);
    cycle.activate();
    // pressHome() toggles: this call goes behind the home screen, the next one comes back and
    // makes the cycle active without a call to activate().
    window.pressHome();
    QCOMPARE(cycle.state(), AppLifeCycle::Background);
    // Behind the home screen, window focus changes do not wake the application.
    QCoreApplication::sendEvent(&window, new QEvent(QEvent::WindowActivate));
    QCOMPARE(cycle.state(), AppLifeCycle::Background);
    window.pressHome();
    QCOMPARE(cycle.state(), AppLifeCycle::Active);
    window.showMinimized();
    // The window system may report the new window state later, so this is polled, not compared at
    // once.
    QVERIFY(TestSupport::waitFor([&] { return cycle.state() == AppLifeCycle::Background; }));
    window.showNormal();
    window.activateWindow();
    // activateWindow() is just a request the platform may decline, so the activation is also sent
    // by hand.
    QCoreApplication::sendEvent(&window, new QEvent(QEvent::WindowActivate));
    QVERIFY(TestSupport::waitFor([&] { return cycle.state() == AppLifeCycle::Active; }));
    // One active, then two rounds of resign, background, foreground, active: first by the home
    // action, then by minimizing. The activation sent behind the home screen leaves no entry.
    QCOMPARE(recorder.log,
             (QStringList{"active", "resign", "background", "foreground", "active", "resign",
                          "background", "foreground", "active"}));
}

void tst_AppLifeCycle::secondStartHandsOverItsUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("goods link") << "tvm://goods?pid=100100" << true;
    QTest::newRow("unicode") << "tvm://x?pid=1&name=商品" << true;
    QTest::newRow("empty") << "  " << false;
    // The text is refused as a whole; not even the part before the line break may arrive.
    QTest::newRow("line break") << "tvm://a\nURL tvm://b" << false;
    QTest::newRow("too long") << QString("tvm://") + QString(9000, 'a') << false;
}

void tst_AppLifeCycle::secondStartHandsOverItsUrl()
{
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    const QString name = "mall-test-" + QUuid::createUuid().toString(QUuid::Id128);
    AppInstanceChannel channel;
    QVERIFY(channel.listen(name));
    QSignalSpy received(&channel, &AppInstanceChannel::openURLReceived);
    QString reply;
    // The sender waits for an answer that comes from this thread's channel, so it runs on a pool
    // thread while waitFor() keeps this one handling events.
    QFuture<bool> sent = QtConcurrent::run(
            [&] { return AppInstanceChannel::sendOpenURL(url, name, &reply, 3000); });
    QVERIFY(TestSupport::waitFor([&] { return sent.isFinished(); }));
    // Read only after isFinished(), since result() would block the thread that has to answer.
    QCOMPARE(sent.result(), accepted);
    if (accepted) {
        QCOMPARE(received.size(), 1);
        // The running instance gets the URL without surrounding spaces.
        QCOMPARE(received.first().first().toString(), url.trimmed());
    } else {
        QCOMPARE(received.size(), 0);
        QVERIFY(!reply.isEmpty());
    }
}

void tst_AppLifeCycle::oneInstancePerChannel()
{
    const QString name = "mall-test-" + QUuid::createUuid().toString(QUuid::Id128);
    AppInstanceChannel first;
    QVERIFY(first.listen(name));
    AppInstanceChannel second;
    QString error;
    QVERIFY(!second.listen(name, &error));
    QVERIFY(!error.isEmpty());
    // The refused second listener must not have taken the name away from the first.
    QVERIFY(first.isListening());
    QString reply;
    QVERIFY(!AppInstanceChannel::sendOpenURL("tvm://x", name + "-nobody", &reply, 300));
    QCOMPARE(reply, QStringLiteral("no running instance"));
}

MALL_TEST_MAIN(tst_AppLifeCycle)
#include "tst_AppLifeCycle.moc"
