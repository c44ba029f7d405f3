#pragma once

#include "Common/Money.h"
#include "Shop/Shelf/Models/ProductNorInfo.h"

#include <QString>
#include <optional>

// The rules of the price fields a merchant types into (the shelf's batch dialog and the shop
// settings' profit fields) and of the shelf's prices: the suggested range, the batch profit
// and its preset. Amounts are exact fen; pages hold no rule of their own.
namespace PutawayRules {

// Whether a point may come inside a longer insertion (a paste such as "1.5"). The batch dialog
// takes one; the settings fields take digits only besides a point typed on its own.
enum class PointInInsertion { Accepted, Refused };

// Whether typing or pasting `insertion` at `position` of `text` keeps a price the field accepts:
// at most six digits before the point (nine characters in all when the text starts at the
// insertion or holds a point), at most two decimals, no point first, one point only. A return
// or a deletion (an empty insertion) is always accepted.
bool acceptsPriceInput(const QString &text, int position, const QString &insertion,
                       PointInInsertion point);

// Whether a price may be sent: inside the suggested range, both bounds included.
bool isInRange(Money price, Money min, Money max);
// The first spec whose sell price lies outside its range; nothing when every price may be sent.
std::optional<int> firstOutOfRange(const ProductNorInfoList &specs);

// The batch dialog's two kinds of profit over the cost.
enum class ProfitMode { Percent, Amount };

struct BatchPrice
{
    Money price;
    // The price was held at a bound of the range (the row is marked red).
    bool clamped = false;
};
// The price the batch dialog gives a spec: its cost plus `value` (the field's text) as a percent
// of the cost (rounded half up to the fen) or as an amount, then held at the nearer bound when it
// lies outside the range. A text that is no number counts as 0.
BatchPrice batchPrice(Money cost, Money min, Money max, ProfitMode mode, const QString &value);

// The mode the dialog opens in: the shop's fixed-profit kind when the shop prices new goods with
// it (is_default 1: percent for profit_type 2, amount for any other), percent otherwise.
ProfitMode presetMode(int isDefault, int profitType);
// The field's text once a mode is chosen: for a shop with the fixed profit, its value ("%.2f")
// in the mode of its own kind and "0" in the other; nothing (the field keeps what it has) for a
// shop without.
std::optional<QString> modeText(ProfitMode mode, int isDefault, int profitType, double profitValue);

} // namespace PutawayRules
