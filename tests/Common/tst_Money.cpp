/*
 * Checks amounts held as whole fen, a hundredth of a yuan: how they are read from text and
 * variants, added, scaled, divided, rounded and printed. Qt Test runs a slot ending in _data
 * first, then its namesake once per row of that table, so a new case is usually just a new row.
 * Parsing and scaling hand back an optional, and the tests compare has_value() before they look
 * inside. In rows marked not valid the expected amount is a filler zero that is not compared.
 */
#include "Common/Money.h"
#include "TestMain.h"

#include <QtTest>

#include <cmath>
#include <limits>

using Rounding = Money::Rounding;
// Makes the enum a Qt meta type, so that a table column can hold it and QFETCH can take it out
// again by type.
Q_DECLARE_METATYPE(Money::Rounding)

class tst_Money : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromText_data();
    void fromText();
    void fromVariant_data();
    void fromVariant();
    void sumsAreExact();
    void roundingModes_data();
    void roundingModes();
    void toText_data();
    void toText();
    void multipliedBy_data();
    void multipliedBy();
    void dividedBy_data();
    void dividedBy();
    void wholeYuanAndComparisons();
};

void tst_Money::fromText_data()
{
    // The values streamed into a row must follow this column order and match these types, and
    // QFETCH finds a column by its exact name.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("fen");

    QTest::newRow("one decimal") << "12.3" << true << qint64(1230);
    QTest::newRow("two decimals") << "12.30" << true << qint64(1230);
    QTest::newRow("whole") << "8" << true << qint64(800);
    // White space around the number is dropped, a line break too, while the row with a space
    // between digits is refused.
    QTest::newRow("spaces") << "  8 \n" << true << qint64(800);
    QTest::newRow("zero") << "0" << true << qint64(0);
    // An integer count of fen has no negative zero, so the sign disappears here.
    QTest::newRow("minus zero") << "-0.00" << true << qint64(0);
    QTest::newRow("negative") << "-0.05" << true << qint64(-5);
    QTest::newRow("plus") << "+1.5" << true << qint64(150);
    QTest::newRow("leading point") << ".5" << true << qint64(50);
    QTest::newRow("trailing point") << "5." << true << qint64(500);
    QTest::newRow("leading zeros") << "000012.30" << true << qint64(1230);
    QTest::newRow("exponent") << "1e2" << true << qint64(10000);
    QTest::newRow("exponent with decimals") << "1.234E1" << true << qint64(1234);
    QTest::newRow("negative exponent") << "5e-2" << true << qint64(5);
    // 12.345 yuan is 1234.5 fen, an exact tie. With no rounding named, ties go away from zero, so
    // the negative twin below gives -1235, not -1234.
    QTest::newRow("three decimals up") << "12.345" << true << qint64(1235);
    QTest::newRow("three decimals down") << "12.344" << true << qint64(1234);
    QTest::newRow("negative three decimals") << "-12.345" << true << qint64(-1235);
    QTest::newRow("half a fen") << "0.005" << true << qint64(1);
    // This is 0.49999999 fen. Rounding in two steps, first to three decimals and then to fen,
    // would make it 0.005 and then 1.
    QTest::newRow("just under half") << "0.0049999999" << true << qint64(0);
    // More digits than a 64-bit integer can hold must not cause a refusal when the amount itself
    // is small; the surplus only takes part in the rounding.
    QTest::newRow("many decimals") << "19.99000000000000000000001" << true << qint64(1999);
    QTest::newRow("tiny") << "0.000000000000000000001" << true << qint64(0);
    // Eighteen digits of fen fit a qint64, but are past 2^53, up to which a double holds every
    // integer. A parser going through double would miss the last digits.
    QTest::newRow("large") << "9999999999999999.99" << true << qint64(999999999999999999);
    // About 1e22 fen against a qint64 limit of about 9.22e18: the result is no value, neither
    // wrapped nor clamped.
    QTest::newRow("too large") << "99999999999999999999" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("blank") << "   " << false << qint64(0);
    QTest::newRow("thousands separator") << "1,000" << false << qint64(0);
    QTest::newRow("currency sign") << "￥12" << false << qint64(0);
    QTest::newRow("unit") << "12元" << false << qint64(0);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << false << qint64(0);
    QTest::newRow("sign only") << "-" << false << qint64(0);
    QTest::newRow("point only") << "." << false << qint64(0);
    QTest::newRow("exponent without digits") << "1e" << false << qint64(0);
    QTest::newRow("nan") << "NaN" << false << qint64(0);
    QTest::newRow("infinity") << "inf" << false << qint64(0);
    // QChar::isDigit accepts these characters, so a parser that relies on it would let them
    // through.
    QTest::newRow("full-width digits") << "１２" << false << qint64(0);
    QTest::newRow("inner space") << "1 2" << false << qint64(0);
    // Written out, this number has ten million digits; it has to be refused as out of range like
    // the shorter one above.
    QTest::newRow("huge exponent") << "1e9999999" << false << qint64(0);
}

void tst_Money::fromText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, fen);
    const auto money = Money::fromText(text);
    QCOMPARE(money.has_value(), valid);
    if (valid)
        QCOMPARE(money->fen(), fen);
}

void tst_Money::fromVariant_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("fen");

    QTest::newRow("double 0.1") << QVariant(0.1) << true << qint64(10);
    // The double sum is 0.30000000000000004, which still comes to 30 fen.
    QTest::newRow("double 0.1+0.2") << QVariant(0.1 + 0.2) << true << qint64(30);
    // In doubles 19.99 * 100 is 1998.9999999999998, so multiplying and cutting to an integer would
    // lose a fen.
    QTest::newRow("double 19.99") << QVariant(19.99) << true << qint64(1999);
    // 1.005 is 1.00499999999999989... in binary; its decimal text rounds half up.
    QTest::newRow("double 1.005") << QVariant(1.005) << true << qint64(101);
    QTest::newRow("double negative") << QVariant(-3.5) << true << qint64(-350);
    // Widened to double, 0.1f is about 0.100000001 and 12.3f about 12.3000002; the excess is far
    // below half a fen.
    QTest::newRow("float 0.1") << QVariant(0.1f) << true << qint64(10);
    QTest::newRow("float 12.3") << QVariant(12.3f) << true << qint64(1230);
    // A plain number counts yuan, not fen: 12 becomes 1200.
    QTest::newRow("whole number") << QVariant(qlonglong(12)) << true << qint64(1200);
    QTest::newRow("int negative") << QVariant(-3) << true << qint64(-300);
    QTest::newRow("text") << QVariant(QStringLiteral("0.10")) << true << qint64(10);
    QTest::newRow("bytes") << QVariant(QByteArray("7.01")) << true << qint64(701);
    QTest::newRow("json number") << QJsonDocument::fromJson("[12.34]").toVariant().toList().at(0)
                                 << true << qint64(1234);
    QTest::newRow("json whole number")
        << QJsonDocument::fromJson("[5]").toVariant().toList().at(0) << true << qint64(500);
    QTest::newRow("too large double") << QVariant(1e20) << false << qint64(0);
    // The number fits its own type, but a hundred times as many fen does not, so the overflow has
    // to be caught at the scaling.
    QTest::newRow("too large integer")
        << QVariant(std::numeric_limits<qlonglong>::max()) << false << qint64(0);
    QTest::newRow("nan") << QVariant(std::nan("")) << false << qint64(0);
    // QVariant would convert true to the number 1, so without a check of the type it would pass as
    // one yuan.
    QTest::newRow("bool") << QVariant(true) << false << qint64(0);
    // A missing value is not an amount of zero: invalid and null both give an empty optional.
    QTest::newRow("invalid") << QVariant() << false << qint64(0);
    QTest::newRow("null") << QVariant::fromValue(nullptr) << false << qint64(0);
    QTest::newRow("list") << QVariant(QVariantList { 1 }) << false << qint64(0);
    QTest::newRow("junk text") << QVariant(QStringLiteral("12.3.4")) << false << qint64(0);
}

void tst_Money::fromVariant()
{
    QFETCH(QVariant, value);
    QFETCH(bool, valid);
    QFETCH(qint64, fen);
    const auto money = Money::fromVariant(value);
    // QCOMPARE leaves the function when it fails, so the dereference below is not reached with an
    // empty optional.
    QCOMPARE(money.has_value(), valid);
    if (valid)
        QCOMPARE(money->fen(), fen);
}

void tst_Money::sumsAreExact()
{
    const Money sum = *Money::fromText(u"0.1") + *Money::fromText(u"0.2");
    // The same comparison in doubles fails, as 0.1 + 0.2 is not equal to 0.3 there.
    QCOMPARE(sum, *Money::fromText(u"0.3"));
    QCOMPARE(sum.toString(), QStringLiteral("0.30"));

    // Ten times 0.1 from the server's doubles is exactly one yuan.
    Money total;
    // Each 0.1 becomes 10 fen before it is added, so no error builds up. Adding the doubles
    // themselves ten times gives 0.9999999999999999.
    for (int i = 0; i < 10; ++i)
        total += *Money::fromVariant(0.1);
    QCOMPARE(total.fen(), 100);
    QCOMPARE((*Money::fromText(u"19.99") * 3).toString(), QStringLiteral("59.97"));
    // The whole part of -1 fen is 0, which carries no sign, so the minus has to be printed
    // separately.
    QCOMPARE((*Money::fromText(u"10") - *Money::fromText(u"10.01")).toString(),
             QStringLiteral("-0.01"));
}

void tst_Money::roundingModes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Rounding>("rounding");
    QTest::addColumn<qint64>("fen");

    // Expected fen for each mode. 0.125 is 12.5 fen, a tie: half-up gives 13 and half-even 12,
    // while 0.135, or 13.5 fen, gives 14 under both. Negative rows part down (towards zero, -12)
    // from floor (-13), and up (away from zero, -13) from ceiling (-12). 0.12 has no remainder, so
    // no mode moves it.
    const struct
    {
        const char *text;
        // The rows fill these fields by position, so reordering the names would silently change
        // what each number is expected for.
        qint64 halfUp, halfEven, down, up, floor, ceiling;
    } rows[] = {
        { "0.125", 13, 12, 12, 13, 12, 13 },
        { "-0.125", -13, -12, -12, -13, -13, -12 },
        { "0.135", 14, 14, 13, 14, 13, 14 },
        { "0.121", 12, 12, 12, 13, 12, 13 },
        { "-0.121", -12, -12, -12, -13, -13, -12 },
        { "-0.129", -13, -13, -12, -13, -13, -12 },
        { "0.12", 12, 12, 12, 12, 12, 12 },
        { "0.1251", 13, 13, 12, 13, 12, 13 },
        { "0.001", 0, 0, 0, 1, 0, 1 },
        { "-0.001", 0, 0, 0, -1, -1, 0 },
    };
    // Ten texts in six modes make sixty rows, each named after its text and mode so that a failure
    // tells which one broke.
    for (const auto &r : rows) {
        const QString text = QString::fromLatin1(r.text);
        QTest::addRow("%s half-up", r.text) << text << Rounding::HalfUp << r.halfUp;
        QTest::addRow("%s half-even", r.text) << text << Rounding::HalfEven << r.halfEven;
        QTest::addRow("%s down", r.text) << text << Rounding::Down << r.down;
        QTest::addRow("%s up", r.text) << text << Rounding::Up << r.up;
        QTest::addRow("%s floor", r.text) << text << Rounding::Floor << r.floor;
        QTest::addRow("%s ceiling", r.text) << text << Rounding::Ceiling << r.ceiling;
    }
}

void tst_Money::roundingModes()
{
    QFETCH(QString, text);
    QFETCH(Rounding, rounding);
    QFETCH(qint64, fen);
    QCOMPARE(Money::fromText(text, rounding)->fen(), fen);
    // The same amount in thousandths of a yuan, scaled down, rounds the same way.
    const Money thousandths
        = Money::fromFen(Money::fromText(QString(text + u"e3"), rounding)->fen());
    // For 0.125 the text "0.125e3" is 125 yuan, or 12500 fen, and times 0.001 that is 12.5 fen,
    // the same tie as before. No text has more than four decimals, so the step up to thousandths
    // is exact and only this multiplication rounds.
    QCOMPARE(thousandths.multipliedBy(QStringLiteral("0.001"), rounding)->fen(), fen);
}

void tst_Money::toText_data()
{
    QTest::addColumn<qint64>("fen");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<Rounding>("rounding");
    QTest::addColumn<QString>("text");

    QTest::newRow("two decimals") << qint64(1230) << 2 << Rounding::HalfUp << "12.30";
    QTest::newRow("small negative") << qint64(-5) << 2 << Rounding::HalfUp << "-0.05";
    QTest::newRow("zero") << qint64(0) << 2 << Rounding::HalfUp << "0.00";
    QTest::newRow("whole") << qint64(100) << 2 << Rounding::HalfUp << "1.00";
    QTest::newRow("negative whole") << qint64(-100) << 2 << Rounding::HalfUp << "-1.00";
    QTest::newRow("large") << qint64(123456789) << 2 << Rounding::HalfUp << "1234567.89";
    // The 12.99 yuan is cut, not rounded, and with no decimals the point goes too.
    QTest::newRow("no decimals truncated") << qint64(1299) << 0 << Rounding::Down << "12";
    QTest::newRow("no decimals half-up") << qint64(1250) << 0 << Rounding::HalfUp << "13";
    // 12.50 yuan lies halfway between 12 and 13, so half-even picks 12 where the row above gets
    // 13.
    QTest::newRow("no decimals half-even") << qint64(1250) << 0 << Rounding::HalfEven << "12";
    QTest::newRow("negative no decimals") << qint64(-1250) << 0 << Rounding::HalfUp << "-13";
    QTest::newRow("one decimal") << qint64(1234) << 1 << Rounding::HalfUp << "12.3";
    // 19.95 yuan is 199.5 tenths, rounded to 200: the carry reaches the whole part and the closing
    // zero is still printed.
    QTest::newRow("one decimal carries") << qint64(1995) << 1 << Rounding::HalfUp << "20.0";
}

void tst_Money::toText()
{
    QFETCH(qint64, fen);
    QFETCH(int, decimals);
    QFETCH(Rounding, rounding);
    QFETCH(QString, text);
    QCOMPARE(Money::fromFen(fen).toString(decimals, rounding), text);
    // Ties toString() without arguments to two decimals. No mode needs naming, since two decimals
    // show each fen and leave nothing to round.
    if (decimals == 2)
        QCOMPARE(Money::fromFen(fen).toString(), text);
    // What is shown reads back as the same amount.
    QCOMPARE(Money::fromText(text)->fen(), Money::fromFen(fen).rounded(decimals, rounding).fen());
}

void tst_Money::multipliedBy_data()
{
    QTest::addColumn<qint64>("fen");
    // A variant column lets text, doubles, integers and an invalid value run through the same
    // test.
    QTest::addColumn<QVariant>("factor");
    QTest::addColumn<Rounding>("rounding");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("result");

    QTest::newRow("rate text") << qint64(1000) << QVariant("0.85") << Rounding::HalfUp << true
                               << qint64(850);
    QTest::newRow("rate double") << qint64(1999) << QVariant(0.7) << Rounding::HalfUp << true
                                 << qint64(1399); // 1399.3
    QTest::newRow("half-up") << qint64(999) << QVariant("0.333") << Rounding::HalfUp << true
                             << qint64(333); // 332.667
    QTest::newRow("down") << qint64(999) << QVariant("0.333") << Rounding::Down << true
                          << qint64(332);
    QTest::newRow("quantity") << qint64(1999) << QVariant(3) << Rounding::HalfUp << true
                              << qint64(5997);
    QTest::newRow("negative rate")
        << qint64(1000) << QVariant("-0.125") << Rounding::HalfUp << true << qint64(-125);
    // A rate too small to yield a fen is still a valid rate: the product is 0, not an empty
    // optional.
    QTest::newRow("tiny rate") << qint64(1000) << QVariant("1e-30") << Rounding::HalfUp << true
                               << qint64(0);
    QTest::newRow("junk") << qint64(1000) << QVariant("abc") << Rounding::HalfUp << false
                          << qint64(0);
    QTest::newRow("null") << qint64(1000) << QVariant() << Rounding::HalfUp << false << qint64(0);
    // Half the maximum is about 4.6e18; three times that is about 1.4e19 and passes the limit of
    // 9.22e18.
    QTest::newRow("overflow") << std::numeric_limits<qint64>::max() / 2 << QVariant(3)
                              << Rounding::HalfUp << false << qint64(0);
}

void tst_Money::multipliedBy()
{
    QFETCH(qint64, fen);
    QFETCH(QVariant, factor);
    QFETCH(Rounding, rounding);
    QFETCH(bool, valid);
    QFETCH(qint64, result);
    const auto product = Money::fromFen(fen).multipliedBy(factor, rounding);
    QCOMPARE(product.has_value(), valid);
    if (valid)
        QCOMPARE(product->fen(), result);
}

void tst_Money::dividedBy_data()
{
    QTest::addColumn<qint64>("fen");
    QTest::addColumn<qint64>("parts");
    QTest::addColumn<Rounding>("rounding");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("result");

    // Three shares of 333 make 999, so one fen of the 1000 is left over; rounded up, as in the
    // next row, they make 1002. Division alone does not make the shares add up to the whole.
    QTest::newRow("thirds half-up")
        << qint64(1000) << qint64(3) << Rounding::HalfUp << true << qint64(333);
    QTest::newRow("thirds up") << qint64(1000) << qint64(3) << Rounding::Up << true << qint64(334);
    // 2.5 fen goes to the even 2, and in the next row -2.5 goes away from zero to -3.
    QTest::newRow("half even") << qint64(5) << qint64(2) << Rounding::HalfEven << true << qint64(2);
    QTest::newRow("negative") << qint64(-5) << qint64(2) << Rounding::HalfUp << true << qint64(-3);
    // Dividing by zero gives an empty optional, so callers must test the result before using it.
    QTest::newRow("by zero") << qint64(1000) << qint64(0) << Rounding::HalfUp << false << qint64(0);
}

void tst_Money::dividedBy()
{
    QFETCH(qint64, fen);
    QFETCH(qint64, parts);
    QFETCH(Rounding, rounding);
    QFETCH(bool, valid);
    QFETCH(qint64, result);
    const auto share = Money::fromFen(fen).dividedBy(parts, rounding);
    QCOMPARE(share.has_value(), valid);
    if (valid)
        QCOMPARE(share->fen(), result);
}

void tst_Money::wholeYuanAndComparisons()
{
    // Without a mode the fen are cut towards zero, so -19.99 gives -19; Floor has to be asked for
    // to get -20.
    QCOMPARE(Money::fromFen(1999).wholeYuan(), 19);
    QCOMPARE(Money::fromFen(-1999).wholeYuan(), -19);
    QCOMPARE(Money::fromFen(-1999).wholeYuan(Rounding::Floor), -20);
    QCOMPARE(Money::fromFen(1950).roundedHalfUpToYuan().fen(), 2000);
    QCOMPARE(Money::fromFen(1999).truncatedToYuan().fen(), 1900);
    QCOMPARE(Money::fromFen(1901).roundedUpToYuan().fen(), 2000);
    // 19.49 yuan is 194.9 tenths, rounded to 195, which is 1950 fen.
    QCOMPARE(Money::fromFen(1949).roundedToJiao(Rounding::HalfUp).fen(), 1950);
    QVERIFY(Money::fromFen(1) > Money());
    QVERIFY(Money::fromFen(-1) < Money());
    QVERIFY(Money::fromFen(-1).isNegative());
    QVERIFY(Money().isZero());
    QCOMPARE(*Money::fromYuan(12), Money::fromFen(1200));
    // A tenth of the maximum fits as yuan, but its fen would be ten times the maximum.
    QVERIFY(!Money::fromYuan(std::numeric_limits<qint64>::max() / 10).has_value());
    // An amount already stored as Money passes through unscaled: 7 fen stays 7, where a plain
    // number 7 would become 700.
    QCOMPARE(Money::fromVariant(QVariant::fromValue(Money::fromFen(7)))->fen(), 7);
}

MALL_TEST_GUILESS_MAIN(tst_Money)
#include "tst_Money.moc"
