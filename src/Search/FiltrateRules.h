#pragma once

#include "Search/Models/GoodsDetailFiltrateModel.h"

// The filter panel's rules: which price input is accepted and what a confirmation stores.
namespace FiltrateRules {

// The whole text is one integer: an optional sign and digits, of any length.
bool isPureInt(const QString &text);
// A change to a price field is accepted when its new text is empty (a deletion) or an integer.
bool acceptsReplacement(const QString &replacement);
// Compares two integer texts of any length: <0, 0, >0.
int compareIntegers(const QString &a, const QString &b);

// Fills the model from the chosen policies (a copy, in the order of choosing) and the two
// fields. When both prices are integers and the maximum is below the minimum, the two are
// swapped and true is returned (the panel then shows the swapped texts).
bool confirm(GoodsDetailFiltrateModel &model, const GoodsDetailSellPolicyModelList &chosen,
             const QString &minText, const QString &maxText);

} // namespace FiltrateRules
