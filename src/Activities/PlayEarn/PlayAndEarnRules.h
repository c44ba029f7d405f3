#pragma once

#include "Plaza/PlayGroundRules.h"

#include <QString>

// The play-and-earn tab's links: the plaza's router with the tab's own table (a guest gate,
// the bounty hall and the red-packet hand-out, bounty tasks among the items).
namespace PlayAndEarnRules {

PlayGroundRules::Routing routing();

// The tab's web page under the play-and-earn web root (a setting; empty: the services host).
QString pageAddress(const QString &webRoot);

} // namespace PlayAndEarnRules
