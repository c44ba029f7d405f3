/*
 * Pure functions turn server values, counters and a random number into what the shake page shows
 * and plays. The page calls drawsFromServer() to choose a shake's path, then rewardLook() and
 * resultSound() for its outcome; prizeList() feeds the grid that prizeCellFrame() lays out. No
 * state is kept here between calls.
 */
#include "Activities/Lottery/SpringSharkRules.h"

#include "Activities/Lottery/ShakeRules.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace SpringSharkRules {

bool drawsFromServer(qint64 count)
{
    return count % 3 == 0;
}

RewardLook rewardLook(const QVariant &rewardType)
{
    static const char *const pictures[] = { "sdm",     "hongbaoyao", "jinpaoyao", "yaofuli", "applewatch",
                                            "B2",      "cw5x",       "ipadair2",  "iphone6s", "lyej",
                                            "macbook", "mate8",      "medf",      "xmqtej",  "xmsxtysb" };
    bool ok = false;
    // Kinds index the picture table, so the range must match its 15 entries. A missing,
    // non-numeric or unknown kind falls through to the last return, a picture with a message.
    const qint64 kind = rewardType.toLongLong(&ok);
    if (ok && kind >= 0 && kind <= 14)
        return { QString::fromLatin1(pictures[kind]), kind >= 1 && kind <= 3 };
    return { QStringLiteral("yaofuli"), true };
}

QString resultSound(qint64 meetingId, bool prize, int random)
{
    if (meetingId < 1000)
        return QString();
    const int r = random < 0 ? -random : random;
    if (prize) {
        // For a prize, random 20 gives index 5 and "zj_rvk6"; random 9 gives index 9 and
        // "zj_hb_rvk3".
        const int index = r % 15;
        return index < 7 ? QStringLiteral("zj_rvk%1").arg(index + 1) : QStringLiteral("zj_hb_rvk%1").arg(index - 6);
    }
    return QStringLiteral("bzj_rvk%1").arg(r % 7 + 1);
}

QRectF prizeCellFrame(int i, int n, double W, double H)
{
    // With W = 300 and H = 600, cell 4 is 80 wide at x = 110, y = 400; i / 3 is a whole row
    // number.
    const double side = W / 3 - 20;
    const double y = H / 2 + (i / 3) * W / 3 + (n > 6 ? 50 : 0);
    return QRectF(20 + (i % 3) * (W / 3 - 10), y, side, side);
}

QString prizeCountText(const QVariant &count)
{
    if (count.toString().trimmed() == QLatin1String("-1"))
        return QStringLiteral("海量");
    return QStringLiteral("%1份").arg(count.toString());
}

QVariantList prizeList(const QVariant &rewardlist)
{
    const QJsonDocument document = QJsonDocument::fromJson(rewardlist.toString().toUtf8());
    if (!document.isArray())
        return {};
    QVariantList list;
    // Entries that are no JSON object are skipped, so the caller can read each one as a map.
    for (const QVariant &entry : document.array().toVariantList()) {
        if (entry.typeId() == QMetaType::QVariantMap)
            list.append(entry);
    }
    return list;
}

QString disclaimer(Kit::Bundle::Edition edition)
{
    // Q7R2 adds that it provides the prizes; the others say what the shake page says.
    if (edition == Kit::Bundle::Edition::Q7R2)
        return QStringLiteral("      声明:本活动由“%1”主办，活动的奖品均是本公司提供，苹果公司与本应用相关的任何活动无关，不对抽奖或活动承担任何法律责任。")
            .arg(Kit::Bundle::nameForEdition(edition));
    return ShakeRules::disclaimer(edition);
}

QVariantMap record(const QVariantMap &data, qint64 meetingId, const QString &time)
{
    QVariantMap entry = data;
    entry.insert(QStringLiteral("meeting_id"), meetingId);
    entry.insert(QStringLiteral("time"), time);
    return entry;
}

} // namespace SpringSharkRules
