// Red packets and red-packet statement lines as the decoder hands them on, read in the device's
// zone: the end day of a packet and the month of a line across a year end, in two zones, and
// the replies a server may send badly.

#include "TestMain.h"
#include "Activities/PlayEarn/Models/HBModel.h"
#include "Activities/PlayEarn/Models/RedDetailInfo.h"
#include "DeviceZone.h"
#include "Kit/Clock.h"
#include "Network/ReplyDecoder.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

ReplyDecoder::Result decodeReply(qint64 type, const QByteArray &reply)
{
    return ReplyDecoder::decode(type, QJsonDocument::fromJson(reply).toVariant(), true, ReplyDecoder::Context());
}

template<class T> QList<std::shared_ptr<T>> recordsOf(const ReplyDecoder::Result &r)
{
    return r.data.value<QList<std::shared_ptr<T>>>();
}

// 2016-12-31 23:30 in New York, 2017-01-01 13:30 in Tokyo.
const QByteArray newYearMoment = "1483245000000";
// 2016-12-31 09:00 in New York, 23:00 in Tokyo.
const QByteArray lastDayMoment = "1483192800000";

} // namespace

class tst_RedPacketRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Kit::Clock::useSystemClock(); }
    void expiry_data();
    void expiry();
    void expiryAgainstClock_data();
    void expiryAgainstClock();
    void monthKeys_data();
    void monthKeys();
    void packetsBadInput();
    void statementBadInput();
};

void tst_RedPacketRecords::expiry_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<int>("isOpen");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("expired");
    const QString newYear = QStringLiteral("/Date(%1)/").arg(QString::fromLatin1(newYearMoment));
    // The end day is Beijing's New Year's day in every zone (New York's clock still shows 31 December).
    QTest::newRow("New York: the day before") << QByteArray("America/New_York") << newYear << 0 << QDate(2016, 12, 31) << false;
    QTest::newRow("New York: the end day is New Year's day") << QByteArray("America/New_York") << newYear << 0 << QDate(2017, 1, 1) << false;
    QTest::newRow("New York: the day after") << QByteArray("America/New_York") << newYear << 0 << QDate(2017, 1, 2) << true;
    QTest::newRow("Tokyo: the end day is New Year's day") << QByteArray("Asia/Tokyo") << newYear << 0 << QDate(2017, 1, 1) << false;
    QTest::newRow("Tokyo: the day after") << QByteArray("Asia/Tokyo") << newYear << 0 << QDate(2017, 1, 2) << true;
    QTest::newRow("opened never expires") << QByteArray("Asia/Tokyo") << newYear << 1 << QDate(2030, 1, 1) << false;
    QTest::newRow("no brackets: not expired") << QByteArray("Asia/Tokyo") << QStringLiteral("2016-12-31") << 0 << QDate(2030, 1, 1) << false;
    QTest::newRow("no end date: not expired") << QByteArray("America/New_York") << QString() << 0 << QDate(2030, 1, 1) << false;
}

void tst_RedPacketRecords::expiry()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, endDate);
    QFETCH(int, isOpen);
    QFETCH(QDate, today);
    DeviceZone device(zone);
    HBModel packet;
    packet.end_date = endDate;
    packet.is_open = isOpen;
    QTEST(packet.isExpired(today), "expired");
}

void tst_RedPacketRecords::expiryAgainstClock_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<bool>("expired");
    // At 2017-01-01 06:00 UTC it is 14:00 of the end day in Beijing, whatever the device's clock
    // shows (01:00 of New Year's day in New York, 15:00 in Tokyo).
    QTest::newRow("New York") << QByteArray("America/New_York") << false;
    QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << false;
}

void tst_RedPacketRecords::expiryAgainstClock()
{
    QFETCH(QByteArray, zone);
    DeviceZone device(zone);
    Kit::Clock::setNow(QDateTime(QDate(2017, 1, 1), QTime(6, 0), QTimeZone::utc()));
    HBModel packet;
    packet.end_date = QStringLiteral("/Date(%1)/").arg(QString::fromLatin1(newYearMoment));
    QTEST(packet.isExpired(), "expired");
}

void tst_RedPacketRecords::monthKeys_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("moment");
    QTest::addColumn<QString>("dateInt");
    QTest::addColumn<QString>("dateStr");
    QTest::newRow("New York: Beijing's January") << QByteArray("America/New_York") << newYearMoment << "201701" << "2017年01月";
    QTest::newRow("Tokyo: already January") << QByteArray("Asia/Tokyo") << newYearMoment << "201701" << "2017年01月";
    QTest::newRow("New York: last day") << QByteArray("America/New_York") << lastDayMoment << "201612" << "2016年12月";
    QTest::newRow("Tokyo: last day") << QByteArray("Asia/Tokyo") << lastDayMoment << "201612" << "2016年12月";
}

void tst_RedPacketRecords::monthKeys()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, moment);
    DeviceZone device(zone);
    const auto lines = recordsOf<RedDetailInfo>(
        decodeReply(113, R"({"Code":"0000","Data":[{"Id":1,"amount":1,"create_date":"/Date()" + moment + R"()/"}]})"));
    QCOMPARE(lines.size(), 1);
    QTEST(lines[0]->DateInt, "dateInt");
    QTEST(lines[0]->DateStr, "dateStr");
}

void tst_RedPacketRecords::packetsBadInput()
{
    // "Data" that is no list: success and no packets.
    const auto notList = decodeReply(97, R"({"Code":"0000","Data":{"Id":1}})");
    QVERIFY(notList.call);
    QVERIFY(notList.succ);
    QVERIFY(recordsOf<HBModel>(notList).isEmpty());
    // An opening answered "0000" without "Data" opens.
    const auto opened = decodeReply(97, R"({"Code":"0000"})");
    QVERIFY(opened.succ);
    QVERIFY(recordsOf<HBModel>(opened).isEmpty());
    // `Id` as text, a null amount, an end date without brackets.
    const auto odd = recordsOf<HBModel>(
        decodeReply(97, R"({"Code":"0000","Data":[{"Id":"42","amount":null,"end_date":"2016-12-31","open_date":null}]})"));
    QCOMPARE(odd.size(), 1);
    QCOMPARE(odd[0]->Id, 42);
    QCOMPARE(odd[0]->amount, 0.0);
    QVERIFY(!odd[0]->isExpired(QDate(2030, 1, 1)));
    QVERIFY(odd[0]->open_date.isEmpty());
    // No reply at all is heard as a failure: an opening never waits for good.
    const auto none = ReplyDecoder::decode(97, QVariant(), false, ReplyDecoder::Context());
    QVERIFY(none.call);
    QVERIFY(!none.succ);
    // A refusal carries nothing, whatever its "Data".
    const auto refused = decodeReply(97, R"({"Code":"1","Data":[{"Id":1}]})");
    QVERIFY(!refused.succ);
    QVERIFY(!refused.data.isValid());
}

void tst_RedPacketRecords::statementBadInput()
{
    // Cents survive: through single precision 16777217.01 would read 16777216.
    const auto lines = recordsOf<RedDetailInfo>(
        decodeReply(113, R"({"Data":[{"Id":"7","amount":16777217.01,"red_id":null,"orderno":"0"}]})"));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]->Id, 7);
    QCOMPARE(lines[0]->amount, 16777217.01);
    QCOMPARE(lines[0]->red_id, 0);
    // A line without a readable date sorts as no month.
    QCOMPARE(lines[0]->DateInt, QString());
    const auto notList = decodeReply(113, R"({"Code":"0000","Data":{"Id":1}})");
    QVERIFY(!notList.succ);
    QVERIFY(recordsOf<RedDetailInfo>(notList).isEmpty());
}

MALL_TEST_GUILESS_MAIN(tst_RedPacketRecords)
#include "tst_RedPacketRecords.moc"
