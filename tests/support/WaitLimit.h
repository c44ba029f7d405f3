#pragma once

namespace TestSupport {

// The one limit of every wait for an outcome in the tests. It only ends a wait for what never
// comes: a wait returns as soon as its condition holds, so the limit is long enough that a
// correct page on a slow, busy two-core machine never reaches it.
inline constexpr int waitLimitMs = 60000;

} // namespace TestSupport
