/*
 * Builds SOAP request envelopes and reads them back with an XML reader, so most checks are on what
 * a receiver would parse. readBack turns the bytes into a ReadBack record, and the data-driven
 * tests compare its header fields, method and JSON text with the inputs and with a Sign recomputed
 * through ShareMethod::md5. That digest is therefore pinned by known values of its own. Raw bytes
 * are searched only for what a reader would hide, such as escapes, the soap prefix and the form of
 * an empty method element.
 */
#include "Common/Community/ShareMethod.h"
#include "TestMain.h"
#include "Network/ShareHeaderInfo.h"
#include "Network/SoapEnvelope.h"

#include <QJsonDocument>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString ns = QStringLiteral("http://tempuri.org/");
const QString soapNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// What a SOAP server reads back from an envelope.
struct ReadBack
{
    // Stays false after an early return or a parse error. The other fields may be partly filled by
    // then, so tests check this one first.
    bool ok = false;
    // A list of pairs and not a map, so that the order of the fields and a repeated name stay
    // visible to headerNames.
    QList<std::pair<QString, QString>> header;
    QString headerNamespace;
    QString method;
    QString methodNamespace;
    // Tells a missing jsonStr element from an empty one, since both leave the text empty.
    bool hasJsonStr = false;
    QString jsonStr;
};

// Keeps the names of the open elements in a path, whose length is the depth: Envelope is 1, Header
// or Body 2, the security block or the method 3, and the single fields 4. What an element means is
// decided by its depth and by path[1].
ReadBack readBack(const QByteArray &xml)
{
    ReadBack r;
    QXmlStreamReader reader(xml);
    QStringList path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path.append(reader.name().toString());
            // The namespace is compared and not the prefix, so any prefix bound to the SOAP
            // namespace is accepted.
            if (path.size() == 1 && (reader.name() != u"Envelope" || reader.namespaceUri() != soapNs))
                return r;
            if (path.size() == 3 && path[1] == u"Header") {
                r.headerNamespace = reader.namespaceUri().toString();
            } else if (path.size() == 4 && path[1] == u"Header") {
                // Copied before the text is read, because name() is only a view of the reader's
                // current token.
                const QString name = reader.name().toString();
                r.header.append({ name, reader.readElementText() });
                // readElementText has already consumed the end tag, so the loop never sees it.
                // Without this the path would stay one too long and the next field would count as
                // depth 5 and be missed.
                path.removeLast();
            } else if (path.size() == 3 && path[1] == u"Body") {
                r.method = reader.name().toString();
                r.methodNamespace = reader.namespaceUri().toString();
            } else if (path.size() == 4 && path[1] == u"Body" && reader.name() == u"jsonStr") {
                r.hasJsonStr = true;
                r.jsonStr = reader.readElementText();
                path.removeLast();
            }
        } else if (reader.isEndElement()) {
            path.removeLast();
        }
    }
    // atEnd is also true once the reader has failed, so a truncated document leaves the loop just
    // as a complete one does; hasError separates the two.
    r.ok = !reader.hasError();
    return r;
}

// Gives the first match, or a null string when the name is missing. QCOMPARE takes null and empty
// strings as equal, so a field expected to be empty also needs the headerNames check to prove that
// it is there.
QString headerValue(const ReadBack &r, const QString &name)
{
    for (const auto &[key, value] : r.header)
        if (key == name)
            return value;
    return QString();
}

// Document order is kept, so one comparison covers the presence, number and order of the fields.
QStringList headerNames(const ReadBack &r)
{
    QStringList names;
    for (const auto &field : r.header)
        names.append(field.first);
    return names;
}

} // namespace

class tst_SoapEnvelope : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void md5_data();
    void md5();
    void envelope_data();
    void envelope();
    void carriableText_data();
    void carriableText();
    void loginKinds_data();
    void loginKinds();
    void envelopeLayout();
};

void tst_SoapEnvelope::md5_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");
    // RFC 1321, appendix A.5.
    QTest::newRow("empty") << "" << "D41D8CD98F00B204E9800998ECF8427E";
    QTest::newRow("a") << "a" << "0CC175B9C0F1B6A831C399E269772661";
    QTest::newRow("abc") << "abc" << "900150983CD24FB0D6963F7D28E17F72";
    QTest::newRow("message digest") << "message digest" << "F96B697D7CB7938D525A2F31AAF161D0";
    QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz"
                              << "C3FCD3D76192E4007DFB496CCA67E13B";
    // 62 bytes leave no room in a 64-byte block for the 9 bytes of minimum padding, so the digest
    // needs a second block.
    QTest::newRow("alphanumeric")
        << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        << "D174AB98D277D9F5A5611C2C9F419D9F";
    // Eight times ten digits are 80 bytes, more than one 64-byte block of message.
    QTest::newRow("digits") << QString("1234567890").repeated(8)
                            << "57EDF4A22BE3C955AC49DA2E2107B67A";
    // Over the UTF-8 bytes: "中" is E4 B8 AD.
    QTest::newRow("utf-8") << QString::fromUtf8("中")
                           << QString::fromLatin1(
                                  QCryptographicHash::hash("\xE4\xB8\xAD",
                                                           QCryptographicHash::Md5)
                                      .toHex()
                                      .toUpper());
}

void tst_SoapEnvelope::md5()
{
    QFETCH(QString, text);
    QFETCH(QString, digest);
    // The comparison is case-sensitive, so upper-case hex digits are part of what is required.
    QCOMPARE(ShareMethod::md5(text), digest);
}

void tst_SoapEnvelope::envelope_data()
{
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<bool>("withCredentials");
    QTest::addColumn<QString>("key");

    QTest::newRow("no parameters, no credentials") << QVariantMap() << false << "tvm-key";
    QTest::newRow("no parameters, credentials") << QVariantMap() << true << "tvm-key";
    // An empty key still yields a Sign, taken over the text and the timestamp alone.
    QTest::newRow("parameters, unknown edition")
        << QVariantMap { { "goodAction", "get_goods_info" }, { "seller_id", 10 } } << true << "";
    // The '<' in note is also what switches on the raw-byte checks at the end of envelope.
    QTest::newRow("markup characters")
        << QVariantMap { { "note", "a<b && c>d \"q\" 'x'" }, { "seller_id", "10" } } << true
        << "tvm-key";
    QTest::newRow("nested and unicode")
        << QVariantMap { { "order", QVariantMap { { "name", QString::fromUtf8("张三\r\n") } } },
                         { "goods", QVariantList { 1, 2.5, true, QVariant() } } }
        << false << "lnb-key";
    // Characters that XML cannot carry travel as JSON escapes, under the Sign.
    QTest::newRow("characters XML cannot carry")
        << QVariantMap { { "note", QString(QString::fromUtf16(u"a\u0001b\u001f") + QChar(0xFFFF)
                                           + QChar(0xFFFE) + QString::fromUtf8("c😀")) },
                         { QString::fromUtf16(u"k\u0002"), "v" } }
        << true << "tvm-key";
}

void tst_SoapEnvelope::envelope()
{
    QFETCH(QVariantMap, params);
    QFETCH(bool, withCredentials);
    QFETCH(QString, key);

    ShareHeaderInfo credentials;
    credentials.username = "13800000000";
    credentials.Pwd = "B4A63915AD4DCEDF6978D959D0331743";
    credentials.key = ShareHeaderInfo::clientKey();
    credentials.usertype = "0";
    // Fixed, so that the Sign can be computed again here. The value does not fit in 32 bits, which
    // would show a narrowed timestamp.
    const qint64 timestamp = 1462032000123;

    const QByteArray xml = SoapEnvelope::signedEnvelope(
        ns, "GetOrderInfo", params, withCredentials ? &credentials : nullptr, timestamp, key);
    const ReadBack r = readBack(xml);
    QVERIFY2(r.ok, xml.constData());

    QCOMPARE(r.headerNamespace, ns);
    QCOMPARE(r.method, QString("GetOrderInfo"));
    QCOMPARE(r.methodNamespace, ns);

    QStringList expectedNames;
    // The credential fields come before Timestamp and Sign, and a null credentials pointer leaves
    // out all four instead of sending them empty.
    if (withCredentials)
        expectedNames << "username" << "Pwd" << "key" << "usertype";
    expectedNames << "Timestamp" << "Sign";
    QCOMPARE(headerNames(r), expectedNames);
    if (withCredentials) {
        QCOMPARE(headerValue(r, "username"), credentials.username);
        QCOMPARE(headerValue(r, "Pwd"), credentials.Pwd);
        QCOMPARE(headerValue(r, "key"), QString("versionCode=162;clienttype=ios"));
        QCOMPARE(headerValue(r, "usertype"), QString("0"));
    }
    QCOMPARE(headerValue(r, "Timestamp"), QString("1462032000123"));

    // The server reads back exactly the signed text.
    const QString text = params.isEmpty() ? QString() : r.jsonStr;
    QCOMPARE(r.hasJsonStr, !params.isEmpty());
    // Worked out from what was read back: for no parameters and the key "tvm-key" it is the digest
    // of "1462032000123tvm-key".
    QCOMPARE(headerValue(r, "Sign"), ShareMethod::md5(text + "1462032000123" + key));
    // The same Sign must follow from the parameters by the class's own functions, so the text
    // signed and the text sent cannot drift apart.
    QCOMPARE(headerValue(r, "Sign"), SoapEnvelope::sign(SoapEnvelope::parameterText(params),
                                                       timestamp, key));
    if (!params.isEmpty()) {
        QCOMPARE(r.jsonStr, SoapEnvelope::parameterText(params));
        // Both sides pass through QJsonDocument so that they hold JSON's own types; the parameters
        // contain integers and an invalid QVariant, which becomes null.
        QCOMPARE(QJsonDocument::fromJson(r.jsonStr.toUtf8()).toVariant().toMap(),
                 QJsonDocument::fromVariant(params).toVariant().toMap());
    }
    if (params.value("note").toString().contains('<')) {
        // Escaped on the wire, never raw.
        QVERIFY(xml.contains("a&lt;b &amp;&amp; c&gt;d"));
        QVERIFY(!xml.contains("a<b"));
    }
}

void tst_SoapEnvelope::carriableText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString smile = QString::fromUtf8("😀");
    // Markup and Chinese text stay as they are, since XML can carry them once the writer has
    // escaped the markup.
    QTest::newRow("plain") << R"({"a":"中文 & <b>"})" << R"({"a":"中文 & <b>"})";
    QTest::newRow("blanks XML carries") << "{\"a\":1,\t\r\n\"b\":2}" << "{\"a\":1,\t\r\n\"b\":2}";
    QTest::newRow("control characters")
        << QString(QString::fromUtf16(u"{\"a\":\"x\u0001y") + QChar(0)
                   + QString::fromUtf16(u"\u001f\"}"))
        << R"({"a":"x\u0001y\u0000\u001f"})";
    QTest::newRow("U+FFFE and U+FFFF")
        << QString(QString::fromUtf16(u"{\"a\":\"") + QChar(0xFFFE) + QChar(0xFFFF)
                   + QString::fromUtf16(u"\"}"))
        << R"({"a":"\ufffe\uffff"})";
    QTest::newRow("surrogate pair kept")
        << QString("{\"a\":\"" + smile + "\"}") << QString("{\"a\":\"" + smile + "\"}");
    // The low surrogate comes first and the high one is followed by a quote, so neither has a
    // partner and each is escaped by itself.
    QTest::newRow("unpaired surrogates")
        << QString(QString::fromUtf16(u"{\"a\":\"") + QChar(0xDC00) + QString::fromUtf16(u"x")
                   + QChar(0xD800) + QString::fromUtf16(u"\"}"))
        << R"({"a":"\udc00x\ud800"})";
    // Nothing follows the high surrogate, so a look at the next unit must not run past the end.
    QTest::newRow("high surrogate at the end")
        << QString(QString::fromUtf16(u"x") + QChar(0xD83D)) << R"(x\ud83d)";
}

void tst_SoapEnvelope::carriableText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString carried = SoapEnvelope::carriableText(text);
    QCOMPARE(carried, expected);
    // The envelope carries the text unchanged.
    const ReadBack r = readBack(SoapEnvelope::build(ns, "M", carried, {}));
    QVERIFY(r.ok);
    QCOMPARE(r.jsonStr, carried);
}

void tst_SoapEnvelope::loginKinds_data()
{
    QTest::addColumn<QString>("usertype");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("pwd");

    QTest::newRow("phone") << "0" << "13800000000" << "PWDMD5";
    QTest::newRow("wechat") << "2" << "union-1" << "openid-1";
    QTest::newRow("qq") << "3" << "openid-1" << "openid-1";
    // The user name is empty here, yet its header field must still be sent.
    QTest::newRow("weibo") << "4" << "" << "union-1";
}

void tst_SoapEnvelope::loginKinds()
{
    QFETCH(QString, usertype);
    QFETCH(QString, username);
    QFETCH(QString, pwd);

    // The four values differ from each other, so a row that picks the wrong stored field fails.
    ShareHeaderInfo::StoredLogin stored { "13800000000", "PWDMD5", "union-1", "openid-1" };
    const auto info = ShareHeaderInfo::forLogin(usertype, stored);
    QVERIFY(info);
    const ReadBack r
        = readBack(SoapEnvelope::signedEnvelope(ns, "SellerMain", {}, info.get(), 1, "k"));
    QVERIFY(r.ok);
    QCOMPARE(headerNames(r),
             QStringList({ "username", "Pwd", "key", "usertype", "Timestamp", "Sign" }));
    QCOMPARE(headerValue(r, "username"), username);
    QCOMPARE(headerValue(r, "Pwd"), pwd);
    QCOMPARE(headerValue(r, "key"), QString("versionCode=162;clienttype=ios"));
    QCOMPARE(headerValue(r, "usertype"), usertype);

    // An unknown user type gives null even when the stored login is complete.
    QVERIFY(!ShareHeaderInfo::forLogin("1", stored));
}

void tst_SoapEnvelope::envelopeLayout()
{
    // Looks at the bytes themselves, because a reader treats <a/> and <a></a> alike and hides the
    // prefix.
    const QByteArray xml = SoapEnvelope::signedEnvelope(ns, "MainAddress", {}, nullptr, 5, "k");
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(xml.contains("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));
    QVERIFY(xml.contains("xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""));
    QVERIFY(xml.contains("<soap:Envelope"));
    QVERIFY(xml.contains("<SecurityHeader xmlns=\"http://tempuri.org/\">"));
    // No parameters: an empty method element.
    QVERIFY(xml.contains("<MainAddress xmlns=\"http://tempuri.org/\"/>"));
    QVERIFY(!xml.contains("jsonStr"));

    // A credential value with a carriage return survives an XML reader.
    ShareHeaderInfo odd;
    // A raw carriage return would be normalised to a line feed and read back as "a\nb", so it has
    // to be written as a character reference.
    odd.username = "a\rb";
    const ReadBack r = readBack(SoapEnvelope::signedEnvelope(ns, "M", {}, &odd, 5, "k"));
    QVERIFY(r.ok);
    QCOMPARE(headerValue(r, "username"), QString("a\rb"));
}

MALL_TEST_GUILESS_MAIN(tst_SoapEnvelope)
#include "tst_SoapEnvelope.moc"
