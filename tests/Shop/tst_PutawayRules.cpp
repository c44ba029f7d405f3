// The merchant's price rules: what the price fields let a user type or paste, the suggested
// range, the batch profit and the batch dialog's preset.
#include "TestMain.h"

#include "Shop/Shelf/PutawayRules.h"

#include <QTest>

using PutawayRules::PointInInsertion;

class tst_PutawayRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void priceInput_data();
    void priceInput();
    void typedKeyByKey_data();
    void typedKeyByKey();
    void range_data();
    void range();
    void firstOutOfRange();
    void batch_data();
    void batch();
    void preset_data();
    void preset();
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
    QTest::newRow("return") << "123456" << 6 << "\n" << true << true;
    QTest::newRow("point first, empty field") << "" << 0 << "." << false << false;
    QTest::newRow("point before digits") << "12" << 0 << "." << false << false;
    QTest::newRow("second point") << "1.5" << 3 << "." << false << false;
    QTest::newRow("point behind six digits") << "123456" << 6 << "." << true << true;
    QTest::newRow("first decimal") << "12." << 3 << "3" << true << true;
    QTest::newRow("second decimal") << "12.3" << 4 << "4" << true << true;
    QTest::newRow("third decimal") << "12.34" << 5 << "5" << false << false;
    QTest::newRow("digit before the point, two decimals") << "12.34" << 1 << "5" << true << true;
    QTest::newRow("digit typed at the end of five") << "12345" << 5 << "6" << true << true;
    QTest::newRow("digit typed at the end of six") << "123456" << 6 << "7" << false << false;
    QTest::newRow("digit at the start of six") << "123456" << 0 << "7" << true << true;
    QTest::newRow("digit at the start of nine") << "123456789" << 0 << "1" << false << false;
    QTest::newRow("digit into nine with a point") << "123456.78" << 3 << "1" << false << false;
    QTest::newRow("digit into eight with a point") << "12345.78" << 3 << "1" << true << true;
    QTest::newRow("letter") << "12" << 2 << "a" << false << false;
    QTest::newRow("full-width digit") << "12" << 2 << QStringLiteral("３") << false << false;
    QTest::newRow("minus") << "" << 0 << "-" << false << false;
    QTest::newRow("pasted digits") << "1" << 1 << "234" << true << true;
    // Only the batch dialog takes a point inside a longer paste.
    QTest::newRow("pasted price into an empty field") << "" << 0 << "1.5" << true << false;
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
    QTest::newRow("six digits and cents") << "1234567.891" << "123456.89";
    QTest::newRow("point first") << ".5" << "5";
    QTest::newRow("two points") << "1..5" << "1.5";
}

void tst_PutawayRules::typedKeyByKey()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    for (const PointInInsertion point : {PointInInsertion::Accepted, PointInInsertion::Refused}) {
        QString field;
        for (const QChar key : keys) {
            if (PutawayRules::acceptsPriceInput(field, int(field.size()), QString(key), point))
                field.append(key);
        }
        QCOMPARE(field, shown);
    }
}

namespace {

Money putawayFen(qint64 value)
{
    return Money::fromFen(value);
}

} // namespace

// A price may be sent from the lower bound to the upper one, both included, to the fen.
void tst_PutawayRules::range_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<bool>("sent");
    QTest::newRow("lower bound") << qint64(1050) << true;
    QTest::newRow("one fen below") << qint64(1049) << false;
    QTest::newRow("upper bound") << qint64(2080) << true;
    QTest::newRow("one fen above") << qint64(2081) << false;
    QTest::newRow("inside") << qint64(1500) << true;
    QTest::newRow("whole yuan under a bound that is not whole") << qint64(1000) << false;
}

void tst_PutawayRules::range()
{
    QFETCH(qint64, price);
    QFETCH(bool, sent);
    QCOMPARE(PutawayRules::isInRange(putawayFen(price), putawayFen(1050), putawayFen(2080)), sent);
}

// The specs are read in order; the first one outside its range stops the submit. The records'
// prices are doubles that must compare to the fen (20.8 is not above 20.80).
void tst_PutawayRules::firstOutOfRange()
{
    auto spec = [](double sell, double min, double max) {
        auto s = std::make_shared<ProductNorInfo>();
        s->sell_price = sell;
        s->ztag_price_min = min;
        s->ztag_price_max = max;
        return s;
    };
    QCOMPARE(PutawayRules::firstOutOfRange({}), std::nullopt);
    QCOMPARE(PutawayRules::firstOutOfRange({ spec(20.8, 10.5, 20.8), spec(10.5, 10.5, 20.8) }), std::nullopt);
    QCOMPARE(PutawayRules::firstOutOfRange({ spec(20.8, 10.5, 20.8), spec(20.81, 10.5, 20.8), spec(1, 2, 3) }),
             std::optional<int>(1));
    // A range turned upside down lets no price through.
    QCOMPARE(PutawayRules::firstOutOfRange({ spec(15, 20, 10) }), std::optional<int>(0));
}

// The batch profit in exact fen: a percent of the cost rounded half up to the fen, an amount
// added, then held at the nearer bound.
void tst_PutawayRules::batch_data()
{
    QTest::addColumn<qint64>("cost");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("price");
    QTest::addColumn<bool>("clamped");

    QTest::newRow("amount 5 inside") << qint64(1234) << qint64(1000) << qint64(2000) << false << "5" << qint64(1734) << false;
    QTest::newRow("amount 10 held at the top") << qint64(1234) << qint64(1000) << qint64(2000) << false << "10" << qint64(2000) << true;
    QTest::newRow("percent 0 gives the cost") << qint64(1234) << qint64(1000) << qint64(2000) << true << "0" << qint64(1234) << false;
    QTest::newRow("percent 0, cost under the range") << qint64(924) << qint64(1050) << qint64(2080) << true << "0" << qint64(1050) << true;
    // 12.34 × 1.1 = 13.574: single precision would send 13.5740003; the fen is 13.57.
    QTest::newRow("percent 10 rounds to the fen") << qint64(1234) << qint64(1000) << qint64(2000) << true << "10" << qint64(1357) << false;
    // 12.34 × 1.125 = 13.8825: half up to 13.88 (the dropped 0.25 fen rounds down).
    QTest::newRow("percent 12.5") << qint64(1234) << qint64(1000) << qint64(2000) << true << "12.5" << qint64(1388) << false;
    // 10.10 × 1.05 = 10.605: exactly half a fen, up to 10.61.
    QTest::newRow("half a fen rounds up") << qint64(1010) << qint64(1000) << qint64(2000) << true << "5" << qint64(1061) << false;
    QTest::newRow("amount with cents") << qint64(1234) << qint64(1000) << qint64(2000) << false << "0.66" << qint64(1300) << false;
    QTest::newRow("exactly the upper bound") << qint64(1234) << qint64(1000) << qint64(2000) << false << "7.66" << qint64(2000) << false;
    QTest::newRow("a point alone counts as 0") << qint64(1234) << qint64(1000) << qint64(2000) << false << "." << qint64(1234) << false;
    QTest::newRow("range upside down") << qint64(1500) << qint64(2000) << qint64(1000) << false << "0" << qint64(1000) << true;
}

void tst_PutawayRules::batch()
{
    QFETCH(qint64, cost);
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(bool, percent);
    QFETCH(QString, value);
    QFETCH(qint64, price);
    QFETCH(bool, clamped);
    const auto mode = percent ? PutawayRules::ProfitMode::Percent : PutawayRules::ProfitMode::Amount;
    const PutawayRules::BatchPrice result = PutawayRules::batchPrice(putawayFen(cost), putawayFen(min), putawayFen(max), mode, value);
    QCOMPARE(result.price.fen(), price);
    QCOMPARE(result.clamped, clamped);
}

// The dialog's mode and field text as it opens and after each mode tap.
void tst_PutawayRules::preset_data()
{
    QTest::addColumn<int>("isDefault");
    QTest::addColumn<int>("profitType");
    QTest::addColumn<double>("profitValue");
    QTest::addColumn<bool>("opensInPercent");
    QTest::addColumn<QString>("percentText"); // null: the field keeps its text
    QTest::addColumn<QString>("amountText");

    QTest::newRow("fixed percent 12.5") << 1 << 2 << 12.5 << true << "12.50" << "0";
    QTest::newRow("fixed amount 15.5") << 1 << 1 << 15.5 << false << "0" << "15.50";
    QTest::newRow("fixed, kind 0 opens in amount") << 1 << 0 << 8.0 << false << "0" << "0";
    QTest::newRow("no fixed profit") << 0 << 2 << 12.5 << true << QString() << QString();
}

void tst_PutawayRules::preset()
{
    QFETCH(int, isDefault);
    QFETCH(int, profitType);
    QFETCH(double, profitValue);
    QFETCH(bool, opensInPercent);
    QFETCH(QString, percentText);
    QFETCH(QString, amountText);
    using PutawayRules::ProfitMode;
    QCOMPARE(PutawayRules::presetMode(isDefault, profitType) == ProfitMode::Percent, opensInPercent);
    const auto asText = [](const std::optional<QString> &text) { return text.value_or(QString()); };
    QCOMPARE(asText(PutawayRules::modeText(ProfitMode::Percent, isDefault, profitType, profitValue)), percentText);
    QCOMPARE(asText(PutawayRules::modeText(ProfitMode::Amount, isDefault, profitType, profitValue)), amountText);
}

MALL_TEST_GUILESS_MAIN(tst_PutawayRules)
#include "tst_PutawayRules.moc"
