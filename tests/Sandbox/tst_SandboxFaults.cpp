// Fault injection: each mode's wire behaviour, what a fault matches, and the control calls.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QJsonDocument>
#include <QStringDecoder>
#include <QTcpSocket>

using namespace SandboxTest;
using Sandbox::Fault;
using Sandbox::RequestEnvelope;

namespace {

// Carries no sellerAction, so a fault that names an action passes it by, while one that names only
// its service or method can hit it. Unfaulted, the answer is the shop address that
// delayAnswersLater compares.
RequestEnvelope configCall()
{
    return RequestEnvelope(QStringLiteral("GetConfigKey"), {{QStringLiteral("key"), QStringLiteral("shopurl")}});
}

// An empty service, method or action matches anything, so only the filled fields narrow the fault;
// three empty ones hit every request. The tests set delayMs, code, message or times on the
// returned copy before they hand it to addFault, since the server is given the fault as it stands
// then.
Fault faultFor(const QString &service, const QString &method, const QString &action, Fault::Mode mode)
{
    Fault fault;
    fault.service = service;
    fault.method = method;
    fault.action = action;
    fault.mode = mode;
    return fault;
}

// The answer as it came over the wire, unparsed. closedByServer is needed beside the bytes,
// because a server that hangs and one that hangs up both leave them empty.
struct RawAnswer
{
    QByteArray bytes;
    bool closedByServer = false;
};

// Posts an envelope on a fresh connection of its own.
void rawSend(QTcpSocket &socket, quint16 port, const QString &service, const RequestEnvelope &envelope)
{
    // Content-Length has to count bytes, not characters, so the envelope is serialised first and
    // measured as a byte array.
    const QByteArray body = envelope.toXml();
    socket.connectToHost(QHostAddress::LocalHost, port);
    // The system completes a connection to a listening port before the server accepts it, so this
    // blocking wait needs no turn of the event loop.
    socket.waitForConnected(TestSupport::waitLimitMs);
    // The write only fills the socket's buffer. The bytes leave when the event loop runs, so the
    // caller has to wait with something that spins it, as qWaitFor does.
    socket.write("POST /" + service.toUtf8() + ".asmx HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 "Content-Type: text/xml;charset=utf-8\r\nSOAPAction: http://tempuri.org/" + envelope.method().toUtf8()
                 + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
}

// Posts an envelope on a fresh connection and reads until the server closes it or the time is
// up (a limit for a server that hangs, not an expectation).
RawAnswer rawPost(quint16 port, const QString &service, const RequestEnvelope &envelope, int waitMs = TestSupport::waitLimitMs)
{
    QTcpSocket socket;
    rawSend(socket, port, service, envelope);
    RawAnswer answer;
    // The condition also does the reading: each try drains the socket, then looks whether it has
    // left the connected state. The result is false when waitMs runs out first, so a server that
    // keeps the connection open costs the whole wait.
    answer.closedByServer = QTest::qWaitFor([&] {
        answer.bytes += socket.readAll();
        return socket.state() != QAbstractSocket::ConnectedState;
    }, waitMs);
    // Takes what is still buffered when the wait ends, whether by the close or by the time limit.
    answer.bytes += socket.readAll();
    return answer;
}

} // namespace

// Every test builds its own Fixture and adds its faults to that server, so a fault that matches
// every request need not be removed at the end of a test.
class tst_SandboxFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void delayAnswersLater();
    void timeoutNeverAnswers();
    void closeEndsTheConnectionWithoutAnswer();
    void http500AnswersASoapFault();
    void notUtf8AnswersBytesThatAreNoUtf8();
    void noResultLeavesTheResultElementOut();
    void notJsonAnswersTextThatIsNoJson();
    void codeAnswersTheGivenCodeAndMessage();
    // Qt Test runs this slot first and then calls the test of the same name once for each row.
    void faultsMatchTheirServiceMethodOrAction_data();
    void faultsMatchTheirServiceMethodOrAction();
    void faultsSetForSomeTimesAreUsedUp();
    void controlCalls();
    void controlCallsRefuseBadFaults_data();
    void controlCallsRefuseBadFaults();
};

void tst_SandboxFaults::delayAnswersLater()
{
    Fixture f;
    Fault fault = faultFor(QString(), QString(), QString(), Fault::Mode::Delay);
    fault.delayMs = 300;
    f.server.addFault(fault);
    QElapsedTimer timer;
    // Started before the request is sent, and only the lower bound is checked: a slow machine can
    // make the answer later, but never earlier than the 300 ms.
    timer.start();
    const auto result = f.call(QStringLiteral("LoginService"), configCall());
    QVERIFY(timer.elapsed() >= 300);
    QCOMPARE(result.status, 200);
    // The delayed answer is the ordinary one, so the mode changes the time and not the content.
    QCOMPARE(result.resultText, f.server.baseUrl() + QStringLiteral("/shop.html?seller_id=0"));
}

void tst_SandboxFaults::timeoutNeverAnswers()
{
    Fixture f;
    // Only the service is named, which leaves UploadService free to answer below.
    f.server.addFault(faultFor(QStringLiteral("LoginService"), QString(), QString(), Fault::Mode::Timeout));
    const qint64 before = f.server.requestCount();
    QTcpSocket socket;
    rawSend(socket, f.port, QStringLiteral("LoginService"), configCall());
    // Without this wait an empty socket would prove nothing, as the request might not have reached
    // the server yet.
    QVERIFY(TestSupport::waitFor([&] { return f.server.requestCount() == before + 1; }));
    // Other services still answer meanwhile; once one has, the held request has had its turn.
    QCOMPARE(f.call(QStringLiteral("UploadService"), RequestEnvelope(QStringLiteral("AppIsAnIntranet"), {})).code(),
             QStringLiteral("0000"));
    QVERIFY(TestSupport::runQueued());
    // Silence alone would also fit the Close mode; the connection still being open is what makes
    // this a timeout.
    QVERIFY(socket.readAll().isEmpty());
    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);

    // The fault has no times set, so it still holds for a second request. The 500 ms limit keeps
    // the test from waiting out an answer that does not come.
    const auto viaClient = f.call(QStringLiteral("LoginService"), configCall(), 500);
    QVERIFY(!viaClient.finished);
}

void tst_SandboxFaults::closeEndsTheConnectionWithoutAnswer()
{
    Fixture f;
    f.server.addFault(faultFor(QString(), QStringLiteral("GetConfigKey"), QString(), Fault::Mode::Close));
    // A raw socket is used because an HTTP client reports an error without telling whether a few
    // bytes came before the close.
    const RawAnswer answer = rawPost(f.port, QStringLiteral("LoginService"), configCall());
    QVERIFY(answer.closedByServer);
    QVERIFY(answer.bytes.isEmpty());

    const auto viaClient = f.call(QStringLiteral("LoginService"), configCall());
    QVERIFY(viaClient.finished);
    QVERIFY(viaClient.error != QNetworkReply::NoError);
    // No status line arrived, so there is no HTTP status to report and the value stays 0.
    QCOMPARE(viaClient.status, 0);
}

void tst_SandboxFaults::http500AnswersASoapFault()
{
    Fixture f;
    Fault fault = faultFor(QString(), QString(), QString(), Fault::Mode::Http500);
    // Text outside ASCII, so that the check on the body also shows it is sent as UTF-8.
    fault.message = QStringLiteral("数据库连接失败");
    f.server.addFault(fault);
    const auto result = f.call(QStringLiteral("LoginService"), configCall());
    QCOMPARE(result.status, 500);
    QVERIFY(result.body.contains("<soap:Fault>"));
    QVERIFY(result.body.contains(QStringLiteral("数据库连接失败").toUtf8()));
    QVERIFY(!result.hasResult);
}

void tst_SandboxFaults::notUtf8AnswersBytesThatAreNoUtf8()
{
    Fixture f;
    f.server.addFault(faultFor(QString(), QString(), QString(), Fault::Mode::NotUtf8));
    const auto result = f.call(QStringLiteral("LoginService"), configCall());
    QCOMPARE(result.status, 200);
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() returns a lazy object, and the conversion runs only when it is turned into a
    // QString. This otherwise unused variable is therefore what sets the error state read below.
    const QString text = decoder.decode(result.body);
    Q_UNUSED(text);
    QVERIFY(decoder.hasError());
}

void tst_SandboxFaults::noResultLeavesTheResultElementOut()
{
    Fixture f;
    f.server.addFault(faultFor(QString(), QString(), QString(), Fault::Mode::NoResult));
    const auto result = f.call(QStringLiteral("LoginService"), configCall());
    QCOMPARE(result.status, 200);
    // The search text leaves the tag open, so attributes may follow the name. The response element
    // is there and only the result inside it is missing.
    QVERIFY(result.body.contains("<GetConfigKeyResponse"));
    QVERIFY(!result.hasResult);
}

void tst_SandboxFaults::notJsonAnswersTextThatIsNoJson()
{
    Fixture f;
    // The action is matched against the sellerAction parameter of the call below.
    f.server.addFault(faultFor(QString(), QString(), QStringLiteral("seller_basic_info"), Fault::Mode::NotJson));
    const auto result = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                   {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")}});
    QCOMPARE(result.status, 200);
    QVERIFY(result.hasResult);
    // An empty text would fail to parse as well, so this makes sure the parse error comes from
    // real content.
    QVERIFY(!result.resultText.isEmpty());
    QJsonParseError error;
    QJsonDocument::fromJson(result.resultText.toUtf8(), &error);
    QVERIFY(error.error != QJsonParseError::NoError);
}

void tst_SandboxFaults::codeAnswersTheGivenCodeAndMessage()
{
    Fixture f;
    Fault fault = faultFor(QString(), QString(), QStringLiteral("seller_basic_info"), Fault::Mode::Code);
    fault.code = QStringLiteral("7001");
    fault.message = QStringLiteral("系统维护中");
    f.server.addFault(fault);
    const auto result = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                   {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")}});
    QCOMPARE(result.status, 200);
    // HTTP still reports 200; the failure travels only in the reply's own code and message.
    QCOMPARE(result.code(), QStringLiteral("7001"));
    QCOMPARE(result.reply().value(QStringLiteral("Message")).toString(), QStringLiteral("系统维护中"));
}

void tst_SandboxFaults::faultsMatchTheirServiceMethodOrAction_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("action");
    // One column for each call the test makes: SellerMain with seller_basic_info, SellerMain with
    // seller_set_nickname, and GetConfigKey. All three go to LoginService, which is why a fault on
    // UploadService hits none.
    QTest::addColumn<bool>("summaryHit");
    QTest::addColumn<bool>("nicknameHit");
    QTest::addColumn<bool>("configHit");

    QTest::newRow("every request") << QString() << QString() << QString() << true << true << true;
    QTest::newRow("one service") << "LoginService" << QString() << QString() << true << true << true;
    QTest::newRow("another service") << "UploadService" << QString() << QString() << false << false << false;
    QTest::newRow("one method") << QString() << "SellerMain" << QString() << true << true << false;
    QTest::newRow("one action") << QString() << QString() << "seller_basic_info" << true << false << false;
    // All filled fields must match together: the summary call shares service and method but is
    // spared for its action.
    QTest::newRow("action of a method") << "LoginService" << "SellerMain" << "seller_set_nickname" << false << true
                                        << false;
}

void tst_SandboxFaults::faultsMatchTheirServiceMethodOrAction()
{
    QFETCH(QString, service);
    QFETCH(QString, method);
    QFETCH(QString, action);
    QFETCH(bool, summaryHit);
    QFETCH(bool, nicknameHit);
    QFETCH(bool, configHit);

    Fixture f;
    Fault fault = faultFor(service, method, action, Fault::Mode::Code);
    fault.code = QStringLiteral("7002");
    f.server.addFault(fault);
    const auto summary = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                    {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")}});
    const auto nickname = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                     {{QStringLiteral("sellerAction"), QStringLiteral("seller_set_nickname")},
                                      {QStringLiteral("nick_name"), QStringLiteral("新名字")}});
    const auto config = f.call(QStringLiteral("LoginService"),
                               RequestEnvelope(QStringLiteral("GetConfigKey"), {{QStringLiteral("key"), QStringLiteral("ServiceCall")}}));
    QCOMPARE(summary.code() == QStringLiteral("7002"), summaryHit);
    QCOMPARE(nickname.code() == QStringLiteral("7002"), nicknameHit);
    // The plain text is searched here, since an ordinary GetConfigKey result can be a bare address
    // and not a JSON reply.
    QCOMPARE(config.resultText.contains(QStringLiteral("7002")), configHit);
    // A request the fault spares is answered and does its work.
    if (!nicknameHit) {
        // Read from the store and not from the reply, to show that the request really changed the
        // data.
        QCOMPARE(f.server.store().value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = 1001")).toString(),
                 QStringLiteral("新名字"));
    }
}

void tst_SandboxFaults::faultsSetForSomeTimesAreUsedUp()
{
    Fixture f;
    Fault fault = faultFor(QString(), QStringLiteral("GetConfigKey"), QString(), Fault::Mode::Http500);
    fault.times = 2;
    f.server.addFault(fault);
    QCOMPARE(f.call(QStringLiteral("LoginService"), configCall()).status, 500);
    QCOMPARE(f.call(QStringLiteral("LoginService"), configCall()).status, 500);
    QCOMPARE(f.call(QStringLiteral("LoginService"), configCall()).status, 200);
    // A used-up fault leaves the list; it does not stay there with a count of zero.
    QVERIFY(f.server.faults().isEmpty());
}

void tst_SandboxFaults::controlCalls()
{
    Fixture f;
    // No method is given, so any method of LoginService with this action matches.
    const QByteArray json = R"({"service":"LoginService","action":"seller_basic_info","mode":"code","code":"8001","message":"busy"})";
    const auto added = f.client->post(QStringLiteral("/sandbox/faults"), json, QByteArray(), "application/json");
    QCOMPARE(added.status, 200);
    // Faults posted over HTTP land in the same list that addFault fills.
    QCOMPARE(f.server.faults().size(), 1);
    QCOMPARE(f.server.faults().first().mode, Fault::Mode::Code);

    const auto hit = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")}});
    QCOMPARE(hit.code(), QStringLiteral("8001"));

    const auto listed = f.client->get(QStringLiteral("/sandbox/faults"));
    QCOMPARE(listed.status, 200);
    QCOMPARE(QJsonDocument::fromJson(listed.body).object().value(QStringLiteral("faults")).toArray().size(), 1);

    QNetworkAccessManager manager;
    QNetworkReply *cleared = manager.deleteResource(QNetworkRequest(QUrl(f.server.baseUrl() + QStringLiteral("/sandbox/faults"))));
    // The wait spins the event loop, which the request needs to be sent and answered. The reply
    // belongs to the caller, hence the delete after it.
    QTRY_VERIFY_WITH_TIMEOUT(cleared->isFinished(), TestSupport::waitLimitMs);
    delete cleared;
    QVERIFY(f.server.faults().isEmpty());

    // A change of state, then a reset back to the seed.
    QCOMPARE(f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                        {{QStringLiteral("sellerAction"), QStringLiteral("seller_set_nickname")},
                         {QStringLiteral("nick_name"), QStringLiteral("改过")}})
                 .code(),
             QStringLiteral("0000"));
    QCOMPARE(f.client->post(QStringLiteral("/sandbox/reset"), QByteArray(), QByteArray(), "application/json").status, 200);
    // The rename before the reset had to answer 0000, otherwise this name would be found even if
    // the reset did nothing.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = 1001")).toString(),
             QStringLiteral("小李优选"));

    const auto sms = f.client->get(QStringLiteral("/sandbox/sms?phone=13800000001"));
    // This test asked for no text message, yet the control call has a code for the phone.
    QCOMPARE(QJsonDocument::fromJson(sms.body).object().value(QStringLiteral("code")).toString(), QStringLiteral("111111"));
}

void tst_SandboxFaults::controlCallsRefuseBadFaults_data()
{
    QTest::addColumn<QByteArray>("json");
    // Names a valid mode, but in form style, so it is the format that is refused.
    QTest::newRow("not JSON") << QByteArray("mode=close");
    QTest::newRow("unknown mode") << QByteArray(R"({"mode":"explode"})");
    QTest::newRow("negative delay") << QByteArray(R"({"mode":"delay","delayMs":-5})");
    // 0000 is the code of a successful reply, so it cannot stand for a failure.
    QTest::newRow("success code") << QByteArray(R"({"mode":"code","code":"0000"})");
    // Times counts the requests still to be hit, so zero would be a fault that is used up before
    // its first.
    QTest::newRow("zero times") << QByteArray(R"({"mode":"close","times":0})");
    // The first entry is valid by itself. The empty list expected afterwards means it must not be
    // kept when a later one is refused.
    QTest::newRow("one bad in a list") << QByteArray(R"([{"mode":"close"},{"mode":"nope"}])");
}

void tst_SandboxFaults::controlCallsRefuseBadFaults()
{
    QFETCH(QByteArray, json);
    Fixture f;
    const auto refused = f.client->post(QStringLiteral("/sandbox/faults"), json, QByteArray(), "application/json");
    QCOMPARE(refused.status, 400);
    QVERIFY(f.server.faults().isEmpty());
}

MALL_TEST_MAIN(tst_SandboxFaults)
#include "tst_SandboxFaults.moc"
