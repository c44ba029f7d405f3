#pragma once

#include <QString>

// The rules of the price fields a merchant types into: the shelf's batch dialog and the shop
// settings' profit fields. Pages hold no rule of their own.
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

} // namespace PutawayRules
