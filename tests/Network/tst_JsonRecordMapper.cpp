// The direct JSON filling walks an object's keys beside its own sorted key table; a key out of
// that order (keys beyond plain ASCII), unknown keys between known ones and keys missing from
// the object must all still be read as the generic mapping reads them.

#include "Common/Models/PMInfo.h"
#include "Kit/RecordMapper.h"
#include "Network/JsonRecordMapper.h"
#include "Network/ReplyCut.h"
#include "Network/ReplyDecoder.h"
#include "Orders/Models/OrderInfo.h"
#include "TestMain.h"

#include <QJsonDocument>
#include <QtTest>

struct TestKeyed
{
    Q_GADGET
    Q_CLASSINFO("json:wide", "\xEF\xBD\x9A") // U+FF5A, a full-width letter
    Q_CLASSINFO("json:face", "\xF0\x9F\x98\x80") // U+1F600, beyond the 16-bit range
    Q_CLASSINFO("json:accent", "\xC3\xA9t\xC3\xA9") // "été"
    Q_PROPERTY(int a MEMBER a)
    Q_PROPERTY(QString m MEMBER m)
    Q_PROPERTY(int z MEMBER z)
    Q_PROPERTY(QString wide MEMBER wide)
    Q_PROPERTY(int face MEMBER face)
    Q_PROPERTY(QString accent MEMBER accent)
    Q_PROPERTY(QVariant B MEMBER B)

public:
    int a = 0;
    QString m;
    int z = 0;
    QString wide;
    int face = 0;
    QString accent;
    QVariant B;
};

class tst_JsonRecordMapper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysInAnyOrder_data();
    void keysInAnyOrder();
    void largeDeepAndWrongReplies();
};

void tst_JsonRecordMapper::keysInAnyOrder_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("wide");
    QTest::addColumn<int>("face");
    QTest::newRow("all keys") << QByteArray(R"({"a":1,"m":"x","z":"3","ｚ":"w","😀":4,"été":"e","B":"7"})")
                              << true << "w" << 4;
    QTest::newRow("unknown keys between") << QByteArray(R"({"0":0,"a":1,"b":2,"m":"x","n":[],"z":3,
        "zz":{},"ｙ":1,"ｚ":"w","😀":4,"😁":5,"A":1,"été":"e"})")
                                          << true << "w" << 4;
    QTest::newRow("optional keys missing") << QByteArray(R"({"z":3,"😀":4,"a":1})") << true << ""
                                           << 4;
    QTest::newRow("required key beyond 16 bits missing")
        << QByteArray(R"({"a":1,"z":3,"ｚ":"w","😁":4})") << false << "" << 0;
    QTest::newRow("required key beyond 16 bits null")
        << QByteArray(R"({"a":1,"z":3,"😀":null})") << false << "" << 0;
}

void tst_JsonRecordMapper::keysInAnyOrder()
{
    QFETCH(QByteArray, object);
    QFETCH(bool, made);
    QFETCH(QString, wide);
    QFETCH(int, face);
    const QJsonDocument document = QJsonDocument::fromJson(object);
    QVERIFY(document.isObject());
    const auto direct = JsonRecordMapper::map<TestKeyed>(QJsonValue(document.object()));
    const auto viaKit = Kit::mapRecord<TestKeyed>(document.toVariant());
    QCOMPARE(bool(direct), made);
    QCOMPARE(bool(viaKit), made);
    if (!made)
        return;
    QCOMPARE(direct->wide, wide);
    QCOMPARE(direct->face, face);
    QCOMPARE(direct->a, 1);
    QCOMPARE(Kit::recordToMap(*direct), Kit::recordToMap(*viaKit));
}

// Hostile replies through the whole way from the SOAP body to records: ten megabytes of
// orders, a field nested 1,000 deep, and the same orders read as goods (the wrong kind).
void tst_JsonRecordMapper::largeDeepAndWrongReplies()
{
    QByteArray deep(1000, '[');
    deep += "1" + QByteArray(1000, ']');
    auto order = [](const QByteArray &vendor) -> QByteArray {
        return R"({"order_no":"N1","status":2,"user_id":"7","pay_status":1,)"
               R"("distribution_status":0,"zusertype":0,"order_amount":"12.50",)"
               R"("true_name":"张三","province":"广东省","vendor":)"
            + vendor + R"(,"goods":[{"goods_id":1,"name":"商品","real_price":"59.90","goods_nums":2}]})";
    };
    QByteArray result = R"({"Code":"0000","Message":"ok","Data":[)";
    int count = 0;
    while (result.size() < 10 * 1024 * 1024) {
        result += order(R"([{"name":"店"}])") + ',';
        ++count;
    }
    result += order(deep) + "]}";
    ++count;
    const QByteArray body = "<soap:Envelope><soap:Body><GetOrderInfoResponse><GetOrderInfoResult>"
        + result + "</GetOrderInfoResult></GetOrderInfoResponse></soap:Body></soap:Envelope>";

    const ExchangeText text = ReplyCut::finishedLoad(body, "GetOrderInfoResult");
    QVERIFY(text.text.has_value());
    QCOMPARE(text.text->size(), result.size());
    const auto [reply, succ] = ReplyCut::parseJson(*text.text);
    QVERIFY(succ);
    QVERIFY(reply.isObject());

    const ReplyDecoder::Result orders = ReplyDecoder::decode(0, reply, succ);
    QVERIFY(orders.succ);
    const OrderInfoList list = orders.data.value<OrderInfoList>();
    QCOMPARE(list.size(), count);
    QCOMPARE(list.last()->user_id, 7);
    QCOMPARE(list.last()->goodsInfos.size(), 1);
    QCOMPARE(list.last()->vendor.size(), 1); // the nested list is kept as it came

    // Orders read as goods: no goods can be made of them, and the list fails as a whole.
    const ReplyDecoder::Result goods = ReplyDecoder::decode(39, reply, succ);
    QVERIFY(goods.data.value<PMInfoList>().isEmpty());
}

MALL_TEST_GUILESS_MAIN(tst_JsonRecordMapper)
#include "tst_JsonRecordMapper.moc"
