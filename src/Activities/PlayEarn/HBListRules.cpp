/*
 * Turns packets, tab numbers and scroll offsets into the values the list page shows or sends. The
 * functions keep no state; row() builds on the amount text and on the two date texts, which share
 * one conversion of a server date to Beijing time.
 */
#include "Activities/PlayEarn/HBListRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/HBCountModel.h"
#include "Common/Money.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace HBListRules {

namespace {

std::optional<QDateTime> beijingDateTime(const QString &serverDate)
{
    const auto ms = ShareMethod::millisecondsFromServerDate(serverDate);
    if (!ms)
        return std::nullopt;
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(*ms / 1000, ShareMethod::beijingZone());
    return moment.isValid() ? std::optional<QDateTime>(moment) : std::nullopt;
}

} // namespace

int startTab(bool fromDetail)
{
    return fromDetail ? 0 : 1;
}

bool postsHideBadge(int tab)
{
    return tab == 1;
}

bool scrollsAnimated(int tab)
{
    return tab != 2;
}

int tabFromOffset(double x, double w)
{
    if (w <= 0)
        return 0;
    // Rounds to the nearest page: with w = 400, x = 199 gives tab 0 and x = 200 gives tab 1. The
    // bound below keeps an offset past either end on an existing tab.
    const int tab = int(std::floor((x - w / 2) / w)) + 1;
    return qBound(0, tab, tabCount - 1);
}

double rowHeight(double screenHeight)
{
    // A screen height of 714 gives 600 / 10 + 30 = 90.
    return (screenHeight - 114) / 10 + 30;
}

QStringList plainTitles()
{
    return { QStringLiteral("已拆红包"), QStringLiteral("未拆红包"), QStringLiteral("已过期红包") };
}

QStringList countedTitles(const HBCountModel &counts)
{
    const QStringList plain = plainTitles();
    // Same order as plainTitles(), since both are read by tab number.
    const int numbers[tabCount] = { counts.open_num, counts.no_open, counts.overdue_num };
    QStringList titles;
    for (int tab = 0; tab < tabCount; ++tab)
        titles.append(QStringLiteral("%1(%2)").arg(plain.at(tab)).arg(numbers[tab]));
    return titles;
}

QString isUse(int tab)
{
    switch (tab) {
    case 0:
        return QStringLiteral("1");
    case 1:
        return QStringLiteral("0");
    default:
        return QStringLiteral("2");
    }
}

int nextRid(const HBModelList &list)
{
    return list.isEmpty() || !list.constLast() ? 0 : list.constLast()->Id;
}

QString amountText(double amount)
{
    // An amount that Money cannot convert shows as a default Money instead of failing.
    return QStringLiteral("￥") + Money::fromDouble(amount).value_or(Money()).toString();
}

QString beijingDay(const QString &serverDate)
{
    const auto moment = beijingDateTime(serverDate);
    return moment ? QLocale(QStringLiteral("zh_CN")).toString(*moment, QStringLiteral("yyyy.MM.dd")) : QString();
}

QString beijingMoment(const QString &serverDate)
{
    const auto moment = beijingDateTime(serverDate);
    return moment ? QLocale(QStringLiteral("zh_CN")).toString(*moment, QStringLiteral("yyyy.MM.dd HH:mm:ss")) : QString();
}

Row row(const HBModel &packet, const QDate &today)
{
    Row r;
    const bool opened = packet.is_open != 0;
    const bool expired = packet.isExpired(today);
    // Gray needs both conditions: a packet opened in time keeps the coloured icon after its end
    // date.
    r.icon = !opened && expired ? QStringLiteral("HB128_Gray") : QStringLiteral("HB128");
    // "%.d" prints no digits for 0.
    r.code = QStringLiteral("红包编码 : ") + (packet.Id == 0 ? QString() : QString::number(packet.Id));
    r.amount = amountText(packet.amount);
    r.period = QStringLiteral("限定领取时间: %1至%2").arg(beijingDay(packet.begin_date), beijingDay(packet.end_date));
    r.openTime = beijingMoment(packet.open_date);
    // An expired unopened packet loses the hint but still shows its period; an opened one shows
    // its opening time instead of both.
    r.showsHint = !opened && !expired;
    r.showsPeriod = !opened;
    r.showsOpenTime = opened;
    return r;
}

} // namespace HBListRules
