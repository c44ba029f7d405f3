// The chat socket client against a loopback chat peer: the bind and heartbeat frames on the test
// clock, message frames in every split the network may make (stored rows and badge refreshes),
// the reconnect after a close the application did not ask for, and the two HTTP form calls.
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Common/Models/MineInfo.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "DataBase/MallDatabase.h"
#include "Kit/Clock.h"
#include "Kit/Device.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Settings.h"
#include "Messages/ChatFrameBuffer.h"
#include "Messages/ChatFrameRules.h"
#include "Messages/ReceiveMessage.h"
#include "Messages/SingleSocketInstance.h"
#include "Messages/SocketStateDeletegate.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace chatsocket {

// The signed-in seller. init() stores it as seller_id, the bind frame must carry it as account,
// and chatFrame() writes the same 1200 as receiver, so these change together.
const QString chatOwn = QStringLiteral("1200");
// The one sender with a seeded row. chatFrame() uses the same 1201 by default, and storedIds()
// counts this sender alone.
const QString chatPartner = QStringLiteral("1201");

// The chat host's socket side: takes connections and keeps what each one sent.
class ChatPeer
{
public:
    ChatPeer()
    {
        // Port 0 lets the system pick a free port; init() reads it back with serverPort() and
        // hands it to the client through the settings.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                // Taken before the append, so it is this connection's place in both lists. The
                // lists only grow, which keeps a captured index valid after later connections
                // arrive.
                const int index = int(received.size());
                connections << s;
                received << QByteArray();
                // One frame may arrive over several reads, so bytes are appended and frames are
                // counted from the whole buffer.
                QObject::connect(s, &QTcpSocket::readyRead, s,
                                 [this, s, index] { received[index] += s->readAll(); });
            }
        });
    }
    // Counts the 0x08 byte that ends a frame: a bind followed by a heartbeat gives 2. A connection
    // that has not arrived yet gives 0, so this can be polled before the client connects.
    int frames(int connection) const
    {
        return connection < received.size() ? int(received[connection].count('\x08')) : 0;
    }
    // Waits for at least count frames. A surplus frame passes here, so tests that allow no extra
    // compare the buffer or the exact number afterwards.
    bool waitFrames(int connection, int count)
    {
        return TestSupport::waitFor([&] { return frames(connection) >= count; });
    }
    // Goes to the newest connection and needs one to exist; tests therefore call waitFrames()
    // first.
    void send(const QByteArray &bytes) { connections.last()->write(bytes); }
    QTcpServer server;
    // The server owns the sockets. A deleted one reads as null here, which is why some waits test
    // the entry before asking for its state.
    QList<QPointer<QTcpSocket>> connections;
    QList<QByteArray> received;
};

// A one-shot HTTP endpoint: keeps the request and answers it with the given body.
class HttpPeer
{
public:
    // The parameter hides the member of the same name and has been moved from by the time the body
    // runs, so the handler below spells out this->answer.
    explicit HttpPeer(QByteArray answer) : answer(std::move(answer))
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            QTcpSocket *s = server.nextPendingConnection();
            // Runs for every piece that arrives and returns until the request is whole; request
            // keeps the bytes between runs.
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                request += s->readAll();
                const qsizetype head = request.indexOf("\r\n\r\n");
                if (head < 0)
                    return;
                const QByteArray length = header("Content-Length");
                // The 4 is the blank line's length. With the head ending at 200 and a
                // Content-Length of 46, the answer goes out once 250 bytes are in. Without the
                // header the length converts to 0 and the end of the head is enough.
                if (request.size() - head - 4 < length.toLongLong())
                    return;
                s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                         + QByteArray::number(this->answer.size()) + "\r\nConnection: close\r\n\r\n"
                         + this->answer);
                // Closes only after the pending answer bytes are written, so the reply is not cut
                // short.
                s->disconnectFromHost();
            });
        });
    }
    // Looks in the head only, so a colon in the body cannot match. Names compare without case,
    // trimmed() removes the \r left by splitting at \n, and an absent header gives an empty array.
    QByteArray header(const QByteArray &name) const
    {
        for (const QByteArray &line : request.left(request.indexOf("\r\n\r\n")).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
    // Meaningful once the blank line has arrived; the test reads it after sendMessage() has
    // returned a reply.
    QByteArray body() const { return request.mid(request.indexOf("\r\n\r\n") + 4); }
    QByteArray answer;
    QByteArray request;
    QTcpServer server;
};

// Builds one complete frame including its closing 0x08, so frames can be joined with + into a
// stream. The timestamp is the same in each, and the default content holds multi-byte characters
// for the split tests.
QByteArray chatFrame(const QByteArray &mid, const QByteArray &sender = "1201",
                     const QByteArray &type = "0", const QByteArray &content = "在吗？你好")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><message><mid>" + mid + "</mid><type>" + type
        + "</type><content>" + content + "</content><sender>" + sender
        + "</sender><receiver>1200</receiver><timestamp>1458798000000</timestamp></message>\x08";
}

// Leaves out the row init() seeds, so an empty list means that nothing from the partner was stored
// by the test.
QStringList storedIds()
{
    QStringList ids;
    for (const ReceiveMessage &m : ReceiveMessage::getMessages(chatOwn, 1, 100))
        if (m.sender == chatPartner && m.messageId != QStringLiteral("seed"))
            ids << m.messageId;
    // The ids have equal length, so text order is number order, the order in which the expected
    // lists are written.
    ids.sort(); // they share one time
    return ids;
}

// Keeps ids in the order of delivery, so a test can check the order as well as the count.
struct Listener : SocketStateDeletegate
{
    void receiveMessage(const ReceiveMessage &message) override { heard << message.messageId; }
    QStringList heard;
};

} // namespace chatsocket

using namespace chatsocket;

class tst_ChatSocketClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    // Qt Test runs slots in the order of declaration, so this one has to stay first: the tests
    // below leave a client that has already connected.
    void cutOffBeforeAnyConnectChangesNothing();
    void bindThenOneHeartbeatOnTheClock();
    void framesInAnySplit_data();
    void framesInAnySplit();
    void listeningPageGetsTheMessageOnALaterTurn();
    void reconnectsTenSecondsAfterAServerClose();
    void aCutOffSocketKeepsItsMarkOnlyForItself();
    void sendPostsTheForm_data();
    void sendPostsTheForm();
    void sendFailuresGiveNoReply();

private:
    // Made by init() and deleted by cleanup(), after the client has disconnected from it.
    ChatPeer *peer = nullptr;
    // Stands for this test object in the notification centre for the whole run.
    QObject observer;
    // Number of showPushNoticebtn notifications since init() zeroed it.
    int badges = 0;
};

void tst_ChatSocketClient::initTestCase()
{
    // Registered once for all tests; init() resets only the counter, so a post is not counted once
    // per test already run.
    Kit::NotificationCenter::defaultCenter().addObserver(
        &observer, QStringLiteral("showPushNoticebtn"), [this](const Kit::Notification &) { ++badges; });
}

void tst_ChatSocketClient::init()
{
    TestSupport::freshStores();
    // Needed on the fresh stores before the seed row can be saved below.
    ReceiveMessage::createDataTable();
    auto info = std::make_shared<MineInfo>();
    info->seller_id = chatOwn.toLongLong();
    Singleton::shareInstance()->sellerInfo = info;
    // The partner has chatted before: its messages are taken.
    ReceiveMessage seed;
    // This id is the one storedIds() skips, so the seed never appears among the expected rows.
    seed.messageId = QStringLiteral("seed");
    seed.sender = chatPartner;
    seed.receiver = chatOwn;
    seed.time = QStringLiteral("2016-03-01 10:00:00");
    seed.isread = 1;
    QVERIFY(ReceiveMessage::save(seed));
    peer = new ChatPeer;
    Kit::Settings::instance().setValue(QStringLiteral("chatHost"), QStringLiteral("http://127.0.0.1"));
    // The peer has to be listening by now, since its port was chosen by the system.
    Kit::Settings::instance().setValue(QStringLiteral("chatSocketPort"), peer->server.serverPort());
    // This moment is 1458798000123 in milliseconds since 1970, the very timestamp the bind test
    // expects. The odd 123 ms shows that the frame keeps milliseconds.
    Kit::Clock::setNow(QDateTime(QDate(2016, 3, 24), QTime(5, 40, 0, 123), QTimeZone::utc()));
    // Reset last, so nothing posted during set-up is counted.
    badges = 0;
}

// The client is one shared object that outlives each test, so it has to be left without a delegate
// and unconnected before its peer goes away.
void tst_ChatSocketClient::cleanup()
{
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    client.setDelegate(nullptr);
    // Comes before the peer is deleted. A close from the peer's side would count as one the
    // application did not ask for and would start the wait for a reconnect.
    client.cutOffSocket();
    QVERIFY(TestSupport::waitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    delete peer;
    peer = nullptr;
    Kit::Clock::useSystemClock();
}

void tst_ChatSocketClient::cutOffBeforeAnyConnectChangesNothing()
{
    // Runs first: the client has never connected in this process.
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    client.cutOffSocket();
    // With no socket to close, the call must leave no mark behind; a leftover mark would hold back
    // the reconnect checked below.
    QVERIFY(!client.disconnectionWanted());
    QCOMPARE(client.state(), QAbstractSocket::UnconnectedState);
    // A connect after it is an ordinary one: a server close is followed by a reconnect.
    client.socketConnectHost();
    // The two frames are the bind and the heartbeat that follows it at once.
    QVERIFY(peer->waitFrames(0, 2));
    peer->connections[0]->disconnectFromHost();
    QVERIFY(TestSupport::waitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    Kit::Clock::advance(SingleSocketInstance::reconnectMs);
    // Index 1 is a second connection, so its two frames prove that the client reconnected and
    // bound again.
    QVERIFY(peer->waitFrames(1, 2));
}

void tst_ChatSocketClient::bindThenOneHeartbeatOnTheClock()
{
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    client.socketConnectHost();
    QVERIFY(peer->waitFrames(0, 2));
    // Written out byte by byte. The device id and model come from the same functions the
    // application has, because they differ between machines; account and timestamp come from
    // init().
    const QByteArray bind
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sent><key>client_bind</key><timestamp>"
          "1458798000123</timestamp><data><account>1200</account><deviceId>"
        + ShareMethod::getIOSUUID().toUtf8() + "</deviceId><channel>IOS</channel><device>"
        + Kit::Device::model().toUtf8() + "</device></data></sent>\x08";
    const QByteArray heartbeat = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sent><key>"
                                 "client_heartbeat</key></sent>\x08";
    // Compares the whole buffer, so order counts and no extra byte may stand between or after the
    // two frames.
    QCOMPARE(peer->received[0], bind + heartbeat);
    // The two steps add up to exactly one interval, and the final comparison allows a single beat
    // for both together.
    Kit::Clock::advance(SingleSocketInstance::heartbeatMs - 1);
    Kit::Clock::advance(1);
    QVERIFY(peer->waitFrames(0, 3));
    // Everything the client wrote has arrived once its close arrives: one timer, one beat.
    client.cutOffSocket();
    QVERIFY(TestSupport::waitFor([&] { return !peer->connections[0] || peer->connections[0]->state() != QAbstractSocket::ConnectedState || peer->connections[0]->atEnd(); }));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(peer->received[0], bind + heartbeat + heartbeat);
}

void tst_ChatSocketClient::framesInAnySplit_data()
{
    QTest::addColumn<QByteArray>("stream");
    // Byte offsets at which one write ends and the next begins; an empty list sends the stream in
    // one write.
    QTest::addColumn<QList<int>>("cuts");
    QTest::addColumn<int>("kept"); // frames that reach the parser
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("badgeRefreshes");

    const QByteArray a = chatFrame("1050001");
    const QByteArray b = chatFrame("1050002");
    const QByteArray c = chatFrame("1050003");
    // indexOf() gives the first byte of a three-byte character. One further, the cut leaves one
    // byte in the first write and two in the second.
    const int inChar = int(a.indexOf("在")) + 1;
    QTest::newRow("whole") << a << QList<int>{} << 1 << QStringList{"1050001"} << 1;
    QTest::newRow("three in one write: one refresh")
        << a + b + c << QList<int>{} << 3 << QStringList{"1050001", "1050002", "1050003"} << 1;
    // Offset 30 lies inside the first frame's XML declaration, and size + 5 lies five bytes into
    // the second frame. The second write completes the first frame and the third completes the
    // other: two batches, two refreshes.
    QTest::newRow("split across writes")
        << a + b << QList<int>{30, int(a.size()) + 5} << 2 << QStringList{"1050001", "1050002"}
        << 2;
    QTest::newRow("split inside a Chinese character")
        << a << QList<int>{inChar} << 1 << QStringList{"1050001"} << 1;
    // The first message is stored although no refresh follows, because the refresh depends on the
    // last frame of the batch.
    QTest::newRow("last one of another type: no refresh")
        << a + chatFrame("1050004", "1201", "1") << QList<int>{} << 2 << QStringList{"1050001"}
        << 0;
    // No row from 1299 exists, so the frame is parsed and counted but not stored.
    QTest::newRow("unknown sender") << chatFrame("1050005", "1299") << QList<int>{} << 1
                                    << QStringList{} << 0;
    // The unclosed mid breaks the XML. The frame still counts as handled, and the message after it
    // must be stored as usual.
    QTest::newRow("malformed then a message")
        << QByteArray("<?xml version=\"1.0\"?><message><mid>9</message>\x08") + b << QList<int>{}
        << 2 << QStringList{"1050002"} << 1;
    // The mid stands after the reply and must not lead to a stored row, though the sender is the
    // known partner.
    QTest::newRow("reply ends its frame")
        << QByteArray("<?xml version=\"1.0\"?><message><reply>ok</reply><mid>1050006</mid>"
                      "<sender>1201</sender></message>\x08")
        << QList<int>{} << 1 << QStringList{} << 0;
    QByteArray invalid = a;
    // The bytes FF and FE never occur in UTF-8. This frame is dropped before the parser, so only
    // one of the two counts as handled.
    invalid.replace("在", "\xff\xfe\xfd");
    QTest::newRow("invalid UTF-8 dropped") << invalid + b << QList<int>{} << 1
                                           << QStringList{"1050002"} << 1;
}

void tst_ChatSocketClient::framesInAnySplit()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<int>, cuts);
    QFETCH(int, kept);
    QFETCH(QStringList, stored);
    QFETCH(int, badgeRefreshes);
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    int handled = 0;
    // Kept so that it can be cut before the function ends: the lambda refers to the local handled,
    // while the client lives on.
    QMetaObject::Connection counting
        = connect(&client, &SingleSocketInstance::frameHandled, this, [&] { ++handled; });
    client.socketConnectHost();
    QVERIFY(peer->waitFrames(0, 2));
    int from = 0;
    QList<int> all = cuts;
    // The stream's end closes the last piece, so a row without cuts runs the loop once.
    all << int(stream.size());
    for (int cut : all) {
        peer->send(stream.mid(from, cut - from));
        peer->connections[0]->flush();
        from = cut;
        // The frames this piece completes are handled before the next piece goes, so each
        // batch that ends a frame is its own read.
        ChatFrameBuffer sofar;
        // A new buffer fed with everything sent so far tells how many frames are complete. For the
        // row split at 30 and size + 5 that is 0, 1 and 2. A result of 0 waits for nothing; the
        // pieces may then merge into one read, which changes no batch because no frame has ended.
        const int completed = int(sofar.feed(stream.left(cut)).size());
        QVERIFY(TestSupport::waitFor([&] { return handled >= completed; }));
    }
    QVERIFY(TestSupport::waitFor([&] { return handled >= kept; }));
    QVERIFY(TestSupport::runQueued());
    disconnect(counting);
    // The waits accept more than kept, so the exact check comes after the queued work has run.
    QCOMPARE(handled, kept);
    QCOMPARE(storedIds(), stored);
    for (const ReceiveMessage &m : ReceiveMessage::getMessages(chatOwn, 1, 100))
        if (stored.contains(m.messageId))
            QCOMPARE(m.isread, 0);
    QCOMPARE(badges, badgeRefreshes);
}

void tst_ChatSocketClient::listeningPageGetsTheMessageOnALaterTurn()
{
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    Listener listener;
    client.setDelegate(&listener);
    QStringList heardInside;
    // Takes a copy of what the page has heard at each handled frame. The last copy is made after
    // the second frame, so an empty one shows that neither message was delivered during handling.
    QMetaObject::Connection c = connect(&client, &SingleSocketInstance::frameHandled, this,
                                        [&] { heardInside = listener.heard; });
    client.socketConnectHost();
    QVERIFY(peer->waitFrames(0, 2));
    peer->send(chatFrame("1050010") + chatFrame("1050011"));
    QVERIFY(TestSupport::waitFor([&] { return listener.heard.size() == 2; }));
    disconnect(c);
    QVERIFY(heardInside.isEmpty()); // not while the frames were being handled
    QCOMPARE(listener.heard, (QStringList{"1050010", "1050011"}));
    // While a page listens, it gets the messages and no badge refresh is posted.
    QCOMPARE(badges, 0);
    // A page that went before the message's turn hears nothing.
    peer->send(chatFrame("1050012"));
    QVERIFY(TestSupport::waitFor([&] { return storedIds().contains(QStringLiteral("1050012")); }));
    // The row is stored while the frame is handled and delivery waits for a later turn, so the
    // page is removed between the two.
    client.setDelegate(nullptr);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(listener.heard.size(), 2);
}

void tst_ChatSocketClient::reconnectsTenSecondsAfterAServerClose()
{
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    client.socketConnectHost();
    QVERIFY(peer->waitFrames(0, 2));
    peer->connections[0]->disconnectFromHost();
    QVERIFY(TestSupport::waitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    // One millisecond short of the wait: the client must not have tried yet.
    Kit::Clock::advance(SingleSocketInstance::reconnectMs - 1);
    QCOMPARE(client.state(), QAbstractSocket::UnconnectedState);
    // The stopped heartbeat of the closed connection writes nothing anywhere.
    Kit::Clock::advance(1);
    // Checked without an event loop turn in between, so the clock step itself must start the
    // connection.
    QVERIFY(client.state() != QAbstractSocket::UnconnectedState);
    QVERIFY(peer->waitFrames(1, 2));
    QVERIFY(peer->received[1].startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sent><key>client_bind</key>"));
    // One heartbeat timer: one beat per 180 s.
    Kit::Clock::advance(SingleSocketInstance::heartbeatMs);
    QVERIFY(peer->waitFrames(1, 3));
    client.cutOffSocket();
    QVERIFY(TestSupport::waitFor([&] {
        return !peer->connections[1] || peer->connections[1]->state() == QAbstractSocket::UnconnectedState
            || peer->connections[1]->atEnd();
    }));
    QVERIFY(TestSupport::runQueued());
    // Bind, first heartbeat and one timed beat. A timer surviving from the first connection would
    // add a fourth frame.
    QCOMPARE(peer->frames(1), 3);
    // The final cut-off brought no third connection.
    QCOMPARE(peer->connections.size(), 2);
}

void tst_ChatSocketClient::aCutOffSocketKeepsItsMarkOnlyForItself()
{
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    client.socketConnectHost();
    QVERIFY(peer->waitFrames(0, 2));
    client.cutOffSocket();
    QVERIFY(client.disconnectionWanted());
    QVERIFY(TestSupport::waitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    // Three times the usual wait passes, so a reconnect that was only late would show as well.
    Kit::Clock::advance(SingleSocketInstance::reconnectMs * 3);
    QCOMPARE(client.state(), QAbstractSocket::UnconnectedState);
    // A later connection is unmarked: the server closing it brings a reconnect again.
    client.socketConnectHost();
    // The mark must be gone as soon as the connect call returns, before the bind arrives.
    QVERIFY(!client.disconnectionWanted());
    QVERIFY(peer->waitFrames(1, 2));
    peer->connections[1]->disconnectFromHost();
    QVERIFY(TestSupport::waitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    Kit::Clock::advance(SingleSocketInstance::reconnectMs);
    QVERIFY(peer->waitFrames(2, 2));
}

void tst_ChatSocketClient::sendPostsTheForm_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("plain") << "hello" << QByteArray("receiver=1201&sender=1200&content=hello&type=0");
    // The text is percent-encoded as UTF-8, so 你 becomes E4 BD A0. A space is %20 and not a plus,
    // and & and = are escaped so that the content cannot split the form into more fields.
    QTest::newRow("Chinese and form characters")
        << "你好 a&b=c" << QByteArray("receiver=1201&sender=1200&content=%E4%BD%A0%E5%A5%BD%20a%26b%3Dc&type=0");
}

void tst_ChatSocketClient::sendPostsTheForm()
{
    QFETCH(QString, content);
    QFETCH(QByteArray, body);
    HttpPeer http("{\"code\":200,\"data\":{\"id\":\"1050100\",\"createTime\":\"1458798000000\"}}");
    Kit::Settings::instance().setValue(QStringLiteral("chatHttpPort"), http.server.serverPort());
    // HttpPeer answers from this same thread, so the call has to let events run while it waits for
    // the reply.
    const std::optional<QString> reply = SingleSocketInstance::sharedInstance().sendMessage(
        content, chatOwn, chatPartner, 0);
    QVERIFY(reply);
    // The caller gets the reply's body as it came, not a parsed value.
    QCOMPARE(*reply, QString::fromUtf8(http.answer));
    QVERIFY(http.request.startsWith("POST /ichat/cgi/message_send.api HTTP/1.1\r\n"));
    QCOMPARE(http.body(), body);
    QCOMPARE(http.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    // The request carries both spellings, and each must hold the body's size in bytes; for the
    // plain row that is 46.
    QCOMPARE(http.header("Content-Lenght"), QByteArray::number(body.size()));
    QCOMPARE(http.header("Content-Length"), QByteArray::number(body.size()));
}

void tst_ChatSocketClient::sendFailuresGiveNoReply()
{
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    {
        // The inner blocks give each failure its own port and end the first before the second
        // begins.
        TestSupport::ClosedPort closed;
        Kit::Settings::instance().setValue(QStringLiteral("chatHttpPort"), closed.port());
        QVERIFY(!client.sendMessage(QStringLiteral("x"), chatOwn, chatPartner, 0));
    }
    {
        TestSupport::HeldServer held;
        Kit::Settings::instance().setValue(QStringLiteral("chatHttpPort"), held.port());
        // Lets the poll move the clock once only, however often it fires.
        bool stepped = false;
        // While the send waits, the clock passes its 5 s.
        QTimer poll;
        // The send below does not return until it gives up, so the clock has to be moved from
        // inside its wait. The poll is a plain QTimer and runs on real time, not on the test
        // clock.
        connect(&poll, &QTimer::timeout, this, [&] {
            if (held.held() == 1 && !stepped) {
                stepped = true;
                Kit::Clock::advance(SingleSocketInstance::httpTimeoutMs);
            }
        });
        poll.start(5);
        QVERIFY(!client.sendMessage(QStringLiteral("x"), chatOwn, chatPartner, 0));
        // Shows that the request had reached the server and the time limit had passed, so the
        // empty result is not an earlier failure.
        QVERIFY(stepped);
    }
}

MALL_TEST_MAIN(tst_ChatSocketClient)
#include "tst_ChatSocketClient.moc"
