/*
 * Checks the path from a raw SOAP reply to usable data, and the table that names the service,
 * method and result element of each request type. Bytes go through ReplyCut::cut, which finds one
 * element's text, then finishedLoad, which adds the transport flags and the fallback reply, and
 * parse, which turns text into a value and a success flag. Each stage is tested alone on literal
 * input, so a failure points at one stage. The tests share no state and need no order. The table
 * tests pin route numbers and names exactly, so a change to the table has to be made here too.
 */
#include "Network/ReplyCut.h"
#include "TestMain.h"
#include "Network/RequestTable.h"

#include <QtTest>

// Qt Test pairs each slot with the slot of the same name plus "_data" and runs it once per row, so
// renaming one of a pair without the other leaves the test without its columns.
class tst_ReplyCut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cut_data();
    void cut();
    void finishedLoad_data();
    void finishedLoad();
    void parse_data();
    void parse();
    void longLineOfStartTags();
    void table();
    void tableEdges();
};

namespace {
// The inner text goes in unescaped, so rows can pass broken or repeated tags. The wrapper's own
// element ends in "Response", so it can't be taken for the "GetOrderInfoResult" being searched.
QByteArray soap(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<GetOrderInfoResponse xmlns=\"http://tempuri.org/\">"
        + inner + "</GetOrderInfoResponse></soap:Body></soap:Envelope>";
}
} // namespace

void tst_ReplyCut::cut_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("found");
    // When `found` is false this column is not compared. An element that is present but empty is
    // found with empty text, which differs from no element at all.
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("plain") << soap("<GetOrderInfoResult>{\"Code\":\"0000\"}</GetOrderInfoResult>")
                           << true << QByteArray("{\"Code\":\"0000\"}");
    QTest::newRow("lower case") << soap("<getorderinforesult>abc</getorderinforesult>") << true
                                << QByteArray("abc");
    QTest::newRow("mixed case end tag")
        << soap("<GETORDERINFORESULT>abc</GetOrderInfoResult>") << true << QByteArray("abc");
    // The text stops at the nearest end tag. A read up to the last one would give "one", both
    // inner tags and "two" as a single text.
    QTest::newRow("first of two")
        << soap("<GetOrderInfoResult>one</GetOrderInfoResult><GetOrderInfoResult>two"
                "</GetOrderInfoResult>")
        << true << QByteArray("one");
    QTest::newRow("self-closing") << soap("<GetOrderInfoResult/>") << true << QByteArray();
    QTest::newRow("self-closing with blank")
        << soap("<GetOrderInfoResult />") << true << QByteArray();
    // The xsi prefix is declared nowhere in the envelope, so this row also needs a cut that works
    // on the bytes and doesn't demand well-formed namespaces.
    QTest::newRow("self-closing with attribute")
        << soap("<GetOrderInfoResult xsi:nil=\"true\" />") << true << QByteArray();
    // Decoding is not part of the cut: `&amp;` comes back as the same five characters.
    QTest::newRow("entities unchanged")
        << soap("<GetOrderInfoResult>{\"u\":\"a?b=1&amp;c=&lt;2&gt;\"}</GetOrderInfoResult>")
        << true << QByteArray("{\"u\":\"a?b=1&amp;c=&lt;2&gt;\"}");
    // Start and end tag must stand on one line; a line break in the text means no match, not a
    // shortened text.
    QTest::newRow("multi-line text")
        << soap("<GetOrderInfoResult>{\"a\":\n1}</GetOrderInfoResult>") << false << QByteArray();
    // An element that spans lines is skipped and the search goes on: x and y are passed over and
    // the later "z" is the answer.
    QTest::newRow("multi-line then single line")
        << soap("<GetOrderInfoResult>x\r\ny</GetOrderInfoResult>\n<GetOrderInfoResult>z"
                "</GetOrderInfoResult>")
        << true << QByteArray("z");
    // E2 80 A8 is U+2028 in UTF-8, which counts as a line break like \n. The letter after \xA8
    // must not be a hex digit, or it would join the escape.
    QTest::newRow("line separator") << soap("<GetOrderInfoResult>x\xE2\x80\xA8y</GetOrderInfoResult>")
                                    << false << QByteArray();
    QTest::newRow("missing") << soap("<OtherResult>1</OtherResult>") << false << QByteArray();
    QTest::newRow("soap fault")
        << QByteArray("<soap:Envelope><soap:Body><soap:Fault><faultstring>boom</faultstring>"
                      "</soap:Fault></soap:Body></soap:Envelope>")
        << false << QByteArray();
    QTest::newRow("no end tag") << soap("<GetOrderInfoResult>abc") << false << QByteArray();
    QTest::newRow("empty long form")
        << soap("<GetOrderInfoResult></GetOrderInfoResult>") << true << QByteArray();
    QTest::newRow("empty body") << QByteArray() << false << QByteArray();
    // The input ends before any ">", so the scan has to stop at the end of the bytes.
    QTest::newRow("tag at the very end") << QByteArray("<GetOrderInfoResult") << false
                                         << QByteArray();
}

void tst_ReplyCut::cut()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, found);
    QFETCH(QByteArray, text);
    const auto result = ReplyCut::cut(body, "GetOrderInfoResult");
    QCOMPARE(result.has_value(), found);
    // A failed QCOMPARE returns from the test, so here `found` also means the optional holds a
    // value and may be dereferenced.
    if (found)
        QCOMPARE(result->toByteArray(), text);
}

void tst_ReplyCut::finishedLoad_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("result") << soap("<GetOrderInfoResult>{}</GetOrderInfoResult>") << true
                            << QByteArray("{}");
    // C3 opens a two-byte sequence, but 28 is no continuation byte. The element is found, yet no
    // text is handed on and no fallback takes its place.
    QTest::newRow("not utf-8") << soap("<GetOrderInfoResult>\xC3\x28</GetOrderInfoResult>")
                               << false << QByteArray();
    // The expected text comes from fallbackReply() itself, so this row checks only that the
    // fallback is chosen; its content is pinned by the "fallback" row of parse_data().
    QTest::newRow("fault gives the fallback reply")
        << QByteArray("<html><body>500</body></html>") << true << ReplyCut::fallbackReply();
}

void tst_ReplyCut::finishedLoad()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, hasText);
    QFETCH(QByteArray, text);
    const ExchangeText result = ReplyCut::finishedLoad(body, "GetOrderInfoResult");
    // These flags hold for every row, even without a text: they tell that the load finished, not
    // that the reply was good.
    QVERIFY(result.succ);
    QVERIFY(!result.networkError);
    QCOMPARE(result.text.has_value(), hasText);
    if (hasText)
        QCOMPARE(*result.text, text);
}

void tst_ReplyCut::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("succ");

    // Empty text is a success with an invalid value, unlike unreadable text, which comes back as a
    // string with false.
    QTest::newRow("empty") << QByteArray() << QVariant() << true;
    QTest::newRow("object") << QByteArray("{\"Code\":\"0000\",\"Data\":[1]}")
                            << QVariant(QVariantMap { { "Code", "0000" },
                                                      { "Data", QVariantList { 1 } } })
                            << true;
    QTest::newRow("list") << QByteArray("[1,\"a\"]") << QVariant(QVariantList { 1, "a" }) << true;
    QTest::newRow("web address") << QByteArray("http://mall.example/goods?pid={pid}")
                                 << QVariant(QString("http://mall.example/goods?pid={pid}"))
                                 << false;
    // Only an object or a list at the top counts as parsed; a lone 5 is handed back as the text
    // "5".
    QTest::newRow("bare number") << QByteArray("5") << QVariant(QString("5")) << false;
    QTest::newRow("broken json") << QByteArray("{\"a\":") << QVariant(QString("{\"a\":"))
                                 << false;
    // The fallback is a well-formed object, so parsing succeeds; the failure shows only in its
    // "Code".
    QTest::newRow("fallback") << ReplyCut::fallbackReply()
                              << QVariant(QVariantMap {
                                     { "Code", "404" },
                                     { "Message", QString::fromUtf8("哟，姿势不对，再来一次！") },
                                     { "Data", "" } })
                              << true;
}

void tst_ReplyCut::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(QVariant, data);
    QFETCH(bool, succ);
    const auto [value, ok] = ReplyCut::parse(text);
    QCOMPARE(ok, succ);
    QCOMPARE(value.isValid(), data.isValid());
    if (data.isValid())
        QCOMPARE(value, data);
}

void tst_ReplyCut::longLineOfStartTags()
{
    // A long line of start tags without an end tag is read in linear time: twenty megabytes
    // take a moment, while a read that starts over at each tag would not end within the test's
    // time limit, however fast the machine.
    QByteArray body = QByteArray("<GetOrderInfoResult>").repeated(1000000);
    // The newline closes the long line, so none of the million tags before it can match and only
    // the last element is left. Starting over at each tag would read about 10,000,000,000,000
    // bytes (half of a million times twenty megabytes).
    body += "\n<GetOrderInfoResult>ok</GetOrderInfoResult>";
    const auto result = ReplyCut::cut(body, "GetOrderInfoResult");
    QVERIFY(result);
    QCOMPARE(result->toByteArray(), QByteArray("ok"));
}

void tst_ReplyCut::table()
{
    // The range runs past both ends, so -1 and 191 are checked as unknown. Of the 191 numbers from
    // 0 to 190, two are gaps, which leaves 189 routes.
    for (qint64 type = -3; type <= 193; ++type) {
        const auto route = RequestTable::route(type);
        const bool expected = type >= 0 && type <= 190 && type != 102 && type != 178;
        QVERIFY2(route.has_value() == expected, qPrintable(QString::number(type)));
        if (route) {
            QVERIFY(RequestTable::isKnownService(route->service));
            QVERIFY(!route->method.isEmpty());
            QVERIFY(route->element.endsWith("Result"));
        }
    }
}

void tst_ReplyCut::tableEdges()
{
    const auto async46 = RequestTable::route(46);
    QCOMPARE(async46->service, QString("GoodsWebService"));
    QCOMPARE(async46->method, QString("getMainShowGoods"));
    // Type 46 has two meanings: the synchronous lookup gives an upload, the ordinary one a goods
    // query. Type 45 has no synchronous route, so that lookup doesn't fall back to the ordinary
    // table.
    const auto sync46 = RequestTable::synchronousRoute(46);
    QCOMPARE(sync46->service, QString("UploadService"));
    QCOMPARE(sync46->method, QString("UploadSellerFile"));
    QCOMPARE(sync46->element, QString("UploadSellerFileResult"));
    QVERIFY(!RequestTable::synchronousRoute(45));

    QCOMPARE(RequestTable::route(160)->method, QString("UploadExtensionFile"));
    // The element can't be derived from the method: 160 calls UploadExtensionFile but reads
    // uploadExtensionRemarksResult, while UploadExtensionFileResult belongs to 158.
    QCOMPARE(RequestTable::route(160)->element, QString("uploadExtensionRemarksResult"));
    QCOMPARE(RequestTable::route(158)->element, QString("UploadExtensionFileResult"));
    QCOMPARE(RequestTable::route(180)->service, QString("MainpageService"));
    QCOMPARE(RequestTable::route(181)->service, QString("SquareMainService"));
    QCOMPARE(RequestTable::route(180)->method, RequestTable::route(181)->method);

    const QList<int> sellerMain = { 49, 50, 51, 52, 53, 54, 55, 60, 61, 62, 63, 64, 66, 67,
                                    68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 93, 94, 95,
                                    103, 104, 114, 121, 122, 147, 150, 151, 154, 155 };
    for (int type = 0; type <= 190; ++type) {
        const auto route = RequestTable::route(type);
        // Checks both directions: a listed type must use SellerMain and an unlisted one must not.
        // For the gaps 102 and 178 the empty route gives false before `method` is read.
        QCOMPARE(route && route->method == "SellerMain", sellerMain.contains(type));
    }
    for (const auto &[a, b] : QList<std::pair<int, int>> { { 64, 103 }, { 68, 104 }, { 123, 124 } }) {
        QCOMPARE(RequestTable::route(a)->method, RequestTable::route(b)->method);
        QCOMPARE(RequestTable::route(a)->service, RequestTable::route(b)->service);
    }
    QCOMPARE(RequestTable::route(162)->service, QString("PlayEarn"));
    QCOMPARE(RequestTable::route(173)->method, QString("CouponsMain"));
    QCOMPARE(RequestTable::route(190)->service, QString("FundSharesService"));
    QCOMPARE(RequestTable::route(118)->service, QString("GoodsService"));
    QCOMPARE(RequestTable::route(65)->method, QString("IsMobileExist"));
    QCOMPARE(RequestTable::route(146)->method, QString("GetConfigKey"));
    // Names are compared letter for letter, so respelling one in the table fails here.
    QCOMPARE(RequestTable::route(35)->method, QString("InserBountyInfo"));
    QCOMPARE(RequestTable::route(156)->method, QString("CouponsExchageMain"));
    QCOMPARE(RequestTable::route(163)->method, QString("GoldStempMain"));
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
MALL_TEST_GUILESS_MAIN(tst_ReplyCut)
#include "tst_ReplyCut.moc"
