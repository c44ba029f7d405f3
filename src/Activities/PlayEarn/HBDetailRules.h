#pragma once

#include "Activities/PlayEarn/Models/RedDetailInfo.h"
#include "Wallet/MonthStatement.h"

#include <optional>

// The red-packet statement's rules: lines grouped by month key under their month heading, and
// the paging key of the next page.
namespace HBDetailRules {

QString monthKey(const RedDetailInfo &line);
QString monthTitle(const RedDetailInfo &line);
// A statement grouped by these keys.
MonthStatement<RedDetailInfo> statement();
// The "id" of the next page: the last line received; nothing while no line is held.
std::optional<int> nextId(const RedDetailInfoList &lines);

} // namespace HBDetailRules
