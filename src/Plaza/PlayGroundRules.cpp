/*
 * Makes the web tabs' decisions as plain functions: intercept reads a page type and share id out
 * of an address, a Routing table maps the type to a Route, and small helpers choose the action and
 * pid of the goods-list request. The functions open no page and send no request themselves, which
 * is left to their callers.
 */
#include "Plaza/PlayGroundRules.h"

#include "Home/ScanRules.h"

namespace PlayGroundRules {

int digitsValue(const QString &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    // toInt refuses empty text, letters and overflow: "18" gives 18, while "99999999999" gives 0.
    return ok ? value : 0;
}

Interception intercept(const QString &address)
{
    Interception result;
    const QString pageKey = QStringLiteral("page_type=");
    if (!address.contains(pageKey))
        return result;
    result.cancel = true;
    const QString shareKey = QStringLiteral("share_id=");
    // Without the key shareId stays unset, which callers can tell apart from an id of 0.
    if (address.contains(shareKey))
        result.shareId = digitsValue(ScanRules::GetKeyWorkInStr(address, shareKey));
    result.pageType = digitsValue(ScanRules::GetKeyWorkInStr(address, pageKey));
    return result;
}

Routing plazaRouting()
{
    Routing routing;
    // Type 15 has no entry and so leads nowhere. guestGate keeps its default of false, so this
    // table never asks a guest to log in.
    routing.routes = { { 1, Route::MyShop },         { 2, Route::Shake },       { 3, Route::PocketMoney },
                       { 4, Route::Rotary },         { 5, Route::NoviceTask },  { 6, Route::ScoreMall },
                       { 7, Route::Activity },       { 8, Route::Activity },    { 9, Route::Activity },
                       { 10, Route::Activity },      { 11, Route::Activity },   { 12, Route::LevelChallenge },
                       { 13, Route::ShareTasks },    { 14, Route::Partner },    { 16, Route::CrossBorder },
                       { 17, Route::GoodsList },     { 18, Route::GoodsList },  { 19, Route::GoodsList } };
    // Activity goods wait for the goods-page address and the merchant gate; item 17 of type 9
    // is the one-yuan draw.
    routing.activity.goodsAfterAddress = true;
    routing.activity.oneIndianaPid = 17;
    return routing;
}

Route route(const Routing &routing, int pageType)
{
    return routing.routes.value(pageType, Route::Nothing);
}

bool guestLogsIn(const Routing &routing, int pageType)
{
    return routing.guestGate && !routing.guestFree.contains(pageType);
}

Route route(int pageType)
{
    // The table is built once, on the first call, and shared by later ones.
    static const Routing plaza = plazaRouting();
    return route(plaza, pageType);
}

QString goodsListAction(int pageType)
{
    return pageType == 19 ? QStringLiteral("get_play_earn_info") : QStringLiteral("get_play_earn_info_type");
}

int goodsListPid(int pageType, int selectPid)
{
    return pageType == 19 ? selectPid : pageType;
}

QString plazaAddress(const QString &webHost)
{
    return webHost + QStringLiteral("/brand_gathering.html");
}

} // namespace PlayGroundRules
