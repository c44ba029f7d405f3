// The texts of the statement rows: the money-flow row, the income and cash-out records, the
// cash-out detail, and the row times read from the server's date texts in the device's zone.
#include "TestMain.h"

#include "Common/Community/ShareMethod.h"
#include "DeviceZone.h"
#include "Wallet/Models/Case_CoughListModel.h"
#include "Wallet/Models/DepositInfo.h"
#include "Wallet/Models/IncomeInfo.h"
#include "Wallet/Models/MineDetailInfo.h"
#include "Wallet/Models/RevenueInfo.h"
#include "Wallet/Models/SubsidyInfo.h"
#include "Wallet/Models/commissionInfo.h"
#include "Wallet/StatementRowRules.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

namespace {

// Takes a wall-clock time in Beijing and writes it as the server does, in milliseconds since 1970.
// The offset is a fixed 8 * 3600 = 28800 seconds, so the text is the same whatever zone the device
// is set to. For example 2016, 5, 31, 23, 30 gives "/Date(1464708600000)/".
QString rowRulesDate(int y, int mo, int d, int h, int mi)
{
    return QStringLiteral("/Date(%1)/").arg(QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(8 * 3600)).toMSecsSinceEpoch());
}

} // namespace

// The rules are called directly on hand-filled records, with no page and no server. Tests that set
// a DeviceZone do so before calling the rule, so that a use of the device's own zone would show up
// as a wrong hour or day.
class tst_StatementRowRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowTimeInBeijingTime_data();
    void rowTimeInBeijingTime();
    void otherPatternsAndLocales_data();
    void otherPatternsAndLocales();
    void amounts_data();
    void amounts();
    void moneyFlowRows();
    void recordRowsOfEachKind_data();
    void recordRowsOfEachKind();
    void cashOutDetail_data();
    void cashOutDetail();
};

void tst_StatementRowRules::rowTimeInBeijingTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Typed as QByteArray because Qt Test turns a plain literal into a QString, which would not
    // match the zone column.
    const QByteArray sh = "Asia/Shanghai", ny = "America/New_York", tk = "Asia/Tokyo", utc = "UTC";
    // Beijing time in every zone: the statement's times are the server's.
    QTest::newRow("0 in Beijing") << sh << "/Date(0)/" << "1970.01.01 08:00:00";
    QTest::newRow("0 in GMT") << utc << "/Date(0)/" << "1970.01.01 08:00:00";
    QTest::newRow("0 in New York") << ny << "/Date(0)/" << "1970.01.01 08:00:00";
    QTest::newRow("0 in Tokyo") << tk << "/Date(0)/" << "1970.01.01 08:00:00";
    // Milliseconds are cut off, not rounded: 999 stays in second 0 and only 1000 reaches second 1.
    QTest::newRow("999 is the same second as 0") << tk << "/Date(999)/" << "1970.01.01 08:00:00";
    QTest::newRow("1000 is the next second") << tk << "/Date(1000)/" << "1970.01.01 08:00:01";
    // In Tokyo it is already 1 June 00:30, so a conversion to the device's time would show the
    // wrong day and month.
    QTest::newRow("31 May 23:30 Beijing, in Tokyo") << tk << rowRulesDate(2016, 5, 31, 23, 30) << "2016.05.31 23:30:00";
    // New York is at 11:30 on 31 May, four hours behind GMT in summer, and neither that offset nor
    // the season may enter the result.
    QTest::newRow("31 May 23:30 Beijing, in New York (summer time)") << ny << rowRulesDate(2016, 5, 31, 23, 30)
                                                                      << "2016.05.31 23:30:00";
    // The opposite case: in GMT it is still 31 May 16:30, while the row must say 1 June.
    QTest::newRow("1 June 00:30 Beijing, in GMT") << utc << rowRulesDate(2016, 6, 1, 0, 30) << "2016.06.01 00:30:00";
    // The suffix is ignored and not added: the count 1000 gives 08:00:01, exactly as it does
    // without a suffix.
    QTest::newRow("a zone suffix after the digits") << utc << "/Date(1000+0800)/" << "1970.01.01 08:00:01";
    // The minus belongs to the count and is not mistaken for the start of a zone suffix: one
    // second before 1970 in GMT is 07:59:59 in Beijing.
    QTest::newRow("a negative count") << utc << "/Date(-1000)/" << "1970.01.01 07:59:59";
    // The digits alone would be a valid count, but without parentheses nothing is read.
    QTest::newRow("no parentheses") << tk << "1464708600000" << "";
    QTest::newRow("empty parentheses") << tk << "/Date()/" << "";
    QTest::newRow("an open parenthesis only") << tk << "/Date(1000" << "";
    // The largest 64-bit count has 19 digits. One that overflows gives an empty text, not a
    // clamped or wrapped date.
    QTest::newRow("a 20-digit count") << tk << "/Date(99999999999999999999)/" << "";
    QTest::newRow("empty") << tk << "" << "";
}

void tst_StatementRowRules::rowTimeInBeijingTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    const DeviceZone device(zone);
    QCOMPARE(StatementRowRules::flowTime(text), shown);
    // The general date function with the row's pattern must agree with flowTime() on each row, the
    // unreadable texts included, so neither can change alone.
    QCOMPARE(ShareMethod::GetHBUseDate(text, QStringLiteral("yyyy.MM.dd HH:mm:ss")), shown);
}

void tst_StatementRowRules::otherPatternsAndLocales_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    // 31 May 23:30 Beijing, on a device in Tokyo (already 1 June there): Beijing's time.
    QTest::newRow("hours and minutes") << "HH:mm" << "en_us" << "23:30";
    // The device's own date would be 2016-06-01. The locale must not alter the digits either.
    QTest::newRow("a day, Chinese locale") << "yyyy-MM-dd" << "zh-cn" << "2016-05-31";
    QTest::newRow("a day, default locale") << "yyyy-MM-dd" << "" << "2016-05-31";
}

void tst_StatementRowRules::otherPatternsAndLocales()
{
    QFETCH(QString, pattern);
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    const DeviceZone device("Asia/Tokyo");
    const QString text = rowRulesDate(2016, 5, 31, 23, 30);
    // An empty locale in the data means the call without that argument, which puts the function's
    // default under test as well.
    QCOMPARE(locale.isEmpty() ? ShareMethod::GetHBUseDate(text, pattern) : ShareMethod::GetHBUseDate(text, pattern, locale),
             shown);
}

void tst_StatementRowRules::amounts_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("yuan");
    QTest::newRow("12.5") << QVariant(12.5) << "12.50";
    // The sum is slightly more than 0.3 as a double, and rounding to two places hides that.
    QTest::newRow("0.1 + 0.2 as a double") << QVariant(0.1 + 0.2) << "0.30";
    // A text is converted and rounded like a number: 3.456 becomes 3.46.
    QTest::newRow("a text") << QVariant(QStringLiteral("3.456")) << "3.46";
    QTest::newRow("null") << QVariant() << "0.00";
    // One trailing character makes the whole text unreadable. The result is 0.00, not the 12 it
    // begins with.
    QTest::newRow("junk text") << QVariant(QStringLiteral("12元")) << "0.00";
    // Large amounts get no thousands separator and no exponent.
    QTest::newRow("a large amount") << QVariant(26800.0) << "26800.00";
}

void tst_StatementRowRules::amounts()
{
    QFETCH(QVariant, amount);
    QFETCH(QString, yuan);
    QCOMPARE(StatementRowRules::yuan(amount), yuan);
    // The two functions below are given a double, so only the rows with one are tried: 12.5, the
    // sum and 26800. The text, null and junk rows end with yuan().
    if (amount.typeId() == QMetaType::Double) {
        // The two forms differ by one space: a flow row has it after the sign, a list amount has
        // not.
        QCOMPARE(StatementRowRules::rowAmount(amount.toDouble()), QStringLiteral("￥ ") + yuan);
        QCOMPARE(StatementRowRules::listAmount(amount.toDouble()), QStringLiteral("￥") + yuan);
    }
}

void tst_StatementRowRules::moneyFlowRows()
{
    const DeviceZone device("Asia/Shanghai");
    RevenueInfo revenue;
    revenue.zorder_profits = 12.5;
    revenue.statetxt = QStringLiteral("已结算");
    revenue.goods_array = QStringLiteral("高山云雾茶礼盒");
    revenue.create_time = QStringLiteral("/Date(0)/");
    // The same flowRow() name is overloaded for three record types, and each fills amount, state,
    // connect and time from fields of its own.
    const auto r = StatementRowRules::flowRow(revenue);
    QCOMPARE(r.amount, QStringLiteral("￥ 12.50"));
    QCOMPARE(r.state, QStringLiteral("已结算"));
    QCOMPARE(r.connect, QStringLiteral("高山云雾茶礼盒"));
    QCOMPARE(r.time, QStringLiteral("1970.01.01 08:00:00"));

    // The connecting line is built from two fields, the note and the downname, with a fixed word
    // before them and a colon between. That is why the empty record below still shows the word and
    // the colon.
    SubsidyInfo subsidy;
    subsidy.note_text = QStringLiteral("订单补贴");
    subsidy.downname = QStringLiteral("下级A");
    subsidy.transaction_amount = 2;
    QCOMPARE(StatementRowRules::flowRow(subsidy).connect, QStringLiteral("来自订单补贴:下级A"));
    QCOMPARE(StatementRowRules::flowRow(subsidy).amount, QStringLiteral("￥ 2.00"));
    // Missing parts stay empty; the time of no date is empty.
    QCOMPARE(StatementRowRules::flowRow(SubsidyInfo()).connect, QStringLiteral("来自:"));
    QCOMPARE(StatementRowRules::flowRow(SubsidyInfo()).time, QString());

    Case_CoughListModel pocket;
    // The pocket-money amount is a QVariant, here holding a text as a reply may send it. It has to
    // come out formatted like the numeric amounts.
    pocket.amount = QStringLiteral("0.5");
    pocket.note = QStringLiteral("抢私房钱");
    pocket.type_txt = QStringLiteral("活动");
    const auto p = StatementRowRules::flowRow(pocket);
    QCOMPARE(p.amount, QStringLiteral("￥ 0.50"));
    // The note goes to the state and type_txt to the connecting line, which is easy to swap when
    // editing.
    QCOMPARE(p.state, QStringLiteral("抢私房钱"));
    QCOMPARE(p.connect, QStringLiteral("活动"));
    // A record that was never filled has no amount, and its row shows zero, not an empty text.
    QCOMPARE(StatementRowRules::flowRow(Case_CoughListModel()).amount, QStringLiteral("￥ 0.00"));
}

// The arrow needs two things at once: one of the kinds 11, 21 or 41, and an order number that is
// not empty. The last two rows each break one of the two conditions.
void tst_StatementRowRules::recordRowsOfEachKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("orderNo");
    QTest::addColumn<bool>("arrow");
    QTest::newRow("revenue with an order") << 11 << "201603010001" << true;
    QTest::newRow("subsidy with an order") << 21 << "201603010001" << true;
    QTest::newRow("kind 41 with an order") << 41 << "N1" << true;
    QTest::newRow("kind 11 without an order") << 11 << "" << false;
    QTest::newRow("another kind with an order") << 31 << "201603010001" << false;
}

void tst_StatementRowRules::recordRowsOfEachKind()
{
    QFETCH(int, type);
    QFETCH(QString, orderNo);
    QFETCH(bool, arrow);
    MineDetailInfo entry;
    entry.type = type;
    entry.order_no = orderNo;
    entry.typetxt = QStringLiteral("营收-");
    entry.txt = QStringLiteral("茶");
    entry.money = 12.5;
    entry.ctime = QStringLiteral("2016-06-01 00:30:00");
    entry.statetxt = QStringLiteral("已结算");
    const auto row = StatementRowRules::recordRow(entry);
    QCOMPARE(row.arrow, arrow);
    // The title is typetxt directly followed by txt. The dash seen in it comes from the data, not
    // from the rule.
    QCOMPARE(row.title, QStringLiteral("营收-茶"));
    QCOMPARE(row.amount, QStringLiteral("￥12.50"));
    // This time is already plain text and is passed on as it is. Read as a server date it would
    // come out empty, since it has no parentheses.
    QCOMPARE(row.time, QStringLiteral("2016-06-01 00:30:00"));
    QCOMPARE(row.state, QStringLiteral("已结算"));

    // The other record kinds never, cash-outs always.
    IncomeInfo income;
    income.goods_array = QStringLiteral("茶");
    income.zorder_profits = 0;
    QCOMPARE(StatementRowRules::recordRow(income).amount, QStringLiteral("￥0.00"));
    QVERIFY(!StatementRowRules::recordRow(income).arrow);
    commissionInfo commission;
    commission.name = QStringLiteral("订单补贴-下级A");
    commission.createtime = rowRulesDate(2016, 7, 1, 0, 0);
    // The server's date is converted here, unlike the entry above, and is written with dashes
    // where flowTime() uses dots. No device zone is set in this test, so midnight in Beijing must
    // come out the same on any machine.
    QCOMPARE(StatementRowRules::recordRow(commission).time, QStringLiteral("2016-07-01 00:00:00"));
    QVERIFY(!StatementRowRules::recordRow(commission).arrow);
    DepositInfo cashOut;
    cashOut.typdidname = QStringLiteral("微信");
    cashOut.account_no = QStringLiteral("小李");
    QCOMPARE(StatementRowRules::recordRow(cashOut).title, QStringLiteral("微信 小李"));
    // No order number is set and the arrow still shows: for a cash-out it does not depend on one.
    QVERIFY(StatementRowRules::recordRow(cashOut).arrow);
}

void tst_StatementRowRules::cashOutDetail_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("updatetime");
    QTest::addColumn<QStringList>("shown");
    // Midnight in Beijing is noon of 30 June in New York and 01:00 of 1 July in Tokyo, so the
    // device's time would show a different hour in both and a different day in the first.
    const QString midnight = rowRulesDate(2016, 7, 1, 0, 0);
    // The five values that stand between the amount and the id in each row. With those two and the
    // processing time a detail always has eight texts, and their order is part of what is tested.
    const QStringList common = { "微信", "小李", "已到账", "2016-07-01 00:00:00", "小李优选" };
    QTest::newRow("100, in New York") << QByteArray("America/New_York") << 100.0 << 52 << midnight
                                      << (QStringList { "￥100.00" } + common + QStringList { "52", "2016-07-01 00:00:00" });
    // A cash-out not yet processed keeps an empty text in the last place, so the list does not
    // become shorter.
    QTest::newRow("0.5, in Tokyo, not yet processed") << QByteArray("Asia/Tokyo") << 0.5 << 7 << QString()
                                                      << (QStringList { "￥0.50" } + common + QStringList { "7", "" });
    // A processing time that cannot be read is treated like a missing one: the raw text is not
    // shown.
    QTest::newRow("a processing time without a date") << QByteArray("UTC") << 1.0 << 8 << QStringLiteral("later")
                                                      << (QStringList { "￥1.00" } + common + QStringList { "8", "" });
}

void tst_StatementRowRules::cashOutDetail()
{
    QFETCH(QByteArray, zone);
    QFETCH(double, amount);
    QFETCH(int, id);
    QFETCH(QString, updatetime);
    QFETCH(QStringList, shown);
    const DeviceZone device(zone);
    DepositInfo info;
    info.amount = amount;
    info.Id = id;
    info.typdidname = QStringLiteral("微信");
    info.account_no = QStringLiteral("小李");
    info.statetxt = QStringLiteral("已到账");
    info.createtime = rowRulesDate(2016, 7, 1, 0, 0);
    info.updatetime = updatetime;
    QCOMPARE(StatementRowRules::depositDetail(info, QStringLiteral("小李优选")), shown);
    // Captions and values must be equal in number, eight of each. A value added to depositDetail()
    // needs its caption in the same change.
    QCOMPARE(StatementRowRules::depositDetailCaptions().size(), shown.size());
}

MALL_TEST_GUILESS_MAIN(tst_StatementRowRules)
#include "tst_StatementRowRules.moc"
