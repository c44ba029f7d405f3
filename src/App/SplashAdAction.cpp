/*
 * Turns a splash ad's type into the action of a tap, using the same number reader as the
 * notifications. Missing, unreadable and unlisted types all end at None.
 */
#include "App/SplashAdAction.h"

#include "App/PushPayload.h"

SplashAdAction::Action SplashAdAction::forType(const QVariant &type)
{
    if (!type.isValid() || type.isNull())
        return None;
    const std::optional<int> n = PushPayload::typeidFromValue(type);
    if (!n)
        return None;
    switch (*n) {
    case 1:
        return GoodsPage;
    case 2:
        return WebPage;
    case 3:
        return PartnerPage;
    case 4:
        return NoviceTask;
    case 7:
        return LevelChallenge;
    case 8:
        return BigRotary;
    case 10:
        return SpringParty;
    default:
        return None;
    }
}
