/*
 * Maps a numeric request type to the service, method and result element used for it. The rows are
 * written compactly by range, and the first lookup expands them into an array indexed by type,
 * which later lookups share unchanged. A lookup checks the bounds, reads one slot and copies the
 * row's names into a fresh RequestRoute, or gives nothing for an unassigned type. The synchronous
 * route and the list of known services are written out separately and don't read the rows, so a
 * change to the rows doesn't reach them.
 */
#include "Network/RequestTable.h"

#include <QStringList>
#include <array>

namespace {

// One line of the source table. The members point to string literals, which live as long as the
// program, so the expanded table can hold plain pointers to rows without owning anything.
struct Row
{
    // Numbers must be plain decimal, without an empty part: toInt gives 0 for text it can't parse,
    // so a stray trailing comma would assign type 0 to this row.
    const char *types; // "a-b" ranges and single types, comma separated
    const char16_t *service;
    const char16_t *method;
    // Stored in full instead of being built as method plus "Result", because the row of type 160
    // breaks that pattern.
    const char16_t *element;
};

// One row per service, method and result element; every type 0 to 190 but 102 and 178 stands in
// exactly one row (checked by the tests).
const Row rows[] = {
    { "0-1", u"OrderService", u"GetOrderInfo", u"GetOrderInfoResult" },
    { "2", u"OrderService", u"GetOrderLogistics", u"GetOrderLogisticsResult" },
    { "3", u"OrderService", u"GetUserInfo", u"GetUserInfoResult" },
    { "4", u"OrderService", u"InsertOrderInfo", u"InsertOrderInfoResult" },
    { "5", u"OrderService", u"PayOrderInfo", u"PayOrderInfoResult" },
    { "6", u"OrderService", u"CompleteOrderInfo", u"CompleteOrderInfoResult" },
    { "7-10", u"OrderService", u"ShoppingCartInfo", u"ShoppingCartInfoResult" },
    { "11-17", u"OrderService", u"OrderActionMain", u"OrderActionMainResult" },
    { "18-24,100-101,119-120,137",
      u"AddressService", u"MainAddress", u"MainAddressResult" },
    { "25-32,39-47,136,144,189",
      u"GoodsWebService", u"getMainShowGoods", u"getMainShowGoodsResult" },
    { "33", u"BountyService", u"getMainShowBounty", u"getMainShowBountyResult" },
    { "34", u"BountyService", u"BountyMainInfo", u"BountyMainInfoResult" },
    { "35", u"BountyService", u"InserBountyInfo", u"InserBountyInfoResult" },
    { "36", u"UploadService", u"UploadSellerImg", u"UploadSellerImgResult" },
    { "37,138-139,149",
      u"UploadService", u"UploadSellerFile", u"UploadSellerFileResult" },
    { "38", u"UploadService", u"UploadAppError", u"UploadAppErrorResult" },
    { "48,146", u"LoginService", u"GetConfigKey", u"GetConfigKeyResult" },
    { "49-55,60-64,66-78,93-95,103-104,114,121-122,147,150-151,154-155",
      u"LoginService", u"SellerMain", u"SellerMainResult" },
    { "56", u"LoginService", u"SellerWXLogin", u"SellerWXLoginResult" },
    { "57", u"LoginService", u"SellerSinaLogin", u"SellerSinaLoginResult" },
    { "58", u"LoginService", u"SellerWXLoginVHeader", u"SellerWXLoginVHeaderResult" },
    { "59", u"LoginService", u"SellerSinaLoginVHeader",
      u"SellerSinaLoginVHeaderResult" },
    { "65", u"LoginService", u"IsMobileExist", u"IsMobileExistResult" },
    { "79", u"LoginService", u"getSellerPwdCode", u"getSellerPwdCodeResult" },
    { "80", u"LoginService", u"setSellerPwdByCode", u"setSellerPwdByCodeResult" },
    { "81", u"LoginService", u"SellerLogin", u"SellerLoginResult" },
    { "82", u"LoginService", u"SellerLoginVHeader", u"SellerLoginVHeaderResult" },
    { "83", u"LoginService", u"SellerRegister", u"SellerRegisterResult" },
    { "84", u"LoginService", u"CheckCode4SellerReg", u"CheckCode4SellerRegResult" },
    { "85", u"LoginService", u"getSellerAddCode", u"getSellerAddCodeResult" },
    { "86", u"LoginService", u"UserMain", u"UserMainResult" },
    { "87", u"LoginService", u"CheckAuthByMobile", u"CheckAuthByMobileResult" },
    { "88", u"LoginService", u"SellerQQLogin", u"SellerQQLoginResult" },
    { "89", u"LoginService", u"SellerQQLoginVHeader", u"SellerQQLoginVHeaderResult" },
    { "90", u"LoginService", u"SellerQQReg", u"SellerQQRegResult" },
    { "91", u"LoginService", u"SellerWXReg", u"SellerWXRegResult" },
    { "92", u"LoginService", u"SellerSinaReg", u"SellerSinaRegResult" },
    { "96", u"ExperienceService", u"SignInMain", u"SignInMainResult" },
    { "97-99,105-113,116,123-124,126-132,140-143,175-176",
      u"ActivityService", u"ActivityMain", u"ActivityMainResult" },
    { "115", u"UploadService", u"AppIsAnIntranet", u"AppIsAnIntranetResult" },
    { "117", u"IcatMessage", u"IchatMain", u"IchatMainResult" },
    { "118", u"GoodsService", u"getMainShowGoods", u"getMainShowGoodsResult" },
    { "125", u"LoginService", u"GetImgCodeByLogin", u"GetImgCodeByLoginResult" },
    { "133-135", u"LuckyDrawService", u"LuckyDrawMain", u"LuckyDrawMainResult" },
    { "145", u"CouponsService", u"CouponsMain", u"CouponsMainResult" },
    { "148,152", u"VirtualService", u"VirtualMain", u"VirtualMainResult" },
    { "153", u"LoginService", u"getShopsAuthCode", u"getShopsAuthCodeResult" },
    { "156-157", u"CouponsService", u"CouponsExchageMain",
      u"CouponsExchageMainResult" },
    { "158", u"UploadService", u"UploadExtensionFile",
      u"UploadExtensionFileResult" },
    { "159", u"UploadService", u"GetCheckCode", u"GetCheckCodeResult" },
    // Type 160 shares the method of 158 but its result element is named differently.
    { "160", u"UploadService", u"UploadExtensionFile",
      u"uploadExtensionRemarksResult" },
    { "161,172", u"AliTransferService", u"AliTransferMain",
      u"AliTransferMainResult" },
    { "162", u"PlayEarn", u"ActivityMain", u"ActivityMainResult" },
    { "163-171", u"CouponsService", u"GoldStempMain", u"GoldStempMainResult" },
    { "173", u"RewardTaskService", u"CouponsMain", u"CouponsMainResult" },
    { "174", u"AnnualMeetingService", u"AnnualMeetingMain",
      u"AnnualMeetingMainResult" },
    { "177", u"LoginService", u"GetRegionConfig", u"GetRegionConfigResult" },
    { "179", u"RedCompetitionService", u"MainAction", u"MainActionResult" },
    { "180", u"MainpageService", u"MainPage", u"MainPageResult" },
    { "181", u"SquareMainService", u"MainPage", u"MainPageResult" },
    { "182-188", u"VexoRechargeService", u"VexoRechargeMain",
      u"VexoRechargeMainResult" },
    { "190", u"FundSharesService", u"getMainShowGoods", u"getMainShowGoodsResult" },
};

using Table = std::array<const Row *, RequestTable::LastType + 1>;

// Expands the rows into one slot per type. The result points into rows, so both must stay constant
// and alive; as static data they do.
const Table &table()
{
    // A function-local static is built once, on the first call, and the language makes that safe
    // when several threads arrive together.
    static const Table built = [] {
        // The empty braces set every slot to null, which is how route recognises a type that no
        // row lists, such as 102 or 178.
        Table t {};
        // Rows are applied in order, so if two of them listed the same type, the later one would
        // silently win.
        for (const Row &row : rows) {
            for (const QByteArray &part : QByteArray(row.types).split(',')) {
                // A single type has no dash, so the split yields one element and first equals
                // last: "2" fills slot 2 only, while "7-10" fills slots 7, 8, 9 and 10.
                const QList<QByteArray> bounds = part.split('-');
                const int first = bounds.first().toInt();
                const int last = bounds.last().toInt();
                // The index isn't checked here. A row with a type above LastType would write past
                // the array, so LastType must be raised together with the highest type in the
                // rows.
                for (int type = first; type <= last; ++type)
                    t[size_t(type)] = &row;
            }
        }
        return t;
    }();
    return built;
}

// Copies the three UTF-16 literals into new strings, so the route doesn't depend on the row. The
// conversion gets no length and reads up to the terminating zero.
RequestRoute routeOf(const Row &row)
{
    return { QString::fromUtf16(row.service), QString::fromUtf16(row.method),
             QString::fromUtf16(row.element) };
}

} // namespace

// Gives the route of a type, or nothing when the type is negative, above LastType or listed in no
// row. For example, 30 falls in "25-32" and gives GoodsWebService with getMainShowGoods.
std::optional<RequestRoute> RequestTable::route(qint64 type)
{
    // This must come before the lookup, because a negative type cast to size_t would become a huge
    // index.
    if (type < 0 || type > LastType)
        return std::nullopt;
    const Row *row = table()[size_t(type)];
    if (!row)
        return std::nullopt;
    return routeOf(*row);
}

// Answers for a single type and gives nothing for the rest, even those that route knows. For 46
// the two functions differ: route finds it in "39-47" and gives GoodsWebService.
std::optional<RequestRoute> RequestTable::synchronousRoute(qint64 type)
{
    // The purchase-limit count goes to the upload service, not to the row of type 46.
    if (type != 46)
        return std::nullopt;
    return RequestRoute { QStringLiteral("UploadService"), QStringLiteral("UploadSellerFile"),
                          QStringLiteral("UploadSellerFileResult") };
}

// Tells whether a name is one of the services used by the rows. The match is exact, including
// case, so "orderservice" is refused.
bool RequestTable::isKnownService(const QString &service)
{
    // Kept by hand beside the rows: a new service needs an entry here as well, or its route would
    // be found while its name is reported as unknown.
    static const QStringList known = {
        QStringLiteral("OrderService"),        QStringLiteral("AddressService"),
        QStringLiteral("GoodsService"),        QStringLiteral("BountyService"),
        QStringLiteral("UploadService"),       QStringLiteral("GoodsWebService"),
        QStringLiteral("LoginService"),        QStringLiteral("ExperienceService"),
        QStringLiteral("ActivityService"),     QStringLiteral("IcatMessage"),
        QStringLiteral("LuckyDrawService"),    QStringLiteral("CouponsService"),
        QStringLiteral("VirtualService"),      QStringLiteral("AliTransferService"),
        QStringLiteral("RewardTaskService"),   QStringLiteral("AnnualMeetingService"),
        QStringLiteral("RedCompetitionService"), QStringLiteral("PlayEarn"),
        QStringLiteral("MainpageService"),     QStringLiteral("SquareMainService"),
        QStringLiteral("VexoRechargeService"), QStringLiteral("FundSharesService"),
    };
    return known.contains(service);
}
