#pragma once

#include <QString>

// What an amount field (yuan with at most two decimals, at most six whole digits) lets the user
// type: `current` before the edit, `replacement` inserted at `location`. A deletion or a newline
// always passes.
bool amountFieldAccepts(const QString &current, int location, const QString &replacement);
