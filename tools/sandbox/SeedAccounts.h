#pragma once

#include <QLatin1StringView>
#include <array>

namespace Sandbox {

// The accounts of data/accounts.json as tests use them (their passwords are sandbox fixtures,
// not secrets). data/README.md lists the same.
struct SeedAccount
{
    QLatin1StringView mobile;
    QLatin1StringView password;
    QLatin1StringView passwordMd5; // upper-case hex, as the client sends it
    qint64 sellerId;
    int sellerType; // 0 seller, 1 merchant, 2 may not log in, 3 promoter
    QLatin1StringView smsCode;
};

namespace Seed {

inline constexpr SeedAccount guest{QLatin1StringView("10000000010"), QLatin1StringView("guest@mall"),
                                   QLatin1StringView("B44ABB753C6F5E786925674CC25901C2"), 10, 0,
                                   QLatin1StringView("100010")};
inline constexpr SeedAccount seller{QLatin1StringView("13800000001"), QLatin1StringView("seller123"),
                                    QLatin1StringView("1E4970ADA8C054474CDA889490DE3421"), 1001, 0,
                                    QLatin1StringView("111111")};
inline constexpr SeedAccount merchant{QLatin1StringView("13800000002"), QLatin1StringView("merchant123"),
                                      QLatin1StringView("A52F2C0DBF38ADE4F715E02C7124046E"), 1002, 1,
                                      QLatin1StringView("222222")};
inline constexpr SeedAccount promoter{QLatin1StringView("13800000003"), QLatin1StringView("promoter123"),
                                      QLatin1StringView("C97100FB619ECE185FBBD17DC85271DC"), 1003, 3,
                                      QLatin1StringView("333333")};
inline constexpr SeedAccount blocked{QLatin1StringView("13800000004"), QLatin1StringView("blocked123"),
                                     QLatin1StringView("79E3E626D3C539ED11B9EFEAEB8DF331"), 1004, 2,
                                     QLatin1StringView("444444")};
inline constexpr SeedAccount hongKong{QLatin1StringView("85291234567"), QLatin1StringView("buyer123"),
                                      QLatin1StringView("40E868C2D8064888A2A3365A63A84D58"), 1005, 0,
                                      QLatin1StringView("555555")};

// A merchant whose certification has not passed ("is_pass" 0).
inline constexpr SeedAccount pendingMerchant{QLatin1StringView("13800000006"), QLatin1StringView("pending123"),
                                             QLatin1StringView("8C676DA83ADA317906DBD8956CCB0E0E"), 1006, 1,
                                             QLatin1StringView("666666")};

// A seller whose summary names no customer-service account (no chat conversation to open).
inline constexpr SeedAccount noServiceSeller{QLatin1StringView("13800000014"), QLatin1StringView("noservice123"),
                                             QLatin1StringView("1B4075E88CE1D71C2BA69400144A31C7"), 1014, 0,
                                             QLatin1StringView("141414")};

// Accounts with a certification in each state (merchant: 1002 certified; promoter: 1003 in
// review), and a merchant whose promoter is 1003.
inline constexpr SeedAccount shopUploaded{QLatin1StringView("13800000007"), QLatin1StringView("uploaded123"),
    QLatin1StringView("8E1D076AA057BAF49630045310BCF82E"), 1007, 1, QLatin1StringView("777777")};
inline constexpr SeedAccount shopInReview{QLatin1StringView("13800000008"), QLatin1StringView("review123"),
    QLatin1StringView("20B5CC850DACB1DCC21080FD26CC519E"), 1008, 1, QLatin1StringView("888888")};
inline constexpr SeedAccount shopRejected{QLatin1StringView("13800000009"), QLatin1StringView("rejected123"),
    QLatin1StringView("FF854C85DE3873CF7AE91943F808ADF1"), 1009, 1, QLatin1StringView("999999")};
inline constexpr SeedAccount promoterUploaded{QLatin1StringView("13800000010"), QLatin1StringView("pushnew123"),
    QLatin1StringView("D8DD13C3CC5474DDA77686C2E9286CE1"), 1010, 3, QLatin1StringView("101010")};
inline constexpr SeedAccount promoterCertified{QLatin1StringView("13800000011"), QLatin1StringView("pushok123"),
    QLatin1StringView("55868E3DF544F69BD013514D2A24E131"), 1011, 3, QLatin1StringView("111011")};
inline constexpr SeedAccount promoterRejected{QLatin1StringView("13800000012"), QLatin1StringView("pushno123"),
    QLatin1StringView("D7E0BF86D767C6DA9C5FD3E3B3FEE116"), 1012, 3, QLatin1StringView("121212")};
inline constexpr SeedAccount downLineMerchant{QLatin1StringView("13800000013"), QLatin1StringView("downline123"),
    QLatin1StringView("138D432D6E02D9DD21B5027061CCD253"), 1013, 1, QLatin1StringView("131313")};

inline constexpr std::array<SeedAccount, 14> accounts{guest, seller, merchant, promoter, blocked, hongKong,
                                                      pendingMerchant, shopUploaded, shopInReview,
                                                      shopRejected, promoterUploaded, promoterCertified,
                                                      promoterRejected, downLineMerchant};

// The SMS code every number without an account receives.
inline constexpr QLatin1StringView newPhoneSmsCode("246810");

// Outside accounts bound in the seed: WeChat of 1001, QQ of 1003, Weibo of 1002.
inline constexpr QLatin1StringView wechatOpenId("wx-openid-1001");
inline constexpr QLatin1StringView wechatUnionId("wx-unionid-1001");
inline constexpr QLatin1StringView qqOpenId("qq-openid-1003");
inline constexpr QLatin1StringView weiboUid("sina-uid-1002");

// The seeded goods: a mall goods and a points goods.
inline constexpr QLatin1StringView mallGoodsNo("100100");
inline constexpr QLatin1StringView pointsGoodsNo("100200");

} // namespace Seed
} // namespace Sandbox
