#pragma once

#include "Activities/PlayEarn/Models/HBModel.h"

#include <QDate>
#include <QString>
#include <QStringList>

class HBCountModel;

// The red-packet lists' rules: tabs, requests, counts in the titles and the texts of a row.
namespace HBListRules {

// Tab 0 lists opened packets, 1 unopened, 2 expired.
constexpr int tabCount = 3;

// The tab the list page starts on: opened from the records button, else unopened.
int startTab(bool fromDetail);
// Choosing the unopened tab tells the personal centre to hide its badge.
bool postsHideBadge(int tab);
// Tabs 0 and 1 scroll animated; tab 2 jumps.
bool scrollsAnimated(int tab);
// The tab of the page nearest to a resting offset x on pages of width w.
int tabFromOffset(double x, double w);
// Row height on a screen of this height.
double rowHeight(double screenHeight);

// The tab titles, plain and with counts ("已拆红包(3)").
QStringList plainTitles();
QStringList countedTitles(const HBCountModel &counts);
// "is_use" of a tab's request.
QString isUse(int tab);
// The "rid" of a list's next page: the last packet's number, 0 for an empty list.
int nextRid(const HBModelList &list);

// The texts and what shows in a row of the lists, for today in the device's zone.
struct Row
{
    QString icon;      // "HB128" or "HB128_Gray"
    QString code;      // "红包编码 : 12"
    QString amount;    // "￥8.88"
    QString period;    // "限定领取时间: 2016.12.01至2016.12.31"
    QString openTime;  // "2016.12.05 10:00:00"
    bool showsHint = false;
    bool showsPeriod = false;
    bool showsOpenTime = false;
};
Row row(const HBModel &packet, const QDate &today);
// "￥%.2f" of an amount in yuan, exact in fen.
QString amountText(double amount);
// A server date text as a day or a moment in Beijing time; "" when it holds no count.
QString beijingDay(const QString &serverDate);
QString beijingMoment(const QString &serverDate);

// Loads sent before the latest refresh are stale: their replies are dropped, so that old lines
// never follow a new first page.
class LoadEpoch
{
public:
    int refresh() { return ++m_epoch; }
    int current() const { return m_epoch; }
    bool isCurrent(int epoch) const { return epoch == m_epoch; }

private:
    int m_epoch = 0;
};

} // namespace HBListRules
