#pragma once

#include "Common/Community/ItemRouter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// What the plaza tab does with the addresses its web page navigates to, and where a page type
// leads. The page holds no rule of its own: it hands each address to these functions.
namespace PlayGroundRules {

// A navigation: links holding "page_type=" never load; their page type is the digits after the
// key (none: 0), and "share_id=" (when present) gives the new share id the same way.
struct Interception
{
    bool cancel = false;
    int pageType = 0;
    std::optional<int> shareId;
};
Interception intercept(const QString &address);

// The integer value of a run of digits; a run too long for a whole number is no page type.
int digitsValue(const QString &digits);

enum class Route {
    Nothing,
    MyShop,          // 1: the own shop's dashboard
    Shake,           // 2: request 110, then the shake activity
    PocketMoney,     // 3: the pocket-money grab
    Rotary,          // 4: the lottery wheel
    NoviceTask,      // 5: request 109, then the novice task page
    ScoreMall,       // 6: the points mall
    Activity,        // 7–11: request 112 for the share id
    LevelChallenge,  // 12
    ShareTasks,      // 13
    Partner,         // 14: request 101, then partner recommendation
    CrossBorder,     // 16
    GoodsList,       // 17–19: request 176, then the goods list
    BountyHall,      // the bounty task hall on its first segment
    BountyPublish,   // the bounty task hall on its publishing segment
    RedPacketHandOut, // the red-packet hand-out page
};

// Where the page types of one tab's web page lead. The plaza and the play-and-earn tab share
// the router and differ only in this table.
struct Routing
{
    // Page types without an entry lead nowhere.
    QHash<int, Route> routes;
    // Whether a guest (stored "Sellerid" 10) logs in before following a link, and the page
    // types a guest may follow without logging in.
    bool guestGate = false;
    QList<int> guestFree;
    // How the item of request 112 opens.
    ItemRouter::ActivityOptions activity;
};
Routing plazaRouting();
Route route(const Routing &routing, int pageType);
// Whether a guest has to log in before this page type opens.
bool guestLogsIn(const Routing &routing, int pageType);
// The plaza's own table.
Route route(int pageType);

// The request-176 action and pid of a goods-list page type: 17 and 18 ask for their own kind,
// 19 for the item of the share id.
QString goodsListAction(int pageType);
int goodsListPid(int pageType, int selectPid);

// The plaza page's address on the mall's web host (no trailing "/").
QString plazaAddress(const QString &webHost);

} // namespace PlayGroundRules
