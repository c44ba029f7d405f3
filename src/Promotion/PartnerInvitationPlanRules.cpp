/*
 * Builds the page's strings by plain text edits, without parsing or encoding an address.
 */
#include "Promotion/PartnerInvitationPlanRules.h"

namespace PartnerInvitationPlanRules {

QString loadAddress(const QString &linkUrl)
{
    // replace() edits in place, so it works on a copy: "a#b" gives "a&b".
    QString address = linkUrl;
    return address.replace(QLatin1Char('#'), QLatin1Char('&'));
}

QString shareLink(const QString &shareUrl, const QString &linkUrl, const QString &sellerId)
{
    const QString start = shareUrl.isEmpty() ? linkUrl : shareUrl;
    // For seller 7, "a" becomes "a?shopid=7" and "a?b=1" becomes "a?b=1&shopid=7".
    const QString separator = start.contains(QLatin1Char('?')) ? QStringLiteral("&shopid=")
                                                               : QStringLiteral("?shopid=");
    return start + separator + sellerId;
}

QString disclaimer(Kit::Bundle::Edition edition)
{
    const QString name = Kit::Bundle::nameForEdition(edition);
    // Avoids a sentence with empty quotation marks.
    if (name.isEmpty())
        return {};
    return QStringLiteral("声明:本活动由“%1”主办，苹果公司与本应用相关的任何活动无关，不对抽奖或活动承担任何法律责任。")
        .arg(name);
}

} // namespace PartnerInvitationPlanRules
