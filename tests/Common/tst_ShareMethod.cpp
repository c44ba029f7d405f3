/*
 * Checks the shared helpers for dates, texts, device facts and small drawing jobs, largely as
 * tables of input and expected output. The process runs in New York's zone, and a date row can
 * move it to another zone for the length of one test call, which exposes a helper that reads local
 * time where Beijing's is meant. Tests that depend on the present pin the clock first, and cleanup
 * lets it go again. Null and empty texts are told apart by separate checks, since comparing two
 * strings treats them as equal.
 */
#include "Common/Community/ShareMethod.h"
#include "TestMain.h"
#include "Kit/Clock.h"
#include "Kit/Device.h"
#include "Kit/Keychain.h"
#include "Kit/Paths.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "Kit/View.h"
#include "DeviceZone.h"
#include "TestSupport.h"

#include <QImage>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTimeZone>
#include <QtTest>
#include <ctime>

namespace {

// A fixed offset of 28800 seconds, with no summer time and no need of the system's zone tables.
const QTimeZone beijing(8 * 3600);

// Builds a moment from a Beijing clock reading; the parts left out are 0. inBeijing(2025, 1, 1, 4)
// is 20:00 UTC on 31 December 2024.
QDateTime inBeijing(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), beijing);
}

// The same moment as the milliseconds name, carried as UTC, so that the device's zone has no part
// in building the test data.
QDateTime utc(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

// The two device zones the date rows run under: behind Beijing and one hour ahead of it.
const QByteArray newYork = "America/New_York";
// Tokyo is nine hours ahead of UTC all year, while New York moves between five hours behind in
// winter and four in summer.
const QByteArray tokyo = "Asia/Tokyo";

// A wall-clock text "yyyy-MM-dd HH:mm[:ss]" of Beijing as a moment.
QDateTime beijingText(const QString &text)
{
    // The length picks the format: "2025-01-01 10:00" has 16 characters, the form with seconds has
    // 19.
    const QString format = text.size() > 16 ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                            : QStringLiteral("yyyy-MM-dd HH:mm");
    QDateTime moment = QDateTime::fromString(text, format);
    // Parsing gives a local time. Setting the zone keeps the clock reading and changes the moment
    // it stands for, so 10:00 stays 10:00 and becomes 02:00 UTC. Converting to the zone instead
    // would shift the reading.
    moment.setTimeZone(beijing);
    return moment;
}

} // namespace

// The machine of this test is far from Beijing (see main), and the date rows run under two
// device zones: every server date still comes out in Beijing time, and the days are Beijing's.
class tst_ShareMethod : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void machineZoneIsNotBeijing();
    void rowZonesReachQt();

    void serverMillisecondDates_data();
    void serverMillisecondDates();
    void serverDateTexts_data();
    void serverDateTexts();
    void compareOneDayUsesBeijingDays_data();
    void compareOneDayUsesBeijingDays();
    void compareDateTimeCutsToTheSecond_data();
    void compareDateTimeCutsToTheSecond();
    void weekdayNames_data();
    void weekdayNames();
    void timeFromSeconds_data();
    void timeFromSeconds();
    void chatListDates_data();
    void chatListDates();
    void chatListDayIsBeijingsDay_data();
    void chatListDayIsBeijingsDay();
    void wednesdayKeepsTheRateSwitch_data();
    void wednesdayKeepsTheRateSwitch();
    void nowAsNumberText_data();
    void nowAsNumberText();

    void cardNumbersAreMasked_data();
    void cardNumbersAreMasked();
    void percentEncoding_data();
    void percentEncoding();
    void percentDecoding_data();
    void percentDecoding();
    void emojiDetection_data();
    void emojiDetection();
    void inputChecks_data();
    void inputChecks();
    void lineBreaksAreRemoved_data();
    void lineBreaksAreRemoved();
    void orderStateNames_data();
    void orderStateNames();
    void nonceIsThirtyTwoLowerCaseCharacters();
    void uuidTextsAreNewUpperCase();
    void greatCircleDistance_data();
    void greatCircleDistance();
    void deviceNames_data();
    void deviceNames();
    void screenClassFollowsScreenHeight();
    void noEn0MeansError();
    void deviceUuidIsKeptInTheKeychain();
    void networkKinds_data();
    void networkKinds();
    void pdfOfAViewGoesToDocuments();

    void separatorLineAndMaskViews();
    void screenCopyIsSmallImage();
};

void tst_ShareMethod::init()
{
    // Runs before each test and each data row, because tests below write to the settings and the
    // keychain.
    TestSupport::freshStores();
}

void tst_ShareMethod::cleanup()
{
    // Also runs when a failed check has left a test early, so a pinned time can't reach the next
    // one.
    Kit::Clock::useSystemClock();
}

// Guards the premise of the date tests: on a machine eight hours ahead of UTC, a helper that used
// local time by mistake would still pass.
void tst_ShareMethod::machineZoneIsNotBeijing()
{
    QVERIFY(QDateTime::currentDateTime().offsetFromUtc() != 8 * 3600);
}

// Makes sure that DeviceZone really changes what Qt takes for local time; if it didn't, the rows
// for both zones would test the same thing.
void tst_ShareMethod::rowZonesReachQt()
{
    // A winter moment, so New York's offset is -5 hours and not the -4 of summer.
    const QDateTime winter = utc(1420041600000); // 2014-12-31 16:00 UTC
    {
        // Each zone lives in a block of its own, so the first is gone before the second is set.
        const DeviceZone zone(tokyo);
        QCOMPARE(winter.toLocalTime().offsetFromUtc(), 9 * 3600);
    }
    {
        const DeviceZone zone(newYork);
        QCOMPARE(winter.toLocalTime().offsetFromUtc(), -5 * 3600);
    }
}

void tst_ShareMethod::serverMillisecondDates_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("text");
    // Beijing time, whatever the device's zone.
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("interval2");
    QTest::addColumn<QString>("monthKey");
    QTest::addColumn<QString>("monthTitle");
    QTest::addColumn<QString>("shortDay");
    // Holds the texts once, and the loops below cross them with both zones. Five rows and the
    // empty one make twelve in all.
    struct Row
    {
        const char *name;
        const char *text;
        const char *interval;
        const char *interval2;
        const char *month;
        const char *day;
    };
    const Row rows[] = {
        // 2014-12-31 16:00:00 UTC: New Year's midnight in Beijing, 01:00 in Tokyo, 11:00 of
        // New Year's Eve in New York.
        { "new year", "/Date(1420041600000)/", "2015-01-01 00:00:00", "2015/01/01", "201501", "01-01" },
        { "zone suffix ignored", "/Date(1420041600000+0800)/", "2015-01-01 00:00:00", "2015/01/01",
          "201501", "01-01" },
        // One millisecond earlier: still the old year in Beijing, already the new one in Tokyo.
        { "milliseconds cut", "/Date(1420041599999)/", "2014-12-31 23:59:59", "2014/12/31", "201412",
          "12-31" },
        // 2016-06-01 02:00 UTC: June in Beijing and Tokyo, still May in New York (summer time).
        { "summer night", "/Date(1464746400000)/", "2016-06-01 10:00:00", "2016/06/01", "201606", "06-01" },
        { "afternoon", "/Date(1717229106000)/", "2024-06-01 16:05:06", "2024/06/01", "202406", "06-01" },
    };
    for (const QByteArray &zone : { newYork, tokyo }) {
        for (const Row &row : rows) {
            const QString month = QString::fromUtf8(row.month);
            // The month title is built from the key: "201501" splits into "2015" and "01" and
            // gives 2015年01月.
            QTest::addRow("%s, %s", zone.constData(), row.name)
                << zone << QString::fromUtf8(row.text) << QString::fromUtf8(row.interval)
                << QString::fromUtf8(row.interval2) << month
                << QStringLiteral("%1年%2月").arg(month.left(4), month.mid(4)) << QString::fromUtf8(row.day);
        }
        // An empty date text must come out as an empty text from each of the five readers, not as
        // a day in 1970.
        QTest::addRow("%s, empty", zone.constData())
            << zone << QString() << QString() << QString() << QString() << QString() << QString();
    }
}

void tst_ShareMethod::serverMillisecondDates()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, text);
    QFETCH(QString, interval);
    QFETCH(QString, interval2);
    QFETCH(QString, monthKey);
    QFETCH(QString, monthTitle);
    QFETCH(QString, shortDay);
    // Stays in force until the function returns, so the calls below all run in the row's zone.
    const DeviceZone deviceZone(zone);
    QCOMPARE(ShareMethod::stringFromInterval(text), interval);
    QCOMPARE(ShareMethod::stringFromInterval2(text), interval2);
    QCOMPARE(ShareMethod::GetIntTimeFromStr(text), monthKey);
    QCOMPARE(ShareMethod::GetTimeFromStr(text), monthTitle);
    // The flag tells which form the text has: true for the millisecond form used here, false for
    // the plain date texts of serverDateTexts.
    QCOMPARE(ShareMethod::GetGWCDate(text, true), shortDay);
}

// A row with an invalid moment stands for a text that must be refused; the test then expects null
// from the formatting helpers.
void tst_ShareMethod::serverDateTexts_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("text");
    // The moment the text names in Beijing time, whatever the device's zone.
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("shortDay");
    QTest::addColumn<QString>("inBeijing");
    for (const QByteArray &zone : { newYork, tokyo }) {
        const char *z = zone.constData();
        // 23:30 of 5 March in Beijing: already the 6th nowhere, still the 5th in New York.
        QTest::addRow("%s, late evening", z)
            << zone << "2024-03-05 23:30:00" << inBeijing(2024, 3, 5, 23, 30) << "03-05"
            << "2024-03-05 23:30:00";
        // 08:00 in Beijing is midnight UTC, 20:00 of 30 June in New York and 09:00 in Tokyo, so a
        // local reading would miss the hour in both zones and the day in one.
        QTest::addRow("%s, summer time", z)
            << zone << "2024-07-01 08:00:00" << inBeijing(2024, 7, 1, 8, 0) << "07-01"
            << "2024-07-01 08:00:00";
        // In New York it is 11:30 of 31 December, which would change day, month and year at once.
        QTest::addRow("%s, turn of the year", z)
            << zone << "2025-01-01 00:30:00" << inBeijing(2025, 1, 1, 0, 30) << "01-01"
            << "2025-01-01 00:30:00";
        // A time New York's clocks skip on 10 March 2024 is an ordinary time in Beijing.
        QTest::addRow("%s, New York's skipped hour", z)
            << zone << "2024-03-10 02:30:00" << inBeijing(2024, 3, 10, 2, 30) << "03-10"
            << "2024-03-10 02:30:00";
        // The rows from here to the end of the loop name no moment. The format is taken strictly:
        // a missing time or a T between the parts is refused.
        QTest::addRow("%s, empty", z) << zone << "" << QDateTime() << QString() << QString();
        QTest::addRow("%s, no time", z) << zone << "2024-03-05" << QDateTime() << QString() << QString();
        QTest::addRow("%s, T separator", z)
            << zone << "2024-03-05T10:00:00" << QDateTime() << QString() << QString();
        // Numbers out of range are refused as well and don't roll over: month 13 isn't January of
        // the next year, and hour 24 below isn't midnight of the next day.
        QTest::addRow("%s, month 13", z)
            << zone << "2024-13-05 10:00:00" << QDateTime() << QString() << QString();
        QTest::addRow("%s, hour 24", z)
            << zone << "2024-03-05 24:00:00" << QDateTime() << QString() << QString();
    }
}

void tst_ShareMethod::serverDateTexts()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, text);
    QFETCH(QDateTime, moment);
    QFETCH(QString, shortDay);
    QFETCH(QString, inBeijing);
    const DeviceZone deviceZone(zone);
    const QDateTime date = ShareMethod::ConvertToDate(text);
    // Validity is compared first, because the milliseconds of an invalid date mean nothing and
    // must not be compared.
    QCOMPARE(date.isValid(), moment.isValid());
    if (!moment.isValid()) {
        // Null is asked for here, not just empty, so a caller can tell a refused text from a
        // value.
        QVERIFY(ShareMethod::stringFromString(text).isNull());
        QVERIFY(ShareMethod::stringFromString2(text).isNull());
        return;
    }
    // Milliseconds name the moment itself, whatever zone the returned date carries.
    QCOMPARE(date.toMSecsSinceEpoch(), moment.toMSecsSinceEpoch());
    QCOMPARE(ShareMethod::stringFromString(text), shortDay);
    QCOMPARE(ShareMethod::GetGWCDate(text, false), shortDay);
    // Reading a text and writing it again must give the same text back.
    QCOMPARE(ShareMethod::stringFromString2(text), inBeijing);
}

void tst_ShareMethod::compareOneDayUsesBeijingDays_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("one");
    QTest::addColumn<QDateTime>("another");
    QTest::addColumn<int>("result");
    // 05:30 and 04:30 UTC of two days: the 5th and the 5th in New York (00:30, 23:30), but the
    // 5th and the 6th in Beijing (13:30, 12:30).
    const QDateTime first = utc(QDateTime(QDate(2024, 3, 5), QTime(5, 30), Qt::UTC).toMSecsSinceEpoch());
    const QDateTime second = utc(QDateTime(QDate(2024, 3, 6), QTime(4, 30), Qt::UTC).toMSecsSinceEpoch());
    // 15:30 and 14:30 UTC of one day: one Beijing day (23:30, 22:30), but two days in Tokyo.
    const QDateTime late = utc(QDateTime(QDate(2024, 3, 5), QTime(15, 30), Qt::UTC).toMSecsSinceEpoch());
    const QDateTime earlier = utc(QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC).toMSecsSinceEpoch());
    for (const QByteArray &zone : { newYork, tokyo }) {
        const char *z = zone.constData();
        QTest::addRow("%s, earlier day", z) << zone << first << second << -1;
        // The first moment is an hour later than the second, yet the answer is 0, because only the
        // Beijing day counts.
        QTest::addRow("%s, same day", z) << zone << late << earlier << 0;
        QTest::addRow("%s, earlier year", z) << zone << inBeijing(2024, 1, 1, 12) << inBeijing(2024, 1, 2, 12) << -1;
        // A missing date compares as equal to any day given here, in either order, so a result of
        // 0 doesn't prove that both dates exist.
        QTest::addRow("%s, missing", z) << zone << QDateTime() << first << 0;
    }
}

void tst_ShareMethod::compareOneDayUsesBeijingDays()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, one);
    QFETCH(QDateTime, another);
    QFETCH(int, result);
    const DeviceZone deviceZone(zone);
    QCOMPARE(ShareMethod::compareOneDay(one, another), result);
    // Swapping the dates must turn the sign around; for 0 the answer stays 0.
    QCOMPARE(ShareMethod::compareOneDay(another, one), -result);
}

void tst_ShareMethod::compareDateTimeCutsToTheSecond_data()
{
    QTest::addColumn<QDateTime>("one");
    QTest::addColumn<QDateTime>("another");
    QTest::addColumn<int>("result");
    // 900 and 100 milliseconds of the same second count as equal.
    QTest::newRow("same second") << inBeijing(2024, 3, 5, 10, 0, 0, 900)
                                 << inBeijing(2024, 3, 5, 10, 0, 0, 100) << 0;
    // The two are one millisecond apart but lie in different seconds, so the later one wins.
    // Rounding instead of cutting would turn 0.999 into the next second and make them equal.
    QTest::newRow("next second") << inBeijing(2024, 3, 5, 10, 0, 1)
                                 << inBeijing(2024, 3, 5, 10, 0, 0, 999) << 1;
    QTest::newRow("earlier") << inBeijing(2024, 3, 5, 9, 59, 59) << inBeijing(2024, 3, 5, 10, 0, 0)
                             << -1;
}

void tst_ShareMethod::compareDateTimeCutsToTheSecond()
{
    QFETCH(QDateTime, one);
    QFETCH(QDateTime, another);
    QFETCH(int, result);
    QCOMPARE(ShareMethod::compareDateTime(one, another), result);
}

// Numbers run from 1 for Sunday to 7 for Saturday, so Monday is 2. Qt's own count differs, with
// Monday as 1 and Sunday as 7.
void tst_ShareMethod::weekdayNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "星期日";
    QTest::newRow("2") << 2 << "星期一";
    QTest::newRow("7") << 7 << "星期六";
    QTest::newRow("8") << 8 << "";
}

void tst_ShareMethod::weekdayNames()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(ShareMethod::getWeekdayWithNumber(number), name);
    // A number outside 1 to 7 gives an empty text and not null. The comparison above can't see
    // that difference.
    QVERIFY(!ShareMethod::getWeekdayWithNumber(number).isNull());
}

void tst_ShareMethod::timeFromSeconds_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // The values are wrapped because the type of each value must match its column exactly; a plain
    // 0 would be an int.
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    // 3661 is 3600 + 60 + 1, one of each unit, which would show up swapped or badly carried parts.
    QTest::newRow("one of each") << qint64(3661) << "01:01:01";
    QTest::newRow("a day") << qint64(86399) << "23:59:59";
    // 360000 / 3600 is 100: hours don't start again after a day and aren't cut to two digits.
    QTest::newRow("hundred hours") << qint64(360000) << "100:00:00";
}

void tst_ShareMethod::timeFromSeconds()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(ShareMethod::TimeformatFromSeconds(seconds), text);
}

// The distance in Beijing days picks the form: 0 gives 今天, 1 gives 昨天, 2 to 7 the weekday, and 8
// or more the full date. A day in the future also gets the full date, while a later time on the
// same day still counts as today.
void tst_ShareMethod::chatListDates_data()
{
    QTest::addColumn<QByteArray>("zone");
    // Wall-clock texts of Beijing.
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("withTime");
    QTest::addColumn<QString>("withoutTime");
    struct Row
    {
        const char *name;
        const char *now;
        const char *date;
        const char *withTime;
        const char *withoutTime;
    };
    // New Year's Day 2025 is a Wednesday.
    const Row rows[] = {
        { "today", "2025-01-01 10:00", "2025-01-01 09:05", "今天 09:05", "今天" },
        { "today at midnight", "2025-01-01 10:00", "2025-01-01 00:00", "今天 00:00", "今天" },
        { "later today", "2025-01-01 10:00", "2025-01-01 23:59", "今天 23:59", "今天" },
        { "yesterday, last minute of the year", "2025-01-01 10:00", "2024-12-31 23:59",
          "昨天 23:59", "昨天" },
        { "2 days", "2025-01-01 10:00", "2024-12-30 08:00", "星期一 08:00", "星期一" },
        { "7 days", "2025-01-01 10:00", "2024-12-25 20:30", "星期三 20:30", "星期三" },
        { "8 days", "2025-01-01 10:00", "2024-12-24 20:30", "2024/12/24 20:30", "2024/12/24" },
        { "tomorrow", "2025-01-01 10:00", "2025-01-02 08:00", "2025/01/02 08:00", "2025/01/02" },
        // 30 December 2024 belongs to the first week of 2025: the calendar year must show.
        { "week-year trap", "2025-01-10 12:00", "2024-12-30 12:00", "2024/12/30 12:00",
          "2024/12/30" },
    };
    // At distance 7 the weekday is the same as today's: 25 December 2024 and 1 January 2025 are
    // both a Wednesday, and the text still shows the weekday.
    for (const QByteArray &zone : { newYork, tokyo })
        for (const Row &row : rows)
            QTest::addRow("%s, %s", zone.constData(), row.name)
                << zone << QString::fromUtf8(row.now) << QString::fromUtf8(row.date)
                << QString::fromUtf8(row.withTime) << QString::fromUtf8(row.withoutTime);
}

void tst_ShareMethod::chatListDates()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, now);
    QFETCH(QString, date);
    QFETCH(QString, withTime);
    QFETCH(QString, withoutTime);
    const DeviceZone deviceZone(zone);
    // The clock is pinned before the helper is called, since it measures the date against the
    // present.
    Kit::Clock::setNow(beijingText(now).toUTC());
    // The message's moment as the server gives it: an instant, here as UTC.
    const QDateTime moment = beijingText(date).toUTC();
    QCOMPARE(ShareMethod::getMessageDateString(moment, true), withTime);
    QCOMPARE(ShareMethod::getMessageDateString(moment, false), withoutTime);
    // An invalid date gives an empty text, with no day or time made up for it.
    QVERIFY(ShareMethod::getMessageDateString(QDateTime(), true).isEmpty());
}

// Looks for a day counted in the device's zone: the two rows differ in zone alone and must give
// the same text.
void tst_ShareMethod::chatListDayIsBeijingsDay_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("withTime");
    // Now 2025-01-01 03:00 UTC (11:00 in Beijing); the message 2024-12-31 14:30 UTC (22:30 in
    // Beijing), which is today in New York and yesterday in Tokyo and in Beijing.
    QTest::newRow("New York") << newYork << "昨天 22:30";
    QTest::newRow("Tokyo") << tokyo << "昨天 22:30";
}

void tst_ShareMethod::chatListDayIsBeijingsDay()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, withTime);
    const DeviceZone deviceZone(zone);
    Kit::Clock::setNow(QDateTime(QDate(2025, 1, 1), QTime(3, 0), Qt::UTC));
    // Counted by New York's days, it would be 22:00 of 31 December now and the message would read
    // 今天 09:30.
    QCOMPARE(ShareMethod::getMessageDateString(
                 QDateTime(QDate(2024, 12, 31), QTime(14, 30), Qt::UTC), true),
             withTime);
}

void tst_ShareMethod::wednesdayKeepsTheRateSwitch_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<qint64>("switchAfter");
    // Beijing's weekday in every device zone: Tuesday evening in New York is already
    // Wednesday in Beijing, and the first hour of Thursday in Tokyo is still Wednesday there.
    for (const QByteArray &zone : { newYork, tokyo }) {
        const char *z = zone.constData();
        // 04:00 of Wednesday 1 January in Beijing is 15:00 of Tuesday in New York, so a weekday
        // taken from the device would be wrong there.
        QTest::addRow("%s, Wednesday in Beijing", z)
            << zone << inBeijing(2025, 1, 1, 4) << "周三" << qint64(0);
        QTest::addRow("%s, Wednesday's last minute", z)
            << zone << inBeijing(2025, 1, 1, 23, 59) << "周三" << qint64(0);
        QTest::addRow("%s, Thursday", z) << zone << inBeijing(2025, 1, 2, 23, 59) << "周四" << qint64(1);
        // The first minute of Sunday, where a count that starts its week on another day would
        // easily slip by one.
        QTest::addRow("%s, Sunday", z) << zone << inBeijing(2025, 1, 5, 0, 0) << "周日" << qint64(1);
        QTest::addRow("%s, Saturday", z) << zone << inBeijing(2025, 1, 4, 12) << "周六" << qint64(1);
    }
}

// Asking for the weekday also writes a setting: on other days than Wednesday it becomes 1, on
// Wednesday it is left as it was.
void tst_ShareMethod::wednesdayKeepsTheRateSwitch()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(QString, weekday);
    QFETCH(qint64, switchAfter);
    const DeviceZone deviceZone(zone);
    Kit::UserDefaults &defaults = Kit::UserDefaults::standardUserDefaults();
    // Starting from 0 makes both outcomes visible: 0 afterwards means the call left the setting
    // alone, 1 means it wrote it.
    defaults.setObject(0, QStringLiteral("GetHaoPin"));
    Kit::Clock::setNow(now);
    // This call does the writing, so the setting can only be checked after it.
    QCOMPARE(ShareMethod::weekDayStr(), weekday);
    QCOMPARE(defaults.integerForKey(QStringLiteral("GetHaoPin")), switchAfter);
}

// Unlike the server dates, this text follows the device's own zone: year, month, day and hour in
// ten digits, with the minutes cut. One moment therefore gives 2024123115 in New York and
// 2025010105 in Tokyo.
void tst_ShareMethod::nowAsNumberText_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("text");
    // 2024-12-31 20:00 UTC: 15:00 of New Year's Eve in New York, 05:00 of New Year's Day in
    // Tokyo.
    const QDateTime eve(QDate(2024, 12, 31), QTime(20, 0), Qt::UTC);
    QTest::newRow("New York, New Year's Eve") << newYork << eve << "2024123115";
    QTest::newRow("Tokyo, New Year's Day") << tokyo << eve << "2025010105";
    // 2024-12-30 belongs to the first week of 2025; 23:00 is no 11 o'clock.
    const QDateTime trap(QDate(2024, 12, 31), QTime(4, 0), Qt::UTC);
    // 04:00 UTC is 23:00 of the day before in New York, so day and hour both depend on the zone.
    QTest::newRow("New York, week-year trap") << newYork << trap << "2024123023";
    // 04:59 UTC is 13:59 in Tokyo: the hour is counted to 24 and cut, so it reads 13 and neither
    // 01 nor 14.
    QTest::newRow("Tokyo, afternoon")
        << tokyo << QDateTime(QDate(2025, 1, 1), QTime(4, 59), Qt::UTC) << "2025010113";
    // Summer time puts New York four hours behind UTC, so 04:30 becomes 00:30, and midnight is
    // written 00 and not 24.
    QTest::newRow("New York, summer midnight")
        << newYork << QDateTime(QDate(2024, 6, 1), QTime(4, 30), Qt::UTC) << "2024060100";
}

void tst_ShareMethod::nowAsNumberText()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(QString, text);
    const DeviceZone deviceZone(zone);
    Kit::Clock::setNow(now);
    QCOMPARE(ShareMethod::GetNowData(), text);
    // Six hours later is at least 6 more as a number, the upload rule's test.
    Kit::Clock::setNow(now.addSecs(6 * 3600));
    // Within a day the difference is just the hours, as from 2024123115 to 2024123121. Across
    // midnight it grows: 2024123023 to 2024123105 is 82. So the number works for "at least six
    // hours" but isn't a count of hours.
    QVERIFY(ShareMethod::GetNowData().toLongLong() - text.toLongLong() >= 6);
}

// The length alone decides. With 18 characters the first four and last four stay around ten stars,
// with 15 they stay around seven; any other length tried here comes back unchanged, 17 included.
void tst_ShareMethod::cardNumbersAreMasked_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("masked");
    QTest::newRow("18") << "11010519491231002X"
                        << "1101**********002X";
    QTest::newRow("15") << "110105491231002"
                        << "1101*******1002";
    QTest::newRow("16 unchanged") << "6222021234567890"
                                  << "6222021234567890";
    QTest::newRow("17 unchanged") << "11010519491231002"
                                  << "11010519491231002";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ShareMethod::cardNumbersAreMasked()
{
    QFETCH(QString, number);
    QFETCH(QString, masked);
    QCOMPARE(ShareMethod::CardNoHandle(number), masked);
}

void tst_ShareMethod::percentEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    // Letters, digits and the four signs - . _ ~ pass through as they are.
    QTest::newRow("unreserved stay") << "AZaz09-._~"
                                     << "AZaz09-._~";
    QTest::newRow("reserved escaped")
        << "!*'();:@&=+$,/?%#[]"
        << "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D";
    QTest::newRow("space and quotes") << "a b\"<>"
                                      << "a%20b%22%3C%3E";
    // Characters outside ASCII are escaped byte by byte from their UTF-8 form, in upper-case hex:
    // 中 takes three bytes and becomes %E4%B8%AD.
    QTest::newRow("utf-8") << "中文"
                           << "%E4%B8%AD%E6%96%87";
}

void tst_ShareMethod::percentEncoding()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(ShareMethod::encodeToPercentEscapeString(text), encoded);
    // Decoding must undo encoding. That works although decoding turns a plus into a space, because
    // encoding writes a space as %20 and a real plus as %2B.
    QCOMPARE(ShareMethod::decodeFromPercentEscapeString(encoded), text);
}

void tst_ShareMethod::percentDecoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded"); // null: no value
    // The plus signs have to be replaced before the percent codes are resolved. The other way
    // round, the plus that comes from %2B would turn into a space too.
    QTest::newRow("plus is space") << "a+b%2Bc"
                                   << "a b+c";
    QTest::newRow("lower-case hex") << "%e4%b8%ad"
                                    << "中";
    QTest::newRow("nothing to do") << "plain"
                                   << "plain";
    QTest::newRow("empty") << ""
                           << "";
    // Well-formed percent codes whose bytes aren't UTF-8 give null, and no replacement characters.
    QTest::newRow("not utf-8") << "%FF%FE" << QString();
    // Two bytes of a three-byte character: the whole text is refused, not just its tail.
    QTest::newRow("cut sequence") << "%E4%B8" << QString();
    QTest::newRow("bad hex") << "%zz" << QString();
    QTest::newRow("lone percent") << "100%" << QString();
}

void tst_ShareMethod::percentDecoding()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    const QString result = ShareMethod::decodeFromPercentEscapeString(text);
    // Checked apart from the value, because null and empty compare as equal: the empty row must
    // give an empty text, the broken rows null.
    QCOMPARE(result.isNull(), decoded.isNull());
    QCOMPARE(result, decoded);
}

// The answer comes from fixed ranges and not from what a phone draws as emoji: a musical symbol
// counts, while a newer face outside the ranges doesn't.
void tst_ShareMethod::emojiDetection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("emoji");
    QTest::newRow("latin") << "hello, world 123" << false;
    QTest::newRow("chinese") << "中文输入，句号。" << false;
    QTest::newRow("grinning face") << "ok😀" << true;
    QTest::newRow("rocket") << "🚀" << true;
    QTest::newRow("musical symbol") << "𝄞" << true;
    QTest::newRow("beyond the table") << "🤔" << false;
    QTest::newRow("smiling face") << "☺" << true;
    QTest::newRow("black smiling face excluded") << "☻" << false;
    QTest::newRow("star") << "⭐" << true;
    QTest::newRow("copyright") << "©" << true;
    // The digit alone is plain text; the enclosing keycap sign that follows makes it count.
    QTest::newRow("keycap") << QString::fromUtf16(u"1\u20E3") << true;
    // A combining mark after a character isn't enough by itself: an accent leaves the text plain.
    QTest::newRow("combining accent") << QString::fromUtf16(u"e\u0301") << false;
    QTest::newRow("empty") << "" << false;
}

void tst_ShareMethod::emojiDetection()
{
    QFETCH(QString, text);
    QFETCH(bool, emoji);
    QCOMPARE(ShareMethod::isContainsEmoji(text), emoji);
}

// An empty message means the text is accepted. Type 0 takes digits, type 1 lower-case letters and
// digits, type 2 amounts; type 3 is not checked at all.
void tst_ShareMethod::inputChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    // The line feed passes for types 0 and 1, but not for amounts, as a later row shows.
    QTest::newRow("digits") << "0123456789\n" << 0 << "";
    QTest::newRow("letter in digits") << "12a" << 0 << "请输入数字";
    QTest::newRow("space in digits") << "1 2" << 0 << "请输入数字";
    QTest::newRow("letters and digits") << "abc123z\n" << 1 << "";
    QTest::newRow("upper case") << "abC" << 1 << "请输入数字或字母";
    // Besides digits and the two currency signs, amounts let the letters a to e through; f is the
    // first one refused.
    QTest::newRow("amount") << "12$￥abcde" << 2 << "";
    QTest::newRow("f in amount") << "12f" << 2 << "请输入数字";
    QTest::newRow("line feed in amount") << "12\n" << 2 << "请输入数字";
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("other type") << "anything!" << 3 << "";
}

void tst_ShareMethod::inputChecks()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, message);
    QCOMPARE(ShareMethod::textFieldCheckMessage(text, type), message);
}

void tst_ShareMethod::lineBreaksAreRemoved_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // Seven kinds of break stand between the eight letters, among them the vertical tab, the form
    // feed and the Unicode line and paragraph separators.
    QTest::newRow("all breaks") << QString::fromUtf16(u"a\nb\rc\u000Bd\u000Ce\u0085f\u2028g\u2029h")
                                << "abcdefgh";
    // Spaces and tabs stay in spite of the helper's name, so the layout inside the text is kept
    // except for its line ends.
    QTest::newRow("spaces and tabs stay") << " {\"a\":\t1}\r\n"
                                          << " {\"a\":\t1}";
}

void tst_ShareMethod::lineBreaksAreRemoved()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(ShareMethod::ReplacingNewLineAndWhitespaceCharactersFromJson(text), result);
}

// The named states lie between 1 and 6; the numbers on either side, 0 and 7, give null.
void tst_ShareMethod::orderStateNames_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("1") << 1 << "待付款";
    QTest::newRow("3") << 3 << "已发货";
    QTest::newRow("6") << 6 << "已取消";
    QTest::newRow("7") << 7 << QString();
}

void tst_ShareMethod::orderStateNames()
{
    QFETCH(int, state);
    QFETCH(QString, name);
    QCOMPARE(ShareMethod::getState(state), name);
    // The comparison above would also accept an empty text for an unknown state, so null is
    // checked by itself.
    QCOMPARE(ShareMethod::getState(state).isNull(), name.isNull());
}

void tst_ShareMethod::nonceIsThirtyTwoLowerCaseCharacters()
{
    static const QRegularExpression shape(QStringLiteral("^[a-z0-9]{32}$"));
    const QString a = ShareMethod::nonceStr();
    QVERIFY(shape.match(a).hasMatch());
    // Each call must make a new text, so the same value twice in a row is a failure.
    QVERIFY(a != ShareMethod::nonceStr());
}

void tst_ShareMethod::uuidTextsAreNewUpperCase()
{
    // Upper case and without braces, whereas Qt's own text of a UUID is lower case and has braces
    // by default.
    static const QRegularExpression shape(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString a = ShareMethod::stringWithUUID();
    QVERIFY2(shape.match(a).hasMatch(), qPrintable(a));
    QVERIFY(a != ShareMethod::stringWithUUID());
}

void tst_ShareMethod::greatCircleDistance_data()
{
    // The columns keep the order of the arguments: both latitudes first, then both longitudes. All
    // are plain doubles, so a swap would compile without complaint.
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lng1");
    QTest::addColumn<double>("lng2");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("tolerance");
    // The same point twice should be 0, but rounding in the trigonometry may leave a trace, hence
    // one centimetre of room.
    QTest::newRow("same point") << 39.9 << 39.9 << 116.4 << 116.4 << 0.0 << 0.01;
    // One degree on the equator of a sphere 12742008 m across.
    QTest::newRow("one degree") << 0.0 << 0.0 << 0.0 << 1.0 << 111194.99 << 0.5;
    // A long way on a slant uses latitude and longitude together; one kilometre of room allows for
    // the rounded reference value.
    QTest::newRow("Beijing to Shanghai")
        << 39.9042 << 31.2304 << 116.4074 << 121.4737 << 1067300.0 << 1000.0;
}

void tst_ShareMethod::greatCircleDistance()
{
    QFETCH(double, lat1);
    QFETCH(double, lat2);
    QFETCH(double, lng1);
    QFETCH(double, lng2);
    QFETCH(double, metres);
    QFETCH(double, tolerance);
    const double distance = ShareMethod::distanceBetweenOrderBy(lat1, lat2, lng1, lng2);
    // The limit is absolute, in metres, and a failure prints the distance that was found.
    QVERIFY2(qAbs(distance - metres) <= tolerance, qPrintable(QString::number(distance, 'f', 2)));
}

void tst_ShareMethod::deviceNames_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("name");
    QTest::newRow("iPhone 6") << "iPhone7,2"
                              << "iPhone 6";
    // The lower number is the larger phone: 7,1 is the Plus and 7,2 the plain model, so the order
    // can't be guessed from the digits.
    QTest::newRow("iPhone 6 Plus") << "iPhone7,1"
                                   << "iPhone 6 Plus";
    QTest::newRow("5c") << "iPhone5,4"
                        << "iPhone 5c";
    QTest::newRow("iPad GSM") << "iPad2,2"
                              << "iPad 2 (GSM)";
    QTest::newRow("desktop") << "x86_64"
                             << "Simulator";
    // An identifier that isn't in the table comes back as it is, so the caller still has something
    // to show.
    QTest::newRow("unknown") << "iPhone9,3"
                             << "iPhone9,3";
}

void tst_ShareMethod::deviceNames()
{
    QFETCH(QString, identifier);
    QFETCH(QString, name);
    QCOMPARE(ShareMethod::deviceStringForIdentifier(identifier), name);
}

void tst_ShareMethod::screenClassFollowsScreenHeight()
{
    // The size is put back at the end, since this test changes it and cleanup here resets only the
    // clock.
    const QSizeF before = Kit::Screen::bounds().size();
    QVERIFY(Kit::Screen::setSize(QSizeF(320, 568)));
    QVERIFY(ShareMethod::isIPhone5());
    // A height of 568 must match one class and no other.
    QVERIFY(!ShareMethod::isIPhone4() && !ShareMethod::isIPhone6()
            && !ShareMethod::isIPhone6Plus());
    // A second size in the same run shows that the class is worked out anew on each call and not
    // kept from the first.
    QVERIFY(Kit::Screen::setSize(QSizeF(414, 736)));
    QVERIFY(ShareMethod::isIPhone6Plus());
    Kit::Screen::setSize(before);
}

void tst_ShareMethod::noEn0MeansError()
{
    // Where the machine has such an interface, the answer would depend on its address, so the test
    // is skipped there.
    if (QNetworkInterface::interfaceFromName(QStringLiteral("en0")).isValid())
        QSKIP("this machine has an en0");
    // The failure is reported as the word "error", so a caller can't test for an empty text.
    QCOMPARE(ShareMethod::getIPAddress(), QStringLiteral("error"));
}

void tst_ShareMethod::deviceUuidIsKeptInTheKeychain()
{
    static const QRegularExpression shape(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    // The first call finds nothing stored, makes an identifier and saves it; the next call must
    // return that same one.
    const QString first = ShareMethod::getIOSUUID();
    QVERIFY(shape.match(first).hasMatch());
    QCOMPARE(ShareMethod::getIOSUUID(), first);
    QCOMPARE(Kit::Keychain::password(QStringLiteral("uuid")), first);
    // With the stored entry gone, the next call has to make a new identifier, which shows that no
    // copy is kept in memory.
    QVERIFY(Kit::Keychain::deletePassword(QStringLiteral("uuid")));
    const QString second = ShareMethod::getIOSUUID();
    QVERIFY(shape.match(second).hasMatch());
    QVERIFY(second != first);
}

void tst_ShareMethod::networkKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("reachable");
    // The kinds are passed as int, so the enum needs no registration as a test data type.
    QTest::newRow("none") << int(Kit::Device::None) << false;
    QTest::newRow("2G") << int(Kit::Device::Mobile2G) << true;
    QTest::newRow("LTE") << int(Kit::Device::MobileLTE) << true;
    QTest::newRow("Wi-Fi") << int(Kit::Device::Wifi) << true;
}

void tst_ShareMethod::networkKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, reachable);
    Kit::Device::setNetworkKindOverride(Kit::Device::NetworkKind(kind));
    // One helper returns the number of the kind, the other only whether there is a network at all:
    // 2G counts as reachable just like Wi-Fi.
    QCOMPARE(ShareMethod::getNetStatus2(), kind);
    QCOMPARE(ShareMethod::getNetStatus(), reachable);
}

void tst_ShareMethod::pdfOfAViewGoesToDocuments()
{
    TestSupport::RootWindow window;
    auto *card = new Kit::View(QRectF(0, 0, 300, 200));
    card->setBackgroundColor(Qt::blue);
    window.root()->addSubview(card);
    QCOMPARE(ShareMethod::getFilePath(), Kit::Paths::documentsFolder());
    QVERIFY(ShareMethod::createPDFfromUIView(card, QStringLiteral("card.pdf")));
    QFile pdf(ShareMethod::getFilePath() + QStringLiteral("/card.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters, so this tells a real document from an empty or
    // foreign file.
    QVERIFY(pdf.read(5) == "%PDF-");
    // The name must be a bare file name. One that climbs out of the folder, one with a subfolder
    // and an empty one are each refused with false.
    QVERIFY(!ShareMethod::createPDFfromUIView(card, QStringLiteral("../card.pdf")));
    QVERIFY(!ShareMethod::createPDFfromUIView(card, QStringLiteral("sub/card.pdf")));
    QVERIFY(!ShareMethod::createPDFfromUIView(card, QString()));
}

void tst_ShareMethod::separatorLineAndMaskViews()
{
    TestSupport::RootWindow window;
    // The helper adds the line to the parent itself and also returns it; the caller doesn't add it
    // again.
    Kit::View *line = ShareMethod::AddLineWithFrame(QRectF(0, 59, 375, 1), window.root());
    QCOMPARE(line->superview(), window.root());
    QCOMPARE(line->frame(), QRectF(0, 59, 375, 1));
    QCOMPARE(line->backgroundColor(), QColor(221, 221, 221));

    // The mask comes back without a parent, and the caller has to add it. Its tag is what
    // removeMaskView later finds it by.
    Kit::View *mask = ShareMethod::getMaskView();
    QCOMPARE(mask->tag(), 22222);
    QCOMPARE(mask->frame(), Kit::Screen::bounds());
    QCOMPARE(mask->alpha(), 0.5);
    window.root()->addSubview(mask);
    // A second mask with the same tag: removing must take away both, not just the first one found.
    window.root()->addSubview(ShareMethod::getMaskView());
    // A neighbour with the next tag must survive. The QPointer turns null if the view is deleted,
    // so the check below is valid either way.
    QPointer<Kit::View> other = new Kit::View(QRectF(0, 0, 10, 10));
    other->setTag(22223);
    window.root()->addSubview(other);

    ShareMethod::removeMaskView();
    // Deletions that wait for the event loop are carried out here, so the search below sees the
    // final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window.root()->viewWithTag(22222));
    QVERIFY(other);
    QCOMPARE(ShareMethod::getRootView(), window.root());
}

void tst_ShareMethod::screenCopyIsSmallImage()
{
    TestSupport::RootWindow window;
    auto *red = new Kit::View(QRectF(0, 0, 375, 70));
    red->setBackgroundColor(Qt::red);
    window.root()->addSubview(red);
    const QImage image = ShareMethod::copyScreenWithTheView(red);
    // The copy has a small fixed shape and not the view's own 375 by 70.
    QCOMPARE(image.size(), QSize(150, 30));
    // The point (75, 15) is the centre of the copy, away from edges that scaling could blend with
    // another colour.
    QCOMPARE(QColor(image.pixel(75, 15)), QColor(Qt::red));
    // Without a view the result is a null image.
    QVERIFY(ShareMethod::copyScreenWithTheView(nullptr).isNull());
}

// Handed to the test's main below, so that New York's zone holds for the whole run, including
// tests that set no zone of their own.
static void shareMethodInNewYork()
{
    // A machine in New York: every date of the client must still come out in Beijing time.
    qputenv("TZ", "America/New_York");
    // Makes the C library read the changed variable; without it, a zone that was already loaded
    // could stay in use.
    tzset();
}

MALL_TEST_MAIN_WITH(tst_ShareMethod, shareMethodInNewYork)

#include "tst_ShareMethod.moc"
