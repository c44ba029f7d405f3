/*
 * Follows a push payload from its JSON text to the application, and an alias or device token to
 * the client's state. A payload goes through deliverPayload(), which refuses it with an error
 * text, hands it to the remote handler or posts it as an in-app message. The last tests send
 * payloads over a local channel, where the sender runs in another thread and gets an answer back.
 * Tests share the one PushClient instance, so init() sets the handler on it and cleanup() drops
 * it.
 */
#include "Platform/PushClient.h"
#include "TestMain.h"
#include "Platform/TestPushClient.h"

#include "Kit/NotificationCenter.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QLocalSocket>
#include <QtConcurrent>
#include <QtTest>

using namespace Platform;

class tst_PushClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void remoteNotificationReachesTheHandler();
    void inAppMessageIsPostedAsNotification();
    void badPayloads_data();
    void badPayloads();
    void payloadWithoutTypeidIsDelivered();
    void notificationsWaitForTheHandler();
    void aliasAnswers_data();
    void aliasAnswers();
    void aliasOfGoneContext();
    void registrationAndBadge();

    void runningApplicationReceivesPushFromAnotherProcess();
    void channelRefusesBadSenders();
    void secondListenerDoesNotStealTheChannel();

private:
    // The process id keeps test runs going on at the same time apart, as a channel takes only one
    // listener.
    QString channel() const { return QStringLiteral("mall-push-test-%1").arg(QCoreApplication::applicationPid()); }
    // What the handler set by init() has received, oldest first.
    QList<QVariantMap> m_remote;
};

void tst_PushClient::init()
{
    m_remote.clear();
    // cleanup() dropped the client together with its handler, so the handler has to be set again
    // for each test and each row.
    PushClient::instance().setRemoteNotificationHandler([this](const QVariantMap &p) { m_remote << p; });
}

void tst_PushClient::cleanup()
{
    PushClient::setInstance(nullptr);
}

void tst_PushClient::remoteNotificationReachesTheHandler()
{
    QString error;
    QVERIFY(PushClient::instance().deliverPayload(
        R"({"aps":{"alert":"您有新的订单消息","badge":1},"Typeid":"3","sn":"ABC","platform":"android"})", &error));
    // No waiting: the handler has run by the time deliverPayload() returns.
    QCOMPARE(m_remote.size(), 1);
    QCOMPARE(m_remote.first().value(QStringLiteral("Typeid")).toString(), QStringLiteral("3"));
    QCOMPARE(m_remote.first().value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert")).toString(),
             QStringLiteral("您有新的订单消息"));
    // A numeric Typeid stays a number.
    QVERIFY(PushClient::instance().deliverPayload(R"({"Typeid":111,"sn":"X","platform":"iOS"})"));
    QCOMPARE(m_remote.last().value(QStringLiteral("Typeid")).toInt(), 111);
}

void tst_PushClient::inAppMessageIsPostedAsNotification()
{
    QObject observer;
    QList<Kit::Notification> got;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, PushClient::kNetworkDidReceiveMessageNotification,
                                                         [&](const Kit::Notification &n) { got << n; });
    // Has no "aps", and its Typeid lies inside "extras", which does not turn it into a remote
    // notification.
    QVERIFY(PushClient::instance().deliverPayload(R"({"title":"新品上架","extras":{"Typeid":2,"Msg_id":"m-77"}})"));
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.first().userInfo.value(QStringLiteral("title")).toString(), QStringLiteral("新品上架"));
    QCOMPARE(got.first().userInfo.value(QStringLiteral("extras")).toMap().value(QStringLiteral("Msg_id")).toString(),
             QStringLiteral("m-77"));
    QVERIFY(m_remote.isEmpty()); // not a remote notification
}

void tst_PushClient::badPayloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("error");
    QTest::newRow("not json") << QByteArray("Typeid=3") << QStringLiteral("推送内容不是JSON对象");
    QTest::newRow("cut short") << QByteArray(R"({"Typeid":3,)") << QStringLiteral("推送内容不是JSON对象");
    QTest::newRow("a list") << QByteArray(R"([{"Typeid":3}])") << QStringLiteral("推送内容不是JSON对象");
    // Valid JSON, but not an object, so it gets the same answer as broken text.
    QTest::newRow("a number") << QByteArray("3") << QStringLiteral("推送内容不是JSON对象");
    QTest::newRow("empty text") << QByteArray() << QStringLiteral("推送内容不是JSON对象");
    // An object without any field gets its own error, apart from the empty text above.
    QTest::newRow("empty object") << QByteArray("{}") << QStringLiteral("推送内容为空");
    // 6 + 70000 + 2 = 70008 bytes of otherwise valid JSON, so only the length can be the reason.
    QTest::newRow("too long") << (QByteArray(R"({"a":")") + QByteArray(70000, 'x') + QByteArray(R"("})"))
                              << QStringLiteral("推送内容太长");
}

void tst_PushClient::badPayloads()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, error);
    // Both ways out are watched, the handler and the notification, because a refused payload must
    // leave by neither.
    QObject observer;
    int messages = 0;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, PushClient::kNetworkDidReceiveMessageNotification,
                                                         [&](const Kit::Notification &) { ++messages; });
    QString why;
    QVERIFY(!PushClient::instance().deliverPayload(payload, &why));
    QCOMPARE(why, error);
    QVERIFY(m_remote.isEmpty());
    QCOMPARE(messages, 0);
}

void tst_PushClient::payloadWithoutTypeidIsDelivered()
{
    // The application counts a payload without "Typeid" as a message record (Typeid 0).
    QVERIFY(PushClient::instance().deliverPayload(R"({"aps":{"alert":"hi"}})"));
    QCOMPARE(m_remote.size(), 1);
    QVERIFY(!m_remote.first().contains(QStringLiteral("Typeid")));
}

void tst_PushClient::notificationsWaitForTheHandler()
{
    // Drops the client that init() gave a handler to; the new one has none, so payloads have to be
    // kept.
    PushClient::setInstance(nullptr);
    PushClient &client = PushClient::instance();
    client.deliverPayload(R"({"Typeid":6})");
    client.deliverPayload(R"({"Typeid":7})");
    QList<int> got;
    client.setRemoteNotificationHandler([&](const QVariantMap &p) { got << p.value(QStringLiteral("Typeid")).toInt(); });
    // Setting the handler delivers the kept payloads before the call returns, in the order they
    // came.
    QCOMPARE(got, (QList<int> { 6, 7 }));
    client.deliverPayload(R"({"Typeid":8})");
    // Later payloads go straight through, and the kept ones are not delivered a second time.
    QCOMPARE(got, (QList<int> { 6, 7, 8 }));
}

void tst_PushClient::aliasAnswers_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("kept");
    QTest::newRow("seller id") << QStringLiteral("10") << 0 << QStringLiteral("10");
    // An empty alias is valid and removes the one kept before.
    QTest::newRow("cleared") << QString() << 0 << QString();
    QTest::newRow("bad characters") << QStringLiteral("a b;c") << int(PushClient::AliasInvalid) << QStringLiteral("10");
    // 41 digits: each character is allowed, so only the length is refused.
    QTest::newRow("too long") << QString(41, QLatin1Char('1')) << int(PushClient::AliasTooLong) << QStringLiteral("10");
}

void tst_PushClient::aliasAnswers()
{
    QFETCH(QString, alias);
    QFETCH(int, code);
    QFETCH(QString, kept);
    PushClient &client = PushClient::instance();
    // Gives the client an alias to lose. A refused request has to leave this 10 in place, as the
    // "kept" column says.
    client.setAlias(QStringLiteral("10"));
    std::optional<int> answer;
    QString answeredAlias;
    client.setAlias(alias, this, [&](int c, const QString &a) {
        answer = c;
        answeredAlias = a;
    });
    // The answer comes later through the event loop, even for an alias that can be refused at
    // once.
    QVERIFY(!answer);
    QVERIFY(TestSupport::waitFor([&] { return answer.has_value(); }));
    QCOMPARE(*answer, code);
    // The answer names the alias that was asked for, not the one in force: "a b;c" comes back as
    // "a b;c" while alias() stays 10.
    QCOMPARE(answeredAlias, alias);
    QCOMPARE(client.alias(), kept);
}

void tst_PushClient::aliasOfGoneContext()
{
    // The shared instance owns the object; the raw pointer is for the test's own methods and is
    // valid until cleanup().
    auto *test = new TestPushClient;
    PushClient::setInstance(std::unique_ptr<PushClient>(test));
    test->setAliasResult(6002);
    // The answer is tied to the page given as context. Once that page is closed the callback must
    // not run, as it could touch a deleted page, hence the expected 0.
    QCOMPARE(TestSupport::callsAfterClose([test](QObject *page, std::function<void()> heard) {
                 test->setAlias(QStringLiteral("23"), page,
                                [heard](int, const QString &) { heard(); });
             }),
             0);
    // Asked all the same, for the closed page and for the marker.
    QCOMPARE(test->aliases(), (QStringList { QStringLiteral("23"), QStringLiteral("23") }));
    QCOMPARE(test->alias(), QString()); // refused by the service
}

void tst_PushClient::registrationAndBadge()
{
    PushClient &client = PushClient::instance();
    client.registerForRemoteNotificationTypes(PushClient::Badge | PushClient::Sound | PushClient::Alert);
    client.setupWithOption({}, QStringLiteral("sandbox-push-app-key"), QStringLiteral("AppStore"), false);
    QVERIFY(client.isSetUp());
    // The three flags together give 7, and the setup call made after the registration keeps them.
    QCOMPARE(client.registeredTypes(), 7);
    // Setup alone gives no registration id; that takes a device token.
    QVERIFY(client.registrationID().isEmpty());
    client.registerDeviceToken(QByteArray::fromHex("0a0b0c"));
    QCOMPARE(client.registrationID().size(), 18);
    client.setBadge(5);
    QCOMPARE(client.badge(), 5);
    client.setBadge(-3);
    // A negative badge is stored as 0.
    QCOMPARE(client.badge(), 0);
    client.handleRemoteNotification({ { QStringLiteral("Typeid"), 1 } });
    QCOMPARE(client.handledCount(), 1);
}

void tst_PushClient::runningApplicationReceivesPushFromAnotherProcess()
{
    PushClient &client = PushClient::instance();
    QString error;
    // The client has to be listening before a sender starts, or the sender reports that no program
    // is running.
    QVERIFY2(client.listen(channel(), &error), qPrintable(error));
    QVERIFY(client.isListening());
    // What `mall --push JSON` does, from another thread standing in for the other process.
    const auto send = [this](const QByteArray &json) {
        // The sender blocks until it has its reply, while the listener needs the event loop of
        // this thread. Calling it directly would stop the loop that has to answer it, so it runs
        // in a pool thread and waitFor() keeps the loop going here.
        return QtConcurrent::run([this, json] {
            QString reply;
            const bool ok = PushClient::sendToRunningApplication(json, &reply, channel(), 3000);
            return qMakePair(ok, reply);
        });
    };
    auto sent = send(R"({"aps":{"alert":"a"},"Typeid":"5","extras":{"Msg_id":"9"}})");
    QVERIFY(TestSupport::waitFor([&] { return sent.isFinished(); }));
    // The reply tells the sender that the payload was accepted; the handler has it by then.
    QCOMPARE(sent.result(), qMakePair(true, QStringLiteral("OK")));
    QCOMPARE(m_remote.size(), 1);
    QCOMPARE(m_remote.first().value(QStringLiteral("Typeid")).toString(), QStringLiteral("5"));

    // A payload that is not JSON is refused by the sender already; nothing arrives.
    auto bad = send("not json");
    QVERIFY(TestSupport::waitFor([&] { return bad.isFinished(); }));
    QCOMPARE(bad.result(), qMakePair(false, QStringLiteral("推送内容不是JSON对象")));
    // Still the one payload from before.
    QCOMPARE(m_remote.size(), 1);

    client.stopListening();
    QVERIFY(!client.isListening());
    auto nobody = send(R"({"Typeid":6})");
    QVERIFY(TestSupport::waitFor([&] { return nobody.isFinished(); }));
    // With the listener stopped, the sender gets a clear text back and does not mistake silence
    // for success.
    QCOMPARE(nobody.result(), qMakePair(false, QStringLiteral("没有正在运行的程序接收推送")));
}

void tst_PushClient::channelRefusesBadSenders()
{
    PushClient &client = PushClient::instance();
    QVERIFY(client.listen(channel()));
    // A sender that skips the checks and sends a broken payload gets an error answer.
    auto raw = [this](const QByteArray &bytes) {
        // Blocking socket calls, so this runs in a pool thread as well, while the client answers
        // from this one.
        return QtConcurrent::run([this, bytes] {
            QLocalSocket socket;
            socket.connectToServer(channel());
            if (!socket.waitForConnected(TestSupport::waitLimitMs))
                return QByteArray("no connection");
            socket.write(bytes);
            socket.waitForBytesWritten(TestSupport::waitLimitMs);
            QByteArray answer;
            // The answer may arrive in pieces and ends with a line break. The loop also ends when
            // nothing more comes within the limit, so a silent listener fails the test and does
            // not hang it.
            while (!answer.contains('\n') && socket.waitForReadyRead(TestSupport::waitLimitMs))
                answer += socket.readAll();
            return answer.trimmed();
        });
    };
    QByteArray broken;
    // A message is its length in four bytes followed by the JSON. The length 5 fits "{oops"
    // exactly, so the frame is right and only the content is broken.
    QDataStream(&broken, QIODevice::WriteOnly) << quint32(5);
    broken += "{oops";
    auto a = raw(broken);
    QVERIFY(TestSupport::waitFor([&] { return a.isFinished(); }));
    QCOMPARE(QString::fromUtf8(a.result()), QStringLiteral("ERR 推送内容不是JSON对象"));
    QByteArray huge;
    // Announces 10 * 1024 * 1024 = 10485760 bytes and sends none of them. The refusal must come
    // from the length alone, before the listener waits for or stores such a body.
    QDataStream(&huge, QIODevice::WriteOnly) << quint32(10 * 1024 * 1024);
    auto b = raw(huge);
    QVERIFY(TestSupport::waitFor([&] { return b.isFinished(); }));
    QCOMPARE(QString::fromUtf8(b.result()), QStringLiteral("ERR 推送内容太长"));
    QVERIFY(m_remote.isEmpty());
    QVERIFY(client.isListening()); // still serving
}

void tst_PushClient::secondListenerDoesNotStealTheChannel()
{
    QVERIFY(PushClient::instance().listen(channel()));
    // A second client beside the shared one, owned by the holder below, plays the other program.
    auto *other = new TestPushClient;
    std::unique_ptr<PushClient> holder(other);
    QString error;
    QVERIFY(!other->listen(channel(), &error));
    QCOMPARE(error, QStringLiteral("另一个程序已在接收推送"));
    // The failed attempt must not disturb the first listener, which goes on under the same name.
    QVERIFY(PushClient::instance().isListening());
    QCOMPARE(PushClient::instance().channelName(), channel());
}

MALL_TEST_MAIN(tst_PushClient)
#include "tst_PushClient.moc"
