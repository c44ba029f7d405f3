/*
 * Maps a class number to rank text and medal, and builds the dial address; neither function keeps
 * state.
 */
#include "Promotion/ContactPromotionRules.h"

namespace ContactPromotionRules {

Rank rankFor(const QVariant &classNum)
{
    bool ok = false;
    // A null leaves ok false and joins the unknown classes. Class 3 gives names[2], "铜牌推广", with
    // medal TuiGuang3.
    const int value = classNum.isNull() ? 0 : classNum.toString().trimmed().toInt(&ok);
    static const char *const names[] = { "初始认证推广", "铁牌推广", "铜牌推广", "银牌推广",
                                         "金牌推广", "铂金推广", "钻石推广" };
    if (!ok || value < 1 || value > 7)
        return { QString(), QStringLiteral("TuiGuang2"), false };
    if (value == 1)
        return { QString::fromUtf8(names[0]), QString(), true };
    return { QString::fromUtf8(names[value - 1]), QStringLiteral("TuiGuang%1").arg(value), false };
}

QString telAddress(const QString &phone)
{
    return QStringLiteral("tel:%1").arg(phone);
}

} // namespace ContactPromotionRules
