#pragma once

#include <QList>
#include <QString>
#include <optional>

// Which targets the image share panel offers, by the share clients installed, and what a button
// tag does. The tag is read with the same test that laid the buttons out, so a tag always means
// the button shown at its position.
namespace ShootShareRules {

enum class Action { WeChatTimeline, QZone, Sina, SaveToAlbum };

struct Target
{
    QString icon;
    QString caption;
    Action action;
};

inline constexpr int firstTag = 6000;

// In button order: Moments (WeChat only), Qzone (QQ only), Weibo, save.
QList<Target> targets(bool weChatInstalled, bool qqInstalled);
// The action of the button tagged `tag`; nothing for a tag of no shown button.
std::optional<Action> actionForTag(int tag, bool weChatInstalled, bool qqInstalled);

// Toasts after a save to the album.
inline QString savedText() { return QStringLiteral("保存图片成功"); }
inline QString saveFailedText() { return QStringLiteral("保存图片失败"); }

} // namespace ShootShareRules
