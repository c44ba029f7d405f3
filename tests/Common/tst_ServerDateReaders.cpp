// Every reader of the server's dates shows Beijing time, whatever zone the machine is set to:
// the same seeded moments under UTC, five hours behind UTC and nine hours ahead of it.
#include "TestMain.h"

#include "Activities/Lottery/MyEarnRules.h"
#include "Activities/Lottery/SpringTimetable.h"
#include "Activities/PlayEarn/HBListRules.h"
#include "Activities/PlayEarn/Models/HBModel.h"
#include "Activities/PlayEarn/RedDetailRowRules.h"
#include "Cart/CouponsCellRules.h"
#include "Common/Community/ShareMethod.h"
#include "DeviceZone.h"
#include "GoodsDetail/GoodsDetailCouponRules.h"
#include "Kit/Clock.h"
#include "Points/GoldPlateRules.h"
#include "Points/MyScoreRules.h"
#include "Wallet/StatementRowRules.h"

#include <QTimeZone>
#include <QtTest>
#include <functional>

namespace {

// 2016-06-01 00:30:00 in Beijing, still 31 May in UTC and west of it.
const QString juneFirst = QStringLiteral("/Date(1464712200000)/");
// A draw at 15:17 on 1 June 2016 in Beijing: 07:17 UTC, 02:17 at UTC−5, 16:17 at UTC+9.
const QString draw = QStringLiteral("/Date(1464765420000+0800)/");

const QByteArray zones[] = { "UTC", "EST5", "JST-9" };

using Reader = std::function<QString()>;

} // namespace

Q_DECLARE_METATYPE(Reader)

class tst_ServerDateReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void zonesReachQt_data();
    void zonesReachQt();
    void readers_data();
    void readers();
    void textDatesAreBeijingMoments_data();
    void textDatesAreBeijingMoments();
    void redPacketDaysAreBeijingDays_data();
    void redPacketDaysAreBeijingDays();
};

void tst_ServerDateReaders::cleanup()
{
    Kit::Clock::useSystemClock();
}

void tst_ServerDateReaders::zonesReachQt_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("offset");
    QTest::newRow("UTC") << QByteArray("UTC") << 0;
    QTest::newRow("UTC-5") << QByteArray("EST5") << -5 * 3600;
    QTest::newRow("UTC+9") << QByteArray("JST-9") << 9 * 3600;
}

// The rows below mean something only if the machine's zone really moves.
void tst_ServerDateReaders::zonesReachQt()
{
    QFETCH(QByteArray, zone);
    const DeviceZone device(zone);
    QTEST(QDateTime::fromMSecsSinceEpoch(1464712200000).toLocalTime().offsetFromUtc(), "offset");
}

void tst_ServerDateReaders::readers_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("shown");
    struct Row
    {
        const char *name;
        Reader reader;
        const char *shown;
    };
    const Row rows[] = {
        { "order date", [] { return ShareMethod::stringFromInterval(juneFirst); }, "2016-06-01 00:30:00" },
        { "order day", [] { return ShareMethod::stringFromInterval2(juneFirst); }, "2016/06/01" },
        { "statement month key", [] { return ShareMethod::GetIntTimeFromStr(juneFirst); }, "201606" },
        { "statement month title", [] { return ShareMethod::GetTimeFromStr(juneFirst); }, "2016年06月" },
        { "statement line", [] { return StatementRowRules::flowTime(juneFirst); }, "2016.06.01 00:30:00" },
        { "cart end day", [] { return ShareMethod::GetGWCDate(juneFirst, true); }, "06-01" },
        { "points ledger", [] { return MyScoreRules::GetHBUseDate(juneFirst); }, "2016.06.01 00:30" },
        { "gold ticket order", [] { return GoldPlateRules::GetHBUseDate(juneFirst); }, "2016.06.01" },
        { "red packet statement", [] { return RedDetailRowRules::GetHBUseDate(juneFirst); }, "2016.06.01" },
        { "red packet day", [] { return HBListRules::beijingDay(juneFirst); }, "2016.06.01" },
        { "red packet moment", [] { return HBListRules::beijingMoment(draw); }, "2016.06.01 15:17:00" },
        { "coupon validity", [] { return CouponsCellRules::dateText(juneFirst); }, "2016-06-01" },
        { "goods coupon end", [] { return GoodsDetailCouponRules::BackTimeStr(juneFirst); }, "2016-06-01" },
        { "prize draw", [] { return MyEarnRules::dateText(draw); }, "中奖日期：2016-06-01 15:17" },
        { "draw time of day", [] { return ShareMethod::GetHBUseDate(draw, QStringLiteral("HH:mm")); }, "15:17" },
    };
    for (const QByteArray &zone : zones) {
        for (const Row &row : rows)
            QTest::addRow("%s, %s", zone.constData(), row.name) << zone << row.reader << QString::fromUtf8(row.shown);
    }
}

void tst_ServerDateReaders::readers()
{
    QFETCH(QByteArray, zone);
    QFETCH(Reader, reader);
    const DeviceZone device(zone);
    QTEST(reader(), "shown");
}

void tst_ServerDateReaders::textDatesAreBeijingMoments_data()
{
    QTest::addColumn<QByteArray>("zone");
    for (const QByteArray &zone : zones)
        QTest::newRow(zone.constData()) << zone;
}

// The server's "yyyy-MM-dd HH:mm:ss" texts name the same moments as its millisecond texts.
void tst_ServerDateReaders::textDatesAreBeijingMoments()
{
    QFETCH(QByteArray, zone);
    const DeviceZone device(zone);
    const QString text = QStringLiteral("2016-06-01 00:30:00");
    QCOMPARE(ShareMethod::ConvertToDate(text).toMSecsSinceEpoch(), qint64(1464712200000));
    QCOMPARE(SpringTimetable::dateFromString(text).toMSecsSinceEpoch(), qint64(1464712200000));
    QCOMPARE(ShareMethod::stringFromString(text), QStringLiteral("06-01"));
    QCOMPARE(ShareMethod::stringFromString2(text), text);
    // Days compare as Beijing's: 00:30 of 1 June and 23:30 of 1 June are one day.
    QCOMPARE(ShareMethod::compareOneDay(ShareMethod::ConvertToDate(text),
                                        ShareMethod::ConvertToDate(QStringLiteral("2016-06-01 23:30:00"))),
             0);
}

void tst_ServerDateReaders::redPacketDaysAreBeijingDays_data()
{
    QTest::addColumn<QByteArray>("zone");
    for (const QByteArray &zone : zones)
        QTest::newRow(zone.constData()) << zone;
}

// A red packet ends with its last day in Beijing: the first minutes of the next Beijing day,
// still the old day in UTC and west of it, find it expired.
void tst_ServerDateReaders::redPacketDaysAreBeijingDays()
{
    QFETCH(QByteArray, zone);
    const DeviceZone device(zone);
    HBModel packet;
    packet.is_open = 0;
    packet.end_date = juneFirst; // 00:30 of 1 June in Beijing
    // 16:30 of 1 June in Beijing: the end day has not passed.
    Kit::Clock::setNow(QDateTime(QDate(2016, 6, 1), QTime(8, 30), QTimeZone::utc()));
    QVERIFY(!packet.isExpired());
    // 00:30 of 2 June in Beijing (still 1 June in UTC and west of it): it has.
    Kit::Clock::setNow(QDateTime(QDate(2016, 6, 1), QTime(16, 30), QTimeZone::utc()));
    QVERIFY(packet.isExpired());
}

MALL_TEST_MAIN(tst_ServerDateReaders)
#include "tst_ServerDateReaders.moc"
