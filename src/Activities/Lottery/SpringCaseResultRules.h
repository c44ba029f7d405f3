#pragma once

#include "Common/Money.h"

#include <QString>
#include <QVariant>

// The coin-grab result page's reading of the caught coins and of the grab reply.
namespace SpringCaseResultRules {

// Enough coins caught to ask the server for a grab.
inline bool asksForGrab(qint64 count, qint64 validNum) { return count >= validNum; }
// The amount won, read exactly from "result" in yuan; nothing there (or no number) is 0.
Money amountWon(const QVariant &result);
// "￥1.50".
QString amountText(Money amount);

inline QString wonBackground() { return QStringLiteral(" show_money_bg.jpg"); }
inline QString emptyBackground() { return QStringLiteral("show_money_bg2.jpg"); }
inline QString nothingWonText() { return QStringLiteral("今天什么都没抢到"); }

} // namespace SpringCaseResultRules
