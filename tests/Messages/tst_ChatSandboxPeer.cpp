// The sandbox's chat peer with the real chat client: the bind and heartbeat it records per
// connection, the frames its control call sends (whole, several, split, split inside a Chinese
// character, malformed, of another type, from an unknown sender, holding a "reply") and what the
// client keeps of them, and a close by the peer followed by the client's reconnect.
#include "ChatRecords.h"
#include "Clocks.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Clock.h"
#include "Kit/Device.h"
#include "Kit/Settings.h"
#include "Messages/ReceiveMessage.h"
#include "Messages/SingleSocketInstance.h"
#include "SandboxFixture.h"
#include "sandbox/Server.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace chatpeer {

// The account the client is expected to bind as; every control call that should reach the client
// names it.
const QString peerOwn = QStringLiteral("1001");
const QString peerPartner = QStringLiteral("1002");

// The control call over HTTP: its status and JSON answer.
std::pair<int, QJsonObject> chatControl(TestSupport::SandboxFixture &sandbox, const QJsonObject *body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(sandbox.servicesUrl() + QStringLiteral("sandbox/chat")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    QNetworkReply *reply = body ? manager.post(request, QJsonDocument(*body).toJson(QJsonDocument::Compact))
                                : manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again, and the loop would then
    // never quit.
    if (!reply->isFinished())
        loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return {status, answer};
}

QJsonArray chatConnections(TestSupport::SandboxFixture &sandbox)
{
    return QJsonDocument::fromJson(sandbox.server().chatState()).object().value(QStringLiteral("connections")).toArray();
}

QStringList chatStoredFromPartner()
{
    QStringList ids;
    for (const ReceiveMessage &m : ReceiveMessage::getMessages(peerOwn, 1, 100))
        if (m.sender == peerPartner && m.messageId != QStringLiteral("seed"))
            ids << m.messageId;
    ids.sort();
    return ids;
}

} // namespace chatpeer

using namespace chatpeer;

// Runs the real client singleton against a sandbox peer that is new for each test. init prepares
// the stores, the peer, the settings and both clocks; a test then calls connectClient, makes the
// peer act through chatControl, and reads the outcome from the peer's connection list or from the
// client's message table. Client state outlives a single test, so cleanup has to bring it back to
// unconnected.
class tst_ChatSandboxPeer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void bindAndHeartbeatAreRecorded();
    void sentFrames_data();
    void sentFrames();
    void refusedWithoutABoundAccount();
    void closeByThePeerIsFollowedByAReconnect();

private:
    bool connectClient();
    // Owned for the length of one test: made in init and released in cleanup once the client is
    // unconnected.
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
};

void tst_ChatSandboxPeer::init()
{
    TestSupport::freshStores();
    ReceiveMessage::createDataTable();
    // The partner has to be known before any frame arrives, since the client stores nothing from
    // an unknown sender.
    QVERIFY(seedChatPartner(peerOwn, peerPartner));
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    QVERIFY(sandbox->isRunning());
    // Port 0 leaves the choice of a free port to the peer, so the number returned here must reach
    // the client through the settings below before it connects.
    const quint16 port = sandbox->server().startChat(0);
    QVERIFY(port != 0);
    QCOMPARE(sandbox->server().chatPort(), port);
    // An empty chat host is the services host.
    Kit::Settings::instance().setValue(QStringLiteral("chatHost"), QString());
    Kit::Settings::instance().setValue(QStringLiteral("chatSocketPort"), port);
    // The 456 ms make the client's own time recognisable: they reappear at the end of the bind
    // timestamps, while the times the peer stamps end on a whole second.
    TestSupport::setClocks(QDateTime(QDate(2016, 3, 24), QTime(2, 0, 0, 456), QTimeZone::utc()));
    // The peer stamps frames on the whole second while the client's clock runs its timers past it.
    sandbox->server().setNow(QDateTime(QDate(2016, 3, 24), QTime(2, 0), QTimeZone::utc()));
}

void tst_ChatSandboxPeer::cleanup()
{
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    // A wanted disconnection, unlike a close by the peer. Waiting for the unconnected state before
    // the sandbox goes keeps the peer alive until the client has let go of it.
    client.cutOffSocket();
    QVERIFY(TestSupport::waitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    sandbox.reset();
    Kit::Clock::useSystemClock();
}

// Returns true once the newest connection has recorded exactly one heartbeat, or false when the
// wait runs out. Waiting for the peer's record rather than the socket state means the peer has
// already handled what the client sent, so a control call can follow at once.
bool tst_ChatSandboxPeer::connectClient()
{
    SingleSocketInstance::sharedInstance().socketConnectHost();
    return TestSupport::waitFor([&] {
        const QJsonArray list = chatConnections(*sandbox);
        return !list.isEmpty() && list.last().toObject().value(QStringLiteral("heartbeats")).toInt() == 1;
    });
}

void tst_ChatSandboxPeer::bindAndHeartbeatAreRecorded()
{
    QVERIFY(connectClient());
    const auto [status, state] = chatControl(*sandbox, nullptr);
    QCOMPARE(status, 200);
    QCOMPARE(state.value(QStringLiteral("port")).toInt(), int(sandbox->server().chatPort()));
    const QJsonArray list = state.value(QStringLiteral("connections")).toArray();
    QCOMPARE(list.size(), 1);
    const QJsonObject c = list.first().toObject();
    QCOMPARE(c.value(QStringLiteral("account")).toString(), peerOwn);
    QCOMPARE(c.value(QStringLiteral("binds")).toInt(), 1);
    QCOMPARE(c.value(QStringLiteral("heartbeats")).toInt(), 1);
    QCOMPARE(c.value(QStringLiteral("open")).toBool(), true);
    QCOMPARE(c.value(QStringLiteral("channel")).toString(), QStringLiteral("IOS"));
    QCOMPARE(c.value(QStringLiteral("deviceId")).toString(), ShareMethod::getIOSUUID());
    QCOMPARE(c.value(QStringLiteral("device")).toString(), Kit::Device::model());
    // 02:00:00.456 UTC on 24 March 2016 in milliseconds since the epoch, the client clock set in
    // init.
    QCOMPARE(c.value(QStringLiteral("timestamp")).toString(), QStringLiteral("1458784800456"));
}

void tst_ChatSandboxPeer::sentFrames_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("count");     // frames asked for ("several")
    QTest::addColumn<int>("kept");      // rows the client stored from them
    QTest::newRow("whole") << "whole" << 1 << 1;
    QTest::newRow("several in one write") << "several" << 4 << 4;
    QTest::newRow("split across writes") << "split" << 1 << 1;
    QTest::newRow("split inside a Chinese character") << "splitInCharacter" << 1 << 1;
    // From here on the rows expect nothing stored, though the peer still answers 200 with one mid
    // for each frame.
    QTest::newRow("malformed") << "malformed" << 1 << 0;
    QTest::newRow("another type") << "otherType" << 1 << 0;
    QTest::newRow("unknown sender") << "unknownSender" << 1 << 0;
    // The frame is a complete message apart from the word in it, which makes the client end the
    // frame early, so no row is stored.
    QTest::newRow("holding a reply: it ends the frame first") << "reply" << 1 << 0;
}

// Sends the frames of one row, then a marker message on the same account, and compares the stored
// ids with the mids the peer reported. The marker gives the rows that keep nothing a definite end
// to wait for, and its arrival shows that the client still reads whole messages after a broken or
// ignored frame.
void tst_ChatSandboxPeer::sentFrames()
{
    QFETCH(QString, how);
    QFETCH(int, count);
    QFETCH(int, kept);
    QVERIFY(connectClient());
    const QJsonObject ask{{QStringLiteral("account"), peerOwn},
                          {QStringLiteral("how"), how},
                          {QStringLiteral("count"), count},
                          {QStringLiteral("sender"), peerPartner},
                          {QStringLiteral("content"), QStringLiteral("明天发货吗？")}};
    const auto [status, answer] = chatControl(*sandbox, &ask);
    QCOMPARE(status, 200);
    const QJsonArray mids = answer.value(QStringLiteral("mids")).toArray();
    QCOMPARE(mids.size(), count);
    // A whole message after them: once it is stored, everything before it was handled.
    const QJsonObject marker{{QStringLiteral("account"), peerOwn},
                             {QStringLiteral("sender"), peerPartner},
                             {QStringLiteral("mid"), QStringLiteral("marker")}};
    QCOMPARE(chatControl(*sandbox, &marker).first, 200);
    QVERIFY(TestSupport::waitFor([] { return chatStoredFromPartner().contains(QStringLiteral("marker")); }));
    QStringList expected;
    if (kept > 0)
        for (const QJsonValue &mid : mids)
            expected << mid.toString();
    // With "several" this makes five ids, the four mids and the marker; with "malformed" the
    // marker alone.
    expected << QStringLiteral("marker");
    expected.sort();
    QCOMPARE(chatStoredFromPartner(), expected);
    if (kept > 0) {
        const auto stored = ReceiveMessage::getLatestMessage(peerPartner);
        QVERIFY(stored);
        // The peer's clock stands at 02:00:00 UTC and the stored text is eight hours ahead of it.
        // The marker is stamped from the same clock, so it does not matter which of the messages
        // counts as the latest.
        QCOMPARE(stored->time, QStringLiteral("2016-03-24 10:00:00"));
    }
    for (const ReceiveMessage &m : ReceiveMessage::getMessages(peerOwn, 1, 100))
        if (m.messageId != QStringLiteral("seed") && m.messageId != QStringLiteral("marker"))
            QCOMPARE(m.content, QStringLiteral("明天发货吗？"));
}

// Three requests the peer answers with 409 although a client is connected: an account that no
// connection has bound, a missing sender, and a value of "how" it does not know.
void tst_ChatSandboxPeer::refusedWithoutABoundAccount()
{
    QVERIFY(connectClient());
    const QJsonObject ask{{QStringLiteral("account"), QStringLiteral("4242")},
                          {QStringLiteral("sender"), peerPartner}};
    QCOMPARE(chatControl(*sandbox, &ask).first, 409);
    const QJsonObject noSender{{QStringLiteral("account"), peerOwn}};
    QCOMPARE(chatControl(*sandbox, &noSender).first, 409);
    const QJsonObject unknownWay{{QStringLiteral("account"), peerOwn},
                                 {QStringLiteral("sender"), peerPartner},
                                 {QStringLiteral("how"), QStringLiteral("sideways")}};
    QCOMPARE(chatControl(*sandbox, &unknownWay).first, 409);
}

void tst_ChatSandboxPeer::closeByThePeerIsFollowedByAReconnect()
{
    QVERIFY(connectClient());
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    const QJsonObject close{{QStringLiteral("account"), peerOwn}, {QStringLiteral("how"), QStringLiteral("close")}};
    QCOMPARE(chatControl(*sandbox, &close).first, 200);
    QVERIFY(TestSupport::waitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    // Tells this close apart from cutOffSocket: the client did not ask for it, so a reconnect is
    // due.
    QVERIFY(!client.disconnectionWanted());
    // One millisecond short of the delay. Queued work is run before the count is checked, so a
    // reconnect that came too early would have its chance to show.
    Kit::Clock::advance(SingleSocketInstance::reconnectMs - 1);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(chatConnections(*sandbox).size(), 1);
    Kit::Clock::advance(1);
    QVERIFY(TestSupport::waitFor([&] {
        const QJsonArray list = chatConnections(*sandbox);
        // The list keeps closed connections, so the reconnect appears as a second entry at index 1
        // while the first stays at index 0. The heartbeat is awaited so that the checks below do
        // not run ahead of the bind.
        return list.size() == 2 && list.at(1).toObject().value(QStringLiteral("heartbeats")).toInt() == 1;
    }));
    const QJsonObject second = chatConnections(*sandbox).at(1).toObject();
    QCOMPARE(second.value(QStringLiteral("binds")).toInt(), 1);
    // The new bind carries the time of the reconnect.
    QCOMPARE(second.value(QStringLiteral("timestamp")).toString(), QStringLiteral("1458784810456"));
    QCOMPARE(chatConnections(*sandbox).at(0).toObject().value(QStringLiteral("open")).toBool(), false);
}

MALL_TEST_MAIN(tst_ChatSandboxPeer)
#include "tst_ChatSandboxPeer.moc"
