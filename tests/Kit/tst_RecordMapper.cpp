/*
 * Checks how Kit turns parsed JSON into gadget structs and back. The json() helper parses literal
 * text into a QVariant, which mapRecord or mapRecordList turns into records by way of the
 * Q_PROPERTY declarations; recordToMap goes the other way. The property's type decides what bad
 * input does: a missing or unusable int, qint64, double or bool fails the record, while text,
 * QVariant, list, map and nested record properties are left empty. The data-driven tests pair an
 * input with the expected success and values.
 */
#include "Kit/RecordMapper.h"
#include "TestMain.h"

#include <QJsonDocument>
#include <QtTest>

// A goods summary: two required whole numbers, the rest optional.
struct TestGoods
{
    Q_GADGET
    Q_PROPERTY(int good_id MEMBER good_id)
    Q_PROPERTY(int sku_nums MEMBER sku_nums)
    Q_PROPERTY(QString good_no MEMBER good_no)
    Q_PROPERTY(QString good_name MEMBER good_name)
    Q_PROPERTY(QVariant is_virtual MEMBER is_virtual)
    Q_PROPERTY(QVariant sell_num MEMBER sell_num)
    Q_PROPERTY(QVariantList tags MEMBER tags)
    Q_PROPERTY(QVariantMap extra MEMBER extra)

public:
    // As int properties these two are required: without a usable value for both, no record is
    // made, so the 0 here is not what a caller gets for a missing key.
    int good_id = 0;
    int sku_nums = 0;
    QString good_no;
    QString good_name;
    // A QVariant property can tell "no number" (invalid) from 0. It holds a qlonglong for a whole
    // number and a double for a fraction.
    QVariant is_virtual;
    QVariant sell_num;
    QVariantList tags;
    QVariantMap extra;
};

// Required 64-bit, double, float and flag fields.
struct TestCounters
{
    Q_GADGET
    Q_PROPERTY(qint64 total MEMBER total)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(float rate MEMBER rate)
    Q_PROPERTY(bool open MEMBER open)

public:
    // 64 bits wide, so 5000000000 fits here although the same value would fail an int property.
    qint64 total = 0;
    double amount = 0;
    float rate = 0;
    bool open = false;
};

// Nested records and a property read from a key of another name.
struct TestAd
{
    // The class info entry "json:Id" makes the property Id read from and written to the key "id".
    // The key "Id" is then not accepted in its place.
    Q_GADGET
    Q_CLASSINFO("json:Id", "id")
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(std::shared_ptr<TestGoods> model MEMBER model)
    Q_PROPERTY(QList<std::shared_ptr<TestGoods>> more MEMBER more)

public:
    int Id = 0;
    QString name;
    // Null when the nested object is missing, null or fails its own required fields; the outer
    // record does not fail with it.
    std::shared_ptr<TestGoods> model;
    QList<std::shared_ptr<TestGoods>> more;
};

// TestGoods is the record type that another record holds, through model and more in TestAd. The
// other two structs are mapped only as the outermost type.
KIT_REGISTER_RECORD(TestGoods)

namespace {

// Yields what the mapper takes as input: objects become QVariantMap and arrays QVariantList. A
// typing error in a test's JSON ends the run through qFatal, so it cannot pass for an expected
// mapping failure.
QVariant json(const char *text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", text);
    return doc.toVariant();
}

} // namespace

class tst_RecordMapper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requiredWholeNumbers_data();
    void requiredWholeNumbers();
    void requiredPrimitives_data();
    void requiredPrimitives();
    void textAndNumberConversion_data();
    void textAndNumberConversion();
    void optionalFieldsStayEmpty();
    void listFailsAsAWhole_data();
    void listFailsAsAWhole();
    void nestedRecords();
    void notAnObject();
    void mapsBackToJson();
};

void tst_RecordMapper::requiredWholeNumbers_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("made");
    QTest::addColumn<int>("goodId");

    QTest::newRow("complete") << json(R"({"good_id": 12, "sku_nums": 1})") << true << 12;
    QTest::newRow("extra keys ignored")
        << json(R"({"good_id": 12, "sku_nums": 1, "unknown": [1]})") << true << 12;
    // For rows that expect no record, the last column is a filler that the test does not compare.
    QTest::newRow("missing good_id") << json(R"({"sku_nums": 1})") << false << 0;
    QTest::newRow("null good_id") << json(R"({"good_id": null, "sku_nums": 1})") << false << 0;
    QTest::newRow("missing sku_nums") << json(R"({"good_id": 12})") << false << 0;
    // Blanks around the digits are dropped, but the rest must be a number as a whole: "12abc" in
    // the next row is refused, not read as 12.
    QTest::newRow("numeric text") << json(R"({"good_id": " 12 ", "sku_nums": "1"})") << true << 12;
    QTest::newRow("junk text") << json(R"({"good_id": "12abc", "sku_nums": 1})") << false << 0;
    // Blank text counts as no value, not as 0, so the required field is missing.
    QTest::newRow("blank text") << json(R"({"good_id": "", "sku_nums": 1})") << false << 0;
    QTest::newRow("fraction cut") << json(R"({"good_id": 12.7, "sku_nums": 1})") << true << 12;
    // Fractions are cut toward zero: -12.7 gives -12, where rounding down would give -13.
    QTest::newRow("negative fraction cut")
        << json(R"({"good_id": -12.7, "sku_nums": 1})") << true << -12;
    // 3000000000 is above the int maximum of 2147483647. The record fails instead of carrying a
    // wrapped, negative id.
    QTest::newRow("beyond 32 bits")
        << json(R"({"good_id": 3000000000, "sku_nums": 1})") << false << 0;
    QTest::newRow("object") << json(R"({"good_id": {}, "sku_nums": 1})") << false << 0;
    QTest::newRow("list") << json(R"({"good_id": [1], "sku_nums": 1})") << false << 0;
    QTest::newRow("flag") << json(R"({"good_id": true, "sku_nums": 1})") << true << 1;
}

void tst_RecordMapper::requiredWholeNumbers()
{
    QFETCH(QVariant, data);
    QFETCH(bool, made);
    QFETCH(int, goodId);
    const auto goods = Kit::mapRecord<TestGoods>(data);
    // A failed mapping gives a null result, so the fields may be read only after this check and
    // only when a record was made.
    QCOMPARE(bool(goods), made);
    if (made)
        QCOMPARE(goods->good_id, goodId);
}

void tst_RecordMapper::requiredPrimitives_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("made");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("open");

    // The total needs more than 32 bits, and the flag is given as the number 1, which counts as
    // true.
    QTest::newRow("numbers") << json(
        R"({"total": 5000000000, "amount": 12.5, "rate": 0.5, "open": 1})")
                             << true << qint64(5000000000) << 12.5 << true;
    // The text "false" must be read as a word: a plain "not empty" test would make it true.
    QTest::newRow("texts") << json(
        R"({"total": "7", "amount": "0.1", "rate": "2", "open": "false"})")
                           << true << qint64(7) << 0.1 << false;
    QTest::newRow("flag words") << json(R"({"total": 0, "amount": 0, "rate": 0, "open": "true"})")
                                << true << qint64(0) << 0.0 << true;
    QTest::newRow("missing double")
        << json(R"({"total": 1, "rate": 0, "open": true})") << false << qint64(0) << 0.0 << false;
    QTest::newRow("null flag") << json(R"({"total": 1, "amount": 1, "rate": 0, "open": null})")
                               << false << qint64(0) << 0.0 << false;
    QTest::newRow("junk double") << json(
        R"({"total": 1, "amount": "1.2.3", "rate": 0, "open": true})")
                                 << false << qint64(0) << 0.0 << false;
    // A word that is neither true nor false fails the record; it does not fall back to false.
    QTest::newRow("junk flag") << json(R"({"total": 1, "amount": 1, "rate": 0, "open": "maybe"})")
                               << false << qint64(0) << 0.0 << false;
}

void tst_RecordMapper::requiredPrimitives()
{
    QFETCH(QVariant, data);
    QFETCH(bool, made);
    QFETCH(qint64, total);
    QFETCH(double, amount);
    QFETCH(bool, open);
    const auto counters = Kit::mapRecord<TestCounters>(data);
    QCOMPARE(bool(counters), made);
    if (made) {
        QCOMPARE(counters->total, total);
        QCOMPARE(counters->amount, amount);
        QCOMPARE(counters->open, open);
    }
}

void tst_RecordMapper::textAndNumberConversion_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QString>("goodNo");
    QTest::addColumn<QVariant>("isVirtual");

    // The two places take raw JSON, so a text value has to bring its own quotes: 1234 is a number,
    // "\"A1\"" a string.
    const char *base = R"({"good_id": 1, "sku_nums": 1, "good_no": %1, "is_virtual": %2})";
    auto row = [&](const char *name, const char *goodNo, const char *isVirtual, QString text,
                   QVariant number) {
        // Both arguments go into a single arg() call, which fills %1 and %2 in one pass and so
        // does not search the inserted text for further markers.
        const QString doc
            = QString::fromLatin1(base).arg(QLatin1String(goodNo), QLatin1String(isVirtual));
        QTest::newRow(name) << json(doc.toUtf8().constData()) << text << number;
    };
    row("number into text", "1234", "1", QStringLiteral("1234"), QVariant(qlonglong(1)));
    row("decimal into text", "12.5", "2", QStringLiteral("12.5"), QVariant(qlonglong(2)));
    // The double 0.1 must come out as "0.1", without the trailing digits a fixed high precision
    // would show.
    row("shortest decimal text", "0.1", "2.5", QStringLiteral("0.1"), QVariant(2.5));
    // A JSON flag becomes the text "1", not "true".
    row("flag into text", "true", "1", QStringLiteral("1"), QVariant(qlonglong(1)));
    row("text into number", "\"A1\"", "\"1\"", QStringLiteral("A1"), QVariant(qlonglong(1)));
    // The text "2.50" has a decimal part, so it turns into the double 2.5, while "1" above turns
    // into a qlonglong.
    row("decimal text into number", "\"A1\"", "\"2.50\"", QStringLiteral("A1"), QVariant(2.5));
    row("blank text is no number", "\"A1\"", "\"  \"", QStringLiteral("A1"), QVariant());
    row("junk text is no number", "\"A1\"", "\"abc\"", QStringLiteral("A1"), QVariant());
    row("null", "null", "null", QString(), QVariant());
    // An object has no text form here, so good_no is left empty; being optional, it does not stop
    // the record from being made.
    row("object into text", "{}", "1", QString(), QVariant(qlonglong(1)));
}

void tst_RecordMapper::textAndNumberConversion()
{
    QFETCH(QVariant, data);
    QFETCH(QString, goodNo);
    QFETCH(QVariant, isVirtual);
    const auto goods = Kit::mapRecord<TestGoods>(data);
    QVERIFY(goods);
    QCOMPARE(goods->good_no, goodNo);
    QCOMPARE(goods->is_virtual.isValid(), isVirtual.isValid());
    if (isVirtual.isValid()) {
        // The type is compared as well because QVariant equality converts between number types:
        // qlonglong 1 and double 1.0 would count as equal.
        QCOMPARE(goods->is_virtual.typeId(), isVirtual.typeId());
        QCOMPARE(goods->is_virtual, isVirtual);
    }
}

void tst_RecordMapper::optionalFieldsStayEmpty()
{
    // Here tags and extra hold the wrong kind of value and sell_num is null. None of them is
    // required, so the record is made and they stay empty.
    const auto goods = Kit::mapRecord<TestGoods>(json(
        R"({"good_id": 1, "sku_nums": 2, "tags": "not a list", "extra": [1], "sell_num": null})"));
    QVERIFY(goods);
    // Asks for isNull() because QString treats a null and an empty string as equal in comparisons.
    QVERIFY(goods->good_no.isNull());
    QVERIFY(goods->good_name.isNull());
    QVERIFY(!goods->sell_num.isValid());
    QCOMPARE(goods->sell_num.toInt(), 0);
    QVERIFY(goods->tags.isEmpty());
    QVERIFY(goods->extra.isEmpty());

    const auto full = Kit::mapRecord<TestGoods>(
        json(R"({"good_id": 1, "sku_nums": 2, "tags": ["a", 1], "extra": {"k": [true]}})"));
    // List elements keep their own JSON types, text next to a whole number; they are not converted
    // to one common type.
    QCOMPARE(full->tags, (QVariantList { QStringLiteral("a"), qlonglong(1) }));
    QCOMPARE(full->extra.value(QStringLiteral("k")).toList().value(0), QVariant(true));
}

void tst_RecordMapper::listFailsAsAWhole_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("count"); // -1: no list

    QTest::newRow("three good") << json(R"([{"good_id": 1, "sku_nums": 1},
                                             {"good_id": 2, "sku_nums": 1},
                                             {"good_id": 3, "sku_nums": 1}])")
                                << 3;
    // One bad element is enough: the records for ids 1 and 3 would map, yet no list is returned,
    // so a caller never gets a shortened one.
    QTest::newRow("second lacks sku_nums") << json(R"([{"good_id": 1, "sku_nums": 1},
                                                       {"good_id": 2},
                                                       {"good_id": 3, "sku_nums": 1}])")
                                           << -1;
    QTest::newRow("last is no object") << json(R"([{"good_id": 1, "sku_nums": 1}, "text"])") << -1;
    QTest::newRow("null element") << json(R"([{"good_id": 1, "sku_nums": 1}, null])") << -1;
    // An empty array is a success with 0 records, which differs from the missing optional in the
    // -1 rows.
    QTest::newRow("empty") << json("[]") << 0;
    QTest::newRow("object instead of list") << json(R"({"good_id": 1, "sku_nums": 1})") << -1;
    QTest::newRow("null") << QVariant() << -1;
}

void tst_RecordMapper::listFailsAsAWhole()
{
    QFETCH(QVariant, data);
    QFETCH(int, count);
    const auto list = Kit::mapRecordList<TestGoods>(data);
    QCOMPARE(list.has_value(), count >= 0);
    // Without a value there is nothing to dereference below.
    if (count < 0)
        return;
    QCOMPARE(list->size(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(list->at(i)->good_id, i + 1); // in order
}

void tst_RecordMapper::nestedRecords()
{
    const auto ad = Kit::mapRecord<TestAd>(json(R"({"id": 7, "name": "splash",
        "model": {"good_id": 5, "sku_nums": 1, "good_name": "tea"},
        "more": [{"good_id": 6, "sku_nums": 1}, {"good_id": 8, "sku_nums": 2}]})"));
    QVERIFY(ad);
    QCOMPARE(ad->Id, 7);
    QVERIFY(ad->model);
    QCOMPARE(ad->model->good_name, QStringLiteral("tea"));
    QCOMPARE(ad->more.size(), 2);
    QCOMPARE(ad->more.at(1)->sku_nums, 2);

    // A nested record or list that fails stays empty; the outer record is still made.
    const auto partial = Kit::mapRecord<TestAd>(json(R"({"id": 7, "model": {"good_id": 5},
        "more": [{"good_id": 6, "sku_nums": 1}, {"sku_nums": 2}]})"));
    // The model lacks sku_nums and so does not map. In "more" the first element would map, but the
    // second lacks good_id, so the list rule of mapRecordList applies and nothing is kept.
    QVERIFY(partial);
    QVERIFY(!partial->model);
    QVERIFY(partial->more.isEmpty());

    const auto nullModel = Kit::mapRecord<TestAd>(json(R"({"id": 1, "model": null})"));
    QVERIFY(nullModel);
    QVERIFY(!nullModel->model);

    // The renamed key is required like any whole number.
    QVERIFY(!Kit::mapRecord<TestAd>(json(R"({"Id": 7})")));
}

void tst_RecordMapper::notAnObject()
{
    // Nothing, a list and a string are all refused. The string "{}" shows that the mapper does not
    // parse text: JSON has to be parsed before it is passed in.
    QVERIFY(!Kit::mapRecord<TestGoods>(QVariant()));
    QVERIFY(!Kit::mapRecord<TestGoods>(json("[1]")));
    QVERIFY(!Kit::mapRecord<TestGoods>(QVariant(QStringLiteral("{}"))));
    // An object of optional fields only is always made.
    QVERIFY(Kit::mapRecord<TestAd>(json(R"({"id": 1})")));
}

void tst_RecordMapper::mapsBackToJson()
{
    const auto ad = Kit::mapRecord<TestAd>(json(R"({"id": 7, "name": "splash",
        "model": {"good_id": 5, "sku_nums": 1}, "more": [{"good_id": 6, "sku_nums": 1}]})"));
    QVERIFY(ad);
    // The map uses the JSON keys, "id" and not "Id", and the nested record becomes a nested map.
    // That is the shape mapRecord reads, so the result can be fed straight back below.
    const QVariantMap map = Kit::recordToMap(*ad);
    QCOMPARE(map.value(QStringLiteral("id")).toInt(), 7);
    QCOMPARE(map.value(QStringLiteral("model")).toMap().value(QStringLiteral("good_id")).toInt(),
             5);
    // What was written maps back to the same record.
    const auto again = Kit::mapRecord<TestAd>(map);
    QVERIFY(again);
    QCOMPARE(again->model->good_id, 5);
    QCOMPARE(again->more.value(0)->good_id, 6);
    QCOMPARE(again->name, QStringLiteral("splash"));
}

MALL_TEST_GUILESS_MAIN(tst_RecordMapper)
#include "tst_RecordMapper.moc"
