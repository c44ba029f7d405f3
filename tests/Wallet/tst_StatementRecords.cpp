// The statement records as the service client and the lists build them from replies, bad
// input included: never a crash, the Part's result or nothing.
#include "TestMain.h"

#include "DeviceZone.h"
#include "Kit/RecordMapper.h"
#include "Network/ReplyDecoder.h"
#include "Wallet/Models/AccountOverviewInfo.h"
#include "Wallet/Models/Case_CoughListModel.h"
#include "Wallet/Models/DepositInfo.h"
#include "Wallet/Models/DepositRecordDetailInfo.h"
#include "Wallet/Models/IncomeInfo.h"
#include "Wallet/Models/MineDetailInfo.h"
#include "Wallet/Models/RevenueInfo.h"
#include "Wallet/Models/SubsidyInfo.h"
#include "Wallet/Models/commissionInfo.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Text that does not parse gives a null document, and so an invalid QVariant. Otherwise an array
// becomes a QVariantList and an object a QVariantMap, the forms handed to the mapper and the
// decoder.
QVariant recordsJson(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).toVariant();
}

// Holds every number a DepositInfo needs. The cash-out rows that must fail drop or spoil one
// number of such a record, and cashOutRecords() knows this record by its numeric "Id":52, so a
// change of the id here must be made there too.
const char *const goodCashOut = R"({"userID":1001,"datetype":6,"Id":52,"mark_im":"","amount":100,"state":1,)"
                                R"("createtime":"/Date(1467302400000)/","updatetime":"","account_no":"小李",)"
                                R"("typdid":3,"bank_typeid":0,"typdidname":"微信","bankname":"","statetxt":"已到账"})";

// How many records a statement reply decodes to, and its success flag.
QPair<qsizetype, bool> statementDecoded(qint64 type, const QByteArray &json)
{
    // Text that is not JSON reaches the decoder as an invalid QVariant, like a reply without a
    // body.
    const auto result = ReplyDecoder::decode(type, QJsonDocument::fromJson(json).isNull() ? QVariant() : recordsJson(json), true);
    // Stays -1 for a type without a branch below. No row expects -1, so a type added to the data
    // but not here fails. A reply whose data holds some other type counts 0, because value() then
    // returns an empty list.
    qsizetype count = -1;
    if (type == 103)
        count = result.data.value<RevenueInfoList>().size();
    else if (type == 104)
        count = result.data.value<SubsidyInfoList>().size();
    else if (type == 54)
        count = result.data.value<MineDetailInfoList>().size();
    else if (type == 64)
        count = result.data.value<IncomeInfoList>().size();
    else if (type == 68)
        count = result.data.value<commissionInfoList>().size();
    return { count, result.succ };
}

} // namespace

// Two layers are held to different rules. Kit::mapRecord and Kit::mapRecordList are strict where a
// record's numbers are required, and return nothing if one is missing or unreadable.
// ReplyDecoder::decode is lenient with a statement's entries: odd amounts and dates still leave an
// entry in the list.
class tst_StatementRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cashOutRecords_data();
    void cashOutRecords();
    void overviewAndDetailRecords();
    void pocketMoneyRecordIsAllOptional();
    void statementRepliesOfEveryShape_data();
    void statementRepliesOfEveryShape();
    void revenueFieldsFromOddValues();
};

void tst_StatementRecords::cashOutRecords_data()
{
    QTest::addColumn<QByteArray>("json");
    // -1 stands for no list at all, which is a different result from 0, a list that mapped and is
    // empty.
    QTest::addColumn<int>("count");
    const QByteArray good(goodCashOut);
    QTest::newRow("one record") << QByteArray("[" + good + "]") << 1;
    QTest::newRow("two records") << QByteArray("[" + good + "," + good + "]") << 2;
    // The first element is good, yet the result is -1 and not 1: a single bad element rejects the
    // whole list.
    QTest::newRow("one element without its amount maps nothing")
        << QByteArray("[" + good + R"(,{"userID":1,"datetype":6,"Id":53,"state":0,"typdid":3,"bank_typeid":0})" + "]") << -1;
    // Numbers sent as text are converted, "52" to 52 and "0.5" to 0.5. The record also leaves out
    // all its descriptive texts, which shows that those are optional.
    QTest::newRow("an id as text maps") << QByteArray(R"([{"userID":"1","datetype":6,"Id":"52","amount":"0.5","state":0,"typdid":3,"bank_typeid":0}])")
                                        << 1;
    QTest::newRow("an id of letters maps nothing") << QByteArray(R"([{"userID":1,"datetype":6,"Id":"x","amount":1,"state":0,"typdid":3,"bank_typeid":0}])")
                                                   << -1;
    // A null amount is not read as 0, since a cash-out of nothing would look like a real record.
    QTest::newRow("a null number maps nothing") << QByteArray(R"([{"userID":1,"datetype":6,"Id":1,"amount":null,"state":0,"typdid":3,"bank_typeid":0}])")
                                                << -1;
    // The record itself is good, but a bare object is not taken as a list of one.
    QTest::newRow("not a list") << QByteArray(good) << -1;
    QTest::newRow("an empty list") << QByteArray("[]") << 0;
}

void tst_StatementRecords::cashOutRecords()
{
    QFETCH(QByteArray, json);
    QFETCH(int, count);
    const auto records = Kit::mapRecordList<DepositInfo>(QJsonDocument::fromJson(json).toVariant());
    // The result is tested before it is used, because a failed mapping holds no list to ask for
    // its size.
    QCOMPARE(records ? int(records->size()) : -1, count);
    // Both conditions are needed. The row missing an amount and the one that is not a list contain
    // this id too, but expect -1 and have no first record. The row with the id as text has
    // "Id":"52", so it is passed over.
    if (count > 0 && json.contains("\"Id\":52,")) {
        QCOMPARE(records->first()->Id, 52);
        QCOMPARE(records->first()->amount, 100.0);
        QCOMPARE(records->first()->typdidname, QStringLiteral("微信"));
        QCOMPARE(records->first()->updatetime, QString());
        // The record has a createtime, but mapping alone does not derive the month key from it.
        QVERIFY(records->first()->DateInt.isEmpty());
    }
}

void tst_StatementRecords::overviewAndDetailRecords()
{
    const auto overview = Kit::mapRecord<AccountOverviewInfo>(recordsJson(
        R"({"userId":1001,"usertype":1,"can_total_amount":100,"shop_clearing_amount":84.7,"frozen_amount":36.2,)"
        R"("clearing_commission":30,"frozen_commission":0,"withdrawal_amount":0,"mention_amount":0,"recharge_amount":0,)"
        R"("class_num":1,"ranking_num":2,"Integral_num":3,"prestige_num":4,"experience_num":5,"state":1,"old_ranking_num":2,)"
        R"("EntityState":0,"EntityKey":0})"));
    QVERIFY(overview);
    QCOMPARE(overview->shop_clearing_amount, 84.7);
    // The reply above has no updatetime. A missing text leaves the field empty and does not fail
    // the record, unlike a missing number.
    QVERIFY(overview->updatetime.isEmpty());
    // Its numbers are required.
    QVERIFY(!Kit::mapRecord<AccountOverviewInfo>(recordsJson(R"({"userId":1001})")));
    // The number field is a text, so the JSON number 52 must arrive as "52". The way is left out
    // and stays empty.
    const auto detail = Kit::mapRecord<DepositRecordDetailInfo>(recordsJson(R"({"amount":"￥1.00","number":52})"));
    QVERIFY(detail);
    QCOMPARE(detail->amount, QStringLiteral("￥1.00"));
    QCOMPARE(detail->number, QStringLiteral("52"));
    QVERIFY(detail->way.isEmpty());
}

void tst_StatementRecords::pocketMoneyRecordIsAllOptional()
{
    const auto empty = Kit::mapRecord<Case_CoughListModel>(recordsJson("{}"));
    QVERIFY(empty);
    // The amount is a QVariant, so a missing one may be either invalid or null. Both are accepted
    // here.
    QVERIFY(!empty->amount.isValid() || empty->amount.isNull());
    const auto full = Kit::mapRecord<Case_CoughListModel>(
        recordsJson(R"({"create_date":"/Date(0)/","month":6,"amount":"1.5","note":"抢","type_txt":"活动","order_id":null})"));
    QVERIFY(full);
    // The amount keeps the text it came as, and the null order_id does not fail the record as a
    // null amount fails a DepositInfo.
    QCOMPARE(full->amount.toString(), QStringLiteral("1.5"));
    QCOMPARE(full->month.toInt(), 6);
    QCOMPARE(full->note, QStringLiteral("抢"));
    QVERIFY(full->DateInt.isEmpty());
}

void tst_StatementRecords::statementRepliesOfEveryShape_data()
{
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("succ");
    // Five types by four shapes make 20 rows. The casts matter: Qt Test checks each value against
    // its column's type, and a plain int would not match a qint64 column.
    for (const qint64 type : { qint64(103), qint64(104), qint64(54), qint64(64), qint64(68) }) {
        const QByteArray t = QByteArray::number(type);
        // Even with the code "0000", an empty list is reported as no success, so the flag alone
        // cannot tell an empty page from a refusal.
        QTest::addRow("%s: Data an empty list", t.constData()) << type << QByteArray(R"({"Code":"0000","Message":"","Data":[]})") << 0 << false;
        QTest::addRow("%s: Data a text", t.constData()) << type << QByteArray(R"({"Code":"0000","Message":"","Data":"none"})") << 0 << false;
        QTest::addRow("%s: Data an object", t.constData()) << type << QByteArray(R"({"Code":"0000","Data":{"id":1}})") << 0 << false;
        QTest::addRow("%s: a failure code", t.constData()) << type << QByteArray(R"({"Code":"404","Message":"哟，姿势不对，再来一次！","Data":""})")
                                              << 0 << false;
    }
    // Amounts as texts or null and dates without parentheses still make entries.
    QTest::newRow("103: odd values") << qint64(103)
                                     << QByteArray(R"({"Code":"0000","Data":[{"id":"7","zorder_profits":"12.5","create_time":"2016-06-01","order_no":null}]})")
                                     << 1 << true;
    // This reply and the two after it have no Code at all and still succeed, because they bring an
    // entry. The order id comes as a number and the date lies before 1970.
    QTest::newRow("104: odd values") << qint64(104)
                                     << QByteArray(R"({"Data":[{"Id":1,"transaction_amount":null,"createtime":"/Date(-5)/","orderid":720001}]})")
                                     << 1 << true;
    // The 20-digit date does not fit in 64 bits and the money is no number, yet the entry is kept.
    QTest::newRow("54: odd values") << qint64(54) << QByteArray(R"({"Data":[{"id":1,"money":"x","ctime":"/Date(99999999999999999999)/"}]})")
                                    << 1 << true;
    QTest::newRow("64: odd values") << qint64(64) << QByteArray(R"({"Data":[{"id":1,"zorder_profits":null,"goods_array":"  "}]})")
                                    << 1 << true;
}

void tst_StatementRecords::statementRepliesOfEveryShape()
{
    QFETCH(qint64, type);
    QFETCH(QByteArray, json);
    QFETCH(int, count);
    QFETCH(bool, succ);
    const auto [got, flag] = statementDecoded(type, json);
    // The cast is needed because QCOMPARE wants both sides of one type, and the size is a
    // qsizetype.
    QCOMPARE(int(got), count);
    QCOMPARE(flag, succ);
}

void tst_StatementRecords::revenueFieldsFromOddValues()
{
    // Set before the decoding, so that the month key does not hang on the zone of the machine
    // running the test.
    const DeviceZone device("Asia/Shanghai");
    const auto result = ReplyDecoder::decode(
        103,
        recordsJson(R"({"Data":[{"id":7,"status":1,"datetype":6,"zorder_profits":"12.5","create_time":"/Date(1464708600000)/",)"
                    R"("order_no":null,"goods_array":"茶","statetxt":"已结算"},{"id":8,"create_time":"June"}]})"),
        true);
    const auto list = result.data.value<RevenueInfoList>();
    // The second entry has neither amount nor a readable date and is still counted.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0)->zorder_profits, 12.5);
    // A JSON null gives a null text here, not merely an empty one.
    QVERIFY(list.at(0)->order_no.isNull());
    // 1464708600000 is 31 May 2016 15:30 GMT, which is 23:30 in Beijing, so the month is May. One
    // hour further east it would already be June.
    QCOMPARE(list.at(0)->DateInt, QStringLiteral("201605"));
    QCOMPARE(list.at(0)->DataStr, QStringLiteral("2016年05月"));
    // A date without parentheses: no month key, so it groups after every dated month.
    QCOMPARE(list.at(1)->DateInt, QString());
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it; without that its meta-object code would not be linked in.
MALL_TEST_GUILESS_MAIN(tst_StatementRecords)
#include "tst_StatementRecords.moc"
