// Numeric texts as the record mappers read them: the quick reading of plain decimal texts must
// give exactly what QString's own conversions give, and everything else must still go to them.

#include "Kit/NumberText.h"
#include "TestMain.h"

#include <QtTest>
#include <cmath>

namespace {

// The reading by QString's conversions alone.
std::optional<QVariant> byQString(const QString &text)
{
    // Blanks around the text do not count, and a text of blanks alone is no number rather than
    // zero.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Whole numbers are tried first, so 12 stays an integer. 129.00 fails here and becomes a
    // double, and so does 92233720368547758080, which does not fit in 64 bits.
    const qlonglong whole = t.toLongLong(&ok);
    if (ok)
        return QVariant(whole);
    const double d = t.toDouble(&ok);
    // QString reads "inf" as a valid infinite double; the finite check turns it into no number.
    if (ok && std::isfinite(d))
        return QVariant(d);
    return std::nullopt;
}

} // namespace

class tst_NumberText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsQString_data();
    void sameAsQString();
};

void tst_NumberText::sameAsQString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedType"); // 0: no number
    // Held as int because the column is declared int, and a row's values must have exactly the
    // column's type.
    const int whole = QMetaType::LongLong;
    const int real = QMetaType::Double;
    QTest::newRow("whole") << "12" << whole;
    QTest::newRow("negative") << "-3" << whole;
    // Read as an integer, so the sign is lost; only a double can hold a negative zero.
    QTest::newRow("minus zero") << "-0" << whole;
    QTest::newRow("leading zeros") << "007" << whole;
    QTest::newRow("blanks around") << " \t42 \n" << whole;
    QTest::newRow("plus sign") << "+5" << whole;
    QTest::newRow("18 digits") << "123456789012345678" << whole;
    // The greatest signed 64-bit value. Any 18 digits fit in 64 bits, but 19 may not, so a quick
    // reading has to watch this boundary.
    QTest::newRow("19 digits") << "9223372036854775807" << whole;
    QTest::newRow("past 64 bits") << "92233720368547758080" << real;
    QTest::newRow("price") << "129.00" << real;
    QTest::newRow("negative price") << "-0.10" << real;
    // Carries more digits than a double can hold, so the result depends on rounding, which must
    // agree with QString's.
    QTest::newRow("long fraction") << "0.1000000000000000055511151231257827" << real;
    QTest::newRow("many digits") << "12345678901234567890.123456789" << real;
    QTest::newRow("point last") << "12." << real;
    QTest::newRow("point first") << ".5" << real;
    QTest::newRow("exponent") << "1e3" << real;
    QTest::newRow("two points") << "1.2.3" << 0;
    QTest::newRow("only a point") << "." << 0;
    QTest::newRow("only a minus") << "-" << 0;
    QTest::newRow("blank") << "  " << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "12abc" << 0;
    QTest::newRow("hexadecimal") << "0x10" << 0;
    QTest::newRow("infinite") << "inf" << 0;
    QTest::newRow("too large") << "1e400" << 0;
    QTest::newRow("full-width digits") << QString::fromUtf8("１２") << 0;
    QTest::newRow("comma") << "1,5" << 0;
}

void tst_NumberText::sameAsQString()
{
    QFETCH(QString, text);
    QFETCH(int, expectedType);
    const auto reference = byQString(text);
    const auto quick = Kit::numberFromText(text);
    QCOMPARE(quick.has_value(), reference.has_value());
    // Checked against the table as well as the reference, so a mistake shared by both readings
    // would still show. No value counts as type 0, like the rows that expect no number.
    QCOMPARE(quick.has_value() ? quick->typeId() : 0, expectedType);
    // Both are empty here, as the comparison above has shown, so there is nothing to dereference.
    if (!quick)
        return;
    QCOMPARE(quick->typeId(), reference->typeId());
    if (quick->typeId() == QMetaType::LongLong) {
        QCOMPARE(quick->toLongLong(), reference->toLongLong());
    } else {
        // Bit for bit, the sign of zero included.
        const double a = quick->toDouble();
        const double b = reference->toDouble();
        // Zero and minus zero compare as equal, so the sign needs a check of its own.
        QCOMPARE(std::signbit(a), std::signbit(b));
        QCOMPARE(a, b);
    }
}

MALL_TEST_GUILESS_MAIN(tst_NumberText)
#include "tst_NumberText.moc"
