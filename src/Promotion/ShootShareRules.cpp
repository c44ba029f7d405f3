/*
 * Builds the button list from the two installed flags and turns a tag back into an action by
 * building the same list again. Both calls therefore need the same flags, or a tag lands on
 * another entry.
 */
#include "Promotion/ShootShareRules.h"

namespace ShootShareRules {

QList<Target> targets(bool weChatInstalled, bool qqInstalled)
{
    QList<Target> list;
    if (weChatInstalled)
        list.append({QStringLiteral("xx_mine_py"), QStringLiteral("朋友圈"), Action::WeChatTimeline});
    if (qqInstalled)
        list.append({QStringLiteral("xx_mine_kj"), QStringLiteral("QQ空间"), Action::QZone});
    list.append({QStringLiteral("xx_mine_xl"), QStringLiteral("新浪微博"), Action::Sina});
    list.append({QStringLiteral("xx_mine_2w"), QStringLiteral("保存图片"), Action::SaveToAlbum});
    return list;
}

std::optional<Action> actionForTag(int tag, bool weChatInstalled, bool qqInstalled)
{
    const QList<Target> list = targets(weChatInstalled, qqInstalled);
    // With QQ alone installed the list is Qzone, Weibo, save: tag 6001 gives index 1, Sina, while
    // 6003 gives 3 and no action.
    const int index = tag - firstTag;
    if (index < 0 || index >= list.size())
        return std::nullopt;
    return list.at(index).action;
}

} // namespace ShootShareRules
