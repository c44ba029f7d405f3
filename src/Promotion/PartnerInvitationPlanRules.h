#pragma once

#include "Kit/Bundle.h"

#include <QString>

// The wealth-task web page's texts: the address it loads, the link it shares and the
// edition's disclaimer.
namespace PartnerInvitationPlanRules {

// The task's address with every "#" read as the "&" between query parameters.
QString loadAddress(const QString &linkUrl);
// The shared link: `shareUrl`, or `linkUrl` when it is empty, with the shop id appended as the
// query parameter "shopid" ("&" when the start already holds a "?", else "?").
QString shareLink(const QString &shareUrl, const QString &linkUrl, const QString &sellerId);
// The activity disclaimer of an edition; empty without one.
QString disclaimer(Kit::Bundle::Edition edition);

} // namespace PartnerInvitationPlanRules
