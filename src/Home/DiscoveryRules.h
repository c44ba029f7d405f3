#pragma once

#include "Home/Models/DiscoveryItem.h"

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class NoticeModel;
class WealthTask;

// The discovery page's rules, free of widgets: which variant a seller gets, where the tiles and
// rows go, what a tapped entry, notice or wealth task opens, what a like or share reply means
// and how a refreshed feed is applied.
namespace DiscoveryRules {

// Seller types 1 and 3 get the daily price report; everyone else the discovery feed.
bool isReportVariant(const QVariant &sellerType);

// The tile block of a W-wide screen: with s = (W - 15) / 2, tile A (img_type 1) and B
// (img_type 2) stacked on the left, the tall tile C (img_type 3) on the right.
QRectF tileFrame(double width, int imgType);
// The tag of a tile by img_type (10001-10003); 0 for any other kind.
int tileTag(int imgType);
constexpr int firstTileTag = 10001;

// The listed entries: img_type 4 or 5, in reply order.
DiscoveryItemList listedEntries(const DiscoveryItemList &entries);
// The first entry of a kind (img_type) or of an id; none when there is none.
std::shared_ptr<DiscoveryItem> firstOfImgType(const DiscoveryItemList &entries, int imgType);
std::shared_ptr<DiscoveryItem> firstWithId(const DiscoveryItemList &entries, int id);
// The entry whose picture a tile shows at the end: the last one of the tile's kind.
std::shared_ptr<DiscoveryItem> shownInTile(const DiscoveryItemList &entries, int imgType);

// Row height: articles (type_id 0) carry their text band and buttons.
double rowHeight(const DiscoveryItem &item, double width);

// What the notice above the tiles is.
enum class NoticeKind { None, Text, Image };
// No notice for a show_time of 0; a TypeID of 0 is the scrolling text, any other (or none)
// the picture.
NoticeKind noticeKind(const NoticeModel *notice);
// The picture notice's height on a W-wide screen; none for a picture without width or height.
std::optional<double> imageNoticeHeight(double width, const QSize &imageSize);
// The notice's kind number (TypeID), when it has one.
std::optional<int> noticeTypeId(const NoticeModel *notice);
// A notice of the seasonal activity (TypeID 4) is kept as the global notice.
bool isSeasonalNotice(const NoticeModel *notice);

// What a tapped entry opens, by its type_id.
enum class EntryRoute {
    WebPage,     // 0: the discovery web page
    Goods,       // 1 in stock: the web goods page (after the goods-page address)
    SoldOut,     // 1 with has_store 0: "该产品已售罄"
    Challenge,   // 2: the level-challenge list
    PointsMall,  // 3: "chooseView", then "ShowScoremall"
    PointsGoods, // 4: the points-goods page (after the goods-page address)
    Topic,       // 5: the topic page (after the goods-page address)
    Nothing,
};
EntryRoute entryRoute(const DiscoveryItem &item);

// What a tap on the picture notice opens, by TypeID.
enum class NoticeRoute {
    SpringParty,   // 4
    CaseDough,     // 3
    WebWithShare,  // 2 with share content that has a link
    WebPlain,      // 2 otherwise
    Nothing,
};
NoticeRoute noticeRoute(const NoticeModel *notice);
// The entry a kind-2 notice with share content passes to its web page.
std::shared_ptr<DiscoveryItem> noticeShareItem(const NoticeModel &notice);

// A like reply: the count to show once the server took the like, or its refusal's message.
struct LikeOutcome
{
    bool liked = false;
    QString countText; // the label's text
    int likeTimes = 0; // the same count as a number, kept in the entry
    QString toast;     // the refusal's "Message" (may be empty)
};
LikeOutcome readLikeReply(const QVariant &reply);

// A share reply: accepted ("0000"), or the refusal's message.
struct ShareOutcome
{
    bool accepted = false;
    QString toast;
};
ShareOutcome readShareReply(const QVariant &reply);

// Applying a refreshed feed: a new id rebinds everything; otherwise changed tile entries
// reload their tile only, and any other change (an entry gone included) reloads the list.
struct RefreshPlan
{
    bool rebind = false;
    DiscoveryItemList changedTiles;
    bool listChanged = false;
};
RefreshPlan refreshPlan(const DiscoveryItemList &current, const DiscoveryItemList &fresh);

// The report strip's time on screen in timer milliseconds: negative gives 0, and a time too
// long for a timer is capped so that the strip still hides.
int reportStripMs(qint64 seconds);

// The activity strip: a shortcut's height on a W-wide screen and its frame by index.
double activityHeight(double width);
QRectF activityFrame(double width, int index);

// What a wealth-task shortcut does, by the task's type_id.
enum class TaskRoute {
    PartnerShare, // 1: the share address (request 101), then the partner page
    NoviceTask,   // 2: the task detail (request 110), then the novice-task page
    Plan,         // 3: the invitation plan while open, else the task's notice
    Shake,        // 5: the task detail, then the shake
    Challenge,    // 6: the task detail, then the level-challenge list
    Nothing,
};
TaskRoute taskRoute(const WealthTask &task);
// Why a closed invitation plan does not open: its notice, or "活动未开始".
QString closedTaskNotice(const WealthTask &task);

} // namespace DiscoveryRules
