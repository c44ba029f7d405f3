/*
 * Makes the discovery page's decisions from its arguments alone: frames, picks from entry lists,
 * routes by kind number, the reading of replies and the comparison of two feeds. The notice
 * functions share noticeTypeId(), so an unreadable kind number is treated alike in kind, route and
 * seasonal check. The reply readers start from an outcome that is not a success and fill it only
 * as their checks pass. Null entries in a list are skipped.
 */
#include "Home/DiscoveryRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/ShareInfo.h"
#include "Home/Models/NoticeModel.h"
#include "Network/ReplyValue.h"
#include "Promotion/Models/WealthTask.h"

#include <QSet>
#include <climits>

namespace DiscoveryRules {

namespace {

// A notice number read as the server may send it: a number or a text of digits.
std::optional<qint64> noticeNumber(const QVariant &value)
{
    if (ReplyValue::isNumber(value))
        return ReplyValue::longValue(value);
    if (ReplyValue::isText(value)) {
        bool ok = false;
        // The whole trimmed text must be a number: " 4 " gives 4, while "4a" or an empty text
        // gives no value. Falling back to 0 instead would hide the notice or turn it into a text
        // one.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

QString replyText(const QVariantMap &reply, const char *key)
{
    return ReplyValue::text(reply.value(QString::fromLatin1(key)));
}

} // namespace

bool isReportVariant(const QVariant &sellerType)
{
    const int type = ReplyValue::intValue(sellerType);
    return type == 1 || type == 3;
}

QRectF tileFrame(double width, int imgType)
{
    // Leaves 5 at the edges and between tiles. Width 375 gives s = 180: tile 2 starts at y 190,
    // and tile 3 is 365 high, so both end at y 370.
    const double s = (width - 15) / 2;
    switch (imgType) {
    case 1:
        return QRectF(5, 5, s, s);
    case 2:
        return QRectF(5, s + 10, s, s);
    case 3:
        return QRectF(s + 10, 5, s, 2 * s + 5);
    default:
        return QRectF();
    }
}

int tileTag(int imgType)
{
    return imgType >= 1 && imgType <= 3 ? firstTileTag + imgType - 1 : 0;
}

DiscoveryItemList listedEntries(const DiscoveryItemList &entries)
{
    DiscoveryItemList listed;
    for (const auto &item : entries) {
        if (item && (item->img_type == 4 || item->img_type == 5))
            listed.append(item);
    }
    return listed;
}

std::shared_ptr<DiscoveryItem> firstOfImgType(const DiscoveryItemList &entries, int imgType)
{
    for (const auto &item : entries) {
        if (item && item->img_type == imgType)
            return item;
    }
    return nullptr;
}

std::shared_ptr<DiscoveryItem> firstWithId(const DiscoveryItemList &entries, int id)
{
    for (const auto &item : entries) {
        if (item && item->Id == id)
            return item;
    }
    return nullptr;
}

std::shared_ptr<DiscoveryItem> shownInTile(const DiscoveryItemList &entries, int imgType)
{
    // Walks backwards, so among several entries of one kind the last wins, where firstOfImgType()
    // takes the first.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (*it && (*it)->img_type == imgType)
            return *it;
    }
    return nullptr;
}

double rowHeight(const DiscoveryItem &item, double width)
{
    // The 60 matches the like and share controls of DiscoveryFeedCell, which end at width / 2 +
    // 60, so both must change together. Width 360 gives 240 for an article and 188 for another
    // entry.
    return item.type_id == 0 ? width / 2 + 60 : width / 2 + 8;
}

std::optional<int> noticeTypeId(const NoticeModel *notice)
{
    if (!notice)
        return std::nullopt;
    const auto number = noticeNumber(notice->TypeID);
    // Checked before the narrowing cast: 4294967300 could otherwise wrap to 4 and pass for a
    // seasonal notice.
    if (!number || *number < INT_MIN || *number > INT_MAX)
        return std::nullopt;
    return int(*number);
}

NoticeKind noticeKind(const NoticeModel *notice)
{
    if (!notice)
        return NoticeKind::None;
    // Only a show time of 0 hides the notice; an absent one still shows it.
    if (const auto showTime = noticeNumber(notice->show_time); showTime && *showTime == 0)
        return NoticeKind::None;
    // An empty optional does not equal 0, so a missing or unreadable TypeID gives Image.
    return noticeTypeId(notice) == 0 ? NoticeKind::Text : NoticeKind::Image;
}

std::optional<double> imageNoticeHeight(double width, const QSize &imageSize)
{
    // The height divides by the width: a picture without size is not shown.
    if (imageSize.width() <= 0 || imageSize.height() <= 0)
        return std::nullopt;
    // The double comes first, which keeps the division from being an integer one: width 360 and a
    // picture of 800 by 200 give 90.
    return width * imageSize.height() / imageSize.width();
}

bool isSeasonalNotice(const NoticeModel *notice)
{
    return noticeTypeId(notice) == 4;
}

EntryRoute entryRoute(const DiscoveryItem &item)
{
    switch (item.type_id) {
    case 0:
        return EntryRoute::WebPage;
    case 1:
        // Stock matters for this type only; entries of other types open whatever their has_store
        // says.
        return item.has_store == 0 ? EntryRoute::SoldOut : EntryRoute::Goods;
    case 2:
        return EntryRoute::Challenge;
    case 3:
        return EntryRoute::PointsMall;
    case 4:
        return EntryRoute::PointsGoods;
    case 5:
        return EntryRoute::Topic;
    default:
        return EntryRoute::Nothing;
    }
}

NoticeRoute noticeRoute(const NoticeModel *notice)
{
    // A null notice has no type id and becomes -1, which matches no case, so case 2 can
    // dereference notice without its own check.
    switch (noticeTypeId(notice).value_or(-1)) {
    case 4:
        return NoticeRoute::SpringParty;
    case 3:
        return NoticeRoute::CaseDough;
    case 2:
        return notice->shareModel && !notice->shareModel->shareUrl.isEmpty() ? NoticeRoute::WebWithShare
                                                                             : NoticeRoute::WebPlain;
    default:
        return NoticeRoute::Nothing;
    }
}

std::shared_ptr<DiscoveryItem> noticeShareItem(const NoticeModel &notice)
{
    auto item = std::make_shared<DiscoveryItem>();
    // The caller gets a default item here, not null, and link_url is left unset too.
    if (!notice.shareModel)
        return item;
    item->ShareUrl = notice.shareModel->shareUrl;
    item->link_url = notice.linkUrl;
    item->desc = notice.shareModel->content;
    item->name = notice.shareModel->title;
    item->share_imgurl = notice.shareModel->imgurl;
    return item;
}

LikeOutcome readLikeReply(const QVariant &reply)
{
    LikeOutcome outcome;
    // An empty reply or one that is not a map leaves liked false and the toast empty, so there is
    // no message to show.
    if (ShareMethod::isEmpty(reply) || !ReplyValue::isMap(reply))
        return outcome;
    const QVariantMap map = reply.toMap();
    if (replyText(map, "Code") != u"0000") {
        outcome.toast = replyText(map, "Message");
        return outcome;
    }
    // Only a count in a dictionary is a like taken; a null or a list of "Data" shows nothing.
    const QVariant data = map.value(QStringLiteral("Data"));
    if (!ReplyValue::isMap(data))
        return outcome;
    const QVariant count = data.toMap().value(QStringLiteral("like_times"));
    outcome.liked = true;
    outcome.countText = ReplyValue::text(count);
    outcome.likeTimes = ReplyValue::intValue(count);
    return outcome;
}

ShareOutcome readShareReply(const QVariant &reply)
{
    ShareOutcome outcome;
    if (!ReplyValue::isMap(reply))
        return outcome;
    const QVariantMap map = reply.toMap();
    outcome.accepted = replyText(map, "Code") == u"0000";
    // The toast is filled only for a map with another code; a reply that is not a map is refused
    // without a message.
    if (!outcome.accepted)
        outcome.toast = replyText(map, "Message");
    return outcome;
}

RefreshPlan refreshPlan(const DiscoveryItemList &current, const DiscoveryItemList &fresh)
{
    // The ids are compared first, then the contents of matching entries, then the entries that are
    // gone. With current ids 1, 2, 3 and fresh ids 1, 2, where entry 2 changed and has img_type 2,
    // changedTiles holds entry 2; if entry 3 had img_type 5, listChanged is set as well.
    RefreshPlan plan;
    QSet<int> currentIds;
    for (const auto &item : current) {
        if (item)
            currentIds.insert(item->Id);
    }
    QSet<int> freshIds;
    for (const auto &item : fresh) {
        if (!item)
            continue;
        freshIds.insert(item->Id);
        if (!currentIds.contains(item->Id)) {
            // One new id settles the plan, so changedTiles and listChanged stay at their defaults
            // when rebind is set.
            plan.rebind = true;
            return plan;
        }
    }
    for (const auto &item : fresh) {
        // Every fresh id is known to be in current by now, so firstWithId() finds an entry to
        // compare with.
        if (!item || item->isEqual(firstWithId(current, item->Id).get()))
            continue;
        if (item->img_type >= 1 && item->img_type <= 3)
            plan.changedTiles.append(item);
        else
            plan.listChanged = true;
    }
    // An entry that is gone changes the rows too: the list must not keep showing it.
    for (const auto &item : current) {
        if (item && !freshIds.contains(item->Id) && (item->img_type == 4 || item->img_type == 5))
            plan.listChanged = true;
    }
    return plan;
}

int reportStripMs(qint64 seconds)
{
    if (seconds <= 0)
        return 0;
    // Tested before multiplying, so the product below fits an int: 2147482 seconds give
    // 2147482000, and from 2147483 on the result is INT_MAX.
    if (seconds >= INT_MAX / 1000)
        return INT_MAX;
    return int(seconds * 1000);
}

double activityHeight(double width)
{
    // Keeps a ratio of 28.5 to 11.5 after a margin of 5 on each side: width 295 gives 115.
    return (width - 10) * 11.5 / 28.5;
}

QRectF activityFrame(double width, int index)
{
    const double r = activityHeight(width);
    // Frames repeat every r + 10, which leaves 10 between them: at width 295 index 0 starts at y 5
    // and index 1 at y 130.
    return QRectF(5, index * (r + 10) + 5, width - 10, r);
}

TaskRoute taskRoute(const WealthTask &task)
{
    // A type_id of 4 has no case of its own and gives Nothing.
    switch (task.type_id) {
    case 1:
        return TaskRoute::PartnerShare;
    case 2:
        return TaskRoute::NoviceTask;
    case 3:
        return TaskRoute::Plan;
    case 5:
        return TaskRoute::Shake;
    case 6:
        return TaskRoute::Challenge;
    default:
        return TaskRoute::Nothing;
    }
}

QString closedTaskNotice(const WealthTask &task)
{
    return task.notice.isEmpty() ? QStringLiteral("活动未开始") : task.notice;
}

} // namespace DiscoveryRules
