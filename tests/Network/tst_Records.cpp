// The records' own rules: required and optional fields, text and number conversion, all-or-
// nothing lists, computed tests and display texts; and that the direct JSON filling of the
// decoders follows the generic record mapping exactly.

#include "Activities/Lottery/Models/MyPrizeModel.h"
#include "TestMain.h"
#include "Activities/PlayEarn/Models/HBModel.h"
#include "DeviceZone.h"
#include "Cart/Models/AddressInfo.h"
#include "Cart/Models/AreaInfo.h"
#include "Common/Models/HBCountModel.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/Models/ShareInfo.h"
#include "Common/Models/VersionInfo.h"
#include "Common/Models/ZJInfo.h"
#include "Home/Models/DiscoveryItem.h"
#include "Kit/RecordMapper.h"
#include "Network/JsonRecordMapper.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/Models/PayInfo.h"
#include "Promotion/Models/PartnerInfo.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Shelf/Models/ProductNorInfo.h"
#include "Wallet/Models/commissionInfo.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// The input for Kit's mapper. Text that does not parse gives an invalid QVariant.
QVariant json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).toVariant();
}

QJsonValue jsonValue(const QByteArray &text)
{
    const QJsonDocument d = QJsonDocument::fromJson(text);
    // object() of a document that failed to parse is an empty object, while json() gives an
    // invalid QVariant, so the two helpers describe the same input only for valid JSON with an
    // object or a list at the top.
    return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
}

// Maps with both mappers, checks they agree, and returns the record.
template<class T> std::shared_ptr<T> mapBoth(const QByteArray &text)
{
    const auto viaKit = Kit::mapRecord<T>(json(text));
    const auto direct = JsonRecordMapper::map<T>(jsonValue(text));
    // Both refusing the text counts as agreement and falls through to return the empty direct
    // result. A null return therefore means refusal or disagreement, and only the warning tells
    // which.
    if (bool(viaKit) != bool(direct)) {
        qWarning("mappers disagree on %s", text.constData());
        return nullptr;
    }
    // The records are compared as maps of their fields, so T needs no == of its own. Testing
    // viaKit is enough before reading both, since the check above made sure they are both set or
    // both empty.
    if (viaKit && Kit::recordToMap(*viaKit) != Kit::recordToMap(*direct)) {
        qWarning() << "mappers disagree" << Kit::recordToMap(*viaKit) << Kit::recordToMap(*direct);
        return nullptr;
    }
    return direct;
}

// Compares only whether each mapper makes the list, not what is in it. False means that at least
// one of them refused.
template<class T> bool listMapsBoth(const QByteArray &text)
{
    const bool viaKit = Kit::mapRecordList<T>(json(text)).has_value();
    const bool direct = JsonRecordMapper::mapList<T>(jsonValue(text)).has_value();
    if (viaKit != direct)
        qWarning("list mappers disagree on %s", text.constData());
    return viaKit && direct;
}

} // namespace

// The class is declared in a source file, so the moc output for Q_OBJECT is included at the end,
// after the class is complete.
class tst_Records : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goodsFlags_data();
    void goodsFlags();
    void goodsMapping();
    void requiredFields_data();
    void requiredFields();
    void mapperParity_data();
    void mapperParity();
    void counters();
    void orderSpec_data();
    void orderSpec();
    void discoveryEquality();
    void addressTexts();
    void redPacketExpiry();
};

void tst_Records::goodsFlags_data()
{
    // A fragment of an object without braces, which goodsFlags puts after the required fields and
    // a comma. It must not be empty, or the object would end in a trailing comma; hence the
    // unknown key "x" in the row "none".
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QList<bool>>("tests"); // special, promotion, limit, part pocket money, all

    QTest::newRow("special") << QByteArray("\"zis_special_price\":1") << QList<bool> { true, false, false, false, false };
    QTest::newRow("promotion") << QByteArray("\"zis_special_price\":2") << QList<bool> { false, true, false, false, false };
    // The value 3 sets none of the five tests, neither special price nor promotion.
    QTest::newRow("new goods") << QByteArray("\"zis_special_price\":3") << QList<bool> { false, false, false, false, false };
    QTest::newRow("none") << QByteArray("\"x\":1") << QList<bool> { false, false, false, false, false };
    // The two pocket money tests exclude each other: is_virtual 2 means all and not part, 1 means
    // part and not all. The next row also sends the number as text.
    QTest::newRow("pocket money only") << QByteArray("\"is_virtual\":2") << QList<bool> { false, false, false, false, true };
    QTest::newRow("pocket money as text") << QByteArray("\"is_virtual\":\"1\"") << QList<bool> { false, false, false, true, false };
    QTest::newRow("limit") << QByteArray("\"is_xg\":1") << QList<bool> { false, false, true, false, false };
    // Null and blank both leave the limit off, and the record must still be made, since goodsFlags
    // checks that before the flags.
    QTest::newRow("limit null") << QByteArray("\"is_xg\":null") << QList<bool> { false, false, false, false, false };
    QTest::newRow("limit blank") << QByteArray("\"is_xg\":\" \"") << QList<bool> { false, false, false, false, false };
}

void tst_Records::goodsFlags()
{
    QFETCH(QByteArray, fields);
    QFETCH(QList<bool>, tests);
    // For the row "limit" this gives {"good_id":1,"sku_nums":1,"is_xg":1}.
    const auto goods = mapBoth<PMInfo>("{\"good_id\":1,\"sku_nums\":1," + fields + "}");
    QVERIFY(goods);
    QCOMPARE(goods->ISSpecialPrice(), tests[0]);
    QCOMPARE(goods->isCX(), tests[1]);
    QCOMPARE(goods->isXG(), tests[2]);
    QCOMPARE(goods->isCaswDough(), tests[3]);
    QCOMPARE(goods->isAllCaswDough(), tests[4]);
}

void tst_Records::goodsMapping()
{
    const auto goods = mapBoth<PMInfo>(R"({"good_id":"7","sku_nums":1,"good_no":1234,
        "sell_price":12.5,"store_nums":"30","onseller":true})");
    QVERIFY(goods);
    // Conversion goes both ways: the text "7" fills a number field, and the numbers 1234 and 12.5
    // fill text fields without gaining or losing digits.
    QCOMPARE(goods->good_id, 7);
    QCOMPARE(goods->good_no, QString("1234"));
    QCOMPARE(goods->sell_price, QString("12.5"));
    QCOMPARE(goods->store_nums.toInt(), 30);
    // The second object has no sku_nums, and that alone makes the whole list fail although the
    // first and third are complete.
    QVERIFY(!listMapsBoth<PMInfo>(R"([{"good_id":1,"sku_nums":1},{"good_id":2},
        {"good_id":3,"sku_nums":1}])"));
    // The same field sent as the text "2" is enough for the list to be made.
    QVERIFY(listMapsBoth<PMInfo>(R"([{"good_id":1,"sku_nums":1},{"good_id":2,"sku_nums":"2"}])"));
    // Only optional fields: always made.
    QVERIFY(mapBoth<ScrollGoodsModel>("{}"));
    QVERIFY(mapBoth<ShareInfo>("{}"));
    QVERIFY(mapBoth<ZJInfo>("{}"));
}

void tst_Records::requiredFields_data()
{
    // Selects the record type in requiredFields, because the type is a template argument and
    // cannot be table data.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<bool>("made");

    // isupdate arrives as text; requiredFields checks that it became the number 1.
    QTest::newRow("version") << "version" << QByteArray(R"({"isdown":0,"isupdate":"1","url":"u"})") << true;
    QTest::newRow("version without isupdate") << "version" << QByteArray(R"({"isdown":0})") << false;
    QTest::newRow("shop without texts")
        << "shop"
        << QByteArray(R"({"SendgoodsOrder":1,"accomplishorder":0,"allorder":0,"clientnum":2,
            "closeOrder":0,"consignmentOrder":0,"goodsnum":3,"obligationOrder":0,"visitors":4,
            "is_default":1,"profit_type":2,"profit_value":12.5,"pricing_strategy":1,"salenum":1234.5})")
        << true;
    QTest::newRow("shop without pricing_strategy")
        << "shop"
        << QByteArray(R"({"SendgoodsOrder":1,"accomplishorder":0,"allorder":0,"clientnum":2,
            "closeOrder":0,"consignmentOrder":0,"goodsnum":3,"obligationOrder":0,"visitors":4,
            "is_default":1,"profit_type":2,"profit_value":12.5})")
        << false;
    QTest::newRow("spec without number") << "spec" << QByteArray(R"({"product_id":1,"cost_price":1,
        "sell_price":2,"market_price":3,"ztag_price_min":1,"ztag_price_max":3})") << true;
    QTest::newRow("spec without price") << "spec" << QByteArray(R"({"product_id":1,"cost_price":1,
        "market_price":3,"ztag_price_min":1,"ztag_price_max":3})") << false;
    QTest::newRow("partner without rank") << "partner" << QByteArray(R"({"downNums":0,"seller_id":1,"level":1})") << false;
    // Differs from the row above only by rank, given here as text, which satisfies the required
    // field.
    QTest::newRow("partner") << "partner" << QByteArray(R"({"downNums":0,"seller_id":1,"level":1,"rank":"2"})") << true;
    QTest::newRow("payment") << "payment" << QByteArray(R"({"payment_id":1,"name":"a","amount":1,"is_show":false})") << true;
    QTest::newRow("payment without flag") << "payment" << QByteArray(R"({"payment_id":1,"name":"a","amount":1})") << false;
    QTest::newRow("region") << "region" << QByteArray(R"({"area_id":"11","parent_id":0,"area_name":"北京"})") << true;
    QTest::newRow("region number as junk") << "region" << QByteArray(R"({"area_id":"x","parent_id":0})") << false;
}

void tst_Records::requiredFields()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, object);
    QFETCH(bool, made);
    // Stays false for a kind that no branch knows, so a mistyped kind in a row that expects a
    // record fails at the end.
    bool ok = false;
    if (kind == "version") {
        const auto r = mapBoth<VersionInfo>(object);
        ok = bool(r);
        if (r)
            QCOMPARE(r->isupdate, 1);
    } else if (kind == "shop") {
        const auto r = mapBoth<ShopPreviewInfo>(object);
        ok = bool(r);
        // Fields can be read only when a record was made; rows that expect none go straight to the
        // comparison of ok.
        if (r) {
            QCOMPARE(r->profit_value, 12.5);
            QCOMPARE(r->salenum, QString("1234.5"));
            // A text missing from the object stays null rather than becoming empty. Comparing with
            // "" would not show the difference.
            QVERIFY(r->zshop_name.isNull());
        }
    } else if (kind == "spec") {
        ok = bool(mapBoth<ProductNorInfo>(object));
    } else if (kind == "partner") {
        ok = bool(mapBoth<PartnerInfo>(object));
    } else if (kind == "payment") {
        ok = bool(mapBoth<PayInfo>(object));
    } else if (kind == "region") {
        const auto r = mapBoth<AreaInfo>(object);
        ok = bool(r);
        if (r)
            QCOMPARE(r->area_id, 11);
    }
    QCOMPARE(ok, made);
}

void tst_Records::mapperParity_data()
{
    QTest::addColumn<QByteArray>("object");
    // Puts JSON kinds where fields may want others: a fraction, booleans, a list, an object,
    // padded text. No expected result is given, as mapperParity asks only that both mappers treat
    // the object alike.
    QTest::newRow("kinds") << QByteArray(R"({"order_no":12345678901234,"status":"2","user_id":1.9,
        "pay_status":true,"distribution_status":"false","zusertype":0,"order_amount":"12.50",
        "true_name":["a"],"vendor":[{"name":"店"}],"payable_freight":"abc","zorder_profits":" 3 ",
        "type":{"a":1},"is_stages":null,"province":1.25,"city":false})");
    // 1e12 lies far beyond the 32-bit limit of 2147483647.
    QTest::newRow("out of range") << QByteArray(R"({"status":1e12,"user_id":1,"pay_status":1,
        "distribution_status":1,"zusertype":0,"order_amount":1})");
    QTest::newRow("text for number") << QByteArray(R"({"status":"two","user_id":1,"pay_status":1,
        "distribution_status":1,"zusertype":0,"order_amount":1})");
    QTest::newRow("not an object") << QByteArray(R"([1,2])");
}

void tst_Records::mapperParity()
{
    QFETCH(QByteArray, object);
    // The mappers are called directly instead of through mapBoth, whose null result could stand
    // for refusal as well as disagreement. Here either outcome passes as long as both share it.
    const auto viaKit = Kit::mapRecord<OrderInfo>(json(object));
    const QJsonDocument d = QJsonDocument::fromJson(object);
    const auto direct = JsonRecordMapper::map<OrderInfo>(d.isArray() ? QJsonValue(d.array())
                                                                      : QJsonValue(d.object()));
    // Has to precede the comparison of fields, which reads direct after testing viaKit alone.
    QCOMPARE(bool(direct), bool(viaKit));
    if (viaKit)
        QCOMPARE(Kit::recordToMap(*direct), Kit::recordToMap(*viaKit));
    // This check and the next do not depend on the row and are repeated for each one. The second
    // entry has only its Id, so the list must fail.
    QVERIFY(!listMapsBoth<commissionInfo>(R"([{"Id":1,"orderid":1,"order_type":1,
        "pay_userid":1,"pay_usertype":1,"payee_userid":1,"payee_usertype":1,"state":1,
        "transaction_amount":1,"datetype":1,"downlevel":1},{"Id":2}])"));
    QVERIFY(mapBoth<MyPrizeModel>(R"({"draw_id":"9","value":"1.5","state":null,"name":7})"));
}

void tst_Records::counters()
{
    HBCountModel m;
    QCOMPARE(m.gold_count, 0);
    m.virtual_amount = 12.34;
    // For doubles QCOMPARE allows a tiny relative difference, so this does not ask for equal bits.
    QCOMPARE(m.CashDough(), 12.34);
}

void tst_Records::orderSpec_data()
{
    // Holds the content of goods_array, a text field that itself contains JSON, which getSpec has
    // to read.
    QTest::addColumn<QString>("goodsArray");
    QTest::addColumn<QString>("spec");
    QTest::newRow("value") << "{\"value\":\"红色 XL\"}" << "红色 XL";
    // A number is turned into text, so 42 gives "42".
    QTest::newRow("number value") << "{\"value\":42}" << "42";
    QTest::newRow("no value") << "{\"name\":\"x\"}" << "";
    QTest::newRow("empty object") << "{}" << "";
    // Valid JSON without an object at the top, text that is no JSON, blanks and a null text all
    // have to give an empty result instead of failing.
    QTest::newRow("list") << "[1]" << "";
    QTest::newRow("not json") << "红色" << "";
    QTest::newRow("blank") << "  " << "";
    QTest::newRow("missing") << QString() << "";
}

void tst_Records::orderSpec()
{
    QFETCH(QString, goodsArray);
    QFETCH(QString, spec);
    OrderSInfo line;
    line.goods_array = goodsArray;
    // A null and an empty QString compare equal here, so the rows that expect "" do not settle
    // which of the two getSpec returns.
    QCOMPARE(line.getSpec(), spec);
}

void tst_Records::discoveryEquality()
{
    DiscoveryItem a;
    a.Id = 1;
    a.type_id = 1;
    a.imgurl = "i";
    a.negative_imgurl = "n";
    DiscoveryItem b = a;
    // The share address, goods number and attached model take no part in isEqual, so b may differ
    // in all three and still be equal.
    b.ShareUrl = "s";
    b.good_id = "9";
    b.model = std::make_shared<PMInfo>();
    QVERIFY(a.isEqual(&b));
    // A null text and one of spaces alone count as the same description, whereas "a" below makes a
    // difference.
    a.desc = QString();
    b.desc = "  ";
    QVERIFY(a.isEqual(&b));
    b.desc = "a";
    QVERIFY(!a.isEqual(&b));
    QVERIFY(!a.isEqual(nullptr));
    // Puts the description back first, so that like_times is the one compared field that can make
    // the items differ.
    b.desc = QString();
    b.like_times = 1;
    QVERIFY(!a.isEqual(&b));
    QVERIFY(DiscoveryItem::compareString("\n", QString()));
    QVERIFY(!DiscoveryItem::compareString("a", "A"));
    // With type_id 1 and no stock the negative picture is shown. Setting has_store to 1 brings
    // back the normal one, and with type_id 0 the normal one is shown even without stock.
    QCOMPARE(a.displayImage(), QString("n")); // goods out of stock
    a.has_store = 1;
    QCOMPARE(a.displayImage(), QString("i"));
    a.type_id = 0;
    a.has_store = 0;
    QCOMPARE(a.displayImage(), QString("i"));
}

void tst_Records::addressTexts()
{
    AddressInfo address;
    address.city_name = "深圳市";
    address.address = "1号";
    // The parts are joined without a separator, and the address fields left unset add nothing.
    QCOMPARE(address.oneLineAddress(), QString("深圳市1号"));
    QCOMPARE(address.maskedCardNo(), QString(""));
    address.card_no = "440301900101123"; // 15
    // Four digits stay at each end and the seven between become stars, which keeps the length at
    // 15.
    QCOMPARE(address.maskedCardNo(), QString("4403*******1123"));
    address.card_no = "44030119900101123"; // 17: shown as it is
    QCOMPARE(address.maskedCardNo(), QString("44030119900101123"));
}

void tst_Records::redPacketExpiry()
{
    // The end day is read in the device's zone; make the device a Beijing one.
    DeviceZone device("Asia/Shanghai");
    HBModel packet;
    // In UTC this moment is 2016-05-31 16:00, so a device in that zone would take the end day to
    // be a day earlier.
    packet.end_date = "/Date(1464710400000)/"; // 2016-06-01 00:00 Beijing time
    // The end day itself still counts as valid; the packet expires from the day after.
    QVERIFY(!packet.isExpired(QDate(2016, 6, 1)));
    QVERIFY(packet.isExpired(QDate(2016, 6, 2)));
    // A packet with is_open 1 does not count as expired, even on the date that has just failed.
    packet.is_open = 1;
    QVERIFY(!packet.isExpired(QDate(2016, 6, 2)));
    // is_open goes back to 0 so that the missing end date alone keeps the packet from expiring.
    packet.is_open = 0;
    packet.end_date = QString();
    QVERIFY(!packet.isExpired(QDate(2030, 1, 1)));
}

MALL_TEST_GUILESS_MAIN(tst_Records)
#include "tst_Records.moc"
