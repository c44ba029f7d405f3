// What the top-up records and order detail show: buttons and pictures by state, records with a
// field missing, the payment lines, region and face value.
#include "TestMain.h"

#include "PhoneTopUp/PhoneTopUpOrderRules.h"
#include "PhoneTopUp/TelephoneFeeRules.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Parses a JSON literal into the QVariant form the rules take. Text that doesn't parse gives an
// invalid QVariant instead of an error, so a typo in a literal shows up only as a failed
// expectation. Single numbers are wrapped in a list by the callers, as in "[30]", and taken out
// again.
QVariant json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).toVariant();
}

// The record the rows are cut down from, and the second element of the list in
// recordWithAFieldMissing(). That test checks its order_no and order_amount by value, so changing
// either here means changing the expectations there.
const QByteArray completeRecord = R"({"orderid":1,"order_no":"20261217000001","state":1,"state_desc":"待付款",
    "zpay_orderid":"P20261217000001","payable_freight":0,"order_amount":1.85,"payable_amount":29.85,"type":2,
    "good":{"img":"","name":"广东移动 话费30.00元","mobile":"13800138000","real_price":29.85,"goods_nums":1},
    "vendor":{"logo":"","name":"话费充值"}})";

// Gives completeRecord with one top-level key taken out, by parsing it, removing the key and
// writing it back. A key that isn't there removes nothing and the record stays complete, so a
// misspelt key fails its row where the record is expected to be dropped.
QByteArray without(const char *key)
{
    QVariantMap record = json(completeRecord).toMap();
    record.remove(QString::fromLatin1(key));
    return QJsonDocument::fromVariant(record).toJson(QJsonDocument::Compact);
}

} // namespace

// Feeds PhoneTopUpOrderRules literal values and compares the texts, flags and picture names that
// come back, with no page or server involved. The tests share no state beyond the constant
// completeRecord, so they can run in any order.
class tst_PhoneTopUpOrderRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsAndPictureByState_data();
    void buttonsAndPictureByState();
    void recordWithAFieldMissing_data();
    void recordWithAFieldMissing();
    void recordsOfABadReply();
    void payLines_data();
    void payLines();
    void detailTexts();
};

void tst_PhoneTopUpOrderRules::buttonsAndPictureByState_data()
{
    // The column is a QVariant so that one table can hold a number, a text and no value at all.
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QString>("pay");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("picture");
    QTest::newRow("1 unpaid") << QVariant(1) << "去支付" << true << "pic_phone-bill_1";
    // The text "1" has to give the same buttons and picture as the number 1.
    QTest::newRow("1 as text") << QVariant(QStringLiteral("1")) << "去支付" << true << "pic_phone-bill_1";
    QTest::newRow("2 paid") << QVariant(2) << "再次购买" << false << "pic_phone-bill_3";
    QTest::newRow("3 cancelled") << QVariant(3) << "再次购买" << false << "pic_cancel_list";
    // States 4 and 6 keep the buy-again title but have no picture, so an empty picture name is a
    // valid result and not a sign of a missing state.
    QTest::newRow("4") << QVariant(4) << "再次购买" << false << "";
    QTest::newRow("5 done") << QVariant(5) << "再次购买" << false << "pic_phone-bill_6";
    QTest::newRow("6") << QVariant(6) << "再次购买" << false << "";
    // An invalid state gives an empty pay title, unlike 4 and 6, which have a title and lack only
    // the picture.
    QTest::newRow("no state") << QVariant() << "" << false << "";
}

void tst_PhoneTopUpOrderRules::buttonsAndPictureByState()
{
    QFETCH(QVariant, state);
    const auto buttons = PhoneTopUpOrderRules::buttonsFor(state);
    QTEST(buttons.payTitle, "pay");
    QTEST(buttons.cancelShown, "cancel");
    QTEST(PhoneTopUpOrderRules::stateImage(state), "picture");
}

void tst_PhoneTopUpOrderRules::recordWithAFieldMissing_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("kept");
    QTest::newRow("complete") << completeRecord << true;
    // zpay_orderid is the one field removed here that a record can do without; removing one of the
    // keys in the loop below drops the whole record.
    QTest::newRow("no pay order") << without("zpay_orderid") << true;
    for (const char *key : { "orderid", "order_no", "state", "state_desc", "payable_freight", "order_amount",
                             "payable_amount", "type", "good", "vendor" })
        QTest::newRow(key) << without(key) << false;
}

void tst_PhoneTopUpOrderRules::recordWithAFieldMissing()
{
    QFETCH(QByteArray, element);
    // The element under test comes first and a complete record second, so a dropped element must
    // not take the ones after it along. Kept gives 2 records, dropped gives 1, and the last is the
    // complete one either way.
    const QByteArray list = "[" + element + "," + completeRecord + "]";
    const auto records = PhoneTopUpOrderRules::recordsFrom(json(list));
    QFETCH(bool, kept);
    QCOMPARE(records.size(), kept ? 2 : 1);
    QCOMPARE(records.last()->order_no, QStringLiteral("20261217000001"));
    QCOMPARE(TelephoneFeeRules::yuanText(records.last()->order_amount), QStringLiteral("¥1.85"));
}

void tst_PhoneTopUpOrderRules::recordsOfABadReply()
{
    // An object where a list is expected, no value, and a list whose elements are not objects each
    // give an empty result.
    QVERIFY(PhoneTopUpOrderRules::recordsFrom(json(R"({"a":1})")).isEmpty());
    QVERIFY(PhoneTopUpOrderRules::recordsFrom(QVariant()).isEmpty());
    QVERIFY(PhoneTopUpOrderRules::recordsFrom(json(R"(["x", 1])")).isEmpty());
}

void tst_PhoneTopUpOrderRules::payLines_data()
{
    QTest::addColumn<QByteArray>("payInfo");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("method");
    QTest::newRow("empty") << QByteArray("[]") << QStringList() << "";
    QTest::newRow("deductions only")
        << QByteArray(R"([{"payment_id":1,"name":"余额抵扣","amount":10,"is_show":false},{"payment_id":4,"name":"金票抵扣","amount":15,"is_show":false}])")
        << QStringList({ "余额抵扣: - ¥10.00", "金票抵扣: - ¥15.00" }) << "";
    // Entries with is_show true name the payment method and the later one wins: 支付宝 comes first,
    // 微信支付 last, so 微信支付 is shown. The entry between them has is_show false and becomes a
    // deduction line.
    QTest::newRow("last shown method")
        << QByteArray(R"([{"payment_id":7,"name":"支付宝","amount":1.85,"is_show":true},{"payment_id":2,"name":"私房钱抵扣","amount":3,"is_show":false},{"payment_id":9,"name":"微信支付","amount":1.85,"is_show":true}])")
        << QStringList({ "私房钱抵扣: - ¥3.00" }) << "付款方式:微信支付";
    // The first element lacks its name and the second its amount, so both are left out. The third
    // stays, and its amount given as the text "0.10" reads like a number.
    QTest::newRow("element missing a field left out")
        << QByteArray(R"([{"payment_id":1,"amount":10,"is_show":false},{"payment_id":1,"name":"余额抵扣","is_show":false},{"payment_id":3,"name":"优惠券","amount":"0.10","is_show":false}])")
        << QStringList({ "优惠券: - ¥0.10" }) << "";
    QTest::newRow("not a list") << QByteArray(R"({"x":1})") << QStringList() << "";
}

void tst_PhoneTopUpOrderRules::payLines()
{
    QFETCH(QByteArray, payInfo);
    const auto lines = PhoneTopUpOrderRules::payLines(json(payInfo));
    QStringList shown;
    // Each deduction is a pair of texts, joined here by one space to match the expected lines.
    for (const auto &line : lines.deductions)
        shown << line.first + QLatin1Char(' ') + line.second;
    QTEST(shown, "lines");
    QTEST(lines.method, "method");
}

void tst_PhoneTopUpOrderRules::detailTexts()
{
    QCOMPARE(PhoneTopUpOrderRules::areaText(QString()), QStringLiteral("归属地区: 无"));
    QCOMPARE(PhoneTopUpOrderRules::areaText(QStringLiteral("广东移动")), QStringLiteral("归属地区: 广东移动"));
    // The face value is written as it arrived: 30 stays "30", 29.5 stays "29.5" and the text
    // "30.00" keeps its zeros. yuanText() in the last check differs by writing two decimals.
    QCOMPARE(PhoneTopUpOrderRules::faceText(json("[30]").toList().first()), QStringLiteral("充值面额: 30元"));
    QCOMPARE(PhoneTopUpOrderRules::faceText(json("[29.5]").toList().first()), QStringLiteral("充值面额: 29.5元"));
    QCOMPARE(PhoneTopUpOrderRules::faceText(QStringLiteral("30.00")), QStringLiteral("充值面额: 30.00元"));
    QCOMPARE(TelephoneFeeRules::yuanText(json("[30]").toList().first()), QStringLiteral("¥30.00"));
}

// The Q_OBJECT class is declared in this .cpp, so the moc output has to be included after it.
MALL_TEST_GUILESS_MAIN(tst_PhoneTopUpOrderRules)
#include "tst_PhoneTopUpOrderRules.moc"
