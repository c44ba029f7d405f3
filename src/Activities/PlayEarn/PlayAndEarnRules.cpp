#include "Activities/PlayEarn/PlayAndEarnRules.h"

namespace PlayAndEarnRules {

PlayGroundRules::Routing routing()
{
    using PlayGroundRules::Route;
    PlayGroundRules::Routing routing;
    routing.routes = { { 1, Route::MyShop },          { 2, Route::Shake },          { 3, Route::PocketMoney },
                       { 4, Route::Rotary },          { 5, Route::NoviceTask },     { 6, Route::ScoreMall },
                       { 7, Route::Activity },        { 8, Route::Activity },       { 9, Route::Activity },
                       { 10, Route::Activity },       { 11, Route::Activity },      { 12, Route::LevelChallenge },
                       { 13, Route::ShareTasks },     { 14, Route::Partner },       { 15, Route::BountyHall },
                       { 16, Route::RedPacketHandOut }, { 17, Route::BountyPublish }, { 18, Route::Activity },
                       { 19, Route::GoodsList } };
    // Goods, topics and web pages are open to guests; everything else asks for a login first.
    routing.guestGate = true;
    routing.guestFree = { 7, 9, 10, 11 };
    // Goods open at once behind the merchant gate; item 17 of type 9 is the one-yuan draw.
    routing.activity.goodsGate = true;
    routing.activity.oneIndianaPid = 17;
    routing.activity.bountyTasks = true;
    return routing;
}

QString pageAddress(const QString &webRoot)
{
    QString root = webRoot;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root + QStringLiteral("wanzhuan.html");
}

} // namespace PlayAndEarnRules
