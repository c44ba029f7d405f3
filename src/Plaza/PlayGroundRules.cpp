#include "Plaza/PlayGroundRules.h"

#include "Home/ScanRules.h"

namespace PlayGroundRules {

int digitsValue(const QString &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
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
    if (address.contains(shareKey))
        result.shareId = digitsValue(ScanRules::GetKeyWorkInStr(address, shareKey));
    result.pageType = digitsValue(ScanRules::GetKeyWorkInStr(address, pageKey));
    return result;
}

Route route(int pageType)
{
    switch (pageType) {
    case 1: return Route::MyShop;
    case 2: return Route::Shake;
    case 3: return Route::PocketMoney;
    case 4: return Route::Rotary;
    case 5: return Route::NoviceTask;
    case 6: return Route::ScoreMall;
    case 7: case 8: case 9: case 10: case 11: return Route::Activity;
    case 12: return Route::LevelChallenge;
    case 13: return Route::ShareTasks;
    case 14: return Route::Partner;
    case 16: return Route::CrossBorder;
    case 17: case 18: case 19: return Route::GoodsList;
    default: return Route::Nothing;
    }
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
