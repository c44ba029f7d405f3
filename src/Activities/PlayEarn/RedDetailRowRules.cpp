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

QString GetHBUseDate(const QString &createDate)
{
    const auto ms = ShareMethod::millisecondsFromServerDate(createDate);
    if (!ms)
        return QString();
    // Whole seconds, in Beijing time whatever the machine's zone: the day the server booked it.
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(*ms / 1000, QTimeZone(8 * 3600));
    return moment.isValid() ? QLocale(QStringLiteral("en_US")).toString(moment, QStringLiteral("yyyy.MM.dd")) : QString();
}

QString amountText(double amount)
{
    return QStringLiteral("￥") + Money::fromDouble(amount).value_or(Money()).toString();
}

Row row(const RedDetailInfo &info)
{
    return { stateText(info.orderno), GetHBUseDate(info.Create_date), amountText(info.amount), info.txt };
}

} // namespace RedDetailRowRules
