// The quota pack's row: the button by state, the quota exact in fen, the validity day in the
// device's zone, and the month sections by month number across years.
#include "TestMain.h"

#include "DeviceZone.h"
#include "Kit/RecordMapper.h"
#include "Wallet/DepositLimitRules.h"
#include "Wallet/Models/DepositLimitModel.h"
#include "Wallet/MonthStatement.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

// Checks the quota pack's text and button rules with tables: a _data slot fills the columns, and
// the slot of the same name reads them row by row, with no page or server. The last test maps raw
// rows to pack models and feeds them as one page to a MonthStatement, which takes its month
// numbers from packMonth. Dates are built from Beijing wall-clock times, so the expected days
// don't follow the machine's zone. Registering ButtonLook lets it travel in a QVariant, as a typed
// test column needs.
Q_DECLARE_METATYPE(DepositLimitRules::ButtonLook)

namespace {

// The server's date text of a Beijing wall-clock time.
QString beijingDate(int y, int m, int d, int h = 0)
{
    // The fixed offset of eight hours keeps the count the same on machines in other zones:
    // midnight of 2016-09-30 is 16:00 UTC on the 29th.
    const QDateTime moment(QDate(y, m, d), QTime(h, 0), QTimeZone(8 * 3600));
    return QStringLiteral("/Date(%1)/").arg(moment.toMSecsSinceEpoch());
}

qint64 packMonth(const DepositLimitModel &pack)
{
    return DepositLimitRules::monthNumber(pack);
}

} // namespace

class tst_DepositLimitRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttons_data();
    void buttons();
    void amounts_data();
    void amounts();
    void validity_data();
    void validity();
    void monthSectionsAcrossYears();
};

void tst_DepositLimitRules::buttons_data()
{
    QTest::addColumn<QVariant>("state");
    // The type named here has to match the type of the value that QTEST compares, or the test
    // aborts instead of comparing.
    QTest::addColumn<DepositLimitRules::ButtonLook>("look");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("tappable");
    using L = DepositLimitRules::ButtonLook;
    QTest::newRow("0 to receive") << QVariant(0) << L::Receive << "立即领取" << true;
    QTest::newRow("0 as text") << QVariant("0") << L::Receive << "立即领取" << true;
    QTest::newRow("1 received") << QVariant(1) << L::Received << "已领取" << false;
    QTest::newRow("2 used") << QVariant(2.0) << L::Used << "已使用" << false;
    // Must not be taken for state 0, which would offer the pack. The same holds for the junk row
    // below: a plain toInt() turns "abc" into 0, so the rule has to notice the failed conversion.
    QTest::newRow("3 unknown: no button") << QVariant(3) << L::None << "" << false;
    QTest::newRow("missing: no button") << QVariant() << L::None << "" << false;
    QTest::newRow("junk: no button") << QVariant("abc") << L::None << "" << false;
}

void tst_DepositLimitRules::buttons()
{
    QFETCH(QVariant, state);
    const DepositLimitRules::PackButton button = DepositLimitRules::button(state);
    QTEST(button.look, "look");
    QTEST(button.title, "title");
    QTEST(button.tappable, "tappable");
}

void tst_DepositLimitRules::amounts_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("number") << QVariant(5) << "提现额度：5.00元";
    QTest::newRow("text") << QVariant("2.5") << "提现额度：2.50元";
    // 131072.01 is a cent off in single precision.
    QTest::newRow("large, exact") << QVariant(131072.01) << "提现额度：131072.01元";
    // A missing amount is shown as zero, with both decimals, not as an empty label.
    QTest::newRow("missing") << QVariant() << "提现额度：0.00元";
}

void tst_DepositLimitRules::amounts()
{
    QFETCH(QVariant, amount);
    QTEST(DepositLimitRules::amountText(amount), "text");
}

void tst_DepositLimitRules::validity_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<QString>("text");
    // This moment is noon on the 29th in New York and 01:00 on the 30th in Tokyo. A text made from
    // the device's own day would read 2016-09-29 in the New York and UTC rows.
    const QString midnight = beijingDate(2016, 9, 30);
    QTest::newRow("Beijing") << QByteArray("Asia/Shanghai") << midnight << "领取有效期：2016-09-30";
    // Beijing's day in every zone.
    QTest::newRow("New York: the same day") << QByteArray("America/New_York") << midnight << "领取有效期：2016-09-30";
    QTest::newRow("GMT: the same day") << QByteArray("UTC") << midnight << "领取有效期：2016-09-30";
    QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << midnight << "领取有效期：2016-09-30";
    // A plain date lacks the /Date(n)/ form, so the label keeps its caption and shows no day,
    // although the text looks readable.
    QTest::newRow("no count") << QByteArray("Asia/Shanghai") << "2016-09-30" << "领取有效期：";
    QTest::newRow("empty") << QByteArray("Asia/Shanghai") << "" << "领取有效期：";
}

void tst_DepositLimitRules::validity()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, endDate);
    // The zone has to be in place before the text is made, and the object lives until the
    // comparison is done.
    const DeviceZone device(zone);
    QTEST(DepositLimitRules::validityText(endDate), "text");
}

void tst_DepositLimitRules::monthSectionsAcrossYears()
{
    const QVariantList rows {
        QVariantMap { { "lid", 1 }, { "month", 12 }, { "end_date", beijingDate(2030, 12, 31) } },
        QVariantMap { { "lid", 2 }, { "month", "3" } },
        QVariantMap { { "lid", 3 } }, // no month: kept, shown nowhere
        QVariantMap { { "lid", 4 }, { "month", 12 }, { "end_date", beijingDate(2015, 12, 31) } },
        QVariantMap { { "lid", 5 }, { "month", 13 } },
        QVariantMap { { "lid", 6 }, { "month", 0 } },
    };
    MonthStatement<DepositLimitModel> statement(packMonth);
    // Starting over returns the number of the page to ask for, and that is 1.
    QCOMPARE(statement.reload(), 1);
    DepositLimitModelList packs;
    for (const QVariant &row : rows)
        packs.append(Kit::mapRecord<DepositLimitModel>(row));
    QVERIFY(statement.pageArrived(packs));
    // Nothing is lost from the entries: lid 1, 4 and 2 land in sections, while the missing month,
    // 13 and 0 count as loaded only.
    QCOMPARE(statement.entries().size(), 6);
    QCOMPARE(statement.sections().titles, QStringList({ "12月", "3月" }));
    QCOMPARE(statement.sections().groups.at(0).size(), 2);
    // The same month of two years shares one section, in arrival order.
    QCOMPARE(statement.entryAt(0, 0)->lid.toInt(), 1);
    QCOMPARE(statement.entryAt(0, 1)->lid.toInt(), 4);
    // A page that brings nothing keeps what is shown and is asked again next time.
    QCOMPARE(statement.nextPage(), 2);
    // An empty page reports false and does not move the page number, so nextPage() gives 2 before
    // and after it.
    QVERIFY(!statement.pageArrived({}));
    QCOMPARE(statement.sections().titles, QStringList({ "12月", "3月" }));
    QCOMPARE(statement.nextPage(), 2);
}

MALL_TEST_MAIN(tst_DepositLimitRules)
#include "tst_DepositLimitRules.moc"
