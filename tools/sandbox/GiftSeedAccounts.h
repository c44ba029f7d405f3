#pragma once

#include "sandbox/SeedAccounts.h"

namespace Sandbox::Seed {

// Gift accounts (data/README.md): 1085 has gifts in its ledger, quota packs in every state and a
// notice; 1086 an empty notice and one pack.
inline constexpr SeedAccount giftSeller{QLatin1StringView("13800001085"), QLatin1StringView("gift1085"),
                                        QLatin1StringView("2A35A6E40ACDD35AAC3366A5E5CD855C"), 1085, 0,
                                        QLatin1StringView("820085")};
inline constexpr SeedAccount giftSellerNoNotice{QLatin1StringView("13800001086"), QLatin1StringView("gift1086"),
                                                QLatin1StringView("4B96CA7D5F13C2FCBA4682260CD0C7BD"), 1086, 0,
                                                QLatin1StringView("820086")};

} // namespace Sandbox::Seed
