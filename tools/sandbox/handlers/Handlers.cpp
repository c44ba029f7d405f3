/*
 * Fills a Dispatcher with what the sandbox answers, in two stages on the same object that the
 * caller passes in. A fixed table first declares service and method pairs, each with the name of
 * its action key; the folders' register functions then run one after another on that dispatcher.
 * Nothing is kept here between calls, and no result is checked or returned, so what a call leaves
 * behind lives in the dispatcher.
 */
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Dispatcher.h"

namespace Sandbox::Handlers {

void declareMallServices(Dispatcher &d)
{
    // Holds bare pointers without owning them; they point to string literals, which live as long
    // as the program, so the static table needs no cleanup.
    struct Row
    {
        const char *service;
        const char *method;
        // The spelling differs from row to row ("orderAction", "UploadAction", "ActionName",
        // "FAction"), so it has to be given per method and can't be derived from the service name.
        const char *actionKey;
    };
    // A row is identified by service and method together, and no pair occurs twice. The method
    // alone is not enough: "CouponsMain" stands under both CouponsService and RewardTaskService,
    // and "ActivityMain" under both ActivityService and PlayEarn, with different action keys.
    static const Row rows[] = {
        {"OrderService", "GetOrderInfo", ""},
        {"OrderService", "GetOrderLogistics", ""},
        {"OrderService", "GetUserInfo", ""},
        {"OrderService", "InsertOrderInfo", ""},
        {"OrderService", "PayOrderInfo", ""},
        {"OrderService", "CompleteOrderInfo", ""},
        {"OrderService", "ShoppingCartInfo", "orderAction"},
        {"OrderService", "OrderActionMain", "orderAction"},
        {"AddressService", "MainAddress", "addressAction"},
        {"GoodsWebService", "getMainShowGoods", "goodAction"},
        {"GoodsService", "getMainShowGoods", ""},
        {"BountyService", "getMainShowBounty", ""},
        {"BountyService", "BountyMainInfo", ""},
        {"BountyService", "InserBountyInfo", ""},
        {"UploadService", "UploadSellerImg", ""},
        {"UploadService", "UploadSellerFile", "UploadAction"},
        {"UploadService", "UploadAppError", ""},
        {"UploadService", "AppIsAnIntranet", ""},
        {"UploadService", "UploadExtensionFile", "UploadAction"},
        {"UploadService", "GetCheckCode", ""},
        {"LoginService", "GetConfigKey", ""},
        {"LoginService", "SellerMain", "sellerAction"},
        {"LoginService", "SellerWXLogin", ""},
        {"LoginService", "SellerSinaLogin", ""},
        {"LoginService", "SellerWXLoginVHeader", ""},
        {"LoginService", "SellerSinaLoginVHeader", ""},
        {"LoginService", "IsMobileExist", "sellerAction"},
        {"LoginService", "getSellerPwdCode", ""},
        {"LoginService", "setSellerPwdByCode", ""},
        {"LoginService", "SellerLogin", ""},
        {"LoginService", "SellerLoginVHeader", ""},
        {"LoginService", "SellerRegister", ""},
        {"LoginService", "CheckCode4SellerReg", ""},
        {"LoginService", "getSellerAddCode", ""},
        {"LoginService", "UserMain", "userAction"},
        {"LoginService", "CheckAuthByMobile", ""},
        {"LoginService", "SellerQQLogin", ""},
        {"LoginService", "SellerQQLoginVHeader", ""},
        {"LoginService", "SellerQQReg", ""},
        {"LoginService", "SellerWXReg", ""},
        {"LoginService", "SellerSinaReg", ""},
        {"LoginService", "GetImgCodeByLogin", ""},
        {"LoginService", "getShopsAuthCode", ""},
        {"LoginService", "GetRegionConfig", ""},
        {"ExperienceService", "SignInMain", "signAction"},
        {"ActivityService", "ActivityMain", "ActivityAction"},
        {"IcatMessage", "IchatMain", "FAction"},
        {"LuckyDrawService", "LuckyDrawMain", "LuckyDrawAction"},
        {"CouponsService", "CouponsMain", "CouponsAction"},
        {"CouponsService", "CouponsExchageMain", "CouponsAction"},
        {"CouponsService", "GoldStempMain", "GoldStampAction"},
        {"VirtualService", "VirtualMain", "VirtualAction"},
        {"AliTransferService", "AliTransferMain", "AliTransferAction"},
        {"PlayEarn", "ActivityMain", "PlayEarnAction"},
        {"RewardTaskService", "CouponsMain", "RewardTaskAction"},
        {"AnnualMeetingService", "AnnualMeetingMain", "AnnualMeetingAction"},
        {"RedCompetitionService", "MainAction", "RedCompetitionAction"},
        {"MainpageService", "MainPage", "ActionName"},
        {"SquareMainService", "MainPage", "ActionName"},
        {"VexoRechargeService", "VexoRechargeMain", "VexoRechargeAction"},
        {"FundSharesService", "getMainShowGoods", "FundShareAction"},
    };
    for (const Row &row : rows) {
        // The texts pass on exactly as spelled in the table, case included. fromLatin1 turns each
        // byte into one character, which suits these ASCII names; a name with UTF-8 characters
        // beyond ASCII would come out garbled.
        d.declareMethod(QString::fromLatin1(row.service), QString::fromLatin1(row.method),
                        QString::fromLatin1(row.actionKey));
    }
}

void registerAll(Dispatcher &d)
{
    // Runs before the folders' functions, so the service and method pairs are declared by the time
    // they add actions to them, as registerHome does to MainpageService's "MainPage".
    declareMallServices(d);
    registerApp(d);
    registerAccount(d);
    registerAccountRegistration(d);
    registerAccountOutside(d);
    registerGoodsDetail(d);
    registerMessages(d);
    registerPromotion(d);
    registerShareTasks(d);
    registerPartners(d);
    registerWallet(d);
    registerWalletStatements(d);
    registerWalletCommission(d);
    registerWalletGifts(d);
    registerOrders(d);
    registerShop(d);
    registerShelf(d);
    registerActivities(d);
    registerAccountCentre(d);
    registerSearch(d);
    // Adds actions to two services: the home page's under MainpageService, and two play-and-earn
    // lookups under ActivityService.
    registerHome(d);
    registerCart(d);
    registerPlaza(d);
    registerPocketMoney(d);
    registerCartCoupons(d);
    registerCartAddresses(d);
    registerPointsEarn(d);
    registerCheckout(d);
    registerPayment(d);
    registerAliTransfer(d);
    registerPoints(d);
    registerBounty(d);
    registerBountyTaking(d);
    registerBountyPublish(d);
    registerBountyPublisher(d);
    registerGoldTickets(d);
    registerPrizes(d);
    registerOneYuan(d);
    // The item lookups "get_play_earn_info" and "get_play_earn_info_type" are not added here but
    // by registerHome, under ActivityService's "ActivityMain".
    registerPlayEarn(d);
    registerLottery(d);
    registerCrossBorder(d);
    registerChatSocket(d);
    registerResultLists(d);
    registerTopUp(d);
    registerRedPackets(d);
    registerAnnualMeeting(d);
    registerDiscovery(d);
}

} // namespace Sandbox::Handlers
