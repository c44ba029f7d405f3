#pragma once

#include <QVariant>

// What a tap on the splash ad does, by the ad's `type`.
class SplashAdAction
{
public:
    enum Action {
        None,
        GoodsPage, // 1: request 48, then the goods page of the ad's goods
        WebPage, // 2: the ad's link in the generic web page, titled with its name
        PartnerPage, // 3: the partner-recommendation page
        NoviceTask, // 4: wealth tasks, then the novice-task page
        LevelChallenge, // 7: the level-challenge list
        BigRotary, // 8: the home tab and "ShowBigRotary"
        SpringParty, // 10: the activity page; the guest logs in first
    };

    // A type given as a number or as decimal text; anything else does nothing.
    static Action forType(const QVariant &type);
};
