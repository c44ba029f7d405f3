// The shelf's records as the service client hands them over: the shop's goods (25), the specs
// of a goods (40), the shop overview (28), and the priced products sent with a put on shelf;
// replies of odd shapes take the failure path, never a crash.
#include "TestMain.h"

#include "Network/ReplyDecoder.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Shelf/Models/GoodSJInfo.h"
#include "Shop/Shelf/Models/ProductNorInfo.h"
#include "Shop/Shelf/Models/ShopInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Feeds reply texts to the decoder and looks at the typed lists that come out. Each text is parsed
// to a JSON object, passed to ReplyDecoder::decode with the number of its request, and the list is
// taken from the result's data. The success flag and the list are checked apart, because some
// replies succeed and still give no usable record. The three kinds of reply differ in how strictly
// they treat an empty list or a bad entry, so a rule seen in one table does not carry over to the
// next. The last case goes the other way, from a record to the dictionary that is sent.
class tst_ShopGoodsRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shopGoods_data();
    void shopGoods();
    void shopGoodsShapes_data();
    void shopGoodsShapes();
    void specs_data();
    void specs();
    void overview_data();
    void overview();
    void pricedProduct();
};

// One element of "Data": its kind and dates ("/Date(…)/" is 2026-12-01 00:00 Beijing time).
void tst_ShopGoodsRecords::shopGoods_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("promotion");
    QTest::addColumn<QString>("begin");
    // 1764518400000 ms is 2025-11-30 16:00 UTC, which is midnight of 2025-12-01 in Beijing, eight
    // hours ahead. The dated rows therefore want 2025/12/01; a reading in UTC would give the day
    // before.
    const QString dates = QStringLiteral(R"("zbegin_date": "/Date(1764518400000)/", "zend_date": "/Date(1764518400000)/")");
    QTest::newRow("plain, dates ignored") << QStringLiteral(R"({"id": 5, %1})").arg(dates) << 5 << false << false << QString();
    QTest::newRow("kind 0") << QStringLiteral(R"({"id": 5, "zis_special_price": 0, %1})").arg(dates) << 5 << false << false << QString();
    QTest::newRow("special price") << QStringLiteral(R"({"id": 5, "zis_special_price": 1, %1})").arg(dates) << 5 << true << false << "2025/12/01";
    QTest::newRow("promotion") << QStringLiteral(R"({"id": 5, "zis_special_price": 2, %1})").arg(dates) << 5 << false << true << "2025/12/01";
    // The dates count for any kind tested here other than 0 or absent, but only 1 and 2 raise a
    // flag, so kind 3 has a begin date with both flags down.
    QTest::newRow("kind 3: dates, no flag") << QStringLiteral(R"({"id": 5, "zis_special_price": 3, %1})").arg(dates) << 5 << false << false << "2025/12/01";
    QTest::newRow("id as digits") << QStringLiteral(R"({"id": "900012"})") << 900012 << false << false << QString();
    // The kind may come as text and still raises its flag; an empty date text stays an empty begin
    // date.
    QTest::newRow("kind as text") << QStringLiteral(R"({"id": 1, "zis_special_price": "1", "zbegin_date": ""})") << 1 << true << false << QString();
}

void tst_ShopGoodsRecords::shopGoods()
{
    QFETCH(QString, element);
    QFETCH(int, id);
    QFETCH(bool, special);
    QFETCH(bool, promotion);
    QFETCH(QString, begin);
    const QByteArray json = QStringLiteral(R"({"Code": "0000", "Data": [%1]})").arg(element).toUtf8();
    const auto result = ReplyDecoder::decode(25, QJsonValue(QJsonDocument::fromJson(json).object()), true);
    QVERIFY(result.succ);
    const auto list = result.data.value<ShopInfoList>();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first()->m_id, id);
    QCOMPARE(list.first()->zis_special_price, special);
    QCOMPARE(list.first()->isCX, promotion);
    QCOMPARE(list.first()->zbegin_date, begin);
    // Both columns have just been matched with the record, so this says that a goods is never on
    // special price and on promotion at once.
    QVERIFY(!(special && promotion));
}

void tst_ShopGoodsRecords::shopGoodsShapes_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("succ");
    QTest::addColumn<int>("count");
    // A shop with nothing on its shelf is a success with no goods, unlike the spec and overview
    // replies below, where an empty list fails.
    QTest::newRow("empty list") << R"({"Data": []})" << true << 0;
    QTest::newRow("Data not a list") << R"({"Data": {"id": 1}})" << false << 0;
    QTest::newRow("Data null") << R"({"Data": null})" << false << 0;
    QTest::newRow("no Data") << R"({"Code": "9999", "Message": "x"})" << false << 0;
    // Elements that are no object are skipped one by one: of the three here, only the goods with
    // id 1 is left.
    QTest::newRow("an element that is no object") << R"({"Data": [{"id": 1}, 7, "x"]})" << true << 1;
    QTest::newRow("prices as texts") << R"({"Data": [{"id": 1, "sell_price": "12.50", "profit": "1.5"}]})" << true << 1;
}

void tst_ShopGoodsRecords::shopGoodsShapes()
{
    QFETCH(QString, json);
    QFETCH(bool, succ);
    QFETCH(int, count);
    const auto result = ReplyDecoder::decode(25, QJsonValue(QJsonDocument::fromJson(json.toUtf8()).object()), true);
    // The call flag stays true even for the rows that fail, so only succ tells a badly shaped
    // reply from a good one.
    QVERIFY(result.call);
    QCOMPARE(result.succ, succ);
    // QVariant::value gives an empty list when the data holds no such list, so the failing rows
    // can be counted like the others and come to 0.
    QCOMPARE(int(result.data.value<ShopInfoList>().size()), count);
    // Neither a text that is no JSON nor no reply at all gives a list.
    QVERIFY(!ReplyDecoder::decode(25, QJsonValue(QStringLiteral("not json {")), false).succ);
}

void tst_ShopGoodsRecords::specs_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("succ");
    QTest::addColumn<int>("count"); // -1: no list
    // The object is left open on purpose: each row adds its own last fields and the closing brace.
    // Both %1 marks in the first row are filled by the one arg() call.
    const char *full = R"({"product_id": 1, "cost_price": 9.24, "sell_price": 9.24, "market_price": 17, "ztag_price_min": 10.5, "ztag_price_max": 20.8)";
    QTest::newRow("two specs") << QStringLiteral(R"({"Data": [%1, "product_no": "A"}, %1, "spec": "x"}]})").arg(QString::fromLatin1(full)) << true << 2;
    QTest::newRow("no product number or spec text") << QStringLiteral(R"({"Data": [%1}]})").arg(QString::fromLatin1(full)) << true << 1;
    // Specs are taken whole or not at all: the second entry lacks its prices, so the good first
    // one is given up too, while succ stays true. Callers have to look at the list as well as the
    // flag.
    QTest::newRow("one entry without a price") << QStringLiteral(R"({"Data": [%1}, {"product_id": 2}]})").arg(QString::fromLatin1(full)) << true << -1;
    QTest::newRow("one entry no object") << QStringLiteral(R"({"Data": [%1}, 5]})").arg(QString::fromLatin1(full)) << true << -1;
    QTest::newRow("empty") << R"({"Data": []})" << false << -1;
    QTest::newRow("Data not a list") << R"({"Data": "x"})" << false << -1;
    QTest::newRow("prices as texts") << R"({"Data": [{"product_id": "3", "cost_price": "9.24", "sell_price": "9.24", "market_price": "17", "ztag_price_min": "10.50", "ztag_price_max": "20.80"}]})" << true << 1;
    // The decoder passes a lowest price of 30 over a highest of 20 as it came; the order of the
    // two is not checked at this stage.
    QTest::newRow("min above max") << R"({"Data": [{"product_id": 3, "cost_price": 1, "sell_price": 1, "market_price": 1, "ztag_price_min": 30, "ztag_price_max": 20}]})" << true << 1;
}

void tst_ShopGoodsRecords::specs()
{
    QFETCH(QString, json);
    QFETCH(bool, succ);
    QFETCH(int, count);
    const auto result = ReplyDecoder::decode(40, QJsonValue(QJsonDocument::fromJson(json.toUtf8()).object()), true);
    QCOMPARE(result.succ, succ);
    // A count of -1 stands for no list under either value of succ. Returning here also keeps
    // first() below from being called on an empty list.
    if (count < 0) {
        QVERIFY(result.data.value<ProductNorInfoList>().isEmpty());
        return;
    }
    const auto list = result.data.value<ProductNorInfoList>();
    QCOMPARE(int(list.size()), count);
    QVERIFY(list.first()->ztag_price_max > 0);
}

void tst_ShopGoodsRecords::overview_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("succ");
    QTest::addColumn<bool>("record");
    const char *whole = R"("SendgoodsOrder": 1, "accomplishorder": 1, "allorder": 1, "clientnum": 1, "closeOrder": 1, "consignmentOrder": 1, "goodsnum": 1, "obligationOrder": 1, "visitors": 1, "is_default": 1, "profit_type": 2, "profit_value": 12.5, "pricing_strategy": 0)";
    QTest::newRow("a whole record") << QStringLiteral(R"({"Data": [{%1}]})").arg(QString::fromLatin1(whole)) << true << true;
    // One record with only is_default is dropped, yet the reply counts as a success; hence the
    // separate record column.
    QTest::newRow("a number missing") << R"({"Data": [{"is_default": 1}]})" << true << false;
    QTest::newRow("empty") << R"({"Data": []})" << false << false;
    QTest::newRow("no Data") << R"({"Code": "9999"})" << false << false;
}

void tst_ShopGoodsRecords::overview()
{
    QFETCH(QString, json);
    QFETCH(bool, succ);
    QFETCH(bool, record);
    const auto result = ReplyDecoder::decode(28, QJsonValue(QJsonDocument::fromJson(json.toUtf8()).object()), true);
    QCOMPARE(result.succ, succ);
    const auto list = result.data.value<ShopPreviewInfoList>();
    QCOMPARE(!list.isEmpty(), record);
    // 12.5 has a fraction so that a profit cut to a whole number would show.
    if (record)
        QCOMPARE(list.first()->profit_value, 12.5);
}

// The dictionary a put on shelf sends per product: no "products_no" key when the spec has none.
void tst_ShopGoodsRecords::pricedProduct()
{
    GoodSJInfo entry;
    entry.products_id = 13000401;
    entry.price = 17.34;
    QVariantMap dict = entry.toDictionary();
    QCOMPARE(dict.size(), 2);
    QVERIFY(!dict.contains(QStringLiteral("products_no")));
    // Compact JSON can be compared byte for byte because QJsonObject keeps its keys sorted: price
    // comes before products_id although it was set second.
    QCOMPARE(QJsonDocument(QJsonObject::fromVariantMap(dict)).toJson(QJsonDocument::Compact),
             QByteArray(R"({"price":17.34,"products_id":13000401})"));
    entry.products_no = QStringLiteral("C13000401");
    dict = entry.toDictionary();
    QCOMPARE(dict.value(QStringLiteral("products_no")).toString(), QStringLiteral("C13000401"));
}

MALL_TEST_GUILESS_MAIN(tst_ShopGoodsRecords)
#include "tst_ShopGoodsRecords.moc"
