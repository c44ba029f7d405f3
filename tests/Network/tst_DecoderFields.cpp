// Field rules of the decoded types: what each record holds after decoding, including the
// edge cases of the decoder and of each record's own rules.

#include "Activities/Lottery/Models/RotaryInfoModel.h"
#include "TestMain.h"
#include "Activities/Lottery/Models/RotaryResult.h"
#include "Activities/Lottery/Models/ShakeShake.h"
#include "Activities/PlayEarn/Models/BigPassModel.h"
#include "Activities/PlayEarn/Models/HBModel.h"
#include "Activities/PlayEarn/Models/RedDetailInfo.h"
#include "Cart/Models/AddressInfo.h"
#include "Cart/Models/YHJModel.h"
#include "Common/Models/AdsModel.h"
#include "Common/Models/HBCountModel.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "GoodsDetail/Models/PutawayInfo.h"
#include "Home/Models/DiscoveryItem.h"
#include "Home/Models/NoticeModel.h"
#include "Network/ReplyDecoder.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/Models/OrderListMine.h"
#include "Points/Models/MyScoreModel.h"
#include "Points/Models/ScoreDuiHuanModel.h"
#include "Promotion/Models/PartnerInfo.h"
#include "Shop/Setup/Models/CustomInfo.h"
#include "Shop/Shelf/Models/ShopInfo.h"
#include "Wallet/Models/IncomeInfo.h"
#include "Wallet/Models/MineDetailInfo.h"
#include "Wallet/Models/RevenueInfo.h"
#include "Wallet/Models/SubsidyInfo.h"

#include <QJsonDocument>
#include <QtTest>
#include <ctime>

namespace {

// Text that is not JSON, and a null pointer as well, gives an invalid QVariant; the tests use the
// latter to stand for a call without a reply.
QVariant fieldsJson(const char *text)
{
    return QJsonDocument::fromJson(text).toVariant();
}

// Runs a reply text through the decoder as if the transport had worked, unless succ says
// otherwise. The isFromScore argument matters to goodsListKinds, which varies it; the other tests
// keep the 0.
ReplyDecoder::Result decode(qint64 type, const char *reply, bool succ = true,
                            const QVariant &isFromScore = 0)
{
    ReplyDecoder::Context context;
    context.isFromScore = isFromScore;
    return ReplyDecoder::decode(type, fieldsJson(reply), succ, context);
}

// A payload of another element type, or no payload, comes out as an empty list rather than an
// error. Check the size before indexing; goodsListKinds also uses this to tell which record type
// was made.
template<class T> QList<std::shared_ptr<T>> listOf(const ReplyDecoder::Result &r)
{
    return r.data.value<QList<std::shared_ptr<T>>>();
}

// Gives a null pointer when the payload is missing or holds another type, so a test that is not
// sure of the record has to verify the pointer before reading a field.
template<class T> std::shared_ptr<T> recordOf(const ReplyDecoder::Result &r)
{
    return r.data.value<std::shared_ptr<T>>();
}

} // namespace

// Each test sends short replies through decode() with the number of a reply type, then unpacks the
// payload with listOf() or recordOf() and compares single fields. The tests share nothing but the
// time zone set in initTestCase. Replies often mix numbers and number texts on purpose, since the
// decoded fields must come out the same for both.
class tst_DecoderFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this slot by its name, once, before the first test.
    void initTestCase();
    void ordersO1O2();
    void orderGoodsAndPayments();
    void customers();
    void addresses();
    void shopGoods_data();
    void shopGoods();
    void goodsListKinds();
    void goodsWithSpecs();
    void goodsWithSpecsFailure();
    void sellerSummary();
    void moneyFlow();
    void partnersMappingFails();
    void income();
    void redPackets();
    void coupons();
    void counters();
    void advertisements();
    void statements();
    void discovery();
    void discoveryEntryFields_data();
    void discoveryEntryFields();
    void discoveryEquality_data();
    void discoveryEquality();
    void discoveryNotice_data();
    void discoveryNotice();
    void shake();
    void challenge();
    void wheelAndDraw();
    void points();
    void pointCoupons();
    void configValue();
};

void tst_DecoderFields::initTestCase()
{
    // Month keys are read in the device's zone; make the device a Beijing one.
    qputenv("TZ", "Asia/Shanghai");
    // Makes the C library take over the changed TZ; without it, functions that do not re-read the
    // variable could go on using the old zone.
    tzset();
}

// Type 0 replaces blank, null and missing names and phone numbers by placeholder texts. The amount
// may come as a number or as text: "20" becomes 20.0.
void tst_DecoderFields::ordersO1O2()
{
    const char *reply = R"({"Code":"0000","Data":[
        {"status":1,"user_id":1,"pay_status":0,"distribution_status":0,"zusertype":0,
         "order_amount":10.5,"true_name":"   ","province":null,"buyertel":" ","mobile":"138"},
        {"status":2,"user_id":1,"pay_status":1,"distribution_status":1,"zusertype":1,
         "order_amount":"20","true_name":"李四","goods":[]},
        {"status":"bad","user_id":1}]})";
    const auto r0 = decode(0, reply);
    QVERIFY(r0.succ);
    const auto orders = listOf<OrderInfo>(r0);
    // The element that cannot be an order is left out.
    QCOMPARE(orders.size(), 2);
    QCOMPARE(orders[0]->true_name, QString("匿名"));
    QCOMPARE(orders[0]->province, QString(""));
    // QCOMPARE treats a null QString and an empty one as equal, so this separate check is what
    // proves that a JSON null became an empty text.
    QVERIFY(!orders[0]->province.isNull());
    QCOMPARE(orders[0]->city, QString(""));
    // A blank number and one missing from the reply, as with telephone below, end up with the same
    // placeholder.
    QCOMPARE(orders[0]->buyertel, QString("无"));
    QCOMPARE(orders[0]->telephone, QString("无"));
    QCOMPARE(orders[0]->mobile, QString("138"));
    QVERIFY(orders[0]->goodsInfos.isEmpty());
    QCOMPARE(orders[1]->order_amount, 20.0);
    QCOMPARE(orders[1]->true_name, QString("李四"));

    // Types 13 and 14 only correct missing or null values; blanks stay.
    for (int type : { 13, 14 }) {
        const auto list = listOf<OrderInfo>(decode(type, reply));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0]->true_name, QString("   "));
        QCOMPARE(list[0]->buyertel, QString(" "));
        QCOMPARE(list[0]->province, QString(""));
        QCOMPARE(list[0]->telephone, QString("无"));
    }
}

// The three orders cover complete lists, lists with one bad element, and no lists at all. A bad
// element costs an order its list but not its place among the orders, so all three remain.
void tst_DecoderFields::orderGoodsAndPayments()
{
    const char *reply = R"({"Data":[
        {"status":1,"user_id":1,"pay_status":0,"distribution_status":0,"zusertype":0,
         "order_amount":10,"payable_freight":0,"zorder_profits":1,"payable_amount":10,"invoice":0,
         "goods":[{"goods_id":5,"real_price":9.9,"goods_nums":1,"goods_array":"{\"value\":\"红\"}"},
                  {"goods_id":"6","real_price":"1.5","goods_nums":2}],
         "pay":[{"payment_id":1,"name":"支付宝","amount":8,"is_show":true},
                {"payment_id":15,"name":"积分","amount":200,"is_show":false}]},
        {"status":1,"user_id":1,"pay_status":0,"distribution_status":0,"zusertype":0,
         "order_amount":10,"payable_freight":0,"zorder_profits":1,"payable_amount":10,"invoice":0,
         "goods":[{"goods_id":5,"real_price":9.9,"goods_nums":1},{"goods_id":6,"goods_nums":1}],
         "pay":[{"payment_id":1,"amount":8,"is_show":true}]},
        {"status":1,"user_id":1,"pay_status":0,"distribution_status":0,"zusertype":0,
         "order_amount":10,"payable_freight":0,"zorder_profits":1,"payable_amount":10,"invoice":0}
    ]})";
    const auto r = decode(1, reply);
    // The reply carries no "Code", and this type still reports success.
    QVERIFY(r.succ);
    const auto orders = listOf<OrderListMine>(r);
    QCOMPARE(orders.size(), 3);
    QCOMPARE(orders[0]->goodsInfos.size(), 2);
    // The "goods_array" field is JSON packed in a text; getSpec() gives the "value" found inside
    // it. The second goods line has no such field and gives an empty text.
    QCOMPARE(orders[0]->goodsInfos[0]->getSpec(), QString("红"));
    QCOMPARE(orders[0]->goodsInfos[1]->goods_id, 6);
    QCOMPARE(orders[0]->goodsInfos[1]->getSpec(), QString(""));
    QCOMPARE(orders[0]->payInfo.size(), 2);
    QCOMPARE(orders[0]->payInfo[1]->payment_id, 15);
    QVERIFY(orders[0]->payInfo[0]->is_show);
    // A goods line without its price, or a payment part without its name, empties the list.
    QVERIFY(orders[1]->goodsInfos.isEmpty());
    QVERIFY(orders[1]->payInfo.isEmpty());
    QVERIFY(orders[2]->payInfo.isEmpty());
    QCOMPARE(orders[2]->true_name, QString("匿名"));
    QCOMPARE(orders[2]->stages_free.toDouble(), 0.0);
}

// Keys and kinds change on the way: "id" becomes customId, number texts become numbers, and the
// number in "mobile" becomes the text "138".
void tst_DecoderFields::customers()
{
    const auto list = listOf<CustomInfo>(decode(3, R"({"Data":[
        {"id":"42","order_count":"3","order_amount":120.5,"zorder_profits":"12.25","mobile":138,
         "note":null}]})"));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0]->customId, 42);
    QCOMPARE(list[0]->order_count, 3);
    QCOMPARE(list[0]->order_amount, 120.5);
    QCOMPARE(list[0]->zorder_profits, 12.25);
    QCOMPARE(list[0]->mobile, QString("138"));
    // A null note and a missing address both stay null strings here, unlike the province of an
    // order, which turns into an empty text.
    QVERIFY(list[0]->note.isNull());
    QVERIFY(list[0]->address.isNull());
}

// Null and absent are told apart for the province name: null becomes an empty text in the first
// record, while the absent one stays a null string in the second.
void tst_DecoderFields::addresses()
{
    const auto list = listOf<AddressInfo>(decode(21, R"({"Data":[
        {"id":7,"province_name":null,"city_name":"深圳市","area_name":"南山区","address":"科技园1号",
         "default":1,"province":"19","card_no":"440301199001011234"},
        {"id":"8","accept_name":"王五"}]})"));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0]->province_name, QString(""));
    QVERIFY(!list[0]->province_name.isNull());
    // The parts are joined without separators, and the empty province adds nothing in front of the
    // city.
    QCOMPARE(list[0]->oneLineAddress(), QString("深圳市南山区科技园1号"));
    QCOMPARE(list[0]->address_id.toInt(), 7);
    QCOMPARE(list[0]->address_default.toInt(), 1);
    QCOMPARE(list[0]->province.toInt(), 19);
    // The first four and last four characters stay readable; the ten between them become
    // asterisks, so the length of 18 is kept.
    QCOMPARE(list[0]->maskedCardNo(), QString("4403**********1234"));
    // An absent name stays unset; an absent identity number shows as the empty text.
    QVERIFY(list[1]->province_name.isNull());
    QCOMPARE(list[1]->maskedCardNo(), QString(""));
    QCOMPARE(list[1]->address_id.toString(), QString("8"));
}

// The first column is a piece of JSON with its own trailing comma, or nothing when the key should
// be absent. Value 1 sets the special-price flag and 2 sets isCX, also when it arrives as text; 3
// sets neither but still fills the dates.
void tst_DecoderFields::shopGoods_data()
{
    QTest::addColumn<QString>("special");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("cx");
    QTest::addColumn<QString>("begin");

    QTest::newRow("absent") << "" << false << false << "";
    QTest::newRow("0") << "\"zis_special_price\":0," << false << false << "";
    QTest::newRow("1") << "\"zis_special_price\":1," << true << false << "2016/05/31";
    QTest::newRow("2") << "\"zis_special_price\":\"2\"," << false << true << "2016/05/31";
    QTest::newRow("3") << "\"zis_special_price\":3," << false << false << "2016/05/31";
}

void tst_DecoderFields::shopGoods()
{
    QFETCH(QString, special);
    QFETCH(bool, flag);
    QFETCH(bool, cx);
    QFETCH(QString, begin);
    // The fragment goes in right after the opening brace, which is why it must end in a comma. The
    // bytes stay in a named variable because decode() gets a bare pointer into them.
    const QByteArray reply = "{\"Data\":[{" + special.toUtf8()
        + "\"id\":\"15\",\"sell_price\":\"12.5\",\"profit\":2.25,\"store_nums\":0,"
          "\"zbegin_date\":\"/Date(1464708600000)/\",\"zend_date\":\"/Date(1464712200000)/\","
          "\"min_sell\":9}]}";
    const auto list = listOf<ShopInfo>(decode(25, reply.constData()));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0]->m_id, 15);
    QCOMPARE(list[0]->sell_price, 12.5);
    QCOMPARE(list[0]->profit, 2.25);
    QCOMPARE(list[0]->min_sell, QString("9"));
    QCOMPARE(list[0]->zis_special_price, flag);
    QCOMPARE(list[0]->isCX, cx);
    QCOMPARE(list[0]->zbegin_date, begin);
    // The two times lie one hour apart around midnight in Beijing: 23:30 on 31 May and 00:30 on 1
    // June. Without a special price both dates stay empty, although the reply contains them.
    if (!begin.isEmpty())
        QCOMPARE(list[0]->zend_date, QString("2016/06/01"));
    else
        QVERIFY(list[0]->zend_date.isEmpty());
}

// For type 44 the context decides which record is made from the same reply: PMInfo for 0,
// ScrollGoodsModel otherwise. Asking for the right list type and finding it filled proves the
// choice.
void tst_DecoderFields::goodsListKinds()
{
    const char *reply = R"({"Code":"0000","Data":[{"good_id":1,"sku_nums":1,"good_no":1234}]})";
    QVERIFY(!listOf<PMInfo>(decode(44, reply, true, 0)).isEmpty());
    QCOMPARE(listOf<PMInfo>(decode(44, reply, true, 0))[0]->good_no, QString("1234"));
    // An unset value is not taken as 0, although converting it to an integer would give 0; it
    // leads to the same record as 1.
    for (const QVariant &other : { QVariant(1), QVariant() }) {
        const auto r = decode(44, reply, true, other);
        QCOMPARE(listOf<ScrollGoodsModel>(r).size(), 1);
        QCOMPARE(listOf<ScrollGoodsModel>(r)[0]->good_id, QString("1"));
    }
    // Type 45 makes PMInfo even with the value 1 that switches type 44 to the other record.
    QCOMPARE(listOf<PMInfo>(decode(45, reply, true, 1)).size(), 1);
    // One goods without "sku_nums" makes no list at all.
    const auto r = decode(39, R"({"Data":[{"good_id":1,"sku_nums":1},{"good_id":2},
        {"good_id":3,"sku_nums":1}]})");
    // Success and payload are separate: the flag stays true while the data is invalid, so a caller
    // cannot conclude from succ that there is a list.
    QVERIFY(r.succ);
    QVERIFY(!r.data.isValid());
}

// The record is put together from two levels: the name and picture come from "good", the cost
// prices and products from beside it. Both "show" and each product's "spec_array" are JSON packed
// in a text and need a second parse.
void tst_DecoderFields::goodsWithSpecs()
{
    const auto r = decode(46, R"({"Code":"0000","Data":{
        "good":{"goodid":88,"name":"外套","img":"   ","copy_good_id":5,"spec_array":"[1]","rate":0.1},
        "min_cost_price":10,"max_cost_price":"20","integral_num":300,
        "show":"{\"spec\":[{\"id\":1,\"name\":\"颜色\",\"value\":[\"红\"]}],\"price\":{\"1\":9.9}}",
        "products":[
          {"id":11,"spec_array":"[{\"id\":1,\"type\":\"1\",\"name\":\"颜色\",\"value\":\"红\"},{\"id\":2,\"type\":1,\"name\":\"尺码\",\"value\":\"L\"}]",
           "xgnum":"2","gold_price":" ","virtual_amount":"12.30","store_nums":5},
          {"id":12,"spec_array":"","gold_price":1.5},
          {"id":13,"spec_array":"not fieldsJson"}]}})");
    QVERIFY(r.succ);
    QVERIFY(!r.toast);
    const auto info = recordOf<PutawayInfo>(r);
    QVERIFY(info);
    QCOMPARE(info->goodid, QString("88"));
    // A picture address of three spaces becomes an empty text.
    QCOMPARE(info->img, QString(""));
    QCOMPARE(info->mcopy_good_id, QString("5"));
    QCOMPARE(info->min_cost_price, QString("10"));
    QCOMPARE(info->integral_num.toInt(), 300);
    QCOMPARE(info->show.toMap().value("price").toMap().value("1").toDouble(), 9.9);
    QCOMPARE(info->products.size(), 3);
    const auto &p = info->products[0];
    QCOMPARE(p->productid, QString("11"));
    QCOMPARE(p->spec_array.size(), 2);
    QCOMPARE(p->spec_array[0]->speInfoId, 1);
    QCOMPARE(p->spec_array[0]->type, 1);
    // Name and value are joined by a colon, and the pairs follow one another directly, without a
    // separator between them.
    QCOMPARE(p->spec_string, QString("颜色:红尺码:L"));
    QCOMPARE(p->xgnum, 2);
    // A blank price is left without a value, which keeps "no price given" apart from a price of
    // zero; the text "12.30" below reads as 12.3.
    QVERIFY(!p->gold_price.isValid());
    QCOMPARE(p->virtual_amount.toDouble(), 12.3);
    QCOMPARE(p->store_nums, QString("5"));
    // An empty "spec_array" and one that is not JSON both leave the product in the list, just
    // without specifications.
    QCOMPARE(info->products[1]->spec_string, QString(""));
    QVERIFY(info->products[1]->spec_array.isEmpty());
    QCOMPARE(info->products[1]->gold_price.toDouble(), 1.5);
    QVERIFY(!info->products[1]->virtual_amount.isValid());
    QVERIFY(info->products[2]->spec_array.isEmpty());

    // "products" null: an empty list and success.
    const auto none = recordOf<PutawayInfo>(decode(46, R"({"Data":{"good":{"name":"x"},"products":null}})"));
    QVERIFY(none->products.isEmpty());
}

// The code in the reply overrules the successful transport and the message becomes the toast. A
// record with empty fields is still handed over, so the receiver gets an object and not a null
// pointer.
void tst_DecoderFields::goodsWithSpecsFailure()
{
    const auto r = decode(46, R"({"Code":"1001","Message":"商品已下架","Data":{}})");
    QVERIFY(!r.succ);
    QCOMPARE(r.toast.value_or(QString()), QString("商品已下架"));
    const auto info = recordOf<PutawayInfo>(r);
    QVERIFY(info);
    QVERIFY(info->products.isEmpty());
    QVERIFY(info->name.isNull());
}

// Blank and missing names both become empty texts, while the seller id and score keep whichever
// kind the reply used.
void tst_DecoderFields::sellerSummary()
{
    const auto r = decode(52, R"({"Code":"0000","Data":{"level":"3","seller_name":"  ",
        "sign_statu":"1","seller_id":10,"score":"88","old_rank":5,"leveldis":"123"}})");
    QVERIFY(r.succ);
    const auto info = recordOf<MineInfo>(r);
    QCOMPARE(info->level, QString("3"));
    QCOMPARE(info->seller_name, QString(""));
    QCOMPARE(info->shop_name, QString(""));
    QVERIFY(!info->shop_name.isNull());
    QCOMPARE(info->sign_statu, 1);
    QCOMPARE(info->seller_id.toInt(), 10);
    QCOMPARE(info->score.toString(), QString("88"));
    // The reply does contain "old_rank", yet the field stays without a value: this type does not
    // read it.
    QVERIFY(!info->old_rank.isValid());
    QCOMPARE(info->leveldis, QString("123"));

    // After a failed transport without a reply there is still a record. A successful reply with
    // empty "Data" gives the level "0".
    const auto failed = decode(52, nullptr, false);
    QVERIFY(!failed.succ);
    QVERIFY(recordOf<MineInfo>(failed));
    QCOMPARE(recordOf<MineInfo>(decode(52, R"({"Code":"0000","Data":{}})"))->level, QString("0"));
}

// The two times are an hour apart but fall into different months in Beijing: 23:30 on 31 May and
// 00:30 on 1 June. Read in UTC both would be in May, so the month keys depend on the zone set in
// initTestCase.
void tst_DecoderFields::moneyFlow()
{
    const auto list = listOf<MineDetailInfo>(decode(54, R"({"Data":[
        {"id":1,"ctime":"/Date(1464708600000+0800)/","typeid":"4","state":2,"money":"1.25",
         "type":11,"orderid":"9","order_no":"N1"},
        {"id":2,"ctime":"/Date(1464712200000)/"}]})"));
    QCOMPARE(list.size(), 2);
    // The "+0800" in the first time does not move it: the milliseconds alone fix the moment, and
    // adding eight hours once more would show 07:30 on 1 June.
    QCOMPARE(list[0]->ctime, QString("2016-05-31 23:30:00"));
    QCOMPARE(list[0]->DateInt, QString("201605"));
    QCOMPARE(list[0]->DateStr, QString("2016年05月"));
    QCOMPARE(list[1]->DateInt, QString("201606"));
    QCOMPARE(list[0]->typeId, 4);
    QCOMPARE(list[0]->m_state, 2);
    QCOMPARE(list[0]->money, 1.25);
    QCOMPARE(list[0]->orderid, 9);
    QCOMPARE(list[0]->streamId, 1);
}

void tst_DecoderFields::partnersMappingFails()
{
    // A partner without a required field: no list, though the flag says success.
    const auto r = decode(62, R"({"Data":[{"downNums":0,"seller_id":1,"level":1}]})");
    QVERIFY(r.succ);
    QVERIFY(!r.data.isValid());
    // With the rank and withdrawal fields added, the same partner is accepted. A count sent as
    // text, "2", is fine; what broke the first reply was missing fields.
    const auto ok = listOf<PartnerInfo>(decode(62, R"({"Data":[{"downNums":"2","seller_id":1,
        "level":1,"rank":4,"is_Withdrawal":1}]})"));
    QCOMPARE(ok.size(), 1);
    QCOMPARE(ok[0]->downNums, 2);
}

// An empty time and a blank goods text come out as empty texts, and the profit sent as text
// becomes a number.
void tst_DecoderFields::income()
{
    const auto list = listOf<IncomeInfo>(decode(64, R"({"Data":[
        {"id":3,"create_time":"","goods_array":"  ","zorder_profits":"99.99","status":1}]})"));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0]->create_time, QString(""));
    QCOMPARE(list[0]->goods_array, QString(""));
    QCOMPARE(list[0]->zorder_profits, 99.99);
    QCOMPARE(list[0]->streamId, 3);
}

// Null name and opening date stay null strings here instead of becoming empty texts or
// placeholders.
void tst_DecoderFields::redPackets()
{
    const auto list = listOf<HBModel>(decode(97, R"({"Code":"0000","Data":[
        {"Id":"5","is_open":0,"amount":"8.88","name":null,"end_date":"/Date(1464708600000)/",
         "open_date":null},{"Id":6,"name":"新年红包","is_open":1}]})"));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0]->Id, 5);
    QCOMPARE(list[0]->amount, 8.88);
    QVERIFY(list[0]->name.isNull());
    QVERIFY(list[0]->open_date.isNull());
    QCOMPARE(list[1]->name, QString("新年红包"));
    // The first packet ends on 31 May 2016 in Beijing. It still counts on that day and is expired
    // from the next one; a packet without an end date is not expired even in 2030.
    QVERIFY(list[0]->isExpired(QDate(2016, 6, 1)));
    QVERIFY(!list[0]->isExpired(QDate(2016, 5, 31)));
    QVERIFY(!list[1]->isExpired(QDate(2030, 1, 1)));

    // A refusing code drops the payload although the reply holds a packet. The call flag stays
    // true, so the outcome is still reported.
    const auto failed = decode(97, R"({"Code":"1","Data":[{"Id":1}]})");
    QVERIFY(failed.call);
    QVERIFY(!failed.succ);
    QVERIFY(!failed.data.isValid());
}

// Types 98 and 123 both make YHJModel records, and an element with nothing but an "Id" is enough
// for the latter.
void tst_DecoderFields::coupons()
{
    const auto list = listOf<YHJModel>(decode(98, R"({"Data":[
        {"Id":1,"seller_id":"2","amount":9.9,"meet_amount":99.5,"begin_date":"/Date(1464708600000)/",
         "end_date":"","is_use":1,"overdue":"1","user_type":3,"promo_code":123456},
        {"Id":2,"amount":10,"meet_amount":100}]})"));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0]->amount, 9.9);
    // The threshold keeps its cents.
    QCOMPARE(list[0]->meet_amount, 99.5);
    QCOMPARE(list[1]->meet_amount, 100.0);
    QCOMPARE(list[0]->begin_date, QString("2016/05/31"));
    QCOMPARE(list[0]->end_date, QString(""));
    QCOMPARE(list[0]->overdue, 1);
    // The reply says 3, yet the field stays at 0: the user type is not taken from this reply.
    QCOMPARE(list[0]->user_type, 0);
    QCOMPARE(list[0]->promo_code, QString("123456"));
    QCOMPARE(listOf<YHJModel>(decode(123, R"({"Data":[{"Id":9}]})")).size(), 1);
}

// "Data" is a single object here, but the result is a list holding that one record, so it has to
// be unpacked with listOf().
void tst_DecoderFields::counters()
{
    const auto r = decode(99, R"({"Data":{"sum_amount":"10.5","use_amount":3,"count":4,
        "no_open":"1","coupons_count":2.7,"new_balance":1234567.89,"virtual_amount":"20.01",
        "vendor_id":" "}})");
    QVERIFY(r.succ);
    const auto list = listOf<HBCountModel>(r);
    QCOMPARE(list.size(), 1);
    const auto &m = list[0];
    // The fraction is cut off and not rounded: 2.7 becomes 2, where rounding would give 3. The
    // missing gold count below becomes 0.
    QCOMPARE(m->coupons_count, 2);
    QCOMPARE(m->gold_count, 0);
    QCOMPARE(m->sum_amount, 10.5);
    QCOMPARE(m->no_open, 1);
    // Full precision: through single precision this would read 1234567.875.
    QCOMPARE(m->new_balance, 1234567.89);
    QCOMPARE(m->CashDough(), 20.01);
    // CashDough() is another way to read virtual_amount, so the two must agree.
    QCOMPARE(m->CashDough(), m->virtual_amount);
    // A blank vendor id becomes a null string, not an empty one.
    QVERIFY(m->vendor_id.isNull());
    QCOMPARE(m->account_balance, 0.0);
}

// The goods inside an advertisement are optional. A null model, or one without "sku_nums", leaves
// the pointer empty, but the advertisement itself stays in the list, so test the pointer before
// use.
void tst_DecoderFields::advertisements()
{
    const auto list = listOf<AdsModel>(decode(100, R"({"Data":[
        {"id":"3","type":2,"order":1,"name":"开屏","link":"http://x","content":"http://x/a.png",
         "model":{"good_id":1,"sku_nums":1,"good_name":"g"}},
        {"id":4,"model":null},{"id":5,"model":{"good_id":1}}]})"));
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0]->Id, 3);
    QVERIFY(list[0]->model);
    QCOMPARE(list[0]->model->good_name, QString("g"));
    QVERIFY(!list[1]->model);
    QVERIFY(!list[2]->model);
}

// Three kinds of statement share the month keys but not the other rules: how the code of the reply
// counts and how a missing number is filled in differs from type to type.
void tst_DecoderFields::statements()
{
    const auto revenue = listOf<RevenueInfo>(decode(103, R"({"Code":"0000","Data":[
        {"id":1,"create_time":"/Date(1464708600000)/","zorder_profits":16777217.01,"order_no":null,
         "datetype":5}]})"));
    QCOMPARE(revenue.size(), 1);
    QVERIFY(revenue[0]->order_no.isNull());
    // The amount lies just above 2 to the power of 24, where single precision can no longer hold
    // every whole number; it survives only if the value stays a double from start to end.
    QCOMPARE(revenue[0]->zorder_profits, 16777217.01);
    QCOMPARE(revenue[0]->DataStr, QString("2016年05月"));
    QCOMPARE(revenue[0]->DateInt, QString("201605"));
    // The time is kept as the server sent it, while the month fields are worked out from it. The
    // money flow of type 54 shows a formatted time instead.
    QCOMPARE(revenue[0]->create_time, QString("/Date(1464708600000)/"));

    const auto subsidy = listOf<SubsidyInfo>(decode(104, R"({"Data":[
        {"Id":2,"createtime":"/Date(1464712200000)/","transaction_amount":"0.1","orderid":77,
         "downname":"小王","downlevel":"2"}]})"));
    QCOMPARE(subsidy[0]->transaction_amount, 0.1);
    QCOMPARE(subsidy[0]->DateInt, QString("201606"));
    QCOMPARE(subsidy[0]->orderid, QString("77"));
    QCOMPARE(subsidy[0]->downlevel, 2);

    // The code "1" does not empty this list, whereas the same code leaves the red packets of type
    // 97 without a payload.
    const auto lines = listOf<RedDetailInfo>(decode(113, R"({"Code":"1","Data":[
        {"Id":1,"amount":0.3,"red_id":null,"create_date":"/Date(1464708600000)/","orderno":"0"},
        {"Id":2,"amount":1,"red_id":"8","create_date":"/Date(1464712200000)/"}]})"));
    QCOMPARE(lines.size(), 2);
    // A null packet id becomes 0 and a text becomes its number. The order number stays text: "0"
    // is kept as it is, and a missing one is a null string.
    QCOMPARE(lines[0]->red_id, 0);
    QCOMPARE(lines[1]->red_id, 8);
    QCOMPARE(lines[0]->amount, 0.3);
    QCOMPARE(lines[0]->orderno, QString("0"));
    QVERIFY(lines[1]->orderno.isNull());
    // The two lines are one hour apart, on either side of the change of month in Beijing.
    QVERIFY(lines[0]->DateInt != lines[1]->DateInt);
}

// The payload is a list of two: the feed entries, then the notice. Entries from "goods" come first
// and those from "articles" follow, so index 2 below is the first article.
void tst_DecoderFields::discovery()
{
    const auto r = decode(106, R"({"Code":"0000","Data":{
        "goods":[{"Id":1,"typeid":1,"img_type":2,"has_store":0,"imgurl":"a","negative_imgurl":"b",
                  "good_show":"{\"good_id\":5,\"sku_nums\":1}","create_time":"/Date(1464708600000)/"},
                 {"Id":2,"typeid":4,"good_show":"{\"good_id\":\"6\"}"}],
        "articles":[{"Id":3,"typeid":4,"img_type":2,"shareUrl":"http://s","good_show":"{\"good_id\":\"6\"}"},
                    {"Id":4,"good_show":""}],
        "noticeShow":{"show_time":1,"show_notice":"公告","typeid":4,"linkUrl":"http://l",
                      "shareInfo":{"title":"t","shareUrl":"http://share"}}}})");
    const QVariantList pair = r.data.toList();
    QCOMPARE(pair.size(), 2);
    const auto items = pair[0].value<DiscoveryItemList>();
    const auto notice = pair[1].value<std::shared_ptr<NoticeModel>>();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items[0]->img_type, 2);
    QVERIFY(items[0]->model);
    QCOMPARE(items[0]->model->good_id, 5);
    // This entry has no stock, since "has_store" is 0, so the picture from "negative_imgurl" is
    // shown instead of "a" from "imgurl".
    QCOMPARE(items[0]->displayImage(), QString("b"));
    QCOMPARE(items[0]->create_time, QString("2016-05-31 23:30:00"));
    QVERIFY(!items[1]->GoodsModel); // a "goods" entry never gets a points goods
    // The reply says 2, but an article gets the fixed kind 5. The article also keeps its share
    // link and, with "typeid" 4, a points goods made from "good_show".
    QCOMPARE(items[2]->img_type, 5);
    QCOMPARE(items[2]->ShareUrl, QString("http://s"));
    QVERIFY(items[2]->GoodsModel);
    QCOMPARE(items[2]->GoodsModel->good_id, QString("6"));
    QCOMPARE(items[3]->type_id, 0);
    QVERIFY(!items[3]->model);
    QVERIFY(notice->isShow);
    QCOMPARE(notice->TypeID.toInt(), 4);
    QCOMPARE(notice->show_notice, QString("公告"));
    QVERIFY(notice->shareModel);
    QCOMPARE(notice->shareModel->shareUrl, QString("http://share"));

    // The pair keeps its shape even when there is little to show: an empty notice object still
    // gives a notice record, only hidden and without a type.
    const auto empty = decode(106, R"({"Code":"0000","Data":{"noticeShow":{}}})");
    const auto emptyNotice = empty.data.toList()[1].value<std::shared_ptr<NoticeModel>>();
    QVERIFY(!emptyNotice->isShow);
    QVERIFY(!emptyNotice->TypeID.isValid());
    // A refusing code still yields the pair, with its list of entries empty although the reply
    // contains one. Receivers can therefore index both places.
    const auto failed = decode(106, R"({"Code":"1","Data":{"goods":[{"Id":1}]}})", true);
    QVERIFY(failed.data.toList()[0].value<DiscoveryItemList>().isEmpty());
}

// One feed entry, decoded from a "goods" or "articles" element: a field after decoding.
void tst_DecoderFields::discoveryEntryFields_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");
    // Leading digits are enough for the type: "4abc" gives 4. Text without a number, such as "yes"
    // further down, gives 0, as do a null and a missing value.
    QTest::newRow("typeid text with junk") << "goods" << R"({"Id":1,"typeid":"4abc"})" << "type_id" << QVariant(4);
    QTest::newRow("typeid missing: web") << "goods" << R"({"Id":1})" << "type_id" << QVariant(0);
    QTest::newRow("null integer") << "goods" << R"({"Id":1,"like_times":null})" << "like_times" << QVariant(0);
    QTest::newRow("integer as text") << "goods" << R"({"Id":"7"})" << "Id" << QVariant(7);
    QTest::newRow("integer as other text") << "goods" << R"({"Id":1,"isLike":"yes"})" << "isLike" << QVariant(0);
    QTest::newRow("article kind fixed") << "articles" << R"({"Id":1,"img_type":2})" << "img_type" << QVariant(5);
    QTest::newRow("goods kind read") << "goods" << R"({"Id":1,"img_type":2})" << "img_type" << QVariant(2);
    // The expected value is an empty text, not a null one, and the test tells these apart; the
    // share link in the next row must be null.
    QTest::newRow("empty date") << "goods" << R"({"Id":1,"create_time":""})" << "create_time" << QVariant(QString(""));
    QTest::newRow("share link of goods not read") << "goods" << R"({"Id":1,"shareUrl":"http://s"})" << "ShareUrl" << QVariant(QString());
    QTest::newRow("good_show not JSON") << "goods" << R"({"Id":1,"typeid":1,"good_show":"{not json"})" << "show" << QVariant(QString("{not json"));
}

// Each row puts one element into one list of the feed and reads a single field back by its
// property name, so a new rule needs just a new row.
void tst_DecoderFields::discoveryEntryFields()
{
    QFETCH(QString, list);
    QFETCH(QString, element);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    // Passing both texts in one arg() call replaces the two places in a single step; in chained
    // calls, a percent sign with a digit in the first text could be replaced by the second.
    const QByteArray reply = QStringLiteral(R"({"Code":"0000","Data":{"%1":[%2]}})").arg(list, element).toUtf8();
    const auto items = decode(106, reply.constData()).data.toList().value(0).value<DiscoveryItemList>();
    QCOMPARE(items.size(), 1);
    const QMetaObject &meta = DiscoveryItem::staticMetaObject;
    // A name that is not a property gives the index -1 and an invalid property. The check below
    // then stops a row with a misspelled field before anything is read.
    const QMetaProperty property = meta.property(meta.indexOfProperty(field.toLatin1().constData()));
    QVERIFY(property.isValid());
    const QVariant got = property.readOnGadget(items[0].get());
    // Both sides are compared as text, so a row need not match the exact integer type of the
    // field. Because null and empty texts compare as equal, text fields get the extra check below.
    QCOMPARE(got.toString(), expected.toString());
    if (expected.typeId() == QMetaType::QString)
        QCOMPARE(got.toString().isNull(), expected.toString().isNull());
    // A goods record only comes from a JSON object.
    if (field == u"show")
        QVERIFY(!items[0]->model);
}

// Equality of two entries that differ in one field (the second entry gets the value).
void tst_DecoderFields::discoveryEquality_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("second");
    QTest::addColumn<bool>("equal");
    // Rows expecting true name fields that the comparison leaves out: the share link, the goods id
    // and the show time. A change in one of those alone does not make two entries different.
    QTest::newRow("share link") << "ShareUrl" << QVariant(QString("a")) << QVariant(QString("b")) << true;
    QTest::newRow("goods id") << "good_id" << QVariant(QString("1#2")) << QVariant(QString("3")) << true;
    // An unset text and one of spaces count as the same. Texts with content are compared exactly,
    // so upper case and a trailing space in the next rows do make a difference.
    QTest::newRow("blank and spaces") << "desc" << QVariant(QString()) << QVariant(QString("  ")) << true;
    QTest::newRow("blank and text") << "desc" << QVariant(QString()) << QVariant(QString("a")) << false;
    QTest::newRow("case") << "name" << QVariant(QString("A")) << QVariant(QString("a")) << false;
    QTest::newRow("no trimming") << "imgurl" << QVariant(QString("a")) << QVariant(QString("a ")) << false;
    QTest::newRow("like count") << "like_times" << QVariant(1) << QVariant(2) << false;
    QTest::newRow("liked") << "isLike" << QVariant(0) << QVariant(1) << false;
    QTest::newRow("stock") << "has_store" << QVariant(0) << QVariant(1) << false;
    QTest::newRow("sold-out picture") << "negative_imgurl" << QVariant(QString()) << QVariant(QString("n")) << false;
    QTest::newRow("show time") << "show_time" << QVariant(qint64(0)) << QVariant(qint64(5)) << true;
}

void tst_DecoderFields::discoveryEquality()
{
    QFETCH(QString, field);
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);
    QFETCH(bool, equal);
    DiscoveryItem a;
    a.Id = 3;
    a.name = QStringLiteral("n");
    // The second entry is a copy made before the field is written, so the two can differ in that
    // field alone.
    DiscoveryItem b = a;
    const QMetaObject &meta = DiscoveryItem::staticMetaObject;
    const QMetaProperty property = meta.property(meta.indexOfProperty(field.toLatin1().constData()));
    // Writing reports failure for an unknown field or a value that cannot be converted; without
    // this check a misspelled row could pass by comparing two untouched entries.
    QVERIFY(property.writeOnGadget(&a, first));
    QVERIFY(property.writeOnGadget(&b, second));
    QCOMPARE(a.isEqual(&b), equal);
    // Compared in both directions, since the result must not depend on which entry is asked.
    QCOMPARE(b.isEqual(&a), equal);
    // Goods records take no part either.
    b.model = std::make_shared<PMInfo>();
    // One entry now has a goods record and the other has none, and the verdict of the row must
    // stay the same. A null pointer is never equal.
    QCOMPARE(a.isEqual(&b), equal);
    QVERIFY(!a.isEqual(nullptr));
}

// The notice beside the entries.
void tst_DecoderFields::discoveryNotice_data()
{
    QTest::addColumn<QString>("noticeShow");
    QTest::addColumn<bool>("isShow");
    QTest::addColumn<QVariant>("typeId"); // invalid: none
    QTest::addColumn<bool>("share");
    // An object without entries, and any value that is not an object, gives a hidden notice. The
    // rows with a filled object are shown, even when the type inside it is null.
    QTest::newRow("empty object") << "{}" << false << QVariant() << false;
    QTest::newRow("not an object") << "[1]" << false << QVariant() << false;
    QTest::newRow("a text") << R"("x")" << false << QVariant() << false;
    // Share data is made from an object alone; a text or a null leaves it out without hiding the
    // notice.
    QTest::newRow("share not an object") << R"({"typeid":2,"shareInfo":"http://s"})" << true << QVariant(2) << false;
    QTest::newRow("share null") << R"({"typeid":2,"shareInfo":null})" << true << QVariant(2) << false;
    QTest::newRow("share object") << R"({"typeid":"2","shareInfo":{"shareUrl":"http://s"}})" << true << QVariant(2) << true;
    QTest::newRow("kind null") << R"({"typeid":null,"show_time":1})" << true << QVariant() << false;
}

void tst_DecoderFields::discoveryNotice()
{
    QFETCH(QString, noticeShow);
    QFETCH(bool, isShow);
    QFETCH(QVariant, typeId);
    QFETCH(bool, share);
    const QByteArray reply = QStringLiteral(R"({"Code":"0000","Data":{"noticeShow":%1}})").arg(noticeShow).toUtf8();
    const auto notice = decode(106, reply.constData()).data.toList().value(1).value<std::shared_ptr<NoticeModel>>();
    // Even the rows with an array or a text in place of the object must deliver a notice record,
    // hidden but not null.
    QVERIFY(notice);
    QCOMPARE(notice->isShow, isShow);
    // A JSON null turns into a QVariant that is valid but null, so both questions are needed to
    // find out whether the notice has a type.
    const bool hasKind = notice->TypeID.isValid() && !notice->TypeID.isNull();
    QCOMPARE(hasKind, typeId.isValid());
    if (typeId.isValid())
        QCOMPARE(notice->TypeID.toInt(), typeId.toInt());
    QCOMPARE(bool(notice->shareModel), share);
}

// The reward type may be negative and has to arrive as -1, not be replaced by a default.
void tst_DecoderFields::shake()
{
    const auto r = decode(108, R"({"Code":"0000","Data":{"RewardType":-1,"msg":"m",
        "finish_count":3,"total_count":3}})");
    QVERIFY(r.succ);
    const auto s = recordOf<ShakeShake>(r);
    QCOMPARE(s->RewardType.toInt(), -1);
    QCOMPARE(s->total_count.toInt(), 3);
    // The code is not read after a failed transport.
    const auto untouched = decode(108, R"({"Code":"1"})", false);
    QVERIFY(!untouched.succ);
    QVERIFY(!untouched.data.isValid());
}

// Whether the challenge has started decides what is read. With "Is_Start" 0 the task list and the
// main task are ignored although the reply has both, while the level name and "show_detal" are
// taken either way.
void tst_DecoderFields::challenge()
{
    const auto notStarted = recordOf<BigPassModel>(decode(128, R"({"Data":{"Is_Start":0,
        "willGet_Amount":5,"levelName":"第一关","Is_canTake":1,"show_detal":[{"Id":1}],
        "taskDetailList":[{"Id":1}],"mastTask":{"Id":2}}})"));
    QCOMPARE(notStarted->isStart.toInt(), 0);
    QCOMPARE(notStarted->levelName, QString("第一关"));
    QCOMPARE(notStarted->show_detal.size(), 1);
    QVERIFY(notStarted->ListArr.isEmpty());
    QVERIFY(!notStarted->mastTask);

    const auto started = recordOf<BigPassModel>(decode(128, R"({"Data":{"Is_Start":1,
        "taskDetailList":[{"Id":1,"state":2,"type_id":3,"amount":"1.5","is_take":1,"imgurl":"x",
        "IsShow":true,"detal_name":"签到"}],"mastTask":{"Id":9,"endtime":"/Date(1)/","amount":3}}})"));
    QCOMPARE(started->ListArr.size(), 1);
    QCOMPARE(started->ListArr[0]->type_id.toInt(), 3);
    QCOMPARE(started->ListArr[0]->amount.toString(), QString("1.5"));
    // The task in the reply has a picture and "IsShow" set to true, but neither reaches the
    // record.
    QVERIFY(started->ListArr[0]->imgurl.isNull());
    QVERIFY(!started->ListArr[0]->IsShow);
    QCOMPARE(started->mastTask->Id.toInt(), 9);

    // Once started, the main task exists even if the reply leaves it out, so the pointer being set
    // does not mean that the server sent a task; its Id has no value then.
    const auto emptyList = recordOf<BigPassModel>(decode(128, R"({"Data":{"Is_Start":1,
        "taskDetailList":[]}})"));
    QVERIFY(emptyList->ListArr.isEmpty());
    QVERIFY(emptyList->mastTask); // made with every field empty
    QVERIFY(!emptyList->mastTask->Id.isValid());
}

void tst_DecoderFields::wheelAndDraw()
{
    const auto wheel = recordOf<RotaryInfoModel>(decode(133, R"({"Data":{"size":8,"residue":2,
        "integral":100,"msg":"欢迎","img":{"turnplate":"t","needle":"n"},
        "prize":[{"id":1,"name":"谢谢参与"},{"name":"积分","type":3},"junk"]}})"));
    // Two of the three elements remain: the text is no object and is dropped, while the prize
    // without an id is kept with that field unset.
    QCOMPARE(wheel->prize.size(), 2);
    QVERIFY(!wheel->prize[1]->Id.isValid());
    QCOMPARE(wheel->img.value("needle").toString(), QString("n"));
    QCOMPARE(wheel->size.toInt(), 8);
    // A missing prize list does not spoil the rest of the wheel; the size is still read.
    const auto noPrize = recordOf<RotaryInfoModel>(decode(133, R"({"Data":{"size":8}})"));
    QVERIFY(noPrize->prize.isEmpty());
    QCOMPARE(noPrize->size.toInt(), 8);

    // A refused draw is still a made draw; only a null Data is a failed one.
    const auto refused = decode(135, R"({"Code":"1002","Message":"次数已用完","Data":{"status":"2"}})");
    QVERIFY(refused.succ);
    // The message stands beside "Data" in the reply, but it is stored in the same record as the
    // status, so the refusal can be shown from there.
    QCOMPARE(recordOf<RotaryResult>(refused)->status, QString("2"));
    QCOMPARE(recordOf<RotaryResult>(refused)->Message, QString("次数已用完"));
    // A "Data" that is present but null fails, in contrast to one that is absent. The message is
    // still carried over, while the other fields stay unset.
    const auto nullData = decode(135, R"({"Code":"1","Message":"错误","Data":null})");
    QVERIFY(!nullData.succ);
    QCOMPARE(recordOf<RotaryResult>(nullData)->Message, QString("错误"));
    QVERIFY(!recordOf<RotaryResult>(nullData)->gid.isValid());
    // Without Data, and even without a reply, the draw counts as made with an empty record.
    const auto noData = decode(135, R"({"Code":"0000","Message":"ok"})");
    QVERIFY(noData.succ);
    QCOMPARE(recordOf<RotaryResult>(noData)->Message, QString("ok"));
    QVERIFY(!recordOf<RotaryResult>(noData)->gid.isValid());
    // Success is reported although the transport failed and nothing came back. The null message
    // and the unset gid are what set this apart from a real draw.
    const auto noReply = decode(135, nullptr, false);
    QVERIFY(noReply.succ);
    QVERIFY(recordOf<RotaryResult>(noReply));
    QVERIFY(recordOf<RotaryResult>(noReply)->Message.isNull());
    QVERIFY(!recordOf<RotaryResult>(noReply)->gid.isValid());
}

// A blank number is left without a value instead of becoming 0, so "not given" can still be
// recognised. A null list of entries becomes an empty one.
void tst_DecoderFields::points()
{
    const auto r = decode(140, R"({"Data":{"useIntegral":" ","integralNum":120,
        "totalIntegral":"300","integralList":[{"createtime":"/Date(1)/","month":5,"num":"+10"}]}})");
    QVERIFY(r.succ);
    const auto m = recordOf<MyScoreModel>(r);
    QVERIFY(!m->useIntegral.isValid());
    QCOMPARE(m->integralNum.toInt(), 120);
    QCOMPARE(m->integralList.size(), 1);
    QCOMPARE(m->integralList[0]->month.toInt(), 5);
    QVERIFY(recordOf<MyScoreModel>(decode(140, R"({"Data":{"integralList":null}})"))
                ->integralList.isEmpty());
}

// The key "id" is stored as CuponsID. A blank note and a null content both become null strings,
// unlike the blank goods text of an income record, which becomes an empty one.
void tst_DecoderFields::pointCoupons()
{
    const auto list = listOf<ScoreDuiHuanModel>(decode(156, R"({"Data":[
        {"id":"4","point":"100","title":"满减券","note":"  ","amount":5,"content":null}]})"));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0]->CuponsID.toString(), QString("4"));
    QCOMPARE(list[0]->point.toString(), QString("100"));
    QCOMPARE(list[0]->title, QString("满减券"));
    QVERIFY(list[0]->note.isNull());
    QVERIFY(list[0]->content.isNull());
}

void tst_DecoderFields::configValue()
{
    // The configuration value is plain text: no JSON, so it comes with failure; an empty one
    // calls nothing.
    const auto r = ReplyDecoder::decode(48, QVariant(QString("http://m.example/goods?pid={pid}#a=1")), false);
    QVERIFY(r.call);
    QCOMPARE(r.data.toString(), QString("http://m.example/goods?pid={pid}#a=1"));
    // The reverse case: success is reported, but an empty or missing value must not trigger a
    // call.
    QVERIFY(!ReplyDecoder::decode(48, QVariant(QString("")), true).call);
    QVERIFY(!ReplyDecoder::decode(48, QVariant(), true).call);
}

MALL_TEST_GUILESS_MAIN(tst_DecoderFields)
#include "tst_DecoderFields.moc"
