#pragma once

#include "Common/Community/ShareMethod.h"

#include <QColor>
#include <QString>
#include <QTimeZone>
#include <QVariant>

class MyPrizeModel;

// What a prize row shows and what the prize list sends, apart from any widget.
namespace MyEarnRules {

// The look of a row, chosen by the prize's kind and state alone.
struct CellLook {
    QString amountText;       // "x 3", "￥ 12.50" or empty
    bool deliveryShown = false;
    QString deliveryTitle;    // "查看物流信息" or "选择收货地址"
    QColor deliveryColor;     // the delivery button's background
    double stateBorder = 0;   // the state label's border width
    QColor stateColor;        // the state label's text and border colour
};

CellLook cellLook(const MyPrizeModel &prize);

// "x %d" for goods (the quantity as a whole number), "￥ %.2f" for cash (exact to the fen),
// empty for other kinds or an unreadable value.
QString amountText(const QVariant &type, const QVariant &value);

// "中奖日期：yyyy-MM-dd HH:mm" from the milliseconds between "(" and ")" of the server's date
// text, in `zone`; no date after the colon when the text holds none.
QString dateText(const QString &datetime, const QTimeZone &zone = ShareMethod::beijingZone());

// The share link: every "#" of the server's "url" becomes "&".
QString shareLink(const QString &url);
// The share text: every "@" of the server's "txt" becomes the prize's name.
QString shareText(const QString &txt, const QString &prizeName);

// The filter sent for a tab: 0 all, 1 finished, 2 unfinished; other tabs are clamped.
int stateForTab(int tab);

// The tab a swipe selects from `tab`: left moves on, right moves back; -1 when none.
int tabAfterSwipe(int tab, bool towardsLeft);

} // namespace MyEarnRules
