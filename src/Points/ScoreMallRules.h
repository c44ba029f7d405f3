#pragma once

#include "Kit/AttributedText.h"

#include <QString>
#include <QVariant>

// The points mall's rules that touch no widget: the heights of the list and the grid, the
// price texts of its rows, the rows' placeholder picture and where adverts and entry buttons
// lead.
namespace ScoreMallRules {

inline constexpr int kSwitchTag = 10010;
inline constexpr int kEntryTagBase = 100;
inline constexpr int kPageRows = 10;
inline constexpr int kCategoryKind = 47; // "is_choose" of the points categories
inline constexpr int kAdvertPosition = 2;
inline constexpr int kEntryLocation = 1;
inline constexpr int kChallengeTask = 6; // "wealthTask_id" of the level challenge

// List rows of 100 points plus a 20-point foot; grid items of (W/2)·1.3 per line of two.
double listHeight(int goods);
double gridHeight(int goods, double screenWidth);

// ---- Row texts. A missing or unreadable number counts as 0.
// "%.2f" of a number: 100 → "100.00".
QString twoDecimals(const QVariant &number);
// The list row's "%.2f积分(+%.2f元)" and its red part, the leading points.
QString listPointsAndCash(const QVariant &points, const QVariant &cash);
QString listOnlyPoints(const QVariant &points); // "积分直兑:%.2f积分"
QString listCash(const QVariant &cash); // "直购价:%.2f元"
// The grid item's "%@积分(+%@元)" with the numbers as they are; its red part is the points.
QString gridPointsAndCash(const QVariant &points, const QVariant &cash);
// The whole text with the first occurrence of `part` red in the bold 15-point system font.
Kit::AttributedText GetStr(const QString &part, const QString &whole);
// The rows' placeholder picture by edition; empty for none.
QString placeholderImage();

// ---- Where a tap leads
enum class AdvertAction { Nothing, Goods, WebPage, Invitation, NotOpenYet, Challenge, Lottery };
AdvertAction advertAction(int type, bool hasModel);
enum class EntryPage { Nothing, EarnScore, MyScore, Lottery, ScoreDuiHuan };
EntryPage entryPage(const QVariant &type);

} // namespace ScoreMallRules
