/*
 * Turns a statement record into the four texts of its row: state, day, amount and the description,
 * which is passed on unchanged. The functions keep no state of their own; row() combines them, and
 * its zone affects the day alone.
 */
#include "Activities/PlayEarn/RedDetailRowRules.h"

#include "Activities/PlayEarn/Models/RedDetailInfo.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace RedDetailRowRules {

QString stateText(const QString &orderno)
{
    // A missing or null order number reaches the record as an empty text.
    if (orderno.isEmpty())
        return QString();
    if (orderno == u"0")
        return QStringLiteral("已拆红包");
    return QStringLiteral("已使用红包，订单号:%1").arg(orderno);
}

QString GetHBUseDate(const QString &createDate, DayZone zone)
{
    const auto ms = ShareMethod::millisecondsFromServerDate(createDate);
    if (!ms)
        return QString();
    // Whole seconds, in the zone the statement names.
    const qint64 seconds = *ms / 1000;
    // The zone can change the day: 17:00 UTC on 1 May is 01:00 on 2 May at the fixed offset of 8
    // hours, but still 1 May on a device set to UTC.
    const QDateTime moment = zone == DayZone::Beijing ? QDateTime::fromSecsSinceEpoch(seconds, QTimeZone(8 * 3600))
                                                      : QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
    // The fixed locale keeps the digits independent of the device's language.
    return moment.isValid() ? QLocale(QStringLiteral("en_US")).toString(moment, QStringLiteral("yyyy.MM.dd")) : QString();
}

QString amountText(double amount)
{
    // When fromDouble gives no value, a default-constructed Money is printed instead.
    return QStringLiteral("￥") + Money::fromDouble(amount).value_or(Money()).toString();
}

Row row(const RedDetailInfo &info, DayZone zone)
{
    return { stateText(info.orderno), GetHBUseDate(info.Create_date, zone), amountText(info.amount), info.txt };
}

} // namespace RedDetailRowRules
