// The merchant's price rules: what the price fields let a user type or paste.
#include "TestMain.h"

#include "Shop/Shelf/PutawayRules.h"

#include <QTest>

using PutawayRules::PointInInsertion;

// Feeds single insertions and whole key sequences to the rule behind the price fields, in both of
// its modes for a point inside a paste. The first test judges one insertion at a given position,
// with a separate expected answer for each mode. The second builds up a field from the accepted
// keys and expects both modes to end with the same text. No window is needed, as the rule works on
// plain strings.
class tst_PutawayRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void priceInput_data();
    void priceInput();
    void typedKeyByKey_data();
    void typedKeyByKey();
};

void tst_PutawayRules::priceInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("insertion");
    QTest::addColumn<bool>("batchDialog");
    QTest::addColumn<bool>("settingsField");

    // Both fields agree on everything a user types key by key.
    QTest::newRow("deletion") << "12.34" << 2 << "" << true << true;
    // Return passes although the field already holds six digits, where a further digit at the end
    // is refused.
    QTest::newRow("return") << "123456" << 6 << "\n" << true << true;
    QTest::newRow("point first, empty field") << "" << 0 << "." << false << false;
    QTest::newRow("point before digits") << "12" << 0 << "." << false << false;
    QTest::newRow("second point") << "1.5" << 3 << "." << false << false;
    // The limit of six holds for digits before the point; the point itself may still follow,
    // giving "123456.".
    QTest::newRow("point behind six digits") << "123456" << 6 << "." << true << true;
    QTest::newRow("first decimal") << "12." << 3 << "3" << true << true;
    QTest::newRow("second decimal") << "12.3" << 4 << "4" << true << true;
    QTest::newRow("third decimal") << "12.34" << 5 << "5" << false << false;
    // Two decimals block a further digit only behind the point: here the text becomes "152.34",
    // still with two decimals.
    QTest::newRow("digit before the point, two decimals") << "12.34" << 1 << "5" << true << true;
    QTest::newRow("digit typed at the end of five") << "12345" << 5 << "6" << true << true;
    QTest::newRow("digit typed at the end of six") << "123456" << 6 << "7" << false << false;
    // The same digit is refused at the end of these six and accepted at the start, giving
    // "7123456": the position decides, not just the length.
    QTest::newRow("digit at the start of six") << "123456" << 0 << "7" << true << true;
    QTest::newRow("digit at the start of nine") << "123456789" << 0 << "1" << false << false;
    QTest::newRow("digit into nine with a point") << "123456.78" << 3 << "1" << false << false;
    // Eight characters, point included, may grow to nine ("12315.78" plus the digit's shift),
    // while the two rows above start from nine and are refused.
    QTest::newRow("digit into eight with a point") << "12345.78" << 3 << "1" << true << true;
    QTest::newRow("letter") << "12" << 2 << "a" << false << false;
    // Unicode counts this character as a digit too, so a check by digit category alone would let
    // it in.
    QTest::newRow("full-width digit") << "12" << 2 << QStringLiteral("３") << false << false;
    QTest::newRow("minus") << "" << 0 << "-" << false << false;
    QTest::newRow("pasted digits") << "1" << 1 << "234" << true << true;
    // Only the batch dialog takes a point inside a longer paste.
    QTest::newRow("pasted price into an empty field") << "" << 0 << "1.5" << true << false;
    // The result "121.5" would be a readable price, yet even the batch dialog's mode refuses it.
    QTest::newRow("pasted price behind digits") << "12" << 2 << "1.5" << false << false;
    // A paste may never bring a second point: the text would be no price at all.
    QTest::newRow("pasted price into a price") << "1.5" << 0 << "2.5" << false << false;
    QTest::newRow("pasted two points") << "" << 0 << "1.2.3" << false << false;
}

void tst_PutawayRules::priceInput()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, insertion);
    QFETCH(bool, batchDialog);
    QFETCH(bool, settingsField);
    // The position is where the insertion goes into the text, and an empty insertion stands for a
    // deletion. The mode is the sole difference between this call and the next.
    QCOMPARE(PutawayRules::acceptsPriceInput(text, position, insertion, PointInInsertion::Accepted), batchDialog);
    QCOMPARE(PutawayRules::acceptsPriceInput(text, position, insertion, PointInInsertion::Refused), settingsField);
}

// Keys typed one after another at the end of the field: what the field ends up holding.
void tst_PutawayRules::typedKeyByKey_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("price with cents") << "12.345" << "12.34";
    QTest::newRow("seven digits") << "1234567" << "123456";
    // The 7 is refused behind six digits, the point is taken, 8 and 9 fill the decimals and the
    // final 1 is refused, which leaves "123456.89".
    QTest::newRow("six digits and cents") << "1234567.891" << "123456.89";
    QTest::newRow("point first") << ".5" << "5";
    QTest::newRow("two points") << "1..5" << "1.5";
}

void tst_PutawayRules::typedKeyByKey()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    // Single keys must give the same result in both modes, since these differ only for a point
    // inside a longer insertion.
    for (const PointInInsertion point : {PointInInsertion::Accepted, PointInInsertion::Refused}) {
        QString field;
        for (const QChar key : keys) {
            // A refused key leaves the field as it was, and the next key is judged against that
            // text: in "1..5" the second point drops out and the 5 still lands.
            if (PutawayRules::acceptsPriceInput(field, int(field.size()), QString(key), point))
                field.append(key);
        }
        QCOMPARE(field, shown);
    }
}

MALL_TEST_GUILESS_MAIN(tst_PutawayRules)
#include "tst_PutawayRules.moc"
