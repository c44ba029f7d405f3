// The rules every gold-ticket page shares: the sale's fee and receivable in exact fen, server
// dates in the device's zone with the milliseconds cut, amounts from numbers and texts, the
// action button's two lines, the running notice, the 30-character inputs and the records built
// from replies of any shape.
#include "TestMain.h"

#include "Points/GoldFeeRules.h"
#include "Points/GoldPlateRules.h"
#include "Points/Models/GoldPlateModel.h"
#include "Points/Models/TradingRecordModel.h"

#include <QTest>
#include <QTimeZone>
#include <ctime>

namespace {

// Checks the pure calculations behind the gold-ticket pages, with no window, server or database.
// Most tests come as a pair: a _data function lists inputs with the expected text, and its partner
// feeds each row to one rule and compares. Replies are built as plain variants, so wrong types,
// missing keys and nulls can be tried as easily as good values. The zone class sets the process's
// time zone for as long as an object of it lives, which lets the date rows act as devices in
// different places.
class GoldRulesZone
{
public:
    // The old value is read in the initialiser list, before the body overwrites it.
    explicit GoldRulesZone(const QByteArray &zone)
        : m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it has already read; tzset() makes it read TZ again.
        tzset();
    }
    // Runs also when a failed QCOMPARE returns early, so a row's zone does not last into the next
    // one.
    ~GoldRulesZone()
    {
        qputenv("TZ", m_previous);
        tzset();
    }

private:
    QByteArray m_previous;
};

// The first millisecond of 2026-12-18 in Beijing.
qint64 goldRulesBeijingDayStart()
{
    // The zone is named explicitly, so the result does not depend on TZ. The instant is 16:00 UTC
    // on the 17th, which is what makes the UTC rows telling.
    return QDateTime(QDate(2026, 12, 18), QTime(0, 0), QTimeZone("Asia/Shanghai")).toMSecsSinceEpoch();
}

} // namespace

// There is no init() or cleanup(): the tests share no members, and each can run alone.
class tst_GoldRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void feeAndReceivable_data();
    void feeAndReceivable();
    void feeTermsFromReplies_data();
    void feeTermsFromReplies();
    void datesInBeijingTime_data();
    void datesInBeijingTime();
    void amountsFromNumbersAndTexts_data();
    void amountsFromNumbersAndTexts();
    void buttonLines_data();
    void buttonLines();
    void noticeRunsOutAndStartsAgain();
    void shortNoticeStandsStill();
    void inputsKeepThirtyCharacters_data();
    void inputsKeepThirtyCharacters();
    void recordsFromAnyReply();
    void tradeRecordsFromAnyReply();
    void stateColours_data();
    void stateColours();
};

void tst_GoldRules::feeAndReceivable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("minCharge");
    // In these rows the flag matters only at a price of 0: with 1 the smallest fee is still
    // charged, with 0 nothing is. A positive price bears its fee either way.
    QTest::addColumn<int>("handle");
    QTest::addColumn<QString>("lastFee");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("receivable");
    // 2 % of 100 is 2.00, below the minimum of 5, so 5.00 is charged and 95.00 remains.
    QTest::newRow("100 at 2 %: the smallest fee") << "100" << "2" << "5" << 1 << "0.00" << "100.00" << "5.00" << "95.00";
    QTest::newRow("1000 at 2 %: the rate fee") << "1000.00" << "2" << "5" << 1 << "0.00" << "1000.00" << "20.00" << "980.00";
    QTest::newRow("250: rate fee equals the smallest") << "250" << "2" << "5" << 1 << "0.00" << "250.00" << "5.00" << "245.00";
    // 33.33 * 1.5 % = 0.49995, which rounds to 0.50 and lies above the minimum of 0.10.
    QTest::newRow("33.33 at 1.5 % over 0.1: half up") << "33.33" << "1.5" << "0.1" << 0 << "0.00" << "33.33" << "0.50" << "32.83";
    // The receivable is not held at 0: 0.00 - 5.00 is shown as -5.00.
    QTest::newRow("0 bearing the smallest fee") << "0" << "2" << "5" << 1 << "0.00" << "0.00" << "5.00" << "-5.00";
    // The last fee of 3.00 must not be carried over; only a negative price keeps it.
    QTest::newRow("0 without it") << "0" << "2" << "5" << 0 << "3.00" << "0.00" << "0.00" << "0.00";
    QTest::newRow("no number is 0") << "abc" << "2" << "5" << 1 << "0.00" << "0.00" << "5.00" << "-5.00";
    // The price is rounded to whole fen first, and the fee is then taken from the rounded 100.00.
    QTest::newRow("99.999 is 100.00") << "99.999" << "2" << "5" << 1 << "0.00" << "100.00" << "5.00" << "95.00";
    // No fee is worked out for a negative price. The 7.00 from before stays and is still
    // subtracted: -10.00 - 7.00 = -17.00.
    QTest::newRow("negative keeps the last fee") << "-10" << "2" << "5" << 1 << "7.00" << "-10.00" << "7.00" << "-17.00";
    // 250.50 * 2 % = 5.01, the first step above the point where the rate overtakes the minimum.
    QTest::newRow("one fen above the smallest") << "250.50" << "2" << "5" << 1 << "0.00" << "250.50" << "5.01" << "245.49";
    QTest::newRow("terms missing: no fee") << "88" << "0" << "0" << 0 << "0.00" << "88.00" << "0.00" << "88.00";
}

void tst_GoldRules::feeAndReceivable()
{
    QFETCH(QString, typed);
    QFETCH(QString, rate);
    QFETCH(QString, minCharge);
    QFETCH(int, handle);
    QFETCH(QString, lastFee);
    QFETCH(QString, price);
    QFETCH(QString, fee);
    QFETCH(QString, receivable);
    // The terms take the same way in as a server reply, with rate and minimum as texts and the
    // flag as a number.
    const GoldFeeRules::Terms terms = GoldFeeRules::termsFrom(
        QVariantMap{{QStringLiteral("charge_rate"), rate}, {QStringLiteral("min_charge"), minCharge},
                    {QStringLiteral("handle_charge"), handle}});
    const Money p = GoldFeeRules::priceFromText(typed);
    QCOMPARE(p.toString(), price);
    // The result is dereferenced without a check, so a new row's lastFee must be a readable
    // amount.
    const Money f = GoldFeeRules::fee(p, terms, *Money::fromText(lastFee));
    QCOMPARE(f.toString(), fee);
    // Uses the price and fee computed above, not the expected texts, so the three results are
    // checked as a chain.
    QCOMPARE(GoldFeeRules::receivable(p, f).toString(), receivable);
}

void tst_GoldRules::feeTermsFromReplies_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QString>("fee"); // of a price of 300.00 and of 0
    // 2 % of 300.00 is 6.00; a price of 0 bears the minimum of 5.00 because the flag is 1.
    QTest::newRow("numbers") << QVariant(QVariantMap{{QStringLiteral("charge_rate"), 2}, {QStringLiteral("min_charge"), 5},
                                                     {QStringLiteral("handle_charge"), 1}})
                             << "6.00/5.00";
    // The flag arrives as the text "0" and has to count as off, hence 0.00 for the second price.
    QTest::newRow("texts") << QVariant(QVariantMap{{QStringLiteral("charge_rate"), QStringLiteral("2")},
                                                   {QStringLiteral("min_charge"), QStringLiteral("5.00")},
                                                   {QStringLiteral("handle_charge"), QStringLiteral("0")}})
                           << "6.00/0.00";
    // A reply without usable terms charges nothing, whether it is an empty object, a plain text or
    // null.
    QTest::newRow("terms missing") << QVariant(QVariantMap{}) << "0.00/0.00";
    QTest::newRow("no object") << QVariant(QStringLiteral("x")) << "0.00/0.00";
    QTest::newRow("null") << QVariant() << "0.00/0.00";
}

void tst_GoldRules::feeTermsFromReplies()
{
    QFETCH(QVariant, data);
    QFETCH(QString, fee);
    const auto terms = GoldFeeRules::termsFrom(data);
    // Both fees are joined into one text so that a row needs a single expected column.
    QCOMPARE(QStringLiteral("%1/%2").arg(GoldFeeRules::fee(Money::fromFen(30000), terms, Money()).toString(),
                                         GoldFeeRules::fee(Money(), terms, Money()).toString()),
             fee);
}

void tst_GoldRules::datesInBeijingTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const qint64 start = goldRulesBeijingDayStart();
    const auto date = [](qint64 ms) { return QStringLiteral("/Date(%1)/").arg(ms); };
    QTest::newRow("Beijing: the day's first millisecond") << QByteArray("Asia/Shanghai") << date(start) << "2026.12.18";
    QTest::newRow("Beijing: one millisecond before") << QByteArray("Asia/Shanghai") << date(start - 1) << "2026.12.17";
    // Beijing's day in every zone: UTC is still on the day before.
    QTest::newRow("UTC: Beijing's day") << QByteArray("UTC") << date(start) << "2026.12.18";
    // Still the 17th in both places: 23:59:59.999 in Beijing and 15:59:59.999 in UTC.
    QTest::newRow("UTC: one millisecond before") << QByteArray("UTC") << date(start - 1) << "2026.12.17";
    // start - 1000 + 999 is start - 1. Rounding to the nearest second would reach midnight and
    // show the 18th; cutting the milliseconds stays on the 17th.
    QTest::newRow("999 ms: the same day as its whole second")
        << QByteArray("Asia/Shanghai") << date(start - 1000 + 999) << "2026.12.17";
    // Digits alone are not taken as a date; both brackets have to be there.
    QTest::newRow("no brackets: empty") << QByteArray("UTC") << QStringLiteral("1766000000000") << "";
    QTest::newRow("no closing bracket: empty") << QByteArray("UTC") << QStringLiteral("/Date(1766000000000") << "";
    // Empty brackets count as 0 milliseconds, unlike missing ones, which give an empty text.
    QTest::newRow("no digits: 1970") << QByteArray("UTC") << QStringLiteral("/Date()/") << "1970.01.01";
    // 86400000 ms is one day after the epoch. Reading stops at the plus sign, so the offset does
    // not shift the result.
    QTest::newRow("leading digits only") << QByteArray("UTC") << QStringLiteral("/Date(86400000+0800)/") << "1970.01.02";
    QTest::newRow("empty") << QByteArray("UTC") << QString() << "";
}

void tst_GoldRules::datesInBeijingTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Needs a name: an unnamed temporary would restore the old zone before the call below.
    GoldRulesZone device(zone);
    QCOMPARE(GoldPlateRules::GetHBUseDate(text), shown);
}

void tst_GoldRules::amountsFromNumbersAndTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text 12.5") << QVariant(QStringLiteral("12.5")) << "12.50";
    QTest::newRow("number 12.5") << QVariant(12.5) << "12.50";
    QTest::newRow("whole number") << QVariant(qint64(300)) << "300.00";
    // Reading stops at the first character that is not part of the number, so a currency sign
    // after it does no harm.
    QTest::newRow("leading digits") << QVariant(QStringLiteral("8.8元")) << "8.80";
    QTest::newRow("no number") << QVariant(QStringLiteral("abc")) << "0.00";
    QTest::newRow("missing") << QVariant() << "0.00";
    QTest::newRow("0.1 + 0.2 style") << QVariant(0.3) << "0.30";
    // 0.125 lies exactly between two fen and goes up to 0.13.
    QTest::newRow("three decimals half up") << QVariant(QStringLiteral("0.125")) << "0.13";
    QTest::newRow("negative") << QVariant(QStringLiteral("-5")) << "-5.00";
}

void tst_GoldRules::amountsFromNumbersAndTexts()
{
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QCOMPARE(GoldPlateRules::moneyText(value), shown);
}

void tst_GoldRules::buttonLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lines");
    QTest::newRow("four characters") << "立即付款" << "立即\n付款";
    // The break is kept although nothing follows it; only an empty text comes back without one.
    QTest::newRow("two") << "转让" << "转让\n";
    QTest::newRow("one: first line alone") << "卖" << "卖\n";
    QTest::newRow("none: empty button") << "" << "";
    // The cut comes after the second character and the rest stays whole, so the second line can be
    // longer than the first.
    QTest::newRow("five") << "立即去转让" << "立即\n去转让";
}

void tst_GoldRules::buttonLines()
{
    QFETCH(QString, text);
    QFETCH(QString, lines);
    QCOMPARE(GoldPlateRules::buttonLines(text), lines);
}

// A 200-point text: the icon walks from 10 one point a tick down to −200, then both start again.
void tst_GoldRules::noticeRunsOutAndStartsAgain()
{
    GoldPlateRules::NoticePlace place;
    int ticks = 0;
    // The steps are whole points, so iconX lands exactly on -200 and the loop ends there.
    while (place.iconX > -200) {
        const auto next = GoldPlateRules::noticeStep(place, 200);
        QCOMPARE(next.iconX, place.iconX - 1);
        QCOMPARE(next.textX, place.textX - 1);
        place = next;
        ++ticks;
    }
    // From 10 down to -200 is 210 steps; the text, which starts at 30, has then reached 30 - 210 =
    // -180.
    QCOMPARE(ticks, 210);
    QCOMPARE(place.textX, -180.0);
    // One more step from -200 does not give -201 but sets both back to their starting places,
    // whatever the text's own position.
    const auto restart = GoldPlateRules::noticeStep(place, 200);
    QCOMPARE(restart.iconX, 10.0);
    QCOMPARE(restart.textX, 30.0);
}

// A text narrower than 9 points restarts at every tick: the notice stands still.
void tst_GoldRules::shortNoticeStandsStill()
{
    GoldPlateRules::NoticePlace place;
    for (int i = 0; i < 5; ++i) {
        // Each result is fed into the next step, so even a small drift would show within the five
        // rounds.
        place = GoldPlateRules::noticeStep(place, 8);
        QCOMPARE(place.iconX, 10.0);
        QCOMPARE(place.textX, 30.0);
    }
}

void tst_GoldRules::inputsKeepThirtyCharacters_data()
{
    QTest::addColumn<QString>("text");
    // location and length name the stretch that is replaced by the inserted text; a length of 0 is
    // plain typing.
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("result");
    const QString twentyFive(25, QLatin1Char('1'));
    const QString thirty(30, QLatin1Char('1'));
    QTest::newRow("fits") << "123" << 3 << 0 << "4" << "1234";
    QTest::newRow("31st character refused") << thirty << 30 << 0 << "2" << thirty;
    // 25 characters leave room for 5, so the paste is cut to "abcde" and not refused as a whole.
    QTest::newRow("paste 10 into 25: the first 5") << twentyFive << 25 << 0 << "abcdefghij"
                                                   << QString(twentyFive + QStringLiteral("abcde"));
    // The 5 selected characters leave first: 30 - 5 = 25, which again makes room for 5.
    QTest::newRow("paste over a selection") << thirty << 0 << 5 << "abcdefghij"
                                            << QString(QStringLiteral("abcde") + QString(25, QLatin1Char('1')));
    QTest::newRow("deleting always fits") << thirty << 0 << 1 << "" << QString(29, QLatin1Char('1'));
}

void tst_GoldRules::inputsKeepThirtyCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, location);
    QFETCH(int, length);
    QFETCH(QString, inserted);
    QFETCH(QString, result);
    QCOMPARE(GoldPlateRules::limitedChange(text, location, length, inserted), result);
    // result is the expected text, but the comparison above has just shown it equal to the
    // computed one, so the limit holds for both.
    QVERIFY(result.size() <= GoldPlateRules::inputLimit);
}

void tst_GoldRules::recordsFromAnyReply()
{
    // Not a list: no records; elements that are no object are passed over.
    QVERIFY(GoldPlateModel::listFrom(QVariant(QVariantMap{})).isEmpty());
    // A text that looks like a list is still a text; it is not parsed.
    QVERIFY(GoldPlateModel::listFrom(QVariant(QStringLiteral("[]"))).isEmpty());
    const QVariantMap full{{QStringLiteral("goldSpId"), 760011}, {QStringLiteral("amount"), QStringLiteral("12.5")},
                           {QStringLiteral("totalamount"), 100}, {QStringLiteral("state"), 1},
                           {QStringLiteral("beginDt"), QStringLiteral("/Date(0)/")},
                           {QStringLiteral("endDt"), QStringLiteral("/Date(86400000)/")}};
    // The text in the middle is dropped without ending the list, so the third element still
    // becomes a record.
    const auto records = GoldPlateModel::listFrom(QVariantList{full, QStringLiteral("x"), full});
    QCOMPARE(records.size(), 2);
    // Two records of the same ticket stay two.
    QVERIFY(records.first() != records.last());
    QCOMPARE(records.first()->goldID.toInt(), 760011);
    QCOMPARE(GoldPlateRules::moneyText(records.first()->amount), QStringLiteral("12.50"));
    // The map has no button text; a missing key leaves the field empty.
    QVERIFY(records.first()->btn_txt.isEmpty());
    QCOMPARE(records.first()->state.toInt(), 1);
    // An empty element still gives a record, with null values in place of missing ones, so a page
    // can read its fields without testing for the record first.
    const auto bare = GoldPlateModel::fromElement({});
    QVERIFY(bare->goldID.isNull() && bare->amount.isNull() && bare->beginDt.isEmpty());
}

void tst_GoldRules::tradeRecordsFromAnyReply()
{
    // Amounts arrive as a number and as a text and must read alike; the unknown key is passed
    // over.
    const auto record = TradingRecordModel::fromElement({{QStringLiteral("orderId"), 760101},
                                                         {QStringLiteral("goldstamp_amount"), 100},
                                                         {QStringLiteral("pay_amount"), QStringLiteral("80")},
                                                         {QStringLiteral("state_desc"), QStringLiteral("待付款")},
                                                         {QStringLiteral("unknown"), 1}});
    QCOMPARE(record->orderId.toInt(), 760101);
    QCOMPARE(GoldPlateRules::moneyText(record->goldstampAmountValue), QStringLiteral("100.00"));
    QCOMPARE(GoldPlateRules::moneyText(record->payAmountValue), QStringLiteral("80.00"));
    // The same amount is also kept as a float, beside the untouched value that moneyText()
    // formats.
    QCOMPARE(record->pay_amount, 80.0f);
    // The key is present but its value is null, which has to count as 0 in both forms.
    const auto empty = TradingRecordModel::fromElement({{QStringLiteral("pay_amount"), QVariant()}});
    QCOMPARE(GoldPlateRules::moneyText(empty->payAmountValue), QStringLiteral("0.00"));
    QCOMPARE(empty->pay_amount, 0.0f);
}

void tst_GoldRules::stateColours_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("completed") << "已完成" << QColor(Qt::red);
    QTest::newRow("waiting") << "待付款" << QColor(Qt::blue);
    QTest::newRow("closed") << "已关闭" << QColor(Qt::gray);
    // A default QColor is invalid, which tells the caller to keep the row's own colour.
    QTest::newRow("other: the row's own") << "退款中" << QColor();
}

void tst_GoldRules::stateColours()
{
    QFETCH(QString, state);
    QFETCH(QColor, colour);
    QCOMPARE(GoldPlateRules::stateColor(state), colour);
}

// No widget is created here, so the test runs without a GUI application. The moc output is
// included below because the Q_OBJECT class is declared in a .cpp file.
MALL_TEST_GUILESS_MAIN(tst_GoldRules)
#include "tst_GoldRules.moc"
