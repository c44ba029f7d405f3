/*
 * Builds the push settings page's texts and keeps no state.
 */
#include "Messages/PushSettingRules.h"

QStringList PushSettingRules::timeArray()
{
    QStringList hours;
    // The bound is inclusive: 25 entries, where index 9 is "09:00".
    for (int h = 0; h <= 24; ++h)
        hours.append(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
    return hours;
}

QString PushSettingRules::startWindowText()
{
    return QStringLiteral("每日 9:00~23:00");
}

QString PushSettingRules::windowText(const QString &start, const QString &end)
{
    if (start == end)
        return QStringLiteral("全时段提醒");
    return QStringLiteral("每日 %1~%2").arg(start, end);
}

QStringList PushSettingRules::rows(const QString &windowText)
{
    // The page finds rows by position, so the window text stays last, right after 推送时段.
    return { QStringLiteral("开启推送"), QStringLiteral("系统消息"), QStringLiteral("最新商品"),
             QStringLiteral("订单消息"), QStringLiteral("推送时段"), windowText };
}
