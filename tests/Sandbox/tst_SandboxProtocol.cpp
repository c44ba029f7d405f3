// The wire protocol of the sandbox mall service: signatures, envelopes, credentials, bad input
// and the plain-HTTP pages.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Editions.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QTcpSocket>

using namespace SandboxTest;
using Sandbox::RequestEnvelope;
namespace Seed = Sandbox::Seed;

namespace {

// Exercises the mall service over HTTP from the client's side. A test builds its own Fixture, so
// changes made in one test or data row do not reach the next, then sends a RequestEnvelope through
// f.call or f.asSeller, a hand-made body through f.client->post, or bare bytes through
// rawExchange. It then checks the HTTP status, the fault text, the reply's JSON, the store or the
// log. The _data functions fill the tables that the slots of the same name read with QFETCH. A
// refusal takes one of two forms: a SOAP fault for a bad request, or status 200 with a code other
// than 0000 for an unknown action.
const QString tovimaKey = QStringLiteral("tvm-sandbox-key-7f3a");
const QString lunebraKey = QStringLiteral("lnb-sandbox-key-2c91");
const QString q7r2Key = QStringLiteral("q7r2-sandbox-key-5e08");
const QString velharKey = QStringLiteral("velhar-sandbox-key-9b64");

// A refusal has to be complete: the exchange ended, the status is 500, the body carries a fault
// and no result stands beside it. A fault that also delivered a result would fail here.
bool refusedWithFault(const Sandbox::SoapClient::Result &result)
{
    return result.finished && result.status == 500 && result.body.contains("<soap:Fault>") && !result.hasResult;
}

// Sends raw bytes and reads until the server closes or the time is up (a limit for a server
// that hangs, not an expectation).
QByteArray rawExchange(quint16 port, const QByteArray &bytes, int timeoutMs = TestSupport::waitLimitMs)
{
    // The time limit applies twice, once to connecting and once to reading, so a call can last up
    // to two limits. A failed connection gives an empty array, which fails the callers' startsWith
    // checks.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(timeoutMs))
        return QByteArray();
    // write() queues the bytes; the event loop that qWaitFor runs below is what lets the socket
    // send them and receive the answer.
    socket.write(bytes);
    QByteArray answer;
    (void)QTest::qWaitFor([&] {
        // Reading comes before the end test, so the test sees the bytes that have just arrived,
        // even when the answer comes in several pieces.
        answer += socket.readAll();
        // A SOAP answer ends the wait by its closing envelope tag, even if the server keeps the
        // connection open. Other content ends it by the connection closing, so requests for pages
        // have to ask for that.
        return socket.state() != QAbstractSocket::ConnectedState
            || (answer.contains("\r\n\r\n") && answer.contains("</soap:Envelope>"));
    }, timeoutMs);
    // Collects what is still buffered when the wait ends by the time limit or between two polls.
    return answer + socket.readAll();
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot with a _data partner runs once for each row of that table, with a new Fixture each time
// because the slot creates it.
class tst_SandboxProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signatures_data();
    void signatures();
    void emptyParametersSignTimestampAndKeyOnly();
    void entitiesInJsonStrReadBackAsSent();
    void resultIsOneLineOfPlainJson();
    void unknownActionIsNamed_data();
    void unknownActionIsNamed();
    void credentials_data();
    void credentials();
    void badInputIsRefusedAndServingGoesOn_data();
    void badInputIsRefusedAndServingGoesOn();
    void oversizedRequestIsRefused();
    void logLinesHoldNoSecrets();
    void webPagesAndImages_data();
    void webPagesAndImages();
};

// An empty accepted list leaves the keys of the four editions valid, as the first rows show; a
// non-empty list narrows that to the editions named. The two flags spoil one input of the
// signature each while the key stays valid.
void tst_SandboxProtocol::signatures_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<bool>("otherText");
    QTest::addColumn<bool>("otherTimestamp");
    QTest::addColumn<bool>("answered");

    QTest::newRow("Tovima key") << tovimaKey << QStringList() << false << false << true;
    QTest::newRow("Lunebra key") << lunebraKey << QStringList() << false << false << true;
    QTest::newRow("Q7R2 key") << q7r2Key << QStringList() << false << false << true;
    QTest::newRow("Velhar key") << velharKey << QStringList() << false << false << true;
    QTest::newRow("own edition only") << tovimaKey << QStringList{QStringLiteral("TVMSet")} << false << false << true;
    // Lunebra's key passes with the empty list above, so the refusal here comes from the list and
    // not from the key being unknown.
    QTest::newRow("another edition's key") << lunebraKey << QStringList{QStringLiteral("TVMSet")} << false << false
                                           << false;
    // An empty accepted list still does not mean that any key will do.
    QTest::newRow("key of no edition") << QStringLiteral("not-a-key") << QStringList() << false << false << false;
    QTest::newRow("empty key") << QString() << QStringList() << false << false << false;
    QTest::newRow("signed over other text") << tovimaKey << QStringList() << true << false << false;
    QTest::newRow("signed with another timestamp") << tovimaKey << QStringList() << false << true << false;
}

void tst_SandboxProtocol::signatures()
{
    QFETCH(QString, key);
    QFETCH(QStringList, accepted);
    QFETCH(bool, otherText);
    QFETCH(bool, otherTimestamp);
    QFETCH(bool, answered);

    Fixture f;
    QVERIFY(f.port != 0);
    // Set before the call, because the list has to be in force when the server checks the
    // signature.
    f.server.setAcceptedEditions(accepted);
    const QString timestamp = QStringLiteral("1458000000000");
    RequestEnvelope envelope(QStringLiteral("GetConfigKey"), QJsonObject{{QStringLiteral("key"), QStringLiteral("shopurl")}});
    // The timestamp is fixed so that the signatures made by hand below differ from the correct one
    // in exactly one input.
    envelope.signingKey(key).timestamp(timestamp);
    // Signs a different parameter text, producturl instead of shopurl, with the right key and
    // timestamp. The envelope still carries the shopurl text, so the mismatch lies in the text
    // alone.
    if (otherText)
        envelope.sign(Sandbox::Editions::sign(QStringLiteral("{\"key\":\"producturl\"}"), timestamp, key));
    // Signs the envelope's real text with a timestamp one higher than the one sent: 1458000000001
    // against 1458000000000.
    if (otherTimestamp)
        envelope.sign(Sandbox::Editions::sign(envelope.text(), QStringLiteral("1458000000001"), key));

    const auto result = f.call(QStringLiteral("LoginService"), envelope);
    QVERIFY(result.finished);
    // An answered row checks the value as well as the status, so it also shows that the request
    // reached the method. A refused row checks the reason, since other bad input gives status 500
    // with a fault too.
    if (answered) {
        QCOMPARE(result.status, 200);
        QVERIFY(result.hasResult);
        QCOMPARE(result.resultText, f.server.baseUrl() + QStringLiteral("/shop.html?seller_id=0"));
    } else {
        QVERIFY2(refusedWithFault(result), result.body.constData());
        QVERIFY(result.body.contains("signature was refused"));
    }
}

// Pins the border case of the signing rule on both sides: the envelope's own calculation is
// compared with a digest made by hand, and then the server has to arrive at the same one.
void tst_SandboxProtocol::emptyParametersSignTimestampAndKeyOnly()
{
    Fixture f;
    RequestEnvelope envelope(QStringLiteral("AppIsAnIntranet"), QJsonObject());
    envelope.timestamp(QStringLiteral("1458000000000"));
    QCOMPARE(envelope.text(), QString());
    // With no parameter text the digest input is just the timestamp followed by the key. No
    // signingKey was set, so this also pins Tovima's key as the one an envelope signs with by
    // default.
    QCOMPARE(envelope.computedSign(), Sandbox::md5Upper(QByteArray("1458000000000") + tovimaKey.toUtf8()));
    // The element is left out altogether rather than sent empty, so the server has to treat a
    // missing jsonStr as empty text when it checks the signature.
    QVERIFY(!envelope.toXml().contains("jsonStr"));
    const auto result = f.call(QStringLiteral("UploadService"), envelope);
    QCOMPARE(result.status, 200);
    QCOMPARE(result.code(), QStringLiteral("0000"));
}

// The Sign covers the unescaped text, so a request only passes when the envelope's entities are
// decoded; the stored values show that the text arrived exactly as it was written.
void tst_SandboxProtocol::entitiesInJsonStrReadBackAsSent()
{
    Fixture f;
    // Ends in a literal "&amp;" on purpose. Text decoded once is stored unchanged, while a second
    // decoding would turn it into "&" and fail the comparison with the store.
    const QString nickname = QStringLiteral("A&B <i>\"C\"</i> &amp;");
    const auto renamed = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                    {{QStringLiteral("sellerAction"), QStringLiteral("seller_set_nickname")},
                                     {QStringLiteral("seller_id"), 1001},
                                     {QStringLiteral("nick_name"), nickname}});
    QCOMPARE(renamed.code(), QStringLiteral("0000"));
    // Reads the database directly, so the escaping that the services apply to replies cannot hide
    // a wrongly stored value.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = 1001")).toString(),
             nickname);

    // Adds what the nickname lacks: characters of several UTF-8 bytes, a line break and both kinds
    // of quotes.
    const QString content = QStringLiteral("第一行\n第二行 <b>粗</b> & 'quoted' \"double\"");
    const auto suggested = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                      {{QStringLiteral("sellerAction"), QStringLiteral("seller_set_suggestion")},
                                       {QStringLiteral("user_id"), 1001},
                                       {QStringLiteral("content"), content},
                                       {QStringLiteral("contact"), QStringLiteral("a@b.c")}});
    QCOMPARE(suggested.code(), QStringLiteral("0000"));
    // The query has no WHERE clause, so it depends on the suggestion just sent being the row it
    // returns.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT content FROM suggestions")).toString(), content);

    // On the way back the services escape the result text; "&" reaches the client as "&amp;".
    const auto summary = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                    {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")},
                                     {QStringLiteral("seller_id"), 1001}});
    // Uses the nickname stored at the top of this test, so this part has to stay after the rename.
    const QString shown = summary.reply().value(QStringLiteral("Data")).toObject().value(QStringLiteral("seller_name")).toString();
    // Escaping is applied once to the stored text: "A&B" becomes "A&amp;B", "<i>" becomes
    // "&lt;i&gt;", and the stored "&amp;" becomes "&amp;amp;". The double quotes stay as they are.
    QCOMPARE(shown, QStringLiteral("A&amp;B &lt;i&gt;\"C\"&lt;/i&gt; &amp;amp;"));
}

void tst_SandboxProtocol::resultIsOneLineOfPlainJson()
{
    Fixture f;
    const auto result = f.asSeller(QStringLiteral("IcatMessage"), QStringLiteral("IchatMain"),
                                   {{QStringLiteral("FAction"), QStringLiteral("GetMessageInfo")},
                                    {QStringLiteral("uid"), 1001},
                                    {QStringLiteral("number"), 20}});
    QCOMPARE(result.status, 200);
    // Looks at the whole response body, so a line break in the envelope around the result would
    // fail as well as one inside the JSON.
    QVERIFY(!result.body.contains('\n'));
    // Parsed exactly as the client reads it: no entity decoding in between.
    QCOMPARE(result.code(), QStringLiteral("0000"));
    // Everyone's message and the eight of seller 1001 (data/README.md).
    QCOMPARE(result.reply().value(QStringLiteral("Data")).toArray().size(), 9);
}

// The named column is text that the error message has to contain: the unknown action's own value,
// or the name of the missing key when no action was given.
void tst_SandboxProtocol::unknownActionIsNamed_data()
{
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown action") << QJsonObject{{QStringLiteral("sellerAction"), QStringLiteral("no_such_action")}}
                                    << QStringLiteral("no_such_action");
    QTest::newRow("no action key") << QJsonObject{{QStringLiteral("seller_id"), 1001}} << QStringLiteral("sellerAction");
}

void tst_SandboxProtocol::unknownActionIsNamed()
{
    QFETCH(QJsonObject, params);
    QFETCH(QString, named);
    Fixture f;
    const auto result = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"), params);
    // The envelope itself is valid, so the failure arrives as an ordinary result and not as a
    // fault.
    QCOMPARE(result.status, 200);
    QVERIFY(result.hasResult);
    // Checked apart from the next line because an empty code also differs from 0000 and would pass
    // there.
    QVERIFY(!result.code().isEmpty());
    QVERIFY(result.code() != QStringLiteral("0000"));
    QVERIFY2(result.reply().value(QStringLiteral("Message")).toString().contains(named), qPrintable(result.resultText));
}

// The user type decides how username and pwd are read: "0" takes a phone number and password
// digest, "2" to "4" take the ids of outside accounts. A null sellerId means that the request
// names no seller.
void tst_SandboxProtocol::credentials_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("pwd");
    QTest::addColumn<QString>("userType");
    QTest::addColumn<QJsonValue>("sellerId");
    QTest::addColumn<qint64>("expected"); // 0: refused

    const QString phone(Seed::seller.mobile);
    const QString digest(Seed::seller.passwordMd5);
    QTest::newRow("phone and digest") << phone << digest << "0" << QJsonValue(1001) << qint64(1001);
    QTest::newRow("seller id as text") << phone << digest << "0" << QJsonValue(QStringLiteral("1001")) << qint64(1001);
    // No seller_id is sent, so the 1001 in the reply can come only from the credentials.
    QTest::newRow("seller of the credentials") << phone << digest << "0" << QJsonValue() << qint64(1001);
    // The digest is given in lower case and still accepted, so its comparison must not depend on
    // case.
    QTest::newRow("lower-case digest") << QString(Seed::guest.mobile) << QStringLiteral("b44abb753c6f5e786925674cc25901c2")
                                       << "0" << QJsonValue(10) << qint64(10);
    // Another account's real digest has the right form, so the refusal comes from the mismatch and
    // not from a malformed value.
    QTest::newRow("wrong password") << phone << QString(Seed::merchant.passwordMd5) << "0" << QJsonValue(1001) << qint64(0);
    QTest::newRow("no credentials") << QString() << QString() << "0" << QJsonValue(1001) << qint64(0);
    // The credentials are those of seller 1001 and valid on their own; asking for seller 1002 with
    // them is what gets refused.
    QTest::newRow("another seller's id") << phone << digest << "0" << QJsonValue(1002) << qint64(0);
    QTest::newRow("WeChat") << QString(Seed::wechatUnionId) << QString(Seed::wechatOpenId) << "2" << QJsonValue(1001)
                            << qint64(1001);
    // The open id is right and the union id is not, so for this type both values have to match.
    QTest::newRow("WeChat, wrong union id") << QStringLiteral("x") << QString(Seed::wechatOpenId) << "2"
                                            << QJsonValue() << qint64(0);
    // QQ puts the same open id in both fields, while Weibo in the next row leaves the user name
    // empty and identifies the seller by pwd alone.
    QTest::newRow("QQ") << QString(Seed::qqOpenId) << QString(Seed::qqOpenId) << "3" << QJsonValue(1003) << qint64(1003);
    QTest::newRow("Weibo") << QString() << QString(Seed::weiboUid) << "4" << QJsonValue(1002) << qint64(1002);
    // A valid phone and digest do not help when the type is unknown: there is no falling back to
    // type "0".
    QTest::newRow("unknown user type") << phone << digest << "9" << QJsonValue() << qint64(0);
}

void tst_SandboxProtocol::credentials()
{
    QFETCH(QString, username);
    QFETCH(QString, pwd);
    QFETCH(QString, userType);
    QFETCH(QJsonValue, sellerId);
    QFETCH(qint64, expected);

    Fixture f;
    QJsonObject params{{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")}};
    // A default-constructed QJsonValue is null, and inserting it would send "seller_id":null. The
    // key is left out instead, which is the case the rows without a seller mean to test.
    if (!sellerId.isUndefined() && !sellerId.isNull())
        params.insert(QStringLiteral("seller_id"), sellerId);
    RequestEnvelope envelope(QStringLiteral("SellerMain"), params);
    envelope.credentials(username, pwd, userType);
    const auto result = f.call(QStringLiteral("LoginService"), envelope);
    // A row expected to fail ends here, since a fault has no code or Data for the checks below.
    if (expected == 0) {
        QVERIFY2(refusedWithFault(result), result.body.constData());
        return;
    }
    QCOMPARE(result.code(), QStringLiteral("0000"));
    // The id in the reply shows which seller the server settled on, so accepting the login but
    // answering for someone else would fail.
    QCOMPARE(result.reply().value(QStringLiteral("Data")).toObject().value(QStringLiteral("seller_id")).toInteger(),
             expected);
}

// The bad bodies are mostly made from one good envelope with a single change, so that the reason
// column can name the one check that should refuse it.
void tst_SandboxProtocol::badInputIsRefusedAndServingGoesOn_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("soapAction");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");

    const QByteArray xml = "text/xml;charset=utf-8";
    const QByteArray action = "http://tempuri.org/GetConfigKey";
    const QByteArray good = RequestEnvelope(QStringLiteral("GetConfigKey"), {{QStringLiteral("key"), QStringLiteral("shopurl")}}).toXml();
    QByteArray noMethod = good;
    // Removes everything from the method's opening tag up to the end of the body, which leaves
    // well-formed XML with an empty soap:Body.
    noMethod.replace(noMethod.indexOf("<GetConfigKey"), noMethod.indexOf("</soap:Body>") - noMethod.indexOf("<GetConfigKey"), "");
    QByteArray withDtd = good;
    // The entity is declared but not used anywhere, so the declaration by itself has to be enough
    // for a refusal.
    withDtd.replace("<soap:Envelope", "<!DOCTYPE x [<!ENTITY big \"boom\">]><soap:Envelope");
    QByteArray noSign = good;
    // The 7 is the length of "</Sign>", so the closing tag goes too and the rest stays
    // well-formed.
    noSign.replace(noSign.indexOf("<Sign>"), noSign.indexOf("</Sign>") + 7 - noSign.indexOf("<Sign>"), "");
    // Puts broken text in place of the JSON. The expected reason is the JSON one, so this request
    // must not be turned down for its signature first.
    const QByteArray notJson = RequestEnvelope(QStringLiteral("GetConfigKey"), {}).parameterText(QStringLiteral("{key: oops")).toXml();
    const QByteArray unknownMethod = RequestEnvelope(QStringLiteral("NoSuchMethod"), {{QStringLiteral("a"), 1}}).toXml();
    QByteArray unclosed = good;
    // The cut is longer than the 16 bytes of "</soap:Envelope>", which leaves elements open.
    unclosed.chop(30);

    QTest::newRow("not XML") << "/LoginService.asmx" << QByteArray("hello, server") << action << xml << 500
                             << QByteArray("not XML");
    QTest::newRow("cut-off XML") << "/LoginService.asmx" << unclosed << action << xml << 500 << QByteArray("not XML");
    QTest::newRow("no method element") << "/LoginService.asmx" << noMethod << action << xml << 500
                                       << QByteArray("no method element");
    QTest::newRow("document type declaration") << "/LoginService.asmx" << withDtd << action << xml << 500
                                               << QByteArray("document type declaration");
    QTest::newRow("jsonStr not JSON") << "/LoginService.asmx" << notJson << action << xml << 500
                                      << QByteArray("jsonStr is not a JSON object");
    QTest::newRow("no Sign") << "/LoginService.asmx" << noSign << action << xml << 500 << QByteArray("signature");
    // An unknown service and a wrong content type have HTTP statuses of their own, 404 and 415,
    // but still answer with a fault in the body.
    QTest::newRow("unknown service") << "/NoSuchService.asmx" << good << action << xml << 404
                                     << QByteArray("does not exist");
    // The SOAPAction header names the same unknown method as the body. Otherwise the mismatch
    // tested in the next row could be reported instead.
    QTest::newRow("unknown method") << "/LoginService.asmx" << unknownMethod << QByteArray("http://tempuri.org/NoSuchMethod")
                                    << xml << 500 << QByteArray("has no method NoSuchMethod");
    QTest::newRow("SOAPAction of another method") << "/LoginService.asmx" << good
                                                  << QByteArray("http://tempuri.org/SellerMain") << xml << 500
                                                  << QByteArray("SOAPAction");
    QTest::newRow("not text/xml") << "/LoginService.asmx" << good << action << QByteArray("application/json") << 415
                                  << QByteArray("text/xml");
}

void tst_SandboxProtocol::badInputIsRefusedAndServingGoesOn()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, soapAction);
    QFETCH(QByteArray, contentType);
    QFETCH(int, status);
    QFETCH(QByteArray, reason);

    Fixture f;
    // Posts directly rather than through f.call, since the row has to control the path, the
    // headers and the exact bytes.
    const auto refused = f.client->post(path, body, soapAction, contentType);
    QVERIFY(refused.finished);
    QCOMPARE(refused.status, status);
    QVERIFY(refused.body.contains("<soap:Fault>"));
    QVERIFY2(refused.body.contains(reason), refused.body.constData());
    QVERIFY(!refused.hasResult);
    // Relies on the refused request being the latest one logged, so this check has to come before
    // the next call.
    QVERIFY(f.server.recentLog().last().contains(QStringLiteral("fault(")));

    // The same server has to answer a valid request straight after the refusal; a new Fixture here
    // would prove nothing.
    const auto next = f.call(QStringLiteral("UploadService"), RequestEnvelope(QStringLiteral("AppIsAnIntranet"), {}));
    QCOMPARE(next.status, 200);
    QCOMPARE(next.code(), QStringLiteral("0000"));
}

// Tests both sides of the size limit. 10 * 1024 * 1024 is 10485760, so the announced 10485761 is
// one byte too many.
void tst_SandboxProtocol::oversizedRequestIsRefused()
{
    Fixture f;
    // The header alone announces the size; the server answers before a byte of the body comes.
    const QByteArray head = "POST /LoginService.asmx HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: text/xml;charset=utf-8\r\nSOAPAction: http://tempuri.org/GetConfigKey\r\n"
                            "Content-Length: 10485761\r\n\r\n";
    // No body follows the header. A server that waited for one would run into the time limit and
    // fail the check on the status line.
    const QByteArray answer = rawExchange(f.port, head);
    QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.left(200).constData());
    QVERIFY(answer.contains("<soap:Fault>"));

    // Exactly 10 MB is read and answered (a fault: it is no envelope).
    const auto big = f.client->post(QStringLiteral("/LoginService.asmx"), QByteArray(10 * 1024 * 1024, 'a'),
                                    "http://tempuri.org/GetConfigKey", "text/xml", 20000);
    QVERIFY(big.finished);
    // Status 500 instead of 413 shows that the limit itself is still allowed: the body was taken
    // in and refused for its content.
    QCOMPARE(big.status, 500);

    // The blank line at the end completes the header, so the server has something to judge and
    // need not wait for more.
    const QByteArray garbage = rawExchange(f.port, QByteArray("\x16\x03\x01 not http at all\r\n\r\n"));
    QVERIFY(garbage.startsWith("HTTP/1.1 400"));

    const auto next = f.call(QStringLiteral("UploadService"), RequestEnvelope(QStringLiteral("AppIsAnIntranet"), {}));
    QCOMPARE(next.code(), QStringLiteral("0000"));
}

// Sends one login with its secrets in the parameters and one call with its secrets in the
// credentials, then searches the log lines of both.
void tst_SandboxProtocol::logLinesHoldNoSecrets()
{
    Fixture f;
    QStringList sink;
    // The sink holds a reference to the list, so the list has to stay alive while requests are
    // being served.
    f.server.setLogSink([&sink](const QString &line) { sink << line; });
    RequestEnvelope login(QStringLiteral("SellerLoginVHeader"),
                          {{QStringLiteral("mobile"), QString(Seed::seller.mobile)},
                           {QStringLiteral("password"), QString(Seed::seller.passwordMd5)},
                           {QStringLiteral("gukey"), QStringLiteral("DEVICE-1")}});
    // Empty credentials are enough for the login, whose phone and digest travel as parameters. The
    // fixed timestamp lets computedSign() further down return the same signature that was sent.
    login.credentials(QString(), QString()).timestamp(QStringLiteral("1458000000000"));
    QCOMPARE(f.call(QStringLiteral("LoginService"), login).code(), QStringLiteral("0000"));
    QCOMPARE(f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                        {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")}})
                 .code(),
             QStringLiteral("0000"));

    // One line per request. The first and last checks below depend on this count and on the order
    // of the calls.
    QCOMPARE(sink.size(), 2);
    // A method without an action parameter is logged with a dash in that place.
    QVERIFY(sink.first().contains(QStringLiteral("LoginService SellerLoginVHeader action=- code=0000")));
    QVERIFY(sink.last().contains(QStringLiteral("LoginService SellerMain action=seller_basic_info code=0000")));
    for (const QString &line : std::as_const(sink)) {
        // Digests are compared without regard to case, because a line holding one in lower case
        // would give away just as much.
        QVERIFY(!line.contains(QString(Seed::seller.passwordMd5), Qt::CaseInsensitive));
        QVERIFY(!line.contains(login.computedSign(), Qt::CaseInsensitive));
        QVERIFY(!line.contains(QString(Seed::seller.mobile)));
        QVERIFY(!line.contains(QStringLiteral("DEVICE-1")));
    }
}

// An empty contentType means that the header is not checked, as in the 404 rows. Several of those
// ask for files that are not web pages, directly or by stepping up a directory.
void tst_SandboxProtocol::webPagesAndImages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("help") << "/user_help.html" << 200 << QByteArray("text/html; charset=utf-8");
    QTest::newRow("agreement") << "/agreement.html" << 200 << QByteArray("text/html; charset=utf-8");
    QTest::newRow("rules") << "/rules.html" << 200 << QByteArray("text/html; charset=utf-8");
    QTest::newRow("about") << "/about.html" << 200 << QByteArray("text/html; charset=utf-8");
    QTest::newRow("goods image") << "/images/goods-100100.png" << 200 << QByteArray("image/png");
    QTest::newRow("index") << "/" << 200 << QByteArray("text/html; charset=utf-8");
    QTest::newRow("missing page") << "/nothing.html" << 404 << QByteArray();
    QTest::newRow("seed file") << "/accounts.json" << 404 << QByteArray();
    QTest::newRow("schema") << "/images/../schema.sql" << 404 << QByteArray();
    // "%2e" is a percent-encoded dot, so this path reads "/../schema.sql" once decoded. It covers
    // a server that looks for dots before it decodes.
    QTest::newRow("encoded dots") << "/%2e%2e/schema.sql" << 404 << QByteArray();
    QTest::newRow("unknown upload") << "/uploads/nothing.jpg" << 404 << QByteArray();
}

// The request asks for "Connection: close" because rawExchange would otherwise wait for a closing
// envelope tag, which pages and images do not have, until its time is up.
void tst_SandboxProtocol::webPagesAndImages()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    Fixture f;
    // Raw, so that nothing on the way normalises the path.
    const QByteArray answer = rawExchange(f.port, "GET " + path.toUtf8() + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const QByteArray statusLine = QByteArray("HTTP/1.1 ") + QByteArray::number(status);
    QVERIFY2(answer.startsWith(statusLine), answer.left(100).constData());
    // Includes the line ending, so a header with anything after the expected value does not match.
    const QByteArray typeLine = QByteArray("Content-Type: ") + contentType + QByteArray("\r\n");
    if (!contentType.isEmpty())
        QVERIFY(answer.contains(typeLine));
}

// The class is declared in this source file, so the moc output has to be included below it for the
// meta-object code to be built.
MALL_TEST_MAIN(tst_SandboxProtocol)
#include "tst_SandboxProtocol.moc"
