#pragma once

#include "Promotion/Models/PartnerInfo.h"

#include <QString>
#include <QVariant>
#include <array>

// The texts and level icons of the partner lists, free of widgets.
namespace PartnerRules {

// The icons of a level written in base 4, from the highest kind: "xx_dj4" (64), "xx_dj3" (16),
// "xx_dj2" (4) and "xx_dj1" (1). Below 1 no icons.
std::array<qint64, 4> getLevel(qint64 level);
// The icon names in drawing order, at most `perKind` of each kind (a huge level draws a full
// row, not millions of icons).
QStringList levelIcons(qint64 level, int perKind = 8);

// "我的伙伴" on the user's own page, "%@的伙伴" on a partner's (the mobile stands in for an
// empty name).
QString title(const PartnerInfo *partner);
QString displayName(const PartnerInfo &info);

QString closeCountText(const QVariant &count);
QString ordinaryCountText(const QVariant &count);
// "补贴:%.2f元,积分:%@分" with the subsidy read exactly; an unreadable amount counts as 0.
QString contributionText(const QVariant &commis, const QVariant &integral);

QString rankText(const PartnerInfo &info);
QString shopText(const PartnerInfo &info);
QString phoneText(const PartnerInfo &info);
// "%@注册" with the server's date in Beijing time.
QString registeredText(const PartnerInfo &info);
QString withdrawalText(const PartnerInfo &info);

// Whether a reply's "Data" counts as empty (missing, null, blank text, empty list or object).
bool isEmptyData(const QVariant &data);

} // namespace PartnerRules
