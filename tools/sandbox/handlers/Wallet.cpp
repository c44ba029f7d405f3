// Wallet: the wallet amounts and the red-packet, coupon and pocket-money counters.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

QVariantMap walletOf(Context &c)
{
    return c.store().one(QStringLiteral("SELECT * FROM wallets WHERE seller_id = ?"), {c.sellerId()});
}

QJsonValue money(const QVariantMap &wallet, const char *column)
{
    return yuanJson(wallet.value(QString::fromLatin1(column)).toLongLong());
}

Reply myWallet(Context &c)
{
    const QVariantMap w = walletOf(c);
    if (w.isEmpty())
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("钱包不存在"));
    return Reply::ok(QJsonObject{{QStringLiteral("balance_amount"), money(w, "balance_amount")},
                                 {QStringLiteral("revenue_amount"), money(w, "revenue_amount")},
                                 {QStringLiteral("subsidies_amount"), money(w, "subsidies_amount")},
                                 {QStringLiteral("giving_amount"), money(w, "giving_amount")},
                                 {QStringLiteral("virtual_amount"), money(w, "virtual_amount")},
                                 {QStringLiteral("red_amount"), money(w, "red_amount")},
                                 {QStringLiteral("gold_amount"), money(w, "gold_amount")},
                                 {QStringLiteral("coupons_count"), couponCounts(c, c.sellerId()).usable},
                                 {QStringLiteral("no_ettlement"), money(w, "no_settlement_amount")},
                                 {QStringLiteral("no_settlement_amount"), money(w, "no_settlement_amount")},
                                 {QStringLiteral("used_balance"), money(w, "used_balance")}});
}

Reply redAll(Context &c)
{
    const QVariantMap w = walletOf(c);
    if (w.isEmpty())
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("钱包不存在"));
    return Reply::ok(QJsonObject{{QStringLiteral("sum_amount"), money(w, "red_sum_amount")},
                                 {QStringLiteral("use_amount"), money(w, "red_amount")},
                                 {QStringLiteral("count"), numberJson(w.value(QStringLiteral("red_count")))},
                                 {QStringLiteral("no_open"), numberJson(w.value(QStringLiteral("red_no_open")))},
                                 {QStringLiteral("open_num"), numberJson(w.value(QStringLiteral("red_open_num")))},
                                 {QStringLiteral("overdue_num"), numberJson(w.value(QStringLiteral("red_overdue_num")))},
                                 {QStringLiteral("coupons_count"), couponCounts(c, c.sellerId()).usable},
                                 {QStringLiteral("gold_count"), numberJson(w.value(QStringLiteral("gold_count")))},
                                 {QStringLiteral("new_balance"), money(w, "balance_amount")},
                                 {QStringLiteral("account_balance"), money(w, "balance_amount")},
                                 {QStringLiteral("virtual_amount"), money(w, "virtual_amount")},
                                 {QStringLiteral("vendor_id"), QString()}});
}

} // namespace

void registerWallet(Dispatcher &d)
{
    d.add(QStringLiteral("LoginService"), QStringLiteral("SellerMain"), QStringLiteral("get_my_wallet"),
          Access::Seller, myWallet);
    d.add(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"), QStringLiteral("get_redall"),
          Access::Seller, redAll);
}

} // namespace Sandbox::Handlers
