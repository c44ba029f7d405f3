// The links of a message category page, the targets messages point to, and the pay links of
// the discovery page, without a window.
#include "TestMain.h"

#include "Home/TopicLinkRules.h"
#include "Messages/MessageLinkRules.h"

#include <QJsonDocument>
#include <QTest>

// The message tests follow the path of a tap: classify() reads the link, readTarget() the reply
// about that message, and jumpOf() turns its target into a place to go. orderLookup() builds the
// parameters for finding an order, and the pay links are a separate rule.
class tst_MessageLinkRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linkRule_data();
    void linkRule();
    void targetReply_data();
    void targetReply();
    void jumps_data();
    void jumps();
    void orderLookupParameters();
    void payRule_data();
    void payRule();
};

void tst_MessageLinkRules::linkRule_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("load");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("gid");
    QTest::addColumn<QString>("type");
    // There are three outcomes: the page loads, the page does not load but a message is asked for,
    // or neither happens.
    QTest::newRow("plain page loads") << "http://h/msg_system.html" << true << false << QString() << QString();
    QTest::newRow("a message") << "http://h/m.html?gid=710105&type=4" << false << true << "710105" << "4";
    QTest::newRow("type before gid") << "http://h/m.html?type=5&gid=12" << false << true << "12" << "5";
    // Digits are taken up to the first other character, so "123abc" gives 123.
    QTest::newRow("letters after the id") << "http://h/m.html?gid=123abc&type=4" << false << true << "123" << "4";
    // An empty id does not stop the question: it is sent as an empty text.
    QTest::newRow("empty id") << "http://h/m.html?gid=&type=4" << false << true << "" << "4";
    // A gid alone is enough to keep the page from loading, but without a type there is nothing to
    // ask.
    QTest::newRow("gid without type: refused, nothing asked") << "http://h/m.html?gid=12" << false << false << QString()
                                                              << QString();
    // The type is found as a piece of text, not as a named query item, so the end of "stype="
    // matches as well.
    QTest::newRow("stype= counts as type=") << "http://h/m.html?stype=3&gid=12" << false << true << "12" << "3";
    // The first match counts: stype=3 stands before type=4, so the type is 3.
    QTest::newRow("stype= first wins over type=") << "http://h/m.html?stype=3&gid=12&type=4" << false << true << "12"
                                                  << "3";
    // Thirty digits do not fit a 64-bit integer, so the id must never pass through a number.
    QTest::newRow("30-digit id stays text") << "http://h/m.html?gid=123456789012345678901234567890&type=5" << false
                                            << true << "123456789012345678901234567890" << "5";
    // Reading stops at the sign, the first character, and leaves both texts empty; the message is
    // still asked for.
    QTest::newRow("sign is no digit") << "http://h/m.html?gid=-7&type=+4" << false << true << "" << "";
    QTest::newRow("type= alone loads") << "http://h/m.html?type=4" << true << false << QString() << QString();
}

void tst_MessageLinkRules::linkRule()
{
    QFETCH(QString, link);
    QFETCH(bool, load);
    QFETCH(bool, asks);
    QFETCH(QString, gid);
    QFETCH(QString, type);
    // One result carries both answers: whether to load, and the message to ask for, if there is
    // one.
    const MessageLinkRules::Link read = MessageLinkRules::classify(link);
    QCOMPARE(read.load, load);
    QCOMPARE(read.message.has_value(), asks);
    if (asks) {
        QCOMPARE(read.message->gid, gid);
        QCOMPARE(read.message->type, type);
        // Both go out as texts, never absent.
        QVERIFY(!read.message->gid.isNull() && !read.message->type.isNull());
    }
}

void tst_MessageLinkRules::targetReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    using K = MessageLinkRules::TargetReply;
    // A target needs code 0000 and a non-empty object as Data.
    QTest::newRow("a target") << QByteArray(R"({"Code":"0000","Data":{"stype":4}})") << int(K::Target) << QString();
    QTest::newRow("empty Data") << QByteArray(R"({"Code":"0000","Data":{}})") << int(K::Unchanged) << QString();
    QTest::newRow("null Data") << QByteArray(R"({"Code":"0000","Data":null})") << int(K::Unchanged) << QString();
    // A list is not unpacked, even when its one element would be a valid target.
    QTest::newRow("Data a list") << QByteArray(R"({"Code":"0000","Data":[{"stype":4}]})") << int(K::Unchanged) << QString();
    QTest::newRow("refused") << QByteArray(R"({"Code":"6001","Message":"消息不存在"})") << int(K::Refused) << "消息不存在";
    QTest::newRow("empty reply") << QByteArray("{}") << int(K::Unchanged) << QString();
    // Empty bytes parse to a null document and so to an invalid QVariant, which counts as
    // unchanged and not as refused.
    QTest::newRow("no reply") << QByteArray() << int(K::Unchanged) << QString();
}

void tst_MessageLinkRules::targetReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, kind);
    QFETCH(QString, message);
    const auto read = MessageLinkRules::readTarget(QJsonDocument::fromJson(reply).toVariant());
    QCOMPARE(int(read.kind), kind);
    QCOMPARE(read.message, message);
    // The target is set exactly when the kind is Target, so a caller may dereference it after
    // checking the kind.
    QCOMPARE(bool(read.target), kind == int(MessageLinkRules::TargetReply::Target));
}

void tst_MessageLinkRules::jumps_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("detail");
    using J = MessageLinkRules::Jump;
    QTest::newRow("page") << QByteArray(R"({"stype":1,"link_url":"http://h/rules.html"})") << int(J::WebPage)
                          << "http://h/rules.html";
    QTest::newRow("page over https") << QByteArray(R"({"stype":1,"link_url":"https://h/rules.html"})") << int(J::WebPage)
                                     << "https://h/rules.html";
    // Only web addresses open: a message must not show local files or run a script.
    QTest::newRow("page at a local file") << QByteArray(R"({"stype":1,"link_url":"file:///etc/hostname"})") << int(J::Nothing)
                                          << QString();
    // The raw string needs the delimiter x because the address ends in )" and would otherwise
    // close the literal early.
    QTest::newRow("page as a script") << QByteArray(R"x({"stype":1,"link_url":"javascript:alert(1)"})x") << int(J::Nothing)
                                      << QString();
    // The scheme alone is not enough: "http:rules.html" has no host, so nothing opens.
    QTest::newRow("page without a host") << QByteArray(R"({"stype":1,"link_url":"http:rules.html"})") << int(J::Nothing)
                                         << QString();
    QTest::newRow("page without address") << QByteArray(R"({"stype":1})") << int(J::Nothing) << QString();
    QTest::newRow("page with a blank address") << QByteArray(R"({"stype":1,"link_url":"  "})") << int(J::Nothing) << QString();
    QTest::newRow("goods") << QByteArray(R"({"stype":2,"goods_id":100100})") << int(J::Goods) << "100100";
    // The id may come as a number or as digits in a text; both give 100100.
    QTest::newRow("goods id as digits") << QByteArray(R"({"stype":2,"goods_id":"100100"})") << int(J::Goods) << "100100";
    QTest::newRow("goods id as junk text") << QByteArray(R"({"stype":2,"goods_id":"abc"})") << int(J::Nothing) << QString();
    QTest::newRow("goods without id") << QByteArray(R"({"stype":2})") << int(J::Nothing) << QString();
    // An id of 0 counts as no id, so jumpOf() never returns a goods jump with 0 for it.
    QTest::newRow("goods id 0") << QByteArray(R"({"stype":2,"goods_id":0})") << int(J::Nothing) << QString();
    // The fraction is not cut off: 10.5 must not open goods 10.
    QTest::newRow("goods id with a fraction") << QByteArray(R"({"stype":2,"goods_id":10.5})") << int(J::Nothing) << QString();
    // The number is larger than any 64-bit integer, so it is dropped and not squeezed into another
    // id.
    QTest::newRow("goods id of 30 digits") << QByteArray(R"({"stype":2,"goods_id":123456789012345678901234567890})")
                                           << int(J::Nothing) << QString();
    QTest::newRow("order") << QByteArray(R"({"stype":3,"order_no":"201603040001"})") << int(J::Order) << "201603040001";
    // JSON numbers are doubles, and default formatting would give 2.01603e+11; all 12 digits have
    // to come out.
    QTest::newRow("order number as a number") << QByteArray(R"({"stype":3,"order_no":201603040001})") << int(J::Order)
                                              << "201603040001";
    QTest::newRow("order without number") << QByteArray(R"({"stype":3})") << int(J::Nothing) << QString();
    QTest::newRow("order with an empty number") << QByteArray(R"({"stype":3,"order_no":""})") << int(J::Nothing) << QString();
    // The wallet needs nothing beyond its stype.
    QTest::newRow("wallet") << QByteArray(R"({"stype":4})") << int(J::Wallet) << QString();
    // The stype itself must be a number: "2" as text is not accepted, although goods_id may be
    // text.
    QTest::newRow("stype as text") << QByteArray(R"({"stype":"2","goods_id":100100})") << int(J::Nothing) << QString();
    QTest::newRow("unknown stype") << QByteArray(R"({"stype":9,"link_url":"http://h/"})") << int(J::Nothing) << QString();
    QTest::newRow("no stype") << QByteArray(R"({"link_url":"http://h/"})") << int(J::Nothing) << QString();
}

void tst_MessageLinkRules::jumps()
{
    QFETCH(QByteArray, data);
    QFETCH(int, kind);
    QFETCH(QString, detail);
    // The data is wrapped in a full reply so that it takes the same way through readTarget() as a
    // real one.
    const QVariantMap reply { { "Code", "0000" }, { "Data", QJsonDocument::fromJson(data).toVariant() } };
    const auto read = MessageLinkRules::readTarget(reply);
    // QVERIFY leaves the function on failure, so the target below is never dereferenced when
    // empty.
    QVERIFY(read.target);
    const MessageLinkRules::Jump jump = MessageLinkRules::jumpOf(*read.target);
    QCOMPARE(int(jump.kind), kind);
    // The kind decides which field the detail column is compared with. Wallet and Nothing have no
    // detail, so the kind alone is checked for them.
    if (jump.kind == MessageLinkRules::Jump::WebPage)
        QCOMPARE(jump.link, detail);
    else if (jump.kind == MessageLinkRules::Jump::Goods)
        QCOMPARE(QString::number(jump.goodsId), detail);
    else if (jump.kind == MessageLinkRules::Jump::Order)
        QCOMPARE(jump.orderNo, detail);
}

void tst_MessageLinkRules::orderLookupParameters()
{
    const QVariantMap params = MessageLinkRules::orderLookup(1002, QStringLiteral("201603050001"));
    QCOMPARE(params.value("seller_id").toInt(), 1002);
    // The empty state is sent, not dropped.
    QVERIFY(params.contains("state"));
    QCOMPARE(params.value("state").toString(), QString());
    QCOMPARE(params.value("order_no").toString(), QStringLiteral("201603050001"));
    // A length of 1 asks for a single order, the one with this number.
    QCOMPARE(params.value("dataFrom").toInt(), 1);
    QCOMPARE(params.value("dataLength").toInt(), 1);
    // Without a seller nothing follows.
    QVERIFY(MessageLinkRules::orderLookup(QVariant(), QStringLiteral("1")).isEmpty());
}

void tst_MessageLinkRules::payRule_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("pay");
    QTest::addColumn<qint64>("payId"); // -1: no usable id
    QTest::newRow("pay link") << "http://h/rules.html?payId=12" << true << qint64(12);
    // A link with success= is no longer a pay link and loads as a page.
    QTest::newRow("with success: loads") << "http://h/rules.html?payId=12&success=1" << false << qint64(0);
    // The value does not matter, so success=0 counts too. Here both names stand after the "#",
    // where a normal query parser would not look.
    QTest::newRow("success anywhere") << "http://h/b/index.html#/pay?payId=12&success=0" << false << qint64(0);
    // No digits gives pay id 0, and the link still counts as a pay link.
    QTest::newRow("no digits: pay id 0") << "http://h/p?payId=&x=1" << true << qint64(0);
    QTest::newRow("letters: pay id 0") << "http://h/p?payId=abc" << true << qint64(0);
    QTest::newRow("digits then letters") << "http://h/p?payId=45abc" << true << qint64(45);
    // Still a pay link, but without an id: too many digits leave payId empty, which is not the
    // same as 0.
    QTest::newRow("30 digits: no usable id") << "http://h/p?payId=123456789012345678901234567890" << true << qint64(-1);
    QTest::newRow("plain page") << "http://h/topic.html" << false << qint64(0);
    // Only payId= marks a pay link; the similar pid= does not.
    QTest::newRow("goods link is no pay link") << "http://h/goods.html?pid=100100" << false << qint64(0);
}

void tst_MessageLinkRules::payRule()
{
    QFETCH(QString, link);
    QFETCH(bool, pay);
    QFETCH(qint64, payId);
    const auto read = TopicLinkRules::payLink(link);
    QCOMPARE(read.has_value(), pay);
    // An absent id is turned into −1, which no digits can give, so it stays apart from pay id 0.
    // For other links the payId column is not looked at.
    if (pay)
        QCOMPARE(read->payId.value_or(-1), payId);
}

// Links and replies are handled as text and parsed JSON, so no window or web view is needed.
MALL_TEST_GUILESS_MAIN(tst_MessageLinkRules)
#include "tst_MessageLinkRules.moc"
