// The commission figures: target bars, line sums in exact fen, a period's shares and the
// numbers' own short texts.
#include "TestMain.h"

#include "Wallet/MyEarnMoneyRules.h"

#include <QTest>

using namespace MyEarnMoneyRules;

// Checks the arithmetic and texts behind the commission pages with plain values, without a server
// or a page. Table-driven tests cover the bar widths, the split between invitation and sales, and
// the three number formats; a last test runs whole rows through lineData(). Values go in as
// QVariant, so numbers, texts and missing values all take the same path. Money must stay exact to
// the cent, also for large amounts.
class tst_MyEarnMoneyRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fill_data();
    void fill();
    void shares_data();
    void shares();
    void texts_data();
    void texts();
    void lineSumsAreExact();
};

void tst_MyEarnMoneyRules::fill_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("maximum");
    QTest::addColumn<double>("fill");
    // The label follows the fill but is never narrower than 40, so it keeps its room beside an
    // empty bar.
    QTest::addColumn<double>("label");
    // Track 355 wide (a 375 screen).
    QTest::newRow("below the maximum") << QVariant(7) << QVariant(10) << 248.5 << 248.5;
    QTest::newRow("at the maximum") << QVariant(10) << QVariant(10) << 355.0 << 355.0;
    // The fill is not cut at the track: 15000 / 10000 * 355 = 532.5.
    QTest::newRow("above: wider than the track") << QVariant(15000.0) << QVariant(10000.0) << 532.5 << 532.5;
    // A maximum of 0 or a missing one gives an empty bar, so the division is never made with it.
    QTest::newRow("maximum 0: empty") << QVariant(1) << QVariant(0) << 0.0 << 40.0;
    QTest::newRow("maximum missing: empty") << QVariant(1) << QVariant() << 0.0 << 40.0;
    // Texts are read as numbers: 5 / 20 * 355 = 88.75.
    QTest::newRow("maximum a text") << QVariant("5") << QVariant("20") << 88.75 << 88.75;
    QTest::newRow("fill under 40: label 40") << QVariant(1) << QVariant(100) << 3.55 << 40.0;
    // The plain formula would give -106.5 here; the width is held at 0.
    QTest::newRow("negative value: empty") << QVariant(-3) << QVariant(10) << 0.0 << 40.0;
}

void tst_MyEarnMoneyRules::fill()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, maximum);
    QFETCH(double, fill);
    QFETCH(double, label);
    const double width = fillWidth(value, maximum, 355);
    QCOMPARE(width, fill);
    // The label is worked out from the computed fill, as the two functions are meant to be
    // chained.
    QCOMPARE(valueLabelWidth(width), label);
}

void tst_MyEarnMoneyRules::shares_data()
{
    QTest::addColumn<QVariant>("invite");
    QTest::addColumn<QVariant>("sales");
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("inviteShare");
    QTest::addColumn<QString>("salesShare");
    QTest::newRow("half and half") << QVariant(12.5) << QVariant(12.5) << "25.00" << "50.00%" << "50.00%";
    QTest::newRow("invitation only") << QVariant(12.5) << QVariant(0) << "12.50" << "100.00%" << "0.00%";
    QTest::newRow("0 and 0") << QVariant(0) << QVariant(0) << "0.00" << "0.00%" << "0.00%";
    QTest::newRow("both missing") << QVariant() << QVariant() << "0.00" << "0.00%" << "0.00%";
    QTest::newRow("a third") << QVariant(1) << QVariant(2) << "3.00" << "33.33%" << "66.67%";
    // A single-precision float moves in steps of 1/64 at this size and could not hold the cents.
    // The sales share is far below 0.01%, so it shows as 0.00% beside 100.00%.
    QTest::newRow("cents above 2^17 yuan") << QVariant(131072.01) << QVariant(0.01) << "131072.02" << "100.00%" << "0.00%";
}

void tst_MyEarnMoneyRules::shares()
{
    QFETCH(QVariant, invite);
    QFETCH(QVariant, sales);
    const Shares parts = MyEarnMoneyRules::shares(invite, sales);
    QTEST(parts.income.toString(2), "income");
    QTEST(BackPercent(parts.invite), "inviteShare");
    QTEST(BackPercent(parts.sales), "salesShare");
    // The shares add up to 1 unless there is no income, when both are 0. The comparison is fuzzy
    // because thirds, for example, have no exact binary form.
    QVERIFY(parts.invite + parts.sales == 0 || qFuzzyCompare(parts.invite + parts.sales, 1.0));
}

void tst_MyEarnMoneyRules::texts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shortest");
    QTest::addColumn<QString>("twoPlaces");
    QTest::addColumn<QString>("wholeText");
    QTest::newRow("12.5 kept short") << QVariant(12.5) << "12.5" << "12.50" << "13";
    QTest::newRow("whole number") << QVariant(3.0) << "3" << "3.00" << "3";
    // A text keeps its own form in the short version, including the last zero, while the other two
    // formats work on its number.
    QTest::newRow("text as it came") << QVariant("8.80") << "8.80" << "8.80" << "9";
    QTest::newRow("2^17 and a cent") << QVariant(131072.01) << "131072.01" << "131072.01" << "131072";
    // A text that is no number is passed through by the short format but counts as 0 in the other
    // two.
    QTest::newRow("no number") << QVariant("abc") << "abc" << "0.00" << "0";
}

void tst_MyEarnMoneyRules::texts()
{
    QFETCH(QVariant, value);
    QTEST(numberText(value), "shortest");
    QTEST(twoDecimals(value), "twoPlaces");
    QTEST(whole(value), "wholeText");
}

void tst_MyEarnMoneyRules::lineSumsAreExact()
{
    // The rows mix numbers, number texts, a numeric date, a negative amount and a text that is no
    // number, all of which must keep their place in the lists.
    const QVariantList rows = {
        QVariantMap { { "dates", "周一" }, { "invite_com", 131072.01 }, { "sales_com", "0.1" } },
        QVariantMap { { "dates", 2 }, { "invite_com", 0.0 }, { "sales_com", 0.2 } },
        QVariantMap { { "dates", "周三" }, { "invite_com", -1.5 }, { "sales_com", "x" } },
    };
    const LineData line = lineData(rows);
    QCOMPARE(line.labels, (QStringList { "周一", "2", "周三" }));
    QCOMPARE(line.invites, (QStringList { "131072.01", "0", "-1.5" }));
    QCOMPARE(line.sales, (QStringList { "0.1", "0.2", "x" }));
    // 131072.01 + 0 - 1.5 = 131070.51; the negative amount is taken off and not ignored.
    QCOMPARE(line.inviteSum.toString(2), QStringLiteral("131070.51"));
    // 0.1 + 0.2 = 0.30: the "x" stays in the list of texts but adds nothing to the sum.
    QCOMPARE(line.salesSum.toString(2), QStringLiteral("0.30"));
}

MALL_TEST_GUILESS_MAIN(tst_MyEarnMoneyRules)
#include "tst_MyEarnMoneyRules.moc"
