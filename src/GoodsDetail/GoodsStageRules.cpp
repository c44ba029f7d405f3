/*
 * Decides which amounts may be paid in installments and how the chooser's rows look; a missing
 * amount counts as below the floor.
 */
#include "GoodsDetail/GoodsStageRules.h"

namespace GoodsStageRules {

bool reachesFloor(const std::optional<Money> &amount)
{
    return amount && *amount >= kStageFloor;
}

bool withinLimits(const std::optional<Money> &amount)
{
    // reachesFloor comes first, so the amount is read only when there is one.
    return reachesFloor(amount) && *amount <= kStageCeiling;
}

bool canChooseRow(int row, const std::optional<Money> &amount)
{
    return row == 0 || withinLimits(amount);
}

QString rowPicture(bool chosen, const std::optional<Money> &amount)
{
    if (chosen)
        return QStringLiteral("Fenqiico_checked_red");
    return reachesFloor(amount) ? QStringLiteral("Fenqiico_unchecked") : QStringLiteral("Fenqiico_checked_gray");
}

} // namespace GoodsStageRules
