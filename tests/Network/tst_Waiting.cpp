#include "TestSupport.h"
#include "TestMain.h"
#include "Waiting.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

// The waiting helpers of the tests themselves: a wrong helper would let faults pass.
class tst_Waiting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runQueuedRunsWhatWasQueuedBefore();
    void callsAfterCloseCountsCallsToTheClosedPage_data();
    void callsAfterCloseCountsCallsToTheClosedPage();
    void callsAfterCloseWithoutMarker();
    void closedPortRefusesAtOnce();
    void closedPortCannotBeTakenMeanwhile();
};

void tst_Waiting::runQueuedRunsWhatWasQueuedBefore()
{
    QStringList order;
    QMetaObject::invokeMethod(this, [&] { order << "queued"; }, Qt::QueuedConnection);
    QTimer::singleShot(0, this, [&] { order << "zero timer"; });
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(order, (QStringList { "queued", "zero timer" }));
}

void tst_Waiting::callsAfterCloseCountsCallsToTheClosedPage_data()
{
    QTest::addColumn<bool>("keepsContext"); // false: an operation that forgets its page
    QTest::addColumn<int>("calls");
    QTest::newRow("bound to its page") << true << 0;
    QTest::newRow("forgets its page") << false << 1;
}

void tst_Waiting::callsAfterCloseCountsCallsToTheClosedPage()
{
    QFETCH(bool, keepsContext);
    QFETCH(int, calls);
    // An answer that comes some turns later, as a reply would.
    auto start = [keepsContext](QObject *context, std::function<void()> heard) {
        QPointer<QObject> guard(context);
        QTimer::singleShot(0, [guard, keepsContext, heard] {
            QTimer::singleShot(0, [guard, keepsContext, heard] {
                if (guard || !keepsContext)
                    heard();
            });
        });
    };
    QCOMPARE(TestSupport::callsAfterClose(start), calls);
}

void tst_Waiting::callsAfterCloseWithoutMarker()
{
    // An operation that never answers gives no proof: the check fails instead of passing.
    auto start = [](QObject *, std::function<void()>) { };
    QCOMPARE(TestSupport::callsAfterClose(start, 200), -1);
}

void tst_Waiting::closedPortRefusesAtOnce()
{
    TestSupport::ClosedPort closed;
    QVERIFY(closed.port() != 0);
    QCOMPARE(closed.url(), QStringLiteral("http://127.0.0.1:%1/").arg(closed.port()));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, closed.port());
    QVERIFY(TestSupport::waitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    QCOMPARE(socket.error(), QAbstractSocket::ConnectionRefusedError);
}

void tst_Waiting::closedPortCannotBeTakenMeanwhile()
{
    TestSupport::ClosedPort closed;
    // Neither by name nor by chance: servers asking for any free port never get it.
    QTcpServer named;
    QVERIFY(!named.listen(QHostAddress::LocalHost, closed.port()));
    QList<QTcpServer *> servers;
    for (int i = 0; i < 200; ++i) {
        auto *server = new QTcpServer(this);
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));
        QVERIFY(server->serverPort() != closed.port());
        servers << server;
    }
    qDeleteAll(servers);
}

MALL_TEST_MAIN(tst_Waiting)
#include "tst_Waiting.moc"
