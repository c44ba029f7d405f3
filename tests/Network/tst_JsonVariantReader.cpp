/*
 * Holds JsonVariantReader::read against the tree Qt's parser gives for the same bytes, which
 * qtTree fetches through ReplyCut::parseJson. Each table row carries a text and whether the reader
 * has to take it; the text then runs through the reader alone and through ReplyCut::parse, and
 * both outcomes are compared with Qt's. The comparing is done by the recursive sameTree, which
 * writes the path of the first difference into a string that the failing check prints. Two more
 * tests build their texts in code, one for length and one for nesting around
 * JsonVariantReader::maxDepth.
 */
#include "Network/JsonVariantReader.h"
#include "Network/ReplyCut.h"
#include "TestMain.h"

#include <QtTest>
#include <cstring>

class tst_JsonVariantReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slot with the _data suffix first and then calls sameTreeAsQt once per row
    // of the table it filled.
    void sameTreeAsQt_data();
    void sameTreeAsQt();
    void longReply();
    void deepNesting();
};

namespace {

// Equal as a page sees them: the same types all the way down, texts null or not alike,
// numbers bit for bit.
bool sameTree(const QVariant &a, const QVariant &b, QString *where, const QString &path = "$")
{
    // Types come first because QVariant's own == takes an int 1 and a double 1.0 for equal. Past
    // this point b can be read with the same accessor as a.
    if (a.metaType() != b.metaType()) {
        *where = path + ": " + a.typeName() + " against " + b.typeName();
        return false;
    }
    switch (a.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap(), y = b.toMap();
        // keys() of a QMap is sorted, so the order of keys in the text plays no part. With equal
        // key lists, y.value() below cannot fall back to an invalid default.
        if (x.keys() != y.keys()) {
            *where = path + ": keys differ";
            return false;
        }
        // The path grows with each level: a wrong id in {"Data":[{"id":1}]} is reported at
        // $.Data[0].id.
        for (auto it = x.cbegin(); it != x.cend(); ++it)
            if (!sameTree(it.value(), y.value(it.key()), where, path + "." + it.key()))
                return false;
        return true;
    }
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList(), y = b.toList();
        // Equal lengths are needed before the loop, which indexes y with x's positions.
        if (x.size() != y.size()) {
            *where = path + ": lengths differ";
            return false;
        }
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!sameTree(x[i], y[i], where, path + "[" + QString::number(i) + "]"))
                return false;
        return true;
    }
    case QMetaType::QString:
        // QString's == treats a null and an empty text as equal, so nullness is compared on its
        // own.
        if (a.toString() != b.toString() || a.toString().isNull() != b.toString().isNull()) {
            *where = path + ": \"" + a.toString() + "\" against \"" + b.toString() + "\"";
            return false;
        }
        return true;
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        // Comparing bytes separates 0.0 from -0.0, which == would not. The message uses 17
        // significant digits, enough to tell two different finite doubles apart.
        if (std::memcmp(&x, &y, sizeof x) != 0) {
            *where = path + ": " + QString::number(x, 'g', 17) + " against "
                + QString::number(y, 'g', 17);
            return false;
        }
        return true;
    }
    default:
        if (a != b) {
            *where = path + ": values differ";
            return false;
        }
        return true;
    }
}

QVariant qtTree(const QByteArray &text)
{
    const auto [value, succ] = ReplyCut::parseJson(text);
    // An undefined value gives an invalid QVariant. The success flag is dropped here; parsesAsQt
    // compares it separately.
    return value.isUndefined() ? QVariant() : value.toVariant();
}

// ReplyCut::parse goes through the reader first: its outcome is Qt's in every case.
bool parsesAsQt(const QByteArray &text, QString *where)
{
    const auto [parsed, succ] = ReplyCut::parse(text);
    const auto [json, jsonSucc] = ReplyCut::parseJson(text);
    if (succ != jsonSucc) {
        *where = QStringLiteral("success differs");
        return false;
    }
    // Reached for failed texts too: when both report failure, the values they leave must still
    // match.
    return sameTree(parsed, qtTree(text), where);
}

} // namespace

// Whatever the reader reads is exactly Qt's tree; what it leaves to Qt is left whole.
void tst_JsonVariantReader::sameTreeAsQt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read"); // whether the reader takes it (false: Qt's parser does)

    QTest::newRow("reply") << QByteArray(R"({"Code":"0000","Message":"ok","Data":[{"id":1}]})")
                           << true;
    QTest::newRow("list") << QByteArray("[1,2,3]") << true;
    QTest::newRow("empty containers") << QByteArray(R"({"a":{},"b":[],"c":[{}]})") << true;
    QTest::newRow("white space") << QByteArray(" \r\n\t{ \"a\" : [ 1 , 2 ] }\n ") << true;
    QTest::newRow("literals") << QByteArray(R"([true,false,null])") << true;
    // This row depends on the null check for texts in sameTree.
    QTest::newRow("empty text is no null text") << QByteArray(R"({"a":"","b":[""]})") << true;
    QTest::newRow("chinese") << QByteArray(R"({"名":"纯棉短袖T恤 男款"})") << true;
    QTest::newRow("escapes") << QByteArray(R"(["a\"b\\c\/d\b\f\n\r\t"])") << true;
    QTest::newRow("unicode escapes") << QByteArray(R"(["\u00e9\u4E2D\ud83d\ude00"])") << true;
    QTest::newRow("lone surrogate") << QByteArray(R"(["\ud800x"])") << true;
    QTest::newRow("escaped nul") << QByteArray(R"(["a\u0000b"])") << true;
    QTest::newRow("escaped key") << QByteArray(R"({"a\nb":1,"a":2})") << true;
    // The later value also has another type, so the tree must be {"a":"three","b":2}, with no
    // trace of the number 1.
    QTest::newRow("repeated key keeps the last")
        << QByteArray(R"({"a":1,"b":2,"a":"three"})") << true;
    QTest::newRow("keys shared by records")
        << QByteArray(R"([{"id":1,"name":"x"},{"name":"y","id":2}])") << true;
    QTest::newRow("whole numbers") << QByteArray("[0,-0,7,-12,999999999999999]") << true;
    QTest::newRow("decimals") << QByteArray("[0.5,-1.25,129.00,1.0,100.000,-0.0,0.1]") << true;
    // Fourteen digits before the point and one after it make fifteen, the same count as the
    // longest whole number above.
    QTest::newRow("fifteen digits with a fraction") << QByteArray("[12345678901234.5]") << true;
    QTest::newRow("raw control character") << QByteArray("[\"a\x01\"]") << true;

    // From here on the reader must return no value. That does not mean the text is bad JSON:
    // sixteen digits and exponents are valid and are simply left to Qt's parser.
    QTest::newRow("sixteen digits") << QByteArray("[1234567890123456]") << false;
    QTest::newRow("beyond 64 bits") << QByteArray("[123456789012345678901234]") << false;
    QTest::newRow("many digits") << QByteArray("{\"Code\":66666666666666666666666666666666666666666666661}")
                                 << false;
    QTest::newRow("exponent") << QByteArray("[1e2,2.5E-3]") << false;
    QTest::newRow("huge exponent") << QByteArray("[1E400]") << false;
    QTest::newRow("leading zero") << QByteArray("[01]") << false;
    QTest::newRow("point without digits") << QByteArray("[1.]") << false;
    QTest::newRow("plus sign") << QByteArray("[+1]") << false;
    QTest::newRow("unknown escape") << QByteArray(R"(["\x"])") << false;
    QTest::newRow("short unicode escape") << QByteArray(R"(["\u12"])") << false;
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[1]") << false;
    QTest::newRow("scalar at the top") << QByteArray("5") << false;
    QTest::newRow("text at the top") << QByteArray("\"s\"") << false;
    QTest::newRow("trailing comma") << QByteArray("[1,]") << false;
    QTest::newRow("trailing junk") << QByteArray("[1] x") << false;
    // The length is given because a QByteArray made from a plain C string would stop at the nul
    // and leave "[1]", which the reader takes.
    QTest::newRow("trailing nul") << QByteArray("[1]\0", 4) << false;
    QTest::newRow("unclosed") << QByteArray(R"({"a":[1,2)") << false;
    QTest::newRow("unclosed text") << QByteArray(R"(["abc)") << false;
    QTest::newRow("key without colon") << QByteArray(R"({"a" 1})") << false;
    QTest::newRow("bare key") << QByteArray("{a:1}") << false;
    // JSON allows space, tab, line feed and carriage return between tokens, but not form feed.
    QTest::newRow("form feed as space") << QByteArray("[1\f]") << false;
    QTest::newRow("truncated literal") << QByteArray("[tru]") << false;
    // 0xC3 opens a two-byte sequence, and 0x28 is not a valid second byte.
    QTest::newRow("not utf-8") << QByteArray("[\"\xC3\x28\"]") << false;
    QTest::newRow("html") << QByteArray("<html>error</html>") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void tst_JsonVariantReader::sameTreeAsQt()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    const std::optional<QVariant> mine = JsonVariantReader::read(text);
    QCOMPARE(mine.has_value(), read);
    QString where;
    // Runs for every row, so texts the reader leaves alone are also checked through the fallback.
    QVERIFY2(parsesAsQt(text, &where), qPrintable(where));
    if (mine)
        QVERIFY2(sameTree(*mine, qtTree(text), &where), qPrintable(where));
}

// A reply of several megabytes is read whole, to the same tree.
void tst_JsonVariantReader::longReply()
{
    QByteArray text = "{\"Code\":\"0000\",\"Data\":[";
    for (int i = 0; i < 40000; ++i) {
        // The comma goes before each record but the first; a trailing one would make the reader
        // give the text up.
        if (i)
            text += ',';
        text += "{\"id\":" + QByteArray::number(i) + ",\"name\":\"商品 " + QByteArray::number(i)
            + "\",\"price\":" + QByteArray::number(i) + ".25,\"ok\":true,\"note\":null}";
    }
    text += "]}";
    // A record with a five-digit number takes 74 bytes with its comma, so 40000 of them come to
    // nearly 3 million bytes, above the 2097152 asked for here.
    QVERIFY(text.size() > 2 * 1024 * 1024);
    const std::optional<QVariant> mine = JsonVariantReader::read(text);
    QVERIFY(mine);
    QString where;
    QVERIFY2(sameTree(*mine, qtTree(text), &where), qPrintable(where));
}

// Nesting past the reader's depth goes to Qt's parser, which reads it as before; a shallower
// one is read here.
void tst_JsonVariantReader::deepNesting()
{
    // The first two depths sit on either side of the limit: maxDepth brackets must still be read,
    // one more must not.
    for (int depth : { JsonVariantReader::maxDepth, JsonVariantReader::maxDepth + 1, 1000 }) {
        const QByteArray text = QByteArray("[").repeated(depth) + "1" + QByteArray("]").repeated(depth);
        const std::optional<QVariant> mine = JsonVariantReader::read(text);
        QCOMPARE(mine.has_value(), depth <= JsonVariantReader::maxDepth);
        QString where;
        QVERIFY2(parsesAsQt(text, &where), qPrintable(where));
    }
}

MALL_TEST_GUILESS_MAIN(tst_JsonVariantReader)
#include "tst_JsonVariantReader.moc"
