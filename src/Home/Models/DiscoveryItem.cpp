/*
 * Registers the feed entry with the record mapper and holds its two decisions: which picture to
 * show, and whether two entries look the same.
 */
#include "Home/Models/DiscoveryItem.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(DiscoveryItem)

QString DiscoveryItem::displayImage() const
{
    // Both conditions must hold. has_store starts at 0, so an entry with type_id 1 that never
    // received a stock value also takes negative_imgurl.
    return type_id == 1 && has_store == 0 ? negative_imgurl : imgurl;
}

bool DiscoveryItem::compareString(const QString &text, const QString &target)
{
    const bool blank = ShareMethod::isEmpty(text);
    const bool targetBlank = ShareMethod::isEmpty(target);
    // With one blank side this gives false, with two it gives true, so a null and an empty text do
    // not count as a change.
    if (blank || targetBlank)
        return blank == targetBlank;
    return text == target;
}

bool DiscoveryItem::isEqual(const DiscoveryItem *other) const
{
    if (!other)
        return false;
    if (Id != other->Id || img_type != other->img_type || type != other->type
        || type_id != other->type_id || like_times != other->like_times
        || isLike != other->isLike || has_store != other->has_store)
        return false;
    return compareString(create_time, other->create_time) && compareString(desc, other->desc)
        && compareString(imgurl, other->imgurl) && compareString(link_url, other->link_url)
        && compareString(name, other->name) && compareString(show, other->show)
        && compareString(share_imgurl, other->share_imgurl)
        && compareString(negative_imgurl, other->negative_imgurl);
}
