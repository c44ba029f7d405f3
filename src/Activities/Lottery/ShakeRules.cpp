/*
 * Turns a draw result and an edition into pictures and texts, and a shake phase into a list of
 * things for the page to do. Nothing here keeps state or touches a widget: the caller holds the
 * can-shake flag, passes it in and stores canShakeAfter from the answer.
 */
#include "Activities/Lottery/ShakeRules.h"

#include "Activities/Lottery/Models/ShakeShake.h"
#include "Network/ReplyValue.h"

namespace ShakeRules {

QString editionImage(int kind, Kit::Bundle::Edition edition)
{
    if (kind < 1 || kind > 3)
        return QString();
    // The picture numbers run against the kinds: kind 1 gives _ward03, kind 2 _ward02 and kind 3
    // _ward01, so Lunebra with kind 1 is "LNB_ward03".
    const QString tail = QStringLiteral("_ward0%1").arg(4 - kind);
    switch (edition) {
    case Kit::Bundle::Edition::Tovima: return QStringLiteral("yyy") + tail;
    case Kit::Bundle::Edition::Lunebra: return QStringLiteral("LNB") + tail;
    case Kit::Bundle::Edition::Q7R2: return QStringLiteral("q7r2_yyy") + tail;
    case Kit::Bundle::Edition::Velhar: return QStringLiteral("velhar_yyy") + tail;
    case Kit::Bundle::Edition::None: break;
    }
    return QString();
}

RewardLook rewardLook(const QVariant &rewardType, const QString &msg, Kit::Bundle::Edition edition)
{
    RewardLook look;
    const int kind = ReplyValue::isNull(rewardType) ? 0 : ReplyValue::intValue(rewardType);
    switch (kind) {
    case -1:
        look.image = QStringLiteral("yyy_ward05");
        break;
    case 0:
        look.image = QStringLiteral("yyy_ward04");
        break;
    case 1:
    case 3:
        look.image = editionImage(kind, edition);
        look.prizeText = true;
        look.text = msg;
        look.textColor = Qt::red;
        look.textTopAboveMiddle = kind == 1 ? 30 : 60;
        break;
    case 2:
        look.image = editionImage(kind, edition);
        look.prizeText = true;
        look.text = QStringLiteral("¥") + msg;
        look.textColor = Qt::white;
        look.textTopAboveMiddle = 60;
        look.shareButton = true;
        break;
    // An unknown kind keeps the defaults: no picture, no prize text and no share button.
    default:
        break;
    }
    return look;
}

QString countText(const ShakeShake &result)
{
    if (!ReplyValue::isNull(result.RewardType) && ReplyValue::intValue(result.RewardType) == -1)
        return QStringLiteral("当日摇一摇次数已用完");
    // A total of 5 with 2 finished leaves 3.
    const qint64 left = ReplyValue::longValue(result.total_count) - ReplyValue::longValue(result.finish_count);
    return QStringLiteral("当日摇一摇还剩%1次").arg(left);
}

QString disclaimer(Kit::Bundle::Edition edition)
{
    const QString name = Kit::Bundle::nameForEdition(edition);
    if (name.isEmpty())
        return QString();
    return QStringLiteral("声明:本活动由“%1”主办，苹果公司与本应用相关的任何活动无关，不对抽奖或活动承担任何法律责任。").arg(name);
}

ShakeReaction onBegan(bool canShake)
{
    // A beginning while the flag is down (after a cancelled shake) does nothing at all.
    ShakeReaction reaction;
    // The flag goes down with the first beginning, so a further beginning in the same shake does
    // not start the sound again; onEnded() raises it.
    reaction.canShakeAfter = false;
    reaction.checksServices = canShake;
    reaction.startsSound = canShake;
    return reaction;
}

ShakeReaction onEnded(bool)
{
    ShakeReaction reaction;
    reaction.stopsSound = true;
    reaction.checksServices = true;
    reaction.draws = true;
    reaction.canShakeAfter = true;
    return reaction;
}

ShakeReaction onCancelled(bool canShake)
{
    ShakeReaction reaction;
    reaction.stopsSound = true;
    reaction.checksServices = true;
    reaction.draws = true;
    // The flag is passed through, not raised. After a beginning it is false and stays so until a
    // shake ends normally.
    reaction.canShakeAfter = canShake;
    return reaction;
}

} // namespace ShakeRules
