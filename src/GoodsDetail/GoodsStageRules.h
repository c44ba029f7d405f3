#pragma once

#include "Common/Money.h"

#include <QString>
#include <optional>

// The installment limits, the one place the goods page, its sheets and the order confirmation
// read them: plans are offered from 600.00 to 20,000.00 yuan, both ends included.
namespace GoodsStageRules {

inline constexpr Money kStageFloor = Money::fromFen(60000);
inline constexpr Money kStageCeiling = Money::fromFen(2000000);

// Whether the amount reaches 600.00 (an unreadable amount does not).
bool reachesFloor(const std::optional<Money> &amount);
// Whether an amount may be paid in installments: 600.00 up to 20,000.00.
bool withinLimits(const std::optional<Money> &amount);

// The chooser: row 0 ("不分期") can always be chosen, a plan only within the limits.
bool canChooseRow(int row, const std::optional<Money> &amount);
// The picture of a chooser row: the chosen mark, else grey below 600.00, else the open mark.
QString rowPicture(bool chosen, const std::optional<Money> &amount);

} // namespace GoodsStageRules
