#pragma once

#include "Common/Money.h"

#include <QList>
#include <QString>
#include <QVariant>

// The older grab page's own rules: its grab button by event state, its ticker of the latest
// grabs and the rows the event reply gives it.
namespace CaseDoughRules {

// The grab button a load builds: always "btn_type6.png" for the normal state, then by state.
struct Button
{
    bool enabled = true;
    QString normalPicture;   // over "btn_type6.png" when set
    QString disabledPicture; // when set
    bool grabs = false;      // a tap starts the grab
    bool alerts = false;     // a tap says when the event opens
    bool soldOutBanner = false; // the grab banner shows "grab_money2.png"
};
Button button(int isRob);

// One ticker step: the step counter after it and the offset to scroll to. The counter and the
// offset go up by one; past the content's height both start again from 0.
struct TickerStep
{
    int counter = 0;
    double offset = 0;
};
TickerStep tick(int counter, double contentHeight);

// One row of the ticker.
struct LatestGrab
{
    QString name;
    Money amount;
};
// "log_list" of the event reply in order; anything but a list gives none, an element that is
// no object is left out.
QList<LatestGrab> latestGrabs(const QVariant &logList);
// "抢兑￥12.30元".
QString amountText(Money amount);
// "rules" when it is a text, else nothing.
QString rulesText(const QVariant &rules);

} // namespace CaseDoughRules
