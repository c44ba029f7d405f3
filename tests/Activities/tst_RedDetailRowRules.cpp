// A red-packet or gift statement line: what it is by order number, its day in Beijing time
// whatever the device's zone (gifts) or in the device's zone (red packets), and its amount exact
// in fen.
#include "TestMain.h"

#include "Activities/PlayEarn/RedDetailRowRules.h"
#include "DeviceZone.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

class tst_RedDetailRowRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void states_data();
    void states();
    void day_data();
    void day();
    void amounts_data();
    void amounts();
};

// Order number "0" means an opened packet that paid for nothing. Another number is quoted back in
// the text, and a null string gives an empty line, not the "opened" text.
void tst_RedDetailRowRules::states_data()
{
    QTest::addColumn<QString>("orderno");
    QTest::addColumn<QString>("text");
    QTest::newRow("opened") << "0" << "已拆红包";
    QTest::newRow("spent on an order") << "201603150085" << "已使用红包，订单号:201603150085";
    QTest::newRow("none") << QString() << "";
}

void tst_RedDetailRowRules::states()
{
    QFETCH(QString, orderno);
    QTEST(RedDetailRowRules::stateText(orderno), "text");
}

void tst_RedDetailRowRules::day_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("deviceDay");
    QTest::addColumn<QString>("text");
    // Midnight of 2016-03-15 in Beijing.
    const qint64 ms = QDateTime(QDate(2016, 3, 15), QTime(0, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
    const QString midnight = QStringLiteral("/Date(%1)/").arg(ms);
    QTest::newRow("Beijing") << QByteArray("Asia/Shanghai") << midnight << false << "2016.03.15";
    QTest::newRow("New York: still Beijing's day") << QByteArray("America/New_York") << midnight << false << "2016.03.15";
    // One millisecond before midnight is 23:59:59.999 on the 14th in Beijing. Rounding to the
    // nearest second would move it to the 15th, so the fraction has to be cut off.
    QTest::newRow("milliseconds dropped") << QByteArray("UTC") << QStringLiteral("/Date(%1)/").arg(ms - 1) << false << "2016.03.14";
    // Text without the /Date(...)/ wrapper yields an empty day, even though it reads as a date.
    QTest::newRow("no count") << QByteArray("UTC") << "2016-03-15" << false << "";
    QTest::newRow("device day: New York's day before") << QByteArray("America/New_York") << midnight << true << "2016.03.14";
    QTest::newRow("device day: Tokyo's same day") << QByteArray("Asia/Tokyo") << midnight << true << "2016.03.15";
    QTest::newRow("device day: no count") << QByteArray("Asia/Tokyo") << "2016-03-15" << true << "";
}

void tst_RedDetailRowRules::day()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, date);
    QFETCH(bool, deviceDay);
    // A named local, so that it lives until the comparison below is done; an unnamed temporary
    // would be gone before the day is worked out.
    const DeviceZone device(zone);
    QTEST(RedDetailRowRules::GetHBUseDate(date, deviceDay ? RedDetailRowRules::DayZone::Device
                                                          : RedDetailRowRules::DayZone::Beijing), "text");
}

void tst_RedDetailRowRules::amounts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("gift") << 10.0 << "￥10.00";
    // The minus sign follows the currency sign.
    QTest::newRow("spent") << -3.0 << "￥-3.00";
    // The double nearest to 0.3 lies slightly below it, so cutting its exact digits after two
    // places would give 0.29.
    QTest::newRow("shortest text of 0.3") << 0.3 << "￥0.30";
    // Single precision has steps of 1/64 at this size and would turn the amount into 131072.02.
    QTest::newRow("large, exact") << 131072.01 << "￥131072.01";
}

void tst_RedDetailRowRules::amounts()
{
    QFETCH(double, amount);
    QTEST(RedDetailRowRules::amountText(amount), "text");
}

MALL_TEST_MAIN(tst_RedDetailRowRules)
#include "tst_RedDetailRowRules.moc"
