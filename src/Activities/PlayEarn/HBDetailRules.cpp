/*
 * Groups red-packet statement lines by the month key and heading each line carries, and finds the
 * paging key.
 */
#include "Activities/PlayEarn/HBDetailRules.h"

namespace HBDetailRules {

QString monthKey(const RedDetailInfo &line)
{
    return line.DateInt;
}

QString monthTitle(const RedDetailInfo &line)
{
    return line.DateStr;
}

MonthStatement<RedDetailInfo> statement()
{
    return MonthStatement<RedDetailInfo>(monthKey, monthTitle);
}

std::optional<int> nextId(const RedDetailInfoList &lines)
{
    // A null last line counts as no line.
    if (lines.isEmpty() || !lines.constLast())
        return std::nullopt;
    return lines.constLast()->Id;
}

} // namespace HBDetailRules
