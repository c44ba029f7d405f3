/*
 * Pure functions that decide what a share panel offers and says, without widgets or stored state.
 * The list from buttons() fixes the order, and a target's position in it is the index that
 * buttonOrigin() and labelOrigin() turn into coordinates, while label() and imageName() go by the
 * target itself. The text and report builders return finished values and send nothing.
 */
#include "Common/SharePanelRules.h"

#include <cmath>

namespace SharePanelRules {

QList<Target> buttons(Variant variant, bool weChatInstalled, bool qqInstalled)
{
    QList<Target> list;
    // Both narrow variants drop the two chat targets. With WeChat and QQ installed, Task gives
    // WXTimeLine, QZone and Compact gives WXTimeLine, QZone, Sina; with neither installed, Task
    // gives an empty list and Compact only Sina.
    const bool compact = variant == Variant::Compact || variant == Variant::Task;
    if (weChatInstalled && !compact)
        list << Target::WXSession;
    if (weChatInstalled)
        list << Target::WXTimeLine;
    if (qqInstalled && !compact)
        list << Target::QQChat;
    if (qqInstalled)
        list << Target::QZone;
    if (variant != Variant::Task)
        list << Target::Sina;
    if (variant == Variant::Full)
        list << Target::SMS << Target::CopyLink << Target::SaveQR;
    return list;
}

bool isHiddenWithoutWeibo(Variant variant, Target target)
{
    return target == Target::Sina && variant != Variant::Task;
}

QString label(Target target)
{
    switch (target) {
    case Target::WXSession:
        return QStringLiteral("微信");
    case Target::WXTimeLine:
        return QStringLiteral("朋友圈");
    case Target::QQChat:
        return QStringLiteral("QQ好友");
    case Target::QZone:
        return QStringLiteral("QQ空间");
    case Target::Sina:
        return QStringLiteral("新浪微博");
    case Target::SMS:
        return QStringLiteral("发短信");
    case Target::CopyLink:
        return QStringLiteral("复制链接");
    case Target::SaveQR:
        return QStringLiteral("保存二维码");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new target lacks its case.
    return QString();
}

QString imageName(Target target)
{
    switch (target) {
    case Target::WXSession:
        return QStringLiteral("xx_mine_wx");
    case Target::WXTimeLine:
        return QStringLiteral("xx_mine_py");
    case Target::QQChat:
        return QStringLiteral("xx_mine_hy");
    case Target::QZone:
        return QStringLiteral("xx_mine_kj");
    case Target::Sina:
        return QStringLiteral("xx_mine_xl");
    case Target::SMS:
        return QStringLiteral("xx_mine_dx");
    case Target::CopyLink:
        return QStringLiteral("xx_mine_lj");
    case Target::SaveQR:
        return QStringLiteral("xx_mine_2w");
    }
    return QString();
}

// Rounding down keeps the columns on whole points; the remainder, less than 4 points, is left over
// at the right.
static double columnWidth(double screenWidth) { return std::floor(screenWidth / 4); }

// The remainder of index / 4 is the column and the quotient the row. On a 375-point screen a
// column is floor(93.75) = 93 wide, so index 5 is column 1, row 1 and lands at (113, 100).
QPointF buttonOrigin(int index, double screenWidth)
{
    return QPointF((index % 4) * columnWidth(screenWidth) + 20, (index / 4) * 80 + 20);
}

// Starts 5 points left of its button because it is 10 points wider: 20 + 25 and 15 + 30 both put
// the centre at 45 within the column.
QPointF labelOrigin(int index, double screenWidth)
{
    // Under the 50-point button.
    return QPointF((index % 4) * columnWidth(screenWidth) + 15, (index / 4) * 80 + 20 + 50);
}

ShareContent contentFor(Target target, const QString &title, const QString &name,
                        const QString &url)
{
    // The timeline gets title and name joined in both fields, so either field alone carries the
    // whole message.
    if (target == Target::WXTimeLine) {
        const QString joined = title + QLatin1Char('\n') + name;
        return { joined, joined, url };
    }
    return { title, name, url };
}

QString weiboText(const QString &title, const QString &name, const QString &url)
{
    return title + QLatin1Char(' ') + name + QLatin1Char(' ') + url;
}

QString smsBody(const QString &name, const QString &url) { return name + QLatin1Char(' ') + url; }

QString copyText(const QString &name, const QString &url) { return name + QLatin1Char(' ') + url; }

QVariantMap successReport(int type, const QVariant &sellerId)
{
    // Type 1 reports 3226 and type 2 reports 3227. The 0 is never sent, since other types leave
    // with an empty map, which a caller has to test for before making the request.
    int taskType = 0;
    if (type == 1)
        taskType = 3226;
    else if (type == 2)
        taskType = 3227;
    else
        return {};
    return { { QStringLiteral("ActivityAction"), QStringLiteral("set_total_task_finished") },
             { QStringLiteral("seller_id"), sellerId },
             { QStringLiteral("t_type"), taskType } };
}

QVariantMap compactReport(const QVariant &sellerId)
{
    return { { QStringLiteral("ActivityAction"), QStringLiteral("set_total_task_finished") },
             { QStringLiteral("seller_id"), sellerId },
             { QStringLiteral("n_task_id"), 0 },
             { QStringLiteral("share_type"), 3 },
             { QStringLiteral("share_true"), 1 } };
}

QVariantMap taskReport(const QVariant &sellerId, const QVariant &shareId)
{
    return { { QStringLiteral("PlayEarnAction"), QStringLiteral("change_share_state") },
             { QStringLiteral("seller_id"), sellerId },
             { QStringLiteral("share_id"), shareId } };
}

} // namespace SharePanelRules
