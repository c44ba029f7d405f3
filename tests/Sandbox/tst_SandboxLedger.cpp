// The ledger as the one record of money: every wallet figure a page reads (the summary, the
// withdrawal overview, the wallet in both of its forms, my income, the pocket-money account, the
// gift account and the red-packet home) is its ledger sum, the same figure has one value in every
// reply, spending and withdrawing draw on the source accounts and give back the same lines, and
// no account ever goes below zero. A seeded random walk of the money requests (orders, cancels,
// withdrawals and their settlement, prizes and red packets, phone top-ups, gold-ticket trades,
// bounty escrows and shares, the pocket-money grab, share-task reports, back-office returns,
// providers' payments that come after a cancel or a return, and customers' orders in the sellers'
// shops, their profit unsettled, settled on completion or taken back by a return) checks all of
// it after every step: the money of all sellers changes only by what came in or went out,
// gold-ticket value only by a trade or a spend, the escrow only by what was paid in, paid out as
// shares or given back, and a refusal changes nothing.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Handlers.h"
#include "sandbox/handlers/WalletMoney.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimeZone>

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;

namespace {

// A moment in Beijing time, as the notices and the sandbox's own clock write it.
QString ledgerBeijing(const QDateTime &moment)
{
    return moment.toOffsetFromUtc(8 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Yuan as the replies send them, back in fen.
qint64 ledgerYuanFen(const QJsonValue &value)
{
    const auto fen = Sandbox::fenFromYuanText(Sandbox::textValue(value));
    return fen.value_or(std::numeric_limits<qint64>::min());
}

QJsonObject ledgerAsk(Fixture &f, const Sandbox::SeedAccount &account, const QString &service, const QString &method,
                      const QString &actionKey, const QString &action, QJsonObject params = {})
{
    params.insert(actionKey, action);
    if (!params.contains(QStringLiteral("seller_id")))
        params.insert(QStringLiteral("seller_id"), account.sellerId);
    return f.asSeller(service, method, params, account).reply();
}

QJsonObject ledgerLogin(Fixture &f, const Sandbox::SeedAccount &account, const QString &action, QJsonObject params = {})
{
    return ledgerAsk(f, account, QStringLiteral("LoginService"), QStringLiteral("SellerMain"), QStringLiteral("sellerAction"),
                     action, params);
}

QJsonObject ledgerData(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("Data")).toObject();
}

// A sum over the ledger of one seller, written here apart from the server's own sums.
qint64 ledgerSum(Fixture &f, qint64 seller, const QString &where)
{
    return f.server.store()
        .value(QStringLiteral("SELECT IFNULL(SUM(fen), 0) FROM money_flows WHERE seller_id = ? AND ") + where, { seller })
        .toLongLong();
}

// The money a seller holds in the mall: the balance, all pocket money and what is being withdrawn.
qint64 ledgerHeld(Fixture &f, qint64 seller)
{
    return ledgerSum(f, seller, QStringLiteral("account IN ('revenue', 'subsidies', 'giving', 'red', 'virtual', 'withdrawal')"
                                               " AND state <> 'pending'"));
}

// Every figure of every reply against the ledger and against each other; answers what does not
// hold (empty when everything does).
QStringList ledgerMismatches(Fixture &f, const Sandbox::SeedAccount &account)
{
    QStringList wrong;
    const qint64 seller = account.sellerId;
    const auto expect = [&wrong](const char *what, qint64 got, qint64 wanted) {
        if (got != wanted)
            wrong << QStringLiteral("%1: %2, expected %3").arg(QLatin1String(what)).arg(got).arg(wanted);
    };
    const QJsonObject wallet0 = ledgerData(ledgerLogin(f, account, QStringLiteral("get_my_wallet"), { { QStringLiteral("type"), 0 } }));
    const QJsonObject wallet1 = ledgerData(ledgerLogin(f, account, QStringLiteral("get_my_wallet"), { { QStringLiteral("type"), 1 } }));
    const QJsonObject overview = ledgerData(ledgerLogin(f, account, QStringLiteral("seller_get_overview")));
    const QJsonObject summary = ledgerData(ledgerLogin(f, account, QStringLiteral("seller_basic_info")));
    const QJsonObject income = ledgerData(ledgerLogin(f, account, QStringLiteral("get_my_income")));
    const QJsonObject pocket = ledgerData(ledgerAsk(f, account, QStringLiteral("VirtualService"), QStringLiteral("VirtualMain"),
                                                    QStringLiteral("VirtualAction"), QStringLiteral("get_virtual_water"),
                                                    { { QStringLiteral("user_id"), seller } }));
    const QJsonObject gift = ledgerData(ledgerAsk(f, account, QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                                                  QStringLiteral("ActivityAction"), QStringLiteral("get_giving")));
    const QJsonObject red = ledgerData(ledgerAsk(f, account, QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                                                 QStringLiteral("ActivityAction"), QStringLiteral("get_redall")));
    if (wallet0 != wallet1)
        wrong << QStringLiteral("the wallet's two forms differ");
    // The gold tickets the wallet counts are those the seller can use now.
    const QVariantMap tickets = f.server.store().one(
        QStringLiteral("SELECT IFNULL(SUM(amount), 0) AS fen, COUNT(*) AS n FROM gold_tickets WHERE owner = ? AND used = 0"
                       " AND frozen = 0 AND amount > 0 AND end_at >= ?"),
        { seller, ledgerBeijing(f.server.now()) });
    const auto fen = [](const QJsonObject &o, const char *key) { return ledgerYuanFen(o.value(QLatin1String(key))); };

    const qint64 revenue = ledgerSum(f, seller, QStringLiteral("account = 'revenue' AND state <> 'pending'"));
    const qint64 subsidy = ledgerSum(f, seller, QStringLiteral("account = 'subsidies' AND state <> 'pending'"));
    const qint64 giving = ledgerSum(f, seller, QStringLiteral("account = 'giving'"));
    const qint64 redPackets = ledgerSum(f, seller, QStringLiteral("account = 'red'"));
    const qint64 pocketUsable = ledgerSum(f, seller, QStringLiteral("account = 'virtual' AND state <> 'frozen'"));
    const qint64 pocketFrozen = ledgerSum(f, seller, QStringLiteral("account = 'virtual' AND state = 'frozen'"));
    const qint64 quota = qBound<qint64>(0, ledgerSum(f, seller, QStringLiteral("account = 'limit'")), giving);
    const qint64 revenuePending = ledgerSum(f, seller, QStringLiteral("account = 'revenue' AND state = 'pending'"));
    const qint64 subsidyPending = ledgerSum(f, seller, QStringLiteral("account = 'subsidies' AND state = 'pending'"));
    const qint64 revenueEarned = ledgerSum(f, seller, QStringLiteral("account = 'revenue' AND kind = 'earning'"));
    const qint64 subsidyEarned = ledgerSum(f, seller, QStringLiteral("account = 'subsidies' AND kind = 'earning'"));
    const qint64 withdrawing = ledgerSum(f, seller, QStringLiteral("account = 'withdrawal'"));
    const qint64 withdrawn = ledgerSum(f, seller, QStringLiteral("account = 'mention'"));
    const qint64 balance = revenue + subsidy + giving + redPackets;
    const qint64 withdrawable = revenue + subsidy + pocketUsable + redPackets;

    // Nothing below zero.
    for (const auto &[what, value] : { std::pair { "revenue", revenue }, { "subsidy", subsidy }, { "gift", giving },
                                       { "red packets", redPackets }, { "pocket money", pocketUsable },
                                       { "frozen pocket money", pocketFrozen }, { "being withdrawn", withdrawing } }) {
        if (value < 0)
            wrong << QStringLiteral("%1 below zero: %2").arg(QLatin1String(what)).arg(value);
    }
    // The balance and its parts.
    expect("114 balance", fen(wallet0, "balance_amount"), balance);
    expect("52 balance", fen(summary, "balance_amount"), balance);
    expect("99 balance", fen(red, "new_balance"), balance);
    expect("114 revenue", fen(wallet0, "revenue_amount"), revenue);
    expect("70 revenue", fen(overview, "shop_clearing_amount"), revenue);
    expect("52 revenue", fen(summary, "usableIncome"), revenue);
    expect("150 revenue", fen(income, "usableIncome"), revenue);
    expect("114 subsidy", fen(wallet0, "subsidies_amount"), subsidy);
    expect("70 subsidy", fen(overview, "clearing_commission"), subsidy);
    expect("52 subsidy", fen(summary, "usableCommission"), subsidy);
    expect("150 subsidy", fen(income, "usableCommission"), subsidy);
    expect("114 gift", fen(wallet0, "giving_amount"), giving);
    expect("70 gift", fen(overview, "giving_amount"), giving);
    expect("126 gift", fen(gift, "giving_amount"), giving);
    expect("126 gift in less out", fen(gift, "cumulative_amount") - fen(gift, "used_amount"), giving);
    expect("70 quota", fen(overview, "limit_amount"), quota);
    expect("126 quota", fen(gift, "used_limit"), quota);
    expect("114 red packets", fen(wallet0, "red_amount"), redPackets);
    expect("114 gold tickets", fen(wallet0, "gold_amount"), tickets.value(QStringLiteral("fen")).toLongLong());
    expect("99 gold tickets", red.value(QStringLiteral("gold_count")).toInteger(), tickets.value(QStringLiteral("n")).toLongLong());
    expect("70 red packets", fen(overview, "red_amount"), redPackets);
    expect("99 red packets", fen(red, "use_amount"), redPackets);
    // Pocket money.
    expect("70 pocket money", fen(overview, "can_virtual_amount"), pocketUsable);
    expect("152 pocket money", fen(pocket, "usableVirtual"), pocketUsable);
    expect("152 frozen pocket money", fen(pocket, "frozenVirtual"), pocketFrozen);
    expect("152 gathered less used", fen(pocket, "cumulativeVirtual") - fen(pocket, "usedVirtual"), pocketUsable + pocketFrozen);
    expect("114 pocket money", fen(wallet0, "virtual_amount"), pocketUsable + pocketFrozen);
    expect("52 pocket money", fen(summary, "all_virtual_amount"), pocketUsable + pocketFrozen);
    expect("99 pocket money", fen(red, "virtual_amount"), pocketUsable + pocketFrozen);
    // Withdrawable and withdrawals.
    expect("70 withdrawable", fen(overview, "can_total_amount"), withdrawable);
    expect("52 withdrawable", fen(summary, "can_total_amount"), withdrawable);
    expect("70 being withdrawn", fen(overview, "withdrawal_amount"), withdrawing);
    expect("70 withdrawn", fen(overview, "mention_amount"), withdrawn);
    // Unsettled, settled, cumulative and used.
    expect("70 unsettled revenue", fen(overview, "frozen_amount"), revenuePending);
    expect("150 unsettled revenue", fen(income, "frozenIncome"), revenuePending);
    expect("70 unsettled subsidy", fen(overview, "frozen_commission"), subsidyPending);
    expect("150 unsettled subsidy", fen(income, "frozenCommission"), subsidyPending);
    expect("114 unsettled", fen(wallet0, "no_ettlement"), revenuePending + subsidyPending);
    expect("52 unsettled", fen(summary, "no_settlement_amount"), revenuePending + subsidyPending);
    expect("150 cumulative revenue", fen(income, "cumulativeIncome"), revenueEarned);
    expect("52 cumulative revenue", fen(summary, "allIncome"), revenueEarned);
    expect("150 cumulative subsidy", fen(income, "cumulativeCommission"), subsidyEarned);
    expect("52 cumulative subsidy", fen(summary, "allCommission"), subsidyEarned);
    expect("52 settled revenue", fen(summary, "last_earn"), revenueEarned - revenuePending);
    expect("52 settled subsidy", fen(summary, "last_commission"), subsidyEarned - subsidyPending);
    expect("70 used revenue", fen(overview, "used_amount"), revenueEarned - revenuePending - revenue);
    expect("150 used revenue", fen(income, "usedIncome"), revenueEarned - revenuePending - revenue);
    expect("70 used subsidy", fen(overview, "used_commission"), subsidyEarned - subsidyPending - subsidy);
    expect("150 used subsidy", fen(income, "usedCommission"), subsidyEarned - subsidyPending - subsidy);
    return wrong;
}

// The walk's sellers; 1006 has no wallet row in the seed, and is paid like the others.
const std::array<Sandbox::SeedAccount, 4> ledgerSellers { Seed::seller, Seed::merchant, Seed::promoter, Seed::pendingMerchant };

// A seller who has passed the real-name check and bound a WeChat account.
void ledgerReadyToWithdraw(Fixture &f, const Sandbox::SeedAccount &account)
{
    Sandbox::Store &store = f.server.store();
    store.exec(QStringLiteral("INSERT OR REPLACE INTO real_name_checks (seller_id, state) VALUES (?, 1)"), { account.sellerId });
    store.exec(QStringLiteral("INSERT OR IGNORE INTO withdrawal_accounts (seller_id, type, keyid, name) VALUES (?, 3, ?, '微信')"),
               { account.sellerId, QStringLiteral("wx-ledger-%1").arg(account.sellerId) });
}

// Asks for a withdrawal the whole road long: the gift quota ticked or not, a code, the amount.
QJsonObject ledgerWithdraw(Fixture &f, const Sandbox::SeedAccount &account, const QJsonValue &amount, bool gift)
{
    ledgerLogin(f, account, QStringLiteral("get_seller_accountbase"), { { QStringLiteral("is_giving"), gift ? 1 : 0 } });
    ledgerLogin(f, account, QStringLiteral("getcode_seller_withdrawal"));
    const QString code = f.server.lastSentCode(QString(account.mobile));
    return ledgerLogin(f, account, QStringLiteral("set_seller_withdrawal"),
                       { { QStringLiteral("type"), 3 },
                         { QStringLiteral("accountno"), QStringLiteral("wx-ledger-%1").arg(account.sellerId) },
                         { QStringLiteral("checkcode"), code },
                         { QStringLiteral("amount"), amount } });
}

qint64 ledgerFigure(Fixture &f, qint64 seller, const char *column)
{
    return f.server.store()
        .value(QStringLiteral("SELECT %1 FROM wallets WHERE seller_id = ?").arg(QLatin1String(column)), { seller })
        .toLongLong();
}

// What one seller's accounts and withdrawals hold, to show a refusal moved nothing.
QString ledgerStateOf(Fixture &f, qint64 seller)
{
    Sandbox::Store &store = f.server.store();
    return QStringLiteral("%1/%2/%3")
        .arg(store.value(QStringLiteral("SELECT COUNT(*) FROM money_flows WHERE seller_id = ?"), { seller }).toLongLong())
        .arg(store.value(QStringLiteral("SELECT COUNT(*) FROM withdrawals WHERE seller_id = ?"), { seller }).toLongLong())
        .arg(ledgerHeld(f, seller));
}

// An order of seller 1001 paid with `balance` and `pocket` fen, and `gold` fen of its gold ticket
// `ticket` and its coupon `coupon` (180002, 9.90 off at most what the rest leaves) where given:
// goods 160301 (33.30, pocket money allowed) or 170001 × 2 (35.00 with postage).
QJsonObject ledgerOrder(Fixture &f, bool withPocketMoney, qint64 balance, qint64 pocket, qint64 ticket = 0, qint64 gold = 0,
                        qint64 coupon = 0)
{
    const qint64 total = withPocketMoney ? 3330 : 3500;
    const qint64 rest = qMax<qint64>(0, total - balance - pocket - gold);
    const qint64 couponFen = coupon != 0 ? qMin<qint64>(990, rest) : 0;
    QJsonObject order = checkoutOrder(withPocketMoney ? QStringLiteral("33.30") : QStringLiteral("25.00"),
                                      withPocketMoney ? QStringLiteral("0.00") : QStringLiteral("10.00"),
                                      Sandbox::yuanText(rest - couponFen));
    order.insert(QStringLiteral("virtual_amount"), double(pocket) / 100.0);
    QJsonObject pay { { QStringLiteral("new_balance"), Sandbox::yuanText(balance) },
                      { QStringLiteral("virtual_amount"), Sandbox::yuanText(pocket) } };
    if (gold > 0)
        pay.insert(QStringLiteral("golden_ticket"),
                   QJsonArray { QJsonObject { { QStringLiteral("gid"), ticket }, { QStringLiteral("amount"), Sandbox::yuanText(gold) } } });
    if (coupon != 0)
        pay.insert(QStringLiteral("coupon_id"), QString::number(coupon));
    const CheckoutLines lines = withPocketMoney ? CheckoutLines { { 160301, 1 } } : CheckoutLines { { 170001, 2 } };
    return checkoutSend(f, checkoutBody(f, lines, order, pay));
}

int ledgerSettle(Fixture &f, qint64 id, const QString &state)
{
    const QByteArray body = QJsonDocument(QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("state"), state } }).toJson();
    return f.client->post(QStringLiteral("/sandbox/wallet/withdrawal"), body, QByteArray(), "application/json").status;
}

// ---- The walk's other money requests ---------------------------------------------------------

const Sandbox::SeedAccount &ledgerSeller(qint64 id)
{
    for (const Sandbox::SeedAccount &account : ledgerSellers) {
        if (account.sellerId == id)
            return account;
    }
    return ledgerSellers.front();
}

// One of the other two sellers.
const Sandbox::SeedAccount &ledgerOtherSeller(QRandomGenerator &random, qint64 seller)
{
    QList<const Sandbox::SeedAccount *> others;
    for (const Sandbox::SeedAccount &account : ledgerSellers) {
        if (account.sellerId != seller)
            others.append(&account);
    }
    return *others.at(random.bounded(int(others.size())));
}

// The gold-ticket value a seller holds: the balance of its unspent tickets, in a trade or not,
// and the parts its unpaid orders took, which a cancel gives back.
qint64 ledgerGoldHeld(Fixture &f, qint64 seller)
{
    Sandbox::Store &store = f.server.store();
    return store.value(QStringLiteral("SELECT IFNULL(SUM(amount), 0) FROM gold_tickets WHERE owner = ? AND used = 0 AND amount > 0"),
                       { seller })
               .toLongLong()
        + store.value(QStringLiteral("SELECT IFNULL(SUM(s.amount), 0) FROM gold_ticket_spends s JOIN orders o ON o.order_no = s.order_no"
                                     " WHERE o.seller_id = ? AND o.status = 1 AND s.returned = 0"),
                      { seller })
              .toLongLong();
}

// What the mall holds in escrow for bounty tasks: the escrow of every paid task, less what the
// cancelled ones gave back.
qint64 ledgerEscrow(Fixture &f)
{
    Sandbox::Store &store = f.server.store();
    return store.value(QStringLiteral("SELECT IFNULL(SUM(escrow), 0) FROM reward_tasks WHERE pay_status = 1")).toLongLong()
        - store.value(QStringLiteral("SELECT IFNULL(SUM(amount), 0) FROM reward_task_refunds")).toLongLong();
}

// Everything a money request may change, to show that a refusal changed none of it.
QString ledgerMallState(Fixture &f)
{
    Sandbox::Store &store = f.server.store();
    QStringList parts;
    for (const char *sql : { "SELECT COUNT(*) || ':' || IFNULL(SUM(fen), 0) FROM money_flows", "SELECT COUNT(*) FROM withdrawals",
                             "SELECT IFNULL(SUM(amount), 0) || ':' || IFNULL(SUM(owner * amount), 0) FROM gold_tickets",
                             "SELECT IFNULL(SUM(state), 0) || ':' || COUNT(*) FROM gold_trades",
                             "SELECT COUNT(*) || ':' || IFNULL(SUM(status), 0) FROM orders", "SELECT COUNT(*) FROM red_packets",
                             "SELECT IFNULL(SUM(escrow), 0) || ':' || IFNULL(SUM(publish_state), 0) FROM reward_tasks",
                             "SELECT COUNT(*) FROM reward_task_refunds", "SELECT COUNT(*) FROM pocket_money_grabs" })
        parts << store.value(QLatin1String(sql)).toString();
    return parts.join(u'/');
}

// What one step of the walk did: the money that came into the sellers' accounts from outside or
// went out of them, the gold-ticket value each seller gained (less what it lost), the escrow
// the mall took in and what of it left (shares paid, escrow given back), and the kinds of move.
struct LedgerStep
{
    QString what;
    bool ok = false;
    bool skipped = false; // nothing to do at this step
    qint64 cameIn = 0;
    qint64 wentOut = 0;
    QHash<qint64, qint64> gold;
    qint64 escrowIn = 0;
    qint64 escrowOut = 0;
    QStringList moved;
};

struct LedgerOpenOrder
{
    QString payId;
    qint64 buyer = 0;
    qint64 took = 0; // from the balance and the pocket money
    bool topUp = false;
    qint64 gold = 0;   // of a gold ticket
    qint64 coupon = 0; // the coupon it used
};

// What the walk keeps between its steps: the sandbox's clock, the orders still open, the bounty
// tasks it published and the mall's terms for gold-ticket fees.
struct LedgerWalk
{
    QDateTime now;
    QList<LedgerOpenOrder> openOrders;
    QList<LedgerOpenOrder> paidOrders; // paid whole, not returned yet
    QList<qint64> tasks; // the bounty tasks it published
    QList<QPair<QString, bool>> shopSales; // customer orders paid in the sellers' shops, and whether completed
    QHash<qint64, qint64> shelves; // each seller's shelf goods of the tea box
    int customers = 0;
    qint64 feeRateHundredths = 0;
    qint64 feeMinFen = 0;
    int providerTrades = 0;

    QString nextTrade(const char *prefix) { return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(++providerTrades); }
};

// The phone top-up offers of 广东移动 (138…): face value, price, and the caps on pocket money
// and gold tickets, in fen.
struct LedgerOffer
{
    const char *face;
    qint64 price;
    qint64 pocketCap;
    qint64 goldCap;
};
constexpr LedgerOffer ledgerOffers[] = { { "10", 998, 100, 200 }, { "30", 2985, 500, 2000 }, { "50", 4980, 500, 2000 },
                                         { "100", 9950, 1000, 3000 } };

QJsonObject ledgerTopUp(Fixture &f, const Sandbox::SeedAccount &account, const LedgerOffer &offer, qint64 balance, qint64 pocket,
                        qint64 ticket, qint64 gold)
{
    QJsonArray stamps;
    if (gold > 0)
        stamps.append(QJsonObject { { QStringLiteral("stamp_id"), ticket }, { QStringLiteral("stamp_amount"), Sandbox::yuanText(gold) } });
    const QJsonObject pay { { QStringLiteral("balance_amount"), Sandbox::yuanText(balance) },
                            { QStringLiteral("virtual_amount"), Sandbox::yuanText(pocket) },
                            { QStringLiteral("coupon"), QJsonObject() },
                            { QStringLiteral("goldstamp"), stamps } };
    return ledgerAsk(f, account, QStringLiteral("VexoRechargeService"), QStringLiteral("VexoRechargeMain"),
                     QStringLiteral("VexoRechargeAction"), QStringLiteral("set_vexorecharge_order"),
                     { { QStringLiteral("mobilephone"), QStringLiteral("138 0013 8000") },
                       { QStringLiteral("total_amount"), QLatin1String(offer.face) },
                       { QStringLiteral("real_amount"), Sandbox::yuanText(offer.price) },
                       { QStringLiteral("pay_amount"), Sandbox::yuanText(offer.price - balance - pocket - gold) },
                       { QStringLiteral("pay"), pay } });
}

// The tickets a seller can spend or sell now: unspent, in no trade, not expired.
QList<QVariantMap> ledgerUsableTickets(Fixture &f, qint64 seller)
{
    return f.server.store().all(QStringLiteral("SELECT id, amount FROM gold_tickets WHERE owner = ? AND used = 0 AND frozen = 0"
                                               " AND amount > 0 AND end_at >= ? ORDER BY id"),
                                { seller, ledgerBeijing(f.server.now()) });
}

QString ledgerCode(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("Code")).toString();
}

// A phone top-up from the balance and the pocket money, now and then with part of a gold ticket,
// sometimes asking more than there is: taken exactly when the accounts hold it.
void ledgerWalkTopUp(Fixture &f, QRandomGenerator &random, LedgerWalk &walk, const Sandbox::SeedAccount &account, LedgerStep &s)
{
    const qint64 seller = account.sellerId;
    const LedgerOffer &offer = ledgerOffers[random.bounded(int(std::size(ledgerOffers)))];
    const qint64 balanceHeld = ledgerFigure(f, seller, "balance_amount");
    const qint64 pocketHeld = ledgerFigure(f, seller, "can_virtual_amount");
    const qint64 pocket = random.bounded(2) == 0
        ? 0
        : random.bounded(qint64(0), qMin(pocketHeld, offer.pocketCap) + 30 + 1);
    qint64 ticket = 0;
    qint64 gold = 0;
    const QList<QVariantMap> tickets = ledgerUsableTickets(f, seller);
    const qint64 room = qMin(offer.goldCap, offer.price - pocket);
    if (!tickets.isEmpty() && room > 0 && random.bounded(2) == 0) {
        const QVariantMap &chosen = tickets.at(random.bounded(int(tickets.size())));
        ticket = chosen.value(QStringLiteral("id")).toLongLong();
        gold = random.bounded(qint64(1), qMin(room, chosen.value(QStringLiteral("amount")).toLongLong()) + 1);
    }
    // The balance pays a part, or all the rest (which it may not hold).
    const qint64 rest = offer.price - pocket - gold;
    const qint64 balance = random.bounded(3) == 0 ? rest : random.bounded(qint64(0), qMin(balanceHeld + 50, rest) + 1);
    const qint64 toPay = offer.price - balance - pocket - gold;
    const QJsonObject reply = ledgerTopUp(f, account, offer, balance, pocket, ticket, gold);
    s.ok = ledgerCode(reply) == u"0000";
    s.what = QStringLiteral("top-up of %1 by %2: %3 balance of %4, %5 pocket money of %6, %7 of ticket %8: %9")
                 .arg(offer.price).arg(seller).arg(balance).arg(balanceHeld).arg(pocket).arg(pocketHeld).arg(gold).arg(ticket)
                 .arg(reply.value(QStringLiteral("Message")).toString());
    // Taken exactly when the accounts hold it and the offer allows it.
    const bool payable = balance <= balanceHeld && pocket <= pocketHeld && pocket <= offer.pocketCap;
    QVERIFY2(s.ok == payable, qPrintable(s.what));
    if (!s.ok)
        return;
    s.wentOut = balance + pocket;
    s.moved << QStringLiteral("top-up");
    if (gold > 0)
        s.moved << QStringLiteral("top-up with a gold ticket");
    if (toPay == 0) {
        // Paid whole at once: nothing comes back, the gold part is spent.
        s.moved << QStringLiteral("top-up paid whole");
        s.gold[seller] -= gold;
    } else {
        walk.openOrders.append({ ledgerData(reply).value(QStringLiteral("pay_orderId")).toString(), seller, balance + pocket, true });
    }
}

// A provider's payment that comes after its pay order took its last payment: kept to refund as
// `expected` says, and nothing of the mall moves.
void ledgerLatePayment(Fixture &f, LedgerWalk &walk, const QString &payOrder, qint64 fen, int paymentId,
                       Sandbox::Handlers::PayMarking::Outcome expected, LedgerStep &s, const QString &kind)
{
    const QString before = ledgerMallState(f);
    const auto late = Sandbox::Handlers::markPayOrderPaid(f.server.store(), payOrder, fen, paymentId, walk.nextTrade("LP"),
                                                          ledgerBeijing(walk.now));
    QVERIFY2(late.outcome == expected, qPrintable(s.what + late.why));
    QVERIFY2(ledgerMallState(f) == before, qPrintable(s.what + QStringLiteral(": a late payment moved something")));
    s.moved << kind;
}

// An open order or top-up: cancelled, it gives back what it took; its rest paid through the
// provider, it stays spent and a cancel is refused without moving anything.
void ledgerWalkCloseOrder(Fixture &f, QRandomGenerator &random, LedgerWalk &walk, LedgerStep &s)
{
    if (walk.openOrders.isEmpty()) {
        s.skipped = true;
        return;
    }
    Sandbox::Store &store = f.server.store();
    const LedgerOpenOrder order = walk.openOrders.takeAt(random.bounded(int(walk.openOrders.size())));
    const Sandbox::SeedAccount &buyer = ledgerSeller(order.buyer);
    const auto cancel = [&] {
        return f.asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                          { { QStringLiteral("orderAction"), QStringLiteral("cancelorder_info") },
                            { QStringLiteral("seller_id"), order.buyer }, { QStringLiteral("pay_orderid"), order.payId } },
                          buyer)
            .reply();
    };
    if (random.bounded(3) == 0) {
        const qint64 due = store.value(QStringLiteral("SELECT IFNULL(SUM(order_amount), 0) FROM orders"
                                                      " WHERE pay_orderid = ? AND status = 1"),
                                       { order.payId })
                               .toLongLong();
        const qint64 goldPart = store.value(QStringLiteral("SELECT IFNULL(SUM(s.amount), 0) FROM gold_ticket_spends s JOIN orders o"
                                                           " ON o.order_no = s.order_no WHERE o.pay_orderid = ? AND s.returned = 0"),
                                            { order.payId })
                                    .toLongLong();
        const auto marked = Sandbox::Handlers::markPayOrderPaid(store, order.payId, due, 7, walk.nextTrade("LO"), ledgerBeijing(walk.now));
        s.what = QStringLiteral("the rest %1 of %2 paid: %3").arg(due).arg(order.payId).arg(marked.why);
        QVERIFY2(marked.outcome == Sandbox::Handlers::PayMarking::Paid, qPrintable(s.what));
        s.gold[order.buyer] -= goldPart;
        const QString before = ledgerMallState(f);
        QVERIFY2(ledgerCode(cancel()) != u"0000", qPrintable(s.what));
        QVERIFY2(ledgerMallState(f) == before, qPrintable(s.what + QStringLiteral(": the refused cancel moved something")));
        s.ok = true;
        s.moved << QStringLiteral("paid by the provider");
        if (!order.topUp)
            walk.paidOrders.append(order);
        return;
    }
    const qint64 due = store.value(QStringLiteral("SELECT IFNULL(SUM(order_amount), 0) FROM orders WHERE pay_orderid = ?"),
                                   { order.payId })
                           .toLongLong();
    const QJsonObject reply = cancel();
    s.ok = ledgerCode(reply) == u"0000";
    s.what = QStringLiteral("cancel %1 of %2: %3").arg(order.payId).arg(order.buyer).arg(reply.value(QStringLiteral("Message")).toString());
    QVERIFY2(s.ok, qPrintable(s.what));
    s.cameIn = order.took;
    s.moved << (order.topUp ? QStringLiteral("top-up cancelled") : QStringLiteral("cancel"));
    // The provider's payment arrives after the cancel: kept to refund, nothing moves.
    if (!order.topUp && random.bounded(2) == 0)
        ledgerLatePayment(f, walk, order.payId, due, 7, Sandbox::Handlers::PayMarking::LatePayment, s,
                          QStringLiteral("late payment after a cancel kept"));
}

// A paid order returned by the back office: what it took from the balance and the pocket money
// comes back; a provider's payment for it afterwards is kept to refund and moves nothing.
void ledgerWalkReturn(Fixture &f, QRandomGenerator &random, LedgerWalk &walk, LedgerStep &s)
{
    if (walk.paidOrders.isEmpty()) {
        s.skipped = true;
        return;
    }
    Sandbox::Store &store = f.server.store();
    // An order that used the coupon or a gold ticket first, now and then, so that they come back too.
    qsizetype pick = random.bounded(int(walk.paidOrders.size()));
    if (random.bounded(2) == 0) {
        for (qsizetype i = 0; i < walk.paidOrders.size(); ++i) {
            if (walk.paidOrders.at(i).coupon != 0 || walk.paidOrders.at(i).gold > 0)
                pick = i;
        }
    }
    const LedgerOpenOrder order = walk.paidOrders.takeAt(pick);
    const QString orderNo = store.value(QStringLiteral("SELECT order_no FROM orders WHERE pay_orderid = ?"), { order.payId }).toString();
    const QByteArray body = QJsonDocument(QJsonObject { { QStringLiteral("order_no"), orderNo } }).toJson();
    const int status = f.client->post(QStringLiteral("/sandbox/orders/return"), body, QByteArray(), "application/json").status;
    s.what = QStringLiteral("return %1 of %2, %3 taken: %4").arg(orderNo).arg(order.buyer).arg(order.took).arg(status);
    QVERIFY2(status == 200, qPrintable(s.what));
    s.ok = true;
    s.cameIn = order.took;
    s.moved << QStringLiteral("order returned");
    // The gold ticket's part and the coupon come back with it.
    s.gold[order.buyer] += order.gold;
    if (order.gold > 0)
        s.moved << QStringLiteral("order with a gold ticket returned");
    if (order.coupon != 0) {
        QVERIFY2(store.value(QStringLiteral("SELECT is_use FROM coupons WHERE Id = ?"), { order.coupon }).toInt() == 0,
                 qPrintable(s.what + QStringLiteral(": the coupon stayed used")));
        s.moved << QStringLiteral("order with a coupon returned");
    }
    if (random.bounded(2) == 0) {
        const qint64 due = store.value(QStringLiteral("SELECT IFNULL(SUM(order_amount), 0) FROM orders WHERE pay_orderid = ?"),
                                       { order.payId })
                               .toLongLong();
        ledgerLatePayment(f, walk, order.payId, due, 9, Sandbox::Handlers::PayMarking::DoublePayment, s,
                          QStringLiteral("late payment after a return kept"));
    }
}

// The customer road: a customer buys from one of the sellers' shops and pays (the profit
// unsettled, outside what the seller holds); the order completes (the profit comes in, settled)
// or is returned before that (taken back) or after it (it stays).
void ledgerWalkShopSale(Fixture &f, QRandomGenerator &random, LedgerWalk &walk, const Sandbox::SeedAccount &account,
                        LedgerStep &s)
{
    Sandbox::Store &store = f.server.store();
    const auto control = [&f](const char *what, const QString &orderNo) {
        const QJsonObject body { { QStringLiteral("order_no"), orderNo }, { QStringLiteral("freight_name"), QStringLiteral("顺丰速运") },
                                 { QStringLiteral("freight_code"), QStringLiteral("shunfeng") },
                                 { QStringLiteral("delivery_code"), QString(QStringLiteral("SF") + orderNo) } };
        return f.client->post(QStringLiteral("/sandbox/orders/") + QLatin1String(what), QJsonDocument(body).toJson(), QByteArray(),
                              "application/json")
            .status;
    };
    if (walk.shopSales.isEmpty() || random.bounded(3) == 0) {
        Buyer buyer;
        buyer.shop = account.sellerId;
        buyer.mobile = QStringLiteral("1390001%1").arg(++walk.customers % 5000, 4, 10, QLatin1Char('0'));
        buyer.quantity = QString::number(random.bounded(1, 4));
        const QString payId = buyAt(f, walk.shelves.value(account.sellerId), buyer);
        s.what = QStringLiteral("a customer buys %1 in the shop of %2").arg(buyer.quantity).arg(account.sellerId);
        QVERIFY2(!payId.isEmpty() && payAt(f, payId), qPrintable(s.what));
        s.ok = true;
        s.moved << QStringLiteral("shop sale paid");
        walk.shopSales.append({ store.value(QStringLiteral("SELECT order_no FROM orders WHERE pay_orderid = ?"), { payId }).toString(),
                                false });
        return;
    }
    const int at = random.bounded(int(walk.shopSales.size()));
    const auto [orderNo, completed] = walk.shopSales.at(at);
    const QVariantMap order = store.one(QStringLiteral("SELECT shop_seller_id, zorder_profits FROM orders WHERE order_no = ?"), { orderNo });
    s.ok = true;
    if (!completed && random.bounded(3) != 0) {
        s.what = QStringLiteral("shop sale %1 completes").arg(orderNo);
        QVERIFY2(control("ship", orderNo) == 200 && control("complete", orderNo) == 200, qPrintable(s.what));
        s.cameIn = order.value(QStringLiteral("zorder_profits")).toLongLong();
        s.moved << QStringLiteral("shop sale settled");
        walk.shopSales[at].second = true;
        return;
    }
    s.what = QStringLiteral("shop sale %1 returned").arg(orderNo);
    QVERIFY2(control("return", orderNo) == 200, qPrintable(s.what));
    s.moved << (completed ? QStringLiteral("shop sale returned after settling") : QStringLiteral("shop sale returned unsettled"));
    walk.shopSales.removeAt(at);
}

// Share-task reports: the client reports every tap of the share panel, so a seller reports a
// task again and again; the first report while shares are left pays the share reward, the
// others pay nothing, and other sellers can still earn the shares left.
void ledgerWalkShare(Fixture &f, QRandomGenerator &random, const Sandbox::SeedAccount &account, LedgerStep &s)
{
    Sandbox::Store &store = f.server.store();
    const qint64 sids[] = { 740001, 740002, 740003, 740004 }; // red packets and pocket money
    const qint64 sid = sids[random.bounded(int(std::size(sids)))];
    const QVariantMap task = store.one(QStringLiteral("SELECT * FROM share_tasks WHERE sid = ?"), { sid });
    const bool paidBefore = store.value(QStringLiteral("SELECT COUNT(*) FROM share_task_reports WHERE seller_id = ? AND share_id = ?"
                                                       " AND refused = ''"),
                                        { account.sellerId, sid })
                                .toLongLong()
        > 0;
    const bool pays = !paidBefore && task.value(QStringLiteral("surplus_number")).toLongLong() > 0;
    const qint64 reward = task.value(task.value(QStringLiteral("reward_type")).toInt() == 1 ? QStringLiteral("red_amount")
                                                                                           : QStringLiteral("reward_total"))
                              .toLongLong();
    const int taps = 1 + random.bounded(3);
    for (int tap = 0; tap < taps; ++tap) {
        const QJsonObject reply = ledgerAsk(f, account, QStringLiteral("PlayEarn"), QStringLiteral("ActivityMain"),
                                            QStringLiteral("PlayEarnAction"), QStringLiteral("change_share_state"),
                                            { { QStringLiteral("share_id"), sid } });
        s.what = QStringLiteral("share %1 reported %2 times by %3: %4").arg(sid).arg(taps).arg(account.sellerId)
                     .arg(reply.value(QStringLiteral("Message")).toString());
        QVERIFY2((ledgerCode(reply) == u"0000") == (pays && tap == 0), qPrintable(s.what));
    }
    // Now and then the shared guest account reports the task too: refused, paid nothing.
    if (random.bounded(3) == 0) {
        const QJsonObject guest = ledgerAsk(f, Seed::guest, QStringLiteral("PlayEarn"), QStringLiteral("ActivityMain"),
                                            QStringLiteral("PlayEarnAction"), QStringLiteral("change_share_state"),
                                            { { QStringLiteral("share_id"), sid } });
        QVERIFY2(ledgerCode(guest) == u"1006", qPrintable(s.what + QStringLiteral(", the guest's report: ") + ledgerCode(guest)));
        QVERIFY2(ledgerSum(f, Seed::guest.sellerId, QStringLiteral("1 = 1")) == 0, qPrintable(s.what + QStringLiteral(": the guest was paid")));
        s.moved << QStringLiteral("guest's report refused");
    }
    s.ok = pays;
    s.cameIn = pays ? reward : 0;
    s.moved << (pays ? QStringLiteral("share reward paid") : QStringLiteral("share report paid nothing"));
    if (pays && store.value(QStringLiteral("SELECT COUNT(*) FROM wallet_holders WHERE seller_id = ?"), { account.sellerId }).toInt() == 0)
        s.moved << QStringLiteral("share reward paid to a seller without a wallet row");
    if (pays && taps > 1)
        s.moved << QStringLiteral("share reported again");
}

qint64 ledgerGoldFee(const LedgerWalk &walk, qint64 price)
{
    const qint64 scaled = price * walk.feeRateHundredths;
    return scaled > walk.feeMinFen * 10000 ? (scaled + 5000) / 10000 : walk.feeMinFen;
}

QJsonObject ledgerGold(Fixture &f, const Sandbox::SeedAccount &account, const QString &action, const QJsonObject &params)
{
    return ledgerAsk(f, account, QStringLiteral("CouponsService"), QStringLiteral("GoldStempMain"), QStringLiteral("GoldStampAction"),
                     action, params);
}

// A gold-ticket trade between two sellers: a sale placed (refused for a wrong fee or a price
// below it), then paid by the buyer through the provider (the receivable into the seller's
// revenue, the ticket to the buyer; a repeated or short notice changes nothing) or cancelled by
// either side.
void ledgerWalkGoldTrade(Fixture &f, QRandomGenerator &random, LedgerWalk &walk, const Sandbox::SeedAccount &account, LedgerStep &s)
{
    Sandbox::Store &store = f.server.store();
    const QList<QVariantMap> open = store.all(QStringLiteral("SELECT * FROM gold_trades WHERE state = 0 AND seller_id IN (1001, 1002, 1003, 1006)"
                                                             " AND buyer_id IN (1001, 1002, 1003, 1006) ORDER BY id"));
    if (!open.isEmpty() && random.bounded(2) == 0) {
        const QVariantMap trade = open.at(random.bounded(int(open.size())));
        const qint64 id = trade.value(QStringLiteral("id")).toLongLong();
        const qint64 seller = trade.value(QStringLiteral("seller_id")).toLongLong();
        const qint64 buyer = trade.value(QStringLiteral("buyer_id")).toLongLong();
        const qint64 payable = trade.value(QStringLiteral("payable")).toLongLong();
        const qint64 ticketAmount = trade.value(QStringLiteral("ticket_amount")).toLongLong();
        const QString payOrder = trade.value(QStringLiteral("pay_orderid")).toString();
        const QString at = ledgerBeijing(walk.now);
        if (random.bounded(3) != 0) {
            if (random.bounded(4) == 0) {
                const QString before = ledgerMallState(f);
                // A short payment pays nothing: kept to refund.
                QCOMPARE(Sandbox::Handlers::markPayOrderPaid(store, payOrder, payable - 1, 7, walk.nextTrade("LG"), at).outcome,
                         Sandbox::Handlers::PayMarking::LatePayment);
                QVERIFY2(ledgerMallState(f) == before, "a short notice moved something");
            }
            const QString providerTrade = walk.nextTrade("LG");
            const auto marked = Sandbox::Handlers::markPayOrderPaid(store, payOrder, payable, 7, providerTrade, at);
            s.what = QStringLiteral("gold trade %1 paid, %2 to %3: %4").arg(id).arg(seller).arg(buyer).arg(marked.why);
            QVERIFY2(marked.outcome == Sandbox::Handlers::PayMarking::Paid, qPrintable(s.what));
            // The same trade noticed again, or a second trade for the paid order (kept to refund):
            // neither pays the seller again.
            if (random.bounded(3) == 0) {
                const QString before = ledgerMallState(f);
                const bool again = random.bounded(2) == 0;
                QCOMPARE(Sandbox::Handlers::markPayOrderPaid(store, payOrder, payable, 7, again ? providerTrade : walk.nextTrade("LG"), at)
                             .outcome,
                         again ? Sandbox::Handlers::PayMarking::Repeated : Sandbox::Handlers::PayMarking::DoublePayment);
                QVERIFY2(ledgerMallState(f) == before, "a repeated notice moved something");
            }
            const QVariant ticket = trade.value(QStringLiteral("ticket_id"));
            QCOMPARE(store.value(QStringLiteral("SELECT owner FROM gold_tickets WHERE id = ?"), { ticket }).toLongLong(), buyer);
            s.ok = true;
            s.cameIn = trade.value(QStringLiteral("receivable")).toLongLong();
            s.gold[seller] -= ticketAmount;
            s.gold[buyer] += ticketAmount;
            s.moved << QStringLiteral("gold trade paid");
            return;
        }
        const QJsonObject reply = ledgerGold(f, ledgerSeller(random.bounded(2) == 0 ? seller : buyer), QStringLiteral("cancle_goldsporder"),
                                             { { QStringLiteral("goldstampOrderId"), id } });
        s.ok = ledgerCode(reply) == u"0000";
        s.what = QStringLiteral("gold trade %1 cancelled: %2").arg(id).arg(reply.value(QStringLiteral("Message")).toString());
        QVERIFY2(s.ok, qPrintable(s.what));
        s.moved << QStringLiteral("gold trade cancelled");
        if (random.bounded(2) == 0)
            ledgerLatePayment(f, walk, payOrder, payable, 7, Sandbox::Handlers::PayMarking::LatePayment, s,
                              QStringLiteral("late payment after a gold cancel kept"));
        return;
    }
    const QList<QVariantMap> tickets = ledgerUsableTickets(f, account.sellerId);
    if (tickets.isEmpty()) {
        s.skipped = true;
        return;
    }
    const qint64 ticket = tickets.at(random.bounded(int(tickets.size()))).value(QStringLiteral("id")).toLongLong();
    const Sandbox::SeedAccount &buyer = ledgerOtherSeller(random, account.sellerId);
    // Now and then a price that the fee takes whole.
    const qint64 price = random.bounded(4) == 0 ? walk.feeMinFen : random.bounded(qint64(100), qint64(40001));
    const qint64 fee = ledgerGoldFee(walk, price);
    const bool wrongFee = random.bounded(6) == 0;
    const QJsonObject reply = ledgerGold(f, account, QStringLiteral("set_goldstamp_pay"),
                                         { { QStringLiteral("goldStampId"), ticket },
                                           { QStringLiteral("buyerId"), buyer.sellerId },
                                           { QStringLiteral("payamount"), Sandbox::yuanText(price) },
                                           { QStringLiteral("charge"), Sandbox::yuanText(wrongFee ? fee + 1 : fee) },
                                           { QStringLiteral("orderamount"), Sandbox::yuanText(price - fee) },
                                           { QStringLiteral("buyer_mobile"), QString(buyer.mobile) } });
    s.ok = ledgerCode(reply) == u"0000";
    s.what = QStringLiteral("gold ticket %1 offered by %2 to %3 at %4, fee %5%6: %7")
                 .arg(ticket).arg(account.sellerId).arg(buyer.sellerId).arg(price).arg(fee)
                 .arg(wrongFee ? QStringLiteral(" sent a fen over") : QString())
                 .arg(reply.value(QStringLiteral("Message")).toString());
    // Refused for a wrong fee, a price below the fee, or a ticket part of which an unpaid order holds.
    const bool heldByAnOrder = store.value(QStringLiteral("SELECT COUNT(*) FROM gold_ticket_spends s JOIN orders o"
                                                          " ON o.order_no = s.order_no"
                                                          " WHERE s.ticket_id = ? AND s.returned = 0 AND o.status = 1"),
                                           { ticket })
                                   .toLongLong()
        > 0;
    QVERIFY2(s.ok == (!wrongFee && price >= fee && !heldByAnOrder), qPrintable(s.what));
    if (heldByAnOrder)
        s.moved << QStringLiteral("gold sale of a ticket an order holds refused");
    if (s.ok)
        s.moved << QStringLiteral("gold sale placed");
}

QJsonObject ledgerBounty(Fixture &f, const Sandbox::SeedAccount &account, const QString &action, const QJsonObject &params)
{
    return ledgerAsk(f, account, QStringLiteral("RewardTaskService"), QStringLiteral("CouponsMain"), QStringLiteral("RewardTaskAction"),
                     action, params);
}

int ledgerReviewTask(Fixture &f, qint64 id, const QString &verdict)
{
    const QByteArray body = QJsonDocument(QJsonObject { { QStringLiteral("t_id"), id }, { QStringLiteral("verdict"), verdict },
                                                        { QStringLiteral("reason"), QStringLiteral("图片不清晰") } })
                                .toJson();
    return f.client->post(QStringLiteral("/sandbox/bounty/review"), body, QByteArray(), "application/json").status;
}

// A publisher writes a task of one to three shares and pays its escrow through the provider (a
// notice a fen short pays nothing first now and then); the reviewer passes it (it runs, by itself
// or released by the publisher, or waits to be released) or rejects it; now and then it stays
// unpaid. The publisher's own money never moves: the escrow comes from outside the mall.
void ledgerWalkPublish(Fixture &f, QRandomGenerator &random, LedgerWalk &walk, const Sandbox::SeedAccount &publisher, LedgerStep &s)
{
    Sandbox::Store &store = f.server.store();
    const int shares = 1 + random.bounded(3);
    const qint64 share = random.bounded(qint64(10), qint64(801));
    const bool isAuto = random.bounded(2) == 0;
    const QJsonObject added = ledgerBounty(
        f, publisher, QStringLiteral("add_reward_task"),
        { { QStringLiteral("title"), QStringLiteral("walk%20task%20%1").arg(walk.tasks.size() + 1) },
          { QStringLiteral("icon"), QStringLiteral("[{\"imgstr\": \"R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7\", \"imgname\": \"TaskIcon.png\"}]") },
          { QStringLiteral("content"), QStringLiteral("proof") },
          { QStringLiteral("min_num_img"), QStringLiteral("0") },
          { QStringLiteral("img_count"), QStringLiteral("3") },
          { QStringLiteral("img_str"), QString() },
          { QStringLiteral("task_number"), QString::number(shares) },
          { QStringLiteral("amount"), Sandbox::yuanText(share) },
          { QStringLiteral("end_time"), walk.now.toOffsetFromUtc(8 * 3600).date().addDays(400).toString(Qt::ISODate) },
          { QStringLiteral("is_auto"), isAuto ? 1 : 0 },
          { QStringLiteral("client_type"), 10 },
          { QStringLiteral("mobile"), QString(publisher.mobile) },
          { QStringLiteral("task_type"), 0 },
          { QStringLiteral("reward_type"), 0 },
          { QStringLiteral("t_id"), QString() } });
    s.what = QStringLiteral("task of %1 × %2 by %3: %4")
                 .arg(shares).arg(share).arg(publisher.sellerId).arg(added.value(QStringLiteral("Message")).toString());
    QVERIFY2(ledgerCode(added) == u"0000", qPrintable(s.what));
    const qint64 id = added.value(QStringLiteral("Data")).toString().toLongLong();
    QVERIFY2(id > 0, qPrintable(s.what));
    walk.tasks.append(id);
    s.ok = true;
    s.moved << QStringLiteral("task published");
    const int fate = random.bounded(6);
    if (fate == 0)
        return; // left waiting for payment
    const qint64 due = shares * share;
    const QJsonObject ordered = ledgerBounty(f, publisher, QStringLiteral("add_reward_task_pay_info"),
                                             { { QStringLiteral("t_id"), QString::number(id) },
                                               { QStringLiteral("amount"), Sandbox::yuanText(due) } });
    QVERIFY2(ledgerCode(ordered) == u"0000", qPrintable(s.what + ordered.value(QStringLiteral("Message")).toString()));
    const QString payId = ordered.value(QStringLiteral("Data")).toString();
    const QString at = ledgerBeijing(walk.now);
    if (random.bounded(4) == 0) {
        // A short payment pays nothing: kept to refund.
        const QString before = ledgerMallState(f);
        QCOMPARE(Sandbox::Handlers::markPayOrderPaid(store, payId, due - 1, 7, walk.nextTrade("LB"), at).outcome,
                 Sandbox::Handlers::PayMarking::LatePayment);
        QVERIFY2(ledgerMallState(f) == before, "a short notice for an escrow moved something");
    }
    QCOMPARE(Sandbox::Handlers::markPayOrderPaid(store, payId, due, 7, walk.nextTrade("LB"), at).outcome,
             Sandbox::Handlers::PayMarking::Paid);
    // A second trade for the paid escrow is kept to refund: the escrow is held once.
    if (random.bounded(4) == 0)
        QCOMPARE(Sandbox::Handlers::markPayOrderPaid(store, payId, due, 9, walk.nextTrade("LB"), at).outcome,
                 Sandbox::Handlers::PayMarking::DoublePayment);
    s.escrowIn = due;
    s.moved << QStringLiteral("escrow paid");
    const bool pass = fate != 1;
    QCOMPARE(ledgerReviewTask(f, id, pass ? QStringLiteral("pass") : QStringLiteral("reject")), 200);
    if (pass && !isAuto && fate != 2)
        QCOMPARE(ledgerCode(ledgerBounty(f, publisher, QStringLiteral("release_reward_task"), { { QStringLiteral("t_id"), id } })),
                 QStringLiteral("0000"));
}

// The walk's tasks as an SQL list.
QString ledgerTaskList(const LedgerWalk &walk)
{
    QStringList ids;
    for (const qint64 id : walk.tasks)
        ids << QString::number(id);
    return ids.join(u',');
}

// The walk's tasks with their state and what they hold.
QList<QVariantMap> ledgerTaskRows(Fixture &f, const LedgerWalk &walk)
{
    if (walk.tasks.isEmpty())
        return {};
    return f.server.store().all(QStringLiteral("SELECT * FROM reward_tasks WHERE id IN (%1) ORDER BY id").arg(ledgerTaskList(walk)));
}

// Another seller hands in proof for a running task of the walk, or again after a rejection:
// taken while a share is left and, handing in again, within a day of the rejection; now and then
// one that is refused for a task whose shares are all held or for a rejection a day old.
void ledgerWalkTake(Fixture &f, QRandomGenerator &random, const LedgerWalk &walk, LedgerStep &s)
{
    Sandbox::Store &store = f.server.store();
    struct Take
    {
        qint64 task;
        qint64 taker;
        qint64 again; // the rejected participation handed in again, or 0
    };
    QList<Take> takes;
    QList<Take> late;
    for (const QVariantMap &task : ledgerTaskRows(f, walk)) {
        if (task.value(QStringLiteral("publish_state")).toInt() != 1)
            continue;
        const qint64 id = task.value(QStringLiteral("id")).toLongLong();
        const bool sharesLeft = store.value(QStringLiteral("SELECT COUNT(*) FROM reward_task_joins WHERE task_id = ? AND state IN (2, 5)"),
                                            { id })
                                    .toLongLong()
            < task.value(QStringLiteral("task_number")).toLongLong();
        for (const Sandbox::SeedAccount &taker : ledgerSellers) {
            if (taker.sellerId == task.value(QStringLiteral("publisher_id")).toLongLong())
                continue;
            const QVariantMap join = store.one(QStringLiteral("SELECT id, state FROM reward_task_joins WHERE task_id = ? AND seller_id = ?"
                                                              " ORDER BY id DESC LIMIT 1"),
                                               { id, taker.sellerId });
            if (join.isEmpty()) {
                (sharesLeft ? takes : late).append({ id, taker.sellerId, 0 });
            } else if (join.value(QStringLiteral("state")).toInt() == 4) {
                const qint64 joinId = join.value(QStringLiteral("id")).toLongLong();
                const QString rejected = store.value(QStringLiteral("SELECT review_date FROM reward_task_reviews WHERE join_id = ?"
                                                                    " ORDER BY id DESC LIMIT 1"),
                                                     { joinId })
                                             .toString();
                const bool inTime = ledgerBeijing(walk.now.addSecs(-24 * 3600)) < rejected;
                (sharesLeft && inTime ? takes : late).append({ id, taker.sellerId, joinId });
            }
        }
    }
    const bool refusal = !late.isEmpty() && (takes.isEmpty() || random.bounded(6) == 0);
    const QList<Take> &from = refusal ? late : takes;
    if (from.isEmpty() || (takes.isEmpty() && random.bounded(2) == 0)) {
        s.skipped = true;
        return;
    }
    const Take take = from.at(random.bounded(int(from.size())));
    const QJsonObject reply = ledgerBounty(f, ledgerSeller(take.taker), QStringLiteral("submit_task"),
                                           { { QStringLiteral("t_id"), take.task },
                                             { QStringLiteral("detail_id"), take.again ? QString::number(take.again) : QString() },
                                             { QStringLiteral("type"), 0 },
                                             { QStringLiteral("imglist"), QStringLiteral("[]") },
                                             { QStringLiteral("content"), QStringLiteral("done") } });
    s.ok = ledgerCode(reply) == u"0000";
    s.what = QStringLiteral("proof for task %1 by %2%3: %4").arg(take.task).arg(take.taker)
                 .arg(take.again ? QStringLiteral(" again") : QString()).arg(reply.value(QStringLiteral("Message")).toString());
    QVERIFY2(s.ok == !refusal, qPrintable(s.what));
    s.moved << (!s.ok ? QStringLiteral("late proof refused") : take.again ? QStringLiteral("proof handed in again")
                                                                           : QStringLiteral("proof handed in"));
}

// The publisher passes a waiting proof (one share from the escrow becomes the taker's red
// packet, opened now or later) or rejects it; a second review is refused and moves nothing.
void ledgerWalkReview(Fixture &f, QRandomGenerator &random, const LedgerWalk &walk, LedgerStep &s)
{
    Sandbox::Store &store = f.server.store();
    const QList<QVariantMap> waiting = walk.tasks.isEmpty() ? QList<QVariantMap>() : store.all(
        QStringLiteral("SELECT j.id, j.seller_id, t.publisher_id, t.amount, t.escrow FROM reward_task_joins j JOIN reward_tasks t"
                       " ON t.id = j.task_id WHERE j.state = 2 AND t.id IN (%1) ORDER BY j.id").arg(ledgerTaskList(walk)));
    if (waiting.isEmpty()) {
        s.skipped = true;
        return;
    }
    const QVariantMap join = waiting.at(random.bounded(int(waiting.size())));
    const qint64 joinId = join.value(QStringLiteral("id")).toLongLong();
    const qint64 taker = join.value(QStringLiteral("seller_id")).toLongLong();
    const qint64 share = join.value(QStringLiteral("amount")).toLongLong();
    const Sandbox::SeedAccount &publisher = ledgerSeller(join.value(QStringLiteral("publisher_id")).toLongLong());
    const bool pass = random.bounded(2) == 0;
    const auto review = [&] {
        return ledgerBounty(f, publisher, QStringLiteral("review_task"),
                            { { QStringLiteral("d_id"), joinId }, { QStringLiteral("state"), pass ? 3 : 4 },
                              { QStringLiteral("review_content"), pass ? QString() : QStringLiteral("%E4%B8%8D%E6%B8%85%E6%99%B0") } });
    };
    const QJsonObject reply = review();
    s.ok = ledgerCode(reply) == u"0000";
    s.what = QStringLiteral("proof %1 of %2 %3 by %4 (share %5, escrow %6): %7").arg(joinId).arg(taker)
                 .arg(pass ? QStringLiteral("passed") : QStringLiteral("rejected")).arg(publisher.sellerId).arg(share)
                 .arg(join.value(QStringLiteral("escrow")).toLongLong()).arg(reply.value(QStringLiteral("Message")).toString());
    QVERIFY2(s.ok, qPrintable(s.what));
    const QString before = ledgerMallState(f);
    QVERIFY2(ledgerCode(review()) != u"0000", qPrintable(s.what));
    QVERIFY2(ledgerMallState(f) == before, qPrintable(s.what + QStringLiteral(": the second review moved something")));
    if (!pass) {
        s.moved << QStringLiteral("proof rejected");
        return;
    }
    s.escrowOut = share;
    s.moved << QStringLiteral("share passed");
    // The share is the taker's red packet, to open.
    const QVariantMap packet = store.one(QStringLiteral("SELECT id, fen, name, opened_at FROM red_packets WHERE seller_id = ?"
                                                        " ORDER BY id DESC LIMIT 1"),
                                         { taker });
    QCOMPARE(packet.value(QStringLiteral("fen")).toLongLong(), share);
    QCOMPARE(packet.value(QStringLiteral("name")).toString(), QStringLiteral("悬赏红包"));
    QVERIFY(packet.value(QStringLiteral("opened_at")).isNull());
    if (random.bounded(2) == 0) {
        const QJsonObject opened = ledgerAsk(f, ledgerSeller(taker), QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                                             QStringLiteral("ActivityAction"), QStringLiteral("open_red"),
                                             { { QStringLiteral("rid"), packet.value(QStringLiteral("id")).toLongLong() } });
        QCOMPARE(ledgerCode(opened), QStringLiteral("0000"));
        s.cameIn = share;
        s.moved << QStringLiteral("share opened");
    }
}

// The publisher cancels a task that is not running: a paid escrow goes back to the pay account
// it came from, once; a running task cannot be cancelled.
void ledgerWalkCancelTask(Fixture &f, QRandomGenerator &random, const LedgerWalk &walk, LedgerStep &s)
{
    QList<QVariantMap> cancellable;
    QList<QVariantMap> running;
    for (const QVariantMap &task : ledgerTaskRows(f, walk)) {
        const int state = task.value(QStringLiteral("publish_state")).toInt();
        if (state == 2 || state == 3 || state == 4)
            cancellable.append(task);
        else if (state == 1)
            running.append(task);
    }
    const bool refusal = cancellable.isEmpty() || (!running.isEmpty() && random.bounded(4) == 0);
    const QList<QVariantMap> &from = refusal ? running : cancellable;
    if (from.isEmpty()) {
        s.skipped = true;
        return;
    }
    const QVariantMap task = from.at(random.bounded(int(from.size())));
    const qint64 id = task.value(QStringLiteral("id")).toLongLong();
    const QJsonObject reply = ledgerBounty(f, ledgerSeller(task.value(QStringLiteral("publisher_id")).toLongLong()),
                                           QStringLiteral("cancel_reward_task"), { { QStringLiteral("t_id"), id } });
    s.ok = ledgerCode(reply) == u"0000";
    s.what = QStringLiteral("cancel task %1 in state %2: %3").arg(id).arg(task.value(QStringLiteral("publish_state")).toInt())
                 .arg(reply.value(QStringLiteral("Message")).toString());
    QVERIFY2(s.ok == !refusal, qPrintable(s.what));
    if (!s.ok)
        return;
    if (task.value(QStringLiteral("pay_status")).toInt() == 1) {
        const qint64 refund
            = f.server.store().value(QStringLiteral("SELECT amount FROM reward_task_refunds WHERE task_id = ?"), { id }).toLongLong();
        QCOMPARE(refund, task.value(QStringLiteral("escrow")).toLongLong());
        s.escrowOut = refund;
        s.moved << QStringLiteral("task cancelled with its escrow back");
    } else {
        s.moved << QStringLiteral("unpaid task cancelled");
    }
}

// A step of the bounty tasks: mostly proofs handed in and reviewed, now and then a task published
// or cancelled; with nothing of the kind to do yet, a proof or a task to start with.
void ledgerWalkBounty(Fixture &f, QRandomGenerator &random, LedgerWalk &walk, const Sandbox::SeedAccount &account, LedgerStep &s)
{
    const int pick = random.bounded(8);
    if (pick == 0) {
        ledgerWalkPublish(f, random, walk, account, s);
        return;
    }
    if (pick >= 4) {
        if (pick < 7)
            ledgerWalkReview(f, random, walk, s);
        else
            ledgerWalkCancelTask(f, random, walk, s);
        if (!s.skipped)
            return;
        s.skipped = false;
    }
    ledgerWalkTake(f, random, walk, s);
    if (s.skipped) {
        s.skipped = false;
        ledgerWalkPublish(f, random, walk, account, s);
    }
}

// The evening's pocket-money grab: paid once an event and seller, into the usable pocket money
// (the frozen part stays as it is); outside the event, or a second time, nothing.
void ledgerWalkGrab(Fixture &f, QRandomGenerator &random, LedgerWalk &walk, const Sandbox::SeedAccount &account, LedgerStep &s)
{
    const QTimeZone beijing(8 * 3600);
    if (random.bounded(4) != 0) {
        // On to the event, 20:00 to 21:00 in Beijing.
        const QDateTime local = walk.now.toTimeZone(beijing);
        QDateTime opens(local.date(), QTime(20, 0), beijing);
        if (local >= opens.addSecs(3600))
            opens = opens.addDays(1);
        if (local < opens) {
            walk.now = opens.addSecs(random.bounded(3600)).toUTC();
            f.server.setNow(walk.now);
        }
    }
    const QDateTime local = walk.now.toTimeZone(beijing);
    const bool open = local.time().hour() == 20;
    const qint64 seller = account.sellerId;
    const bool grabbedAlready = f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM pocket_money_grabs WHERE seller_id = ?"
                                                                      " AND event_day = ?"),
                                                       { seller, local.date().toString(Qt::ISODate) })
                                    .toLongLong()
        > 0;
    const qint64 usable = ledgerFigure(f, seller, "can_virtual_amount");
    const qint64 frozen = ledgerFigure(f, seller, "frozen_virtual_amount");
    const auto grab = [&] {
        return ledgerData(ledgerAsk(f, account, QStringLiteral("VirtualService"), QStringLiteral("VirtualMain"),
                                    QStringLiteral("VirtualAction"), QStringLiteral("rob_virtual")));
    };
    const QJsonObject got = grab();
    s.ok = got.value(QStringLiteral("isGet")).toBool();
    s.what = QStringLiteral("grab by %1 at %2: %3")
                 .arg(seller).arg(local.toString(Qt::ISODate)).arg(Sandbox::textValue(got.value(QStringLiteral("result"))));
    QVERIFY2(s.ok == (open && !grabbedAlready), qPrintable(s.what));
    if (!s.ok)
        return;
    s.cameIn = ledgerYuanFen(got.value(QStringLiteral("result")));
    QVERIFY2(s.cameIn > 0, qPrintable(s.what));
    QCOMPARE(ledgerFigure(f, seller, "can_virtual_amount"), usable + s.cameIn);
    QCOMPARE(ledgerFigure(f, seller, "frozen_virtual_amount"), frozen);
    s.moved << QStringLiteral("pocket money grabbed");
    const QString before = ledgerMallState(f);
    QVERIFY2(!grab().value(QStringLiteral("isGet")).toBool(), qPrintable(s.what));
    QVERIFY2(ledgerMallState(f) == before, qPrintable(s.what + QStringLiteral(": a second grab moved something")));
}

} // namespace

class tst_SandboxLedger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { f.reset(); }
    void seedsAddUp();
    void everyAccountHasItsWallet();
    void seededFiguresOfSeller1001();
    void spentMoneyCannotBeWithdrawn();
    void withdrawalPartsLeaveTheirAccounts_data();
    void withdrawalPartsLeaveTheirAccounts();
    void refusedWithdrawalGivesBackTheSameLines();
    void cancelGivesBackTheSameLines();
    void returnGivesBackTheSameLines();
    void giftQuotaNeverAboveTheGiftAccount();
    void frozenPocketMoneyIsNotSpent();
    void badWithdrawalsMoveNothing_data();
    void badWithdrawalsMoveNothing();
    void moneyFunctionRefusesBelowZero();
    void guestMovesNoMoney_data();
    void guestMovesNoMoney();
    void randomWalkKeepsEveryFigure();

private:
    std::unique_ptr<Fixture> f;
};

void tst_SandboxLedger::init()
{
    f = std::make_unique<Fixture>();
    checkoutPrepare(*f);
    for (const Sandbox::SeedAccount &account : ledgerSellers)
        ledgerReadyToWithdraw(*f, account);
}

void tst_SandboxLedger::seedsAddUp()
{
    for (const Sandbox::SeedAccount &account : Seed::accounts) {
        QCOMPARE(ledgerCode(ledgerLogin(*f, account, QStringLiteral("get_my_wallet"), { { QStringLiteral("type"), 0 } })),
                 QStringLiteral("0000"));
        QCOMPARE(ledgerCode(ledgerLogin(*f, account, QStringLiteral("seller_get_overview"))), QStringLiteral("0000"));
        const QStringList wrong = ledgerMismatches(*f, account);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("seller %1: ").arg(account.sellerId) + wrong.join(u"; ")));
    }
}

// Every account has a wallet, the sellers the seed names no wallet row for among them (1006, a
// merchant in review): what they are paid is in every figure of every reply, can be withdrawn and
// spent, and a money line for no account at all is refused.
void tst_SandboxLedger::everyAccountHasItsWallet()
{
    Sandbox::Store &store = f->server.store();
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE id NOT IN (SELECT seller_id FROM wallets)")).toInt(), 0);
    const Sandbox::SeedAccount &account = Seed::pendingMerchant;
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM wallet_holders WHERE seller_id = ?"), { account.sellerId }).toInt(), 0);
    ledgerReadyToWithdraw(*f, account);
    // Paid a share reward (a red packet's worth) and a settled sale of 150.00.
    const QJsonObject shared = ledgerAsk(*f, account, QStringLiteral("PlayEarn"), QStringLiteral("ActivityMain"),
                                         QStringLiteral("PlayEarnAction"), QStringLiteral("change_share_state"),
                                         { { QStringLiteral("share_id"), 740001 } });
    QCOMPARE(ledgerCode(shared), QStringLiteral("0000"));
    const qint64 reward = ledgerSum(*f, account.sellerId, QStringLiteral("1 = 1"));
    QVERIFY(reward > 0);
    store.exec(QStringLiteral("INSERT INTO money_flows (seller_id, account, kind, state, fen, created_at)"
                              " VALUES (?, 'revenue', 'earning', 'done', 15000, '2026-12-17T04:00:00Z')"),
               { account.sellerId });
    QStringList wrong = ledgerMismatches(*f, account);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; ")));
    const QJsonObject overview = ledgerData(ledgerLogin(*f, account, QStringLiteral("seller_get_overview")));
    QCOMPARE(ledgerYuanFen(overview.value(QStringLiteral("can_total_amount"))), 15000 + reward);
    // Withdrawn in part, and spent in part on an order.
    QCOMPARE(ledgerCode(ledgerWithdraw(*f, account, QStringLiteral("100.00"), false)), QStringLiteral("0000"));
    store.exec(QStringLiteral("INSERT INTO addresses (id, user_id, accept_name, zip, province, city, area, address, mobile,"
                              " is_default, card_no) SELECT 200006, ?, accept_name, zip, province, city, area, address, mobile,"
                              " 1, card_no FROM addresses WHERE id = 200001"),
               { account.sellerId });
    QJsonObject order = checkoutOrder(QStringLiteral("25.00"), QStringLiteral("10.00"), QStringLiteral("25.00"));
    order.insert(QStringLiteral("user_id"), account.sellerId);
    order.insert(QStringLiteral("zseller_id"), account.sellerId);
    const QJsonObject placed = checkoutSend(
        *f, checkoutBody(*f, { { 170001, 2 } }, order, { { QStringLiteral("new_balance"), QStringLiteral("10.00") } }), account);
    QCOMPARE(placed.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    QCOMPARE(ledgerFigure(*f, account.sellerId, "balance_amount"), 15000 + reward - 10000 - 1000);
    wrong = ledgerMismatches(*f, account);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; ")));
    // Money for no account is lost money: the money function refuses it.
    bool thrown = false;
    store.transaction();
    try {
        Sandbox::Handlers::moveMoney(store, f->server.now(), { { 999999, QStringLiteral("revenue"), 100, QStringLiteral("earning") } });
        store.commit();
    } catch (const Sandbox::StoreError &) {
        thrown = true;
        store.rollback();
    }
    QVERIFY(thrown);
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM money_flows WHERE seller_id = 999999")).toInt(), 0);
}

void tst_SandboxLedger::seededFiguresOfSeller1001()
{
    // The wallet pages' figures as before; the withdrawal page's total is now its four parts.
    const QJsonObject wallet = ledgerData(ledgerLogin(*f, Seed::seller, QStringLiteral("get_my_wallet"), { { QStringLiteral("type"), 1 } }));
    QCOMPARE(Sandbox::textValue(wallet.value(QStringLiteral("balance_amount"))), QStringLiteral("128.5"));
    QCOMPARE(Sandbox::textValue(wallet.value(QStringLiteral("revenue_amount"))), QStringLiteral("84.7"));
    QCOMPARE(Sandbox::textValue(wallet.value(QStringLiteral("subsidies_amount"))), QStringLiteral("30"));
    QCOMPARE(Sandbox::textValue(wallet.value(QStringLiteral("giving_amount"))), QStringLiteral("5"));
    QCOMPARE(Sandbox::textValue(wallet.value(QStringLiteral("red_amount"))), QStringLiteral("8.8"));
    const QJsonObject overview = ledgerData(ledgerLogin(*f, Seed::seller, QStringLiteral("seller_get_overview")));
    QCOMPARE(Sandbox::textValue(overview.value(QStringLiteral("can_total_amount"))), QStringLiteral("134.84"));
    QCOMPARE(Sandbox::textValue(overview.value(QStringLiteral("can_virtual_amount"))), QStringLiteral("11.34"));
    QCOMPARE(Sandbox::textValue(overview.value(QStringLiteral("limit_amount"))), QStringLiteral("5"));
}

void tst_SandboxLedger::spentMoneyCannotBeWithdrawn()
{
    // The whole balance of 128.50 spent on orders: three paid whole, the last one in part.
    QCOMPARE(ledgerOrder(*f, false, 3500, 0).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(ledgerOrder(*f, true, 3330, 0).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(ledgerOrder(*f, false, 3500, 0).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(ledgerFigure(*f, 1001, "balance_amount"), 2520);
    QCOMPARE(ledgerOrder(*f, false, 2520, 0).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    for (const char *figure : { "balance_amount", "revenue_amount", "subsidies_amount", "giving_amount", "red_amount", "limit_amount" })
        QVERIFY2(ledgerFigure(*f, 1001, figure) == 0, figure);
    // Only the pocket money is left to withdraw: 100.00 is refused and moves nothing.
    QCOMPARE(ledgerFigure(*f, 1001, "can_total_amount"), 1134);
    const QString before = ledgerStateOf(*f, 1001);
    for (const char *amount : { "100.00", "11.35" }) {
        const QJsonObject refused = ledgerWithdraw(*f, Seed::seller, QString::fromLatin1(amount), true);
        QCOMPARE(refused.value(QStringLiteral("Code")).toString(), QStringLiteral("2006"));
        QCOMPARE(refused.value(QStringLiteral("Message")).toString(), QStringLiteral("提现金额超出可提现金额"));
        QCOMPARE(ledgerStateOf(*f, 1001), before);
    }
    QCOMPARE(ledgerWithdraw(*f, Seed::seller, QStringLiteral("11.34"), false).value(QStringLiteral("Code")).toString(),
             QStringLiteral("0000"));
    QCOMPARE(ledgerFigure(*f, 1001, "can_total_amount"), 0);
    QVERIFY(ledgerMismatches(*f, Seed::seller).isEmpty());
}

void tst_SandboxLedger::withdrawalPartsLeaveTheirAccounts_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("gift");
    // Parts in fen: red packets, subsidy, revenue, pocket money, gift account.
    QTest::addColumn<QList<qint64>>("parts");
    QTest::newRow("red packets first") << "5.00" << false << QList<qint64> { 500, 0, 0, 0, 0 };
    QTest::newRow("then the subsidy") << "20.00" << false << QList<qint64> { 880, 1120, 0, 0, 0 };
    QTest::newRow("then the revenue") << "100.00" << false << QList<qint64> { 880, 3000, 6120, 0, 0 };
    QTest::newRow("pocket money last") << "130.00" << false << QList<qint64> { 880, 3000, 8470, 650, 0 };
    QTest::newRow("everything") << "134.84" << false << QList<qint64> { 880, 3000, 8470, 1134, 0 };
    QTest::newRow("everything and the quota") << "139.84" << true << QList<qint64> { 880, 3000, 8470, 1134, 500 };
    QTest::newRow("quota only after the cash") << "136.00" << true << QList<qint64> { 880, 3000, 8470, 1134, 116 };
}

void tst_SandboxLedger::withdrawalPartsLeaveTheirAccounts()
{
    QFETCH(QString, amount);
    QFETCH(bool, gift);
    QFETCH(QList<qint64>, parts);
    const qint64 balance = ledgerFigure(*f, 1001, "balance_amount");
    const qint64 quota = ledgerFigure(*f, 1001, "limit_amount");
    QCOMPARE(ledgerWithdraw(*f, Seed::seller, amount, gift).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    const QList<qint64> seeded { 880, 3000, 8470, 1134, 500 };
    const char *figures[] = { "red_amount", "subsidies_amount", "revenue_amount", "can_virtual_amount", "giving_amount" };
    qint64 total = 0;
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(ledgerFigure(*f, 1001, figures[i]), seeded.at(i) - parts.at(i));
        total += parts.at(i);
    }
    QCOMPARE(total, *Sandbox::fenFromYuanText(amount));
    // The balance lost everything but the pocket money; the quota went with the gift part.
    QCOMPARE(ledgerFigure(*f, 1001, "balance_amount"), balance - total + parts.at(3));
    QCOMPARE(ledgerFigure(*f, 1001, "limit_amount"), quota - parts.at(4));
    QCOMPARE(ledgerFigure(*f, 1001, "withdrawal_amount"), total);
    // Each part is a line of its own account.
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT COUNT(*) FROM money_flows WHERE seller_id = 1001 AND kind = 'withdrawal'"
                                                    " AND fen < 0 AND account <> 'limit'")).toLongLong(),
             qint64(std::count_if(parts.begin(), parts.end(), [](qint64 p) { return p > 0; })));
    QVERIFY(ledgerMismatches(*f, Seed::seller).isEmpty());
}

void tst_SandboxLedger::refusedWithdrawalGivesBackTheSameLines()
{
    const QString heldBefore = QString::number(ledgerHeld(*f, 1001));
    const QJsonObject before = ledgerData(ledgerLogin(*f, Seed::seller, QStringLiteral("seller_get_overview")));
    QCOMPARE(ledgerWithdraw(*f, Seed::seller, QStringLiteral("136.00"), true).value(QStringLiteral("Code")).toString(),
             QStringLiteral("0000"));
    const qint64 id = f->server.store().value(QStringLiteral("SELECT MAX(id) FROM withdrawals WHERE seller_id = 1001")).toLongLong();
    QCOMPARE(ledgerSettle(*f, id, QStringLiteral("refused")), 200);
    QCOMPARE(ledgerData(ledgerLogin(*f, Seed::seller, QStringLiteral("seller_get_overview"))), before);
    QCOMPARE(QString::number(ledgerHeld(*f, 1001)), heldBefore);
    // Paid, it leaves the mall.
    QCOMPARE(ledgerWithdraw(*f, Seed::seller, QStringLiteral("10.00"), false).value(QStringLiteral("Code")).toString(),
             QStringLiteral("0000"));
    const qint64 second = f->server.store().value(QStringLiteral("SELECT MAX(id) FROM withdrawals WHERE seller_id = 1001")).toLongLong();
    QCOMPARE(ledgerSettle(*f, second, QStringLiteral("paid")), 200);
    QCOMPARE(ledgerHeld(*f, 1001), heldBefore.toLongLong() - 1000);
    QCOMPARE(ledgerFigure(*f, 1001, "mention_amount"), 1000);
    QVERIFY(ledgerMismatches(*f, Seed::seller).isEmpty());
}

void tst_SandboxLedger::cancelGivesBackTheSameLines()
{
    const QJsonObject before = ledgerData(ledgerLogin(*f, Seed::seller, QStringLiteral("get_my_wallet"), { { QStringLiteral("type"), 0 } }));
    // 20.00 of balance (red packets 8.80, then 11.20 of subsidy) and 5.00 of pocket money; 8.30 left to pay.
    const QJsonObject placed = ledgerOrder(*f, true, 2000, 500);
    QCOMPARE(placed.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(ledgerFigure(*f, 1001, "red_amount"), 0);
    QCOMPARE(ledgerFigure(*f, 1001, "subsidies_amount"), 3000 - 1120);
    QCOMPARE(ledgerFigure(*f, 1001, "revenue_amount"), 8470);
    QCOMPARE(ledgerFigure(*f, 1001, "can_virtual_amount"), 1134 - 500);
    const QString payId = ledgerData(placed).value(QStringLiteral("pay_orderId")).toString();
    const QJsonObject cancelled = f->asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                              { { QStringLiteral("orderAction"), QStringLiteral("cancelorder_info") },
                                                { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("pay_orderid"), payId } })
                                      .reply();
    QCOMPARE(cancelled.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(ledgerData(ledgerLogin(*f, Seed::seller, QStringLiteral("get_my_wallet"), { { QStringLiteral("type"), 0 } })), before);
    // Each account got back exactly what it gave.
    const auto lines = f->server.store().all(QStringLiteral("SELECT account, SUM(fen) AS net FROM money_flows WHERE order_no ="
                                                            " (SELECT order_no FROM orders WHERE pay_orderid = ?) GROUP BY account"),
                                             { payId });
    QCOMPARE(lines.size(), 3);
    for (const QVariantMap &line : lines)
        QCOMPARE(line.value(QStringLiteral("net")).toLongLong(), qint64(0));
}

// An order paid partly from the balance and the pocket money, the rest through the provider, then
// returned by the back office: the balance and the pocket money get back what they gave.
void tst_SandboxLedger::returnGivesBackTheSameLines()
{
    const QJsonObject before = ledgerData(ledgerLogin(*f, Seed::seller, QStringLiteral("get_my_wallet"), { { QStringLiteral("type"), 0 } }));
    const QJsonObject placed = ledgerOrder(*f, true, 2000, 500);
    QCOMPARE(placed.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    const QString payId = ledgerData(placed).value(QStringLiteral("pay_orderId")).toString();
    Sandbox::Store &store = f->server.store();
    QCOMPARE(Sandbox::Handlers::markPayOrderPaid(store, payId, 830, 7, QStringLiteral("LR1"), ledgerBeijing(f->server.now())).outcome,
             Sandbox::Handlers::PayMarking::Paid);
    const QString orderNo = store.value(QStringLiteral("SELECT order_no FROM orders WHERE pay_orderid = ?"), { payId }).toString();
    const QByteArray body = QJsonDocument(QJsonObject { { QStringLiteral("order_no"), orderNo } }).toJson();
    QCOMPARE(f->client->post(QStringLiteral("/sandbox/orders/return"), body, QByteArray(), "application/json").status, 200);
    QCOMPARE(ledgerData(ledgerLogin(*f, Seed::seller, QStringLiteral("get_my_wallet"), { { QStringLiteral("type"), 0 } })), before);
    const auto lines = store.all(QStringLiteral("SELECT account, SUM(fen) AS net FROM money_flows WHERE order_no = ? GROUP BY account"),
                                 { orderNo });
    QCOMPARE(lines.size(), 3);
    for (const QVariantMap &line : lines)
        QCOMPARE(line.value(QStringLiteral("net")).toLongLong(), qint64(0));
    // Returned once: a second return is refused and gives nothing more.
    QCOMPARE(f->client->post(QStringLiteral("/sandbox/orders/return"), body, QByteArray(), "application/json").status, 409);
    QCOMPARE(ledgerData(ledgerLogin(*f, Seed::seller, QStringLiteral("get_my_wallet"), { { QStringLiteral("type"), 0 } })), before);
}

void tst_SandboxLedger::giftQuotaNeverAboveTheGiftAccount()
{
    // A quota pack larger than the gift account shows only what the account holds.
    f->server.store().exec(QStringLiteral("INSERT INTO money_flows (seller_id, account, kind, state, fen, created_at)"
                                          " VALUES (1001, 'limit', 'limit_pack', 'done', 2000, '2026-12-17T04:00:00Z')"));
    QCOMPARE(ledgerFigure(*f, 1001, "limit_amount"), 500);
    // The quota part of a withdrawal leaves the gift account and so the balance: it cannot be
    // spent at checkout afterwards.
    QCOMPARE(ledgerWithdraw(*f, Seed::seller, QStringLiteral("139.84"), true).value(QStringLiteral("Code")).toString(),
             QStringLiteral("0000"));
    QCOMPARE(ledgerFigure(*f, 1001, "giving_amount"), 0);
    QCOMPARE(ledgerFigure(*f, 1001, "limit_amount"), 0);
    QCOMPARE(ledgerFigure(*f, 1001, "balance_amount"), 0);
    QCOMPARE(ledgerOrder(*f, false, 500, 0).value(QStringLiteral("Message")).toString(), QStringLiteral("余额不足"));
    QCOMPARE(ledgerWithdraw(*f, Seed::seller, QStringLiteral("1.00"), true).value(QStringLiteral("Code")).toString(),
             QStringLiteral("2006"));
    QVERIFY(ledgerMismatches(*f, Seed::seller).isEmpty());
}

void tst_SandboxLedger::frozenPocketMoneyIsNotSpent()
{
    // 12.34 gathered, of which 1.00 not yet exchanged.
    QCOMPARE(ledgerOrder(*f, true, 0, 1234).value(QStringLiteral("Message")).toString(), QStringLiteral("私房钱不足"));
    QCOMPARE(ledgerOrder(*f, true, 0, 1134).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    QCOMPARE(ledgerFigure(*f, 1001, "can_virtual_amount"), 0);
    QCOMPARE(ledgerFigure(*f, 1001, "frozen_virtual_amount"), 100);
    QCOMPARE(ledgerOrder(*f, true, 0, 1).value(QStringLiteral("Message")).toString(), QStringLiteral("私房钱不足"));
}

void tst_SandboxLedger::badWithdrawalsMoveNothing_data()
{
    QTest::addColumn<QJsonValue>("amount");
    QTest::addColumn<qint64>("namedSeller");
    QTest::newRow("three decimals") << QJsonValue(QStringLiteral("100.001")) << qint64(1001);
    QTest::newRow("negative") << QJsonValue(QStringLiteral("-1")) << qint64(1001);
    QTest::newRow("exponent") << QJsonValue(QStringLiteral("1e2")) << qint64(1001);
    QTest::newRow("hexadecimal") << QJsonValue(QStringLiteral("0x10")) << qint64(1001);
    QTest::newRow("a number of 17 digits") << QJsonDocument::fromJson("[100.00000000000001]").array().at(0) << qint64(1001);
    QTest::newRow("a whole number of 17 digits") << QJsonDocument::fromJson("[12345678901234567]").array().at(0) << qint64(1001);
    QTest::newRow("another seller's id") << QJsonValue(QStringLiteral("10.00")) << qint64(1002);
    QTest::newRow("below the smallest") << QJsonValue(QStringLiteral("0.99")) << qint64(1001);
    QTest::newRow("above what can be withdrawn") << QJsonValue(QStringLiteral("99999999.00")) << qint64(1001);
}

void tst_SandboxLedger::badWithdrawalsMoveNothing()
{
    QFETCH(QJsonValue, amount);
    QFETCH(qint64, namedSeller);
    const QString mine = ledgerStateOf(*f, 1001);
    const QString theirs = ledgerStateOf(*f, 1002);
    ledgerLogin(*f, Seed::seller, QStringLiteral("getcode_seller_withdrawal"));
    // The codes sent and whether they were checked: a refused withdrawal leaves its code as it was.
    const auto codes = [this] {
        return f->server.store().value(QStringLiteral("SELECT GROUP_CONCAT(mobile || purpose || code || verified) FROM sms_codes")).toString();
    };
    const QString sent = codes();
    const QJsonObject params { { QStringLiteral("sellerAction"), QStringLiteral("set_seller_withdrawal") },
                               { QStringLiteral("seller_id"), namedSeller },
                               { QStringLiteral("type"), 3 },
                               { QStringLiteral("accountno"), QStringLiteral("wx-ledger-1001") },
                               { QStringLiteral("checkcode"), f->server.lastSentCode(QStringLiteral("13800000001")) },
                               { QStringLiteral("amount"), amount } };
    const auto result = f->asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"), params);
    // Refused with the reason: in the reply, or for another seller's id in the protocol's fault.
    if (namedSeller == 1001) {
        QVERIFY(result.code() != u"0000");
        QVERIFY(!result.reply().value(QStringLiteral("Message")).toString().isEmpty());
    } else {
        QCOMPARE(result.status, 500);
        QVERIFY(QString::fromUtf8(result.body).contains(QStringLiteral("another seller")));
    }
    QCOMPARE(ledgerStateOf(*f, 1001), mine);
    QCOMPARE(ledgerStateOf(*f, 1002), theirs);
    QCOMPARE(codes(), sent);
    // The code is still good for a sound request.
    QCOMPARE(ledgerWithdraw(*f, Seed::seller, QStringLiteral("1.00"), false).value(QStringLiteral("Code")).toString(),
             QStringLiteral("0000"));
}

void tst_SandboxLedger::moneyFunctionRefusesBelowZero()
{
    // A line that would take more than an account holds is undone whole, with what came before it.
    Sandbox::Store &store = f->server.store();
    const QString before = ledgerStateOf(*f, 1001);
    store.transaction();
    bool thrown = false;
    try {
        Sandbox::Handlers::moveMoney(store, f->server.now(),
                                     { { 1001, QStringLiteral("revenue"), 100, QStringLiteral("spend") },
                                       { 1001, QStringLiteral("red"), -881, QStringLiteral("spend") } });
        store.commit();
    } catch (const Sandbox::StoreError &) {
        thrown = true;
        store.rollback();
    }
    QVERIFY(thrown);
    QCOMPARE(ledgerStateOf(*f, 1001), before);
}

void tst_SandboxLedger::guestMovesNoMoney_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("actionKey");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonObject>("params");
    const auto row = [](const char *name, const char *service, const char *method, const char *key, const char *action,
                        const QJsonObject &params = {}) {
        QTest::newRow(name) << QString::fromLatin1(service) << QString::fromLatin1(method) << QString::fromLatin1(key)
                            << QString::fromLatin1(action) << params;
    };
    const char *login = "LoginService";
    const char *activity = "ActivityService";
    row("share report", "PlayEarn", "ActivityMain", "PlayEarnAction", "change_share_state", { { QStringLiteral("share_id"), 740001 } });
    row("novice step reward", activity, "ActivityMain", "ActivityAction", "set_wealth_task_closed");
    row("withdrawal code", login, "SellerMain", "sellerAction", "getcode_seller_withdrawal");
    row("withdrawal", login, "SellerMain", "sellerAction", "set_seller_withdrawal",
        { { QStringLiteral("type"), 3 }, { QStringLiteral("accountno"), QStringLiteral("wx-guest") },
          { QStringLiteral("checkcode"), QStringLiteral("100010") }, { QStringLiteral("amount"), QStringLiteral("10.00") } });
    row("real-name fee", login, "SellerMain", "sellerAction", "set_seller_idcardpay");
    row("real-name check", login, "SellerMain", "sellerAction", "check_idcard_auth");
    row("gift quota", activity, "ActivityMain", "ActivityAction", "receive_limit");
    row("red packet opened", activity, "ActivityMain", "ActivityAction", "open_red", { { QStringLiteral("rid"), 1 } });
    row("red packet sent", "RedCompetitionService", "MainAction", "RedCompetitionAction", "add_red");
    row("pocket-money grab", "VirtualService", "VirtualMain", "VirtualAction", "rob_virtual");
    row("gold sale", "CouponsService", "GoldStempMain", "GoldStampAction", "set_goldstamp_pay");
    row("gold purchase", "CouponsService", "GoldStempMain", "GoldStampAction", "get_goldsporder_payinfo");
    row("one-yuan purchase", activity, "ActivityMain", "ActivityAction", "Get_GoldSpPay_InfoByJson");
    row("bounty task", "RewardTaskService", "CouponsMain", "RewardTaskAction", "add_reward_task");
    row("bounty escrow", "RewardTaskService", "CouponsMain", "RewardTaskAction", "add_reward_task_pay_info");
    row("bounty pay fields", "RewardTaskService", "CouponsMain", "RewardTaskAction", "get_reward_task_pay_json");
    row("bounty release", "RewardTaskService", "CouponsMain", "RewardTaskAction", "release_reward_task");
    row("bounty proof", "RewardTaskService", "CouponsMain", "RewardTaskAction", "submit_task");
    row("phone top-up", "VexoRechargeService", "VexoRechargeMain", "VexoRechargeAction", "set_vexorecharge_order");
    row("wheel prize", "LuckyDrawService", "LuckyDrawMain", "LuckyDrawAction", "getdrawresult");
    row("shake reward", activity, "ActivityMain", "ActivityAction", "set_seller_rocktask");
    row("points for a coupon", "CouponsService", "CouponsExchageMain", "CouponsAction", "exchangecouponslist");
    row("annual meeting grab", "AnnualMeetingService", "AnnualMeetingMain", "AnnualMeetingAction", "rob_annualmeeting");
    row("challenge launched", activity, "ActivityMain", "ActivityAction", "seller_launch_largeentries");
    row("challenge stage", activity, "ActivityMain", "ActivityAction", "seller_dostate_largeentries");
}

// The shared guest account moves no money: every request that would is refused as orders refuse
// it, and nothing of the mall changes.
void tst_SandboxLedger::guestMovesNoMoney()
{
    QFETCH(QString, service);
    QFETCH(QString, method);
    QFETCH(QString, actionKey);
    QFETCH(QString, action);
    QFETCH(QJsonObject, params);
    ledgerReadyToWithdraw(*f, Seed::guest);
    const QString before = ledgerMallState(*f);
    const QString reportsBefore = f->server.store().value(QStringLiteral("SELECT COUNT(*) FROM share_task_reports")).toString();
    const QJsonObject reply = ledgerAsk(*f, Seed::guest, service, method, actionKey, action, params);
    QCOMPARE(ledgerCode(reply), QStringLiteral("1006"));
    QCOMPARE(reply.value(QStringLiteral("Message")).toString(), QStringLiteral("游客账号不能进行此操作，请先登录"));
    QCOMPARE(ledgerMallState(*f), before);
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT COUNT(*) FROM share_task_reports")).toString(), reportsBefore);
}

void tst_SandboxLedger::randomWalkKeepsEveryFigure()
{
    Sandbox::Store &store = f->server.store();
    // Stock enough for every order of the walk.
    store.exec(QStringLiteral("UPDATE goods_products SET store_nums = 100000 WHERE id IN (160301, 170001)"));
    store.exec(QStringLiteral("UPDATE goods SET store_nums = 100000 WHERE good_id IN"
                              " (SELECT goods_id FROM goods_products WHERE id IN (160301, 170001))"));
    QRandomGenerator random(20261218);
    LedgerWalk walk;
    walk.now = f->server.now();
    // Coupons like 180002 (9.90 off, no threshold) for 1001's orders.
    for (qint64 id = 180201; id <= 180210; ++id)
        store.exec(QStringLiteral("INSERT INTO coupons (Id, user_id, seller_id, type, amount, meet_amount, promo_code, begin_date,"
                                  " end_date, create_date, is_use, seller_scope, goods_scope) SELECT ?, user_id, seller_id, type,"
                                  " amount, meet_amount, ?, begin_date, end_date, create_date, 0, seller_scope, goods_scope"
                                  " FROM coupons WHERE Id = 180002"),
                   { id, QStringLiteral("YHQ%1").arg(id) });
    // 1006, who has no wallet row, holds gold tickets to sell like the others.
    store.exec(QStringLiteral("INSERT INTO gold_tickets (id, owner, amount, face) VALUES (200106, 1006, 98000, 100000),"
                              " (200107, 1006, 5000, 5000)"));
    // Every seller sells the tea box in its shop (118.00 to the mall), each at its own price.
    store.exec(QStringLiteral("UPDATE goods_products SET store_nums = 100000 WHERE id = 11000101"));
    for (const Sandbox::SeedAccount &account : ledgerSellers) {
        store.exec(QStringLiteral("INSERT OR IGNORE INTO shops (seller_id, zshop_name) VALUES (?, '小店')"), { account.sellerId });
        const qint64 shelf = store.insert(QStringLiteral("INSERT INTO shelf_goods (seller_id, copy_good_id, position) VALUES (?, 110001, 0)"),
                                          { account.sellerId });
        store.exec(QStringLiteral("INSERT INTO shelf_prices (shelf_id, product_id, sell_price) VALUES (?, 11000101, ?)"),
                   { shelf, 12850 + account.sellerId % 10 * 111 });
        walk.shelves.insert(account.sellerId, shelf);
    }
    // The mall's own terms for the fee of a gold-ticket trade.
    const QJsonObject terms = ledgerData(ledgerGold(*f, Seed::seller, QStringLiteral("get_goldstamp_payinfo"), {}));
    walk.feeRateHundredths = ledgerYuanFen(terms.value(QStringLiteral("charge_rate")));
    walk.feeMinFen = ledgerYuanFen(terms.value(QStringLiteral("min_charge")));
    QVERIFY(walk.feeRateHundredths > 0 && walk.feeMinFen > 0);
    qint64 held = 0;
    QHash<qint64, qint64> gold;
    QHash<qint64, qint64> frozen;
    for (const Sandbox::SeedAccount &account : ledgerSellers) {
        held += ledgerHeld(*f, account.sellerId);
        gold.insert(account.sellerId, ledgerGoldHeld(*f, account.sellerId));
        frozen.insert(account.sellerId, ledgerFigure(*f, account.sellerId, "frozen_virtual_amount"));
    }
    qint64 escrow = ledgerEscrow(*f);
    int done = 0;
    int refused = 0;
    QHash<QString, int> moved; // the kinds of step that moved money, and how often
    for (int step = 0; step < 600; ++step) {
        const Sandbox::SeedAccount &account = ledgerSellers.at(random.bounded(int(ledgerSellers.size())));
        const qint64 seller = account.sellerId;
        const QString before = ledgerMallState(*f);
        LedgerStep s;
        switch (random.bounded(21)) {
        case 0:
        case 1: { // an order of seller 1001, sometimes asking more than there is
            const bool pocketMoney = random.bounded(2) == 1;
            const qint64 balanceHeld = ledgerFigure(*f, 1001, "balance_amount");
            const qint64 pocketHeld = ledgerFigure(*f, 1001, "can_virtual_amount");
            const qint64 total = pocketMoney ? 3330 : 3500;
            const qint64 pocket = pocketMoney ? random.bounded(qint64(0), qMin<qint64>(pocketHeld + 50, 1234) + 1) : 0;
            const qint64 balance = random.bounded(qint64(0), qMin(balanceHeld + 50, total - qMin(pocket, total)) + 1);
            // Now and then part of a gold ticket, and the coupon while it is unused (not on
            // pocket-money goods).
            qint64 ticket = 0;
            qint64 gold = 0;
            const QList<QVariantMap> tickets = ledgerUsableTickets(*f, 1001);
            const qint64 room = total - qMin(total, balance + pocket);
            if (!tickets.isEmpty() && room > 0 && random.bounded(3) == 0) {
                const QVariantMap &chosen = tickets.at(random.bounded(int(tickets.size())));
                ticket = chosen.value(QStringLiteral("id")).toLongLong();
                gold = random.bounded(qint64(1), qMin(room, chosen.value(QStringLiteral("amount")).toLongLong()) + 1);
            }
            const qint64 coupon = !pocketMoney && random.bounded(2) == 0
                ? store.value(QStringLiteral("SELECT IFNULL(MIN(Id), 0) FROM coupons WHERE user_id = 1001 AND is_use = 0"
                                             " AND amount = 990 AND meet_amount = 0"))
                      .toLongLong()
                : 0;
            const QJsonObject reply = ledgerOrder(*f, pocketMoney, balance, pocket, ticket, gold, coupon);
            s.ok = ledgerCode(reply) == u"0000";
            s.what = QStringLiteral("order %1+%2, %3 of ticket %4, coupon %5: %6")
                         .arg(balance).arg(pocket).arg(gold).arg(ticket).arg(coupon)
                         .arg(reply.value(QStringLiteral("Message")).toString());
            const bool affordable = balance <= balanceHeld && pocket <= pocketHeld;
            // Taken only when there; refused for money only when not there.
            QVERIFY2(!s.ok || affordable, qPrintable(s.what));
            QVERIFY2(s.ok || !affordable || !(s.what.contains(QStringLiteral("余额不足")) || s.what.contains(QStringLiteral("私房钱不足"))),
                     qPrintable(s.what));
            if (s.ok) {
                s.moved << (pocket > 0 ? QStringLiteral("order with pocket money") : QStringLiteral("order"));
                if (coupon != 0)
                    s.moved << QStringLiteral("order with a coupon");
                if (gold > 0)
                    s.moved << QStringLiteral("order with a gold ticket");
                s.wentOut = balance + pocket;
                const LedgerOpenOrder placed { ledgerData(reply).value(QStringLiteral("pay_orderId")).toString(), 1001, balance + pocket,
                                               false, gold, coupon };
                const bool paidWhole = balance + pocket + gold + (coupon != 0 ? qMin<qint64>(990, room - gold) : 0) >= total;
                // Paid whole at once, the gold part is spent.
                if (paidWhole)
                    s.gold[1001] -= gold;
                (paidWhole ? walk.paidOrders : walk.openOrders).append(placed);
            }
            break;
        }
        case 2:
        case 3: // an unpaid order or top-up cancelled, or its rest paid
            ledgerWalkCloseOrder(*f, random, walk, s);
            break;
        case 4:
        case 5: { // a withdrawal: within, over, or with the gift quota
            const qint64 withdrawable = ledgerFigure(*f, seller, "can_total_amount");
            const qint64 quota = ledgerFigure(*f, seller, "limit_amount");
            const int kind = random.bounded(3);
            const bool gift = kind == 2;
            qint64 amount = kind == 1 ? withdrawable + quota + 1 + random.bounded(500)
                                      : random.bounded(qint64(100), qMax<qint64>(101, withdrawable + (gift ? quota : 0) + 1));
            // A new Beijing day now and then, for the three a day.
            walk.now = walk.now.addSecs(6 * 3600);
            f->server.setNow(walk.now);
            const QJsonObject reply = ledgerWithdraw(*f, account, Sandbox::yuanText(amount), gift);
            s.ok = ledgerCode(reply) == u"0000";
            s.what = QStringLiteral("withdraw %1 of %2 (+%3 quota) by %4").arg(amount).arg(withdrawable).arg(quota).arg(seller);
            if (s.ok)
                s.moved << (gift ? QStringLiteral("withdrawal with the quota") : QStringLiteral("withdrawal"));
            if (kind == 1 || amount < 100)
                QVERIFY2(!s.ok, qPrintable(s.what));
            else if (!s.ok)
                QVERIFY2(ledgerCode(reply) == u"2007" || withdrawable + (gift ? quota : 0) < 100,
                         qPrintable(s.what + reply.value(QStringLiteral("Message")).toString()));
            break;
        }
        case 6: { // the back office settles an applied withdrawal
            const QVariantMap row = store.one(
                QStringLiteral("SELECT id, seller_id, amount FROM withdrawals WHERE state = 'applied' ORDER BY id LIMIT 1"));
            if (row.isEmpty()) {
                s.skipped = true;
                break;
            }
            const bool paid = random.bounded(2) == 0;
            QCOMPARE(ledgerSettle(*f, row.value(QStringLiteral("id")).toLongLong(), paid ? QStringLiteral("paid") : QStringLiteral("refused")),
                     200);
            s.ok = true;
            if (paid)
                s.wentOut = row.value(QStringLiteral("amount")).toLongLong();
            s.moved << (paid ? QStringLiteral("paid") : QStringLiteral("refused"));
            s.what = QStringLiteral("settle %1 %2").arg(row.value(QStringLiteral("id")).toLongLong()).arg(paid ? "paid" : "refused");
            break;
        }
        case 7: { // a prize of the wheel, and opening the seller's red packets (bounty shares among them)
            f->asSeller(QStringLiteral("LuckyDrawService"), QStringLiteral("LuckyDrawMain"),
                        { { QStringLiteral("LuckyDrawAction"), QStringLiteral("getdrawresult") }, { QStringLiteral("seller_id"), seller } },
                        account);
            for (const QVariantMap &packet : store.all(
                     QStringLiteral("SELECT id, fen, name FROM red_packets WHERE seller_id = ? AND opened_at IS NULL"), { seller })) {
                const QJsonObject opened = ledgerAsk(*f, account, QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                                                     QStringLiteral("ActivityAction"), QStringLiteral("open_red"),
                                                     { { QStringLiteral("rid"), packet.value(QStringLiteral("id")).toLongLong() } });
                if (ledgerCode(opened) == u"0000") {
                    s.cameIn += packet.value(QStringLiteral("fen")).toLongLong();
                    s.moved << (packet.value(QStringLiteral("name")).toString() == u"悬赏红包" ? QStringLiteral("share opened")
                                                                                              : QStringLiteral("red packet opened"));
                }
            }
            s.ok = true;
            s.what = QStringLiteral("prizes of %1").arg(seller);
            break;
        }
        case 8:
        case 9: // a phone top-up
            ledgerWalkTopUp(*f, random, walk, account, s);
            break;
        case 10:
        case 11: // a gold-ticket trade
            ledgerWalkGoldTrade(*f, random, walk, account, s);
            break;
        case 12:
        case 13:
        case 14: // a bounty task
            ledgerWalkBounty(*f, random, walk, account, s);
            break;
        case 15: // the pocket-money grab
            ledgerWalkGrab(*f, random, walk, account, s);
            break;
        case 16: // share-task reports
            ledgerWalkShare(*f, random, account, s);
            break;
        case 17:
        case 18: // a customer's order in a seller's shop
            ledgerWalkShopSale(*f, random, walk, account, s);
            break;
        default: // a back-office return (two in 21)
            ledgerWalkReturn(*f, random, walk, s);
            break;
        }
        if (QTest::currentTestFailed())
            return;
        if (s.skipped)
            continue;
        (s.ok ? done : refused) += 1;
        for (const QString &kind : std::as_const(s.moved))
            moved[kind] += 1;
        const QString where = QStringLiteral("step %1 (%2)").arg(step).arg(s.what);
        // A refusal moves nothing at all.
        if (!s.ok)
            QVERIFY2(ledgerMallState(*f) == before, qPrintable(where + QStringLiteral(": refused, yet something moved")));
        qint64 heldNow = 0;
        for (const Sandbox::SeedAccount &each : ledgerSellers) {
            const QStringList wrong = ledgerMismatches(*f, each);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1, seller %2: ").arg(where).arg(each.sellerId) + wrong.join(u"; ")));
            heldNow += ledgerHeld(*f, each.sellerId);
            // Gold-ticket value moves only with a trade or a spend; frozen pocket money not at all.
            const qint64 goldNow = ledgerGoldHeld(*f, each.sellerId);
            QVERIFY2(goldNow == gold.value(each.sellerId) + s.gold.value(each.sellerId),
                     qPrintable(QStringLiteral("%1: seller %2 holds %3 of gold tickets, expected %4").arg(where).arg(each.sellerId)
                                    .arg(goldNow).arg(gold.value(each.sellerId) + s.gold.value(each.sellerId))));
            gold.insert(each.sellerId, goldNow);
            QVERIFY2(ledgerFigure(*f, each.sellerId, "frozen_virtual_amount") == frozen.value(each.sellerId),
                     qPrintable(QStringLiteral("%1: frozen pocket money of %2 changed").arg(where).arg(each.sellerId)));
        }
        // The sellers' money changed only by what came in or went out; the escrow only by what
        // was paid in, paid out as shares or given back.
        QVERIFY2(heldNow == held + s.cameIn - s.wentOut,
                 qPrintable(QStringLiteral("%1: %2 held, expected %3").arg(where).arg(heldNow).arg(held + s.cameIn - s.wentOut)));
        held = heldNow;
        const qint64 escrowNow = ledgerEscrow(*f);
        QVERIFY2(escrowNow == escrow + s.escrowIn - s.escrowOut,
                 qPrintable(QStringLiteral("%1: %2 in escrow, expected %3")
                                .arg(where).arg(escrowNow).arg(escrow + s.escrowIn - s.escrowOut)));
        escrow = escrowNow;
    }
    // The walk did both: moved money in every way and was refused.
    for (const char *kind : { "order", "order with pocket money", "cancel", "paid by the provider", "withdrawal",
                              "withdrawal with the quota", "paid", "refused", "red packet opened", "top-up",
                              "top-up with a gold ticket", "top-up paid whole", "top-up cancelled", "gold sale placed",
                              "gold sale of a ticket an order holds refused", "gold trade paid", "gold trade cancelled",
                              "task published", "escrow paid", "proof handed in", "proof handed in again", "late proof refused",
                              "share passed", "proof rejected", "share opened", "task cancelled with its escrow back",
                              "unpaid task cancelled", "pocket money grabbed", "share reward paid", "share report paid nothing",
                              "share reported again", "guest's report refused",
                              "share reward paid to a seller without a wallet row", "order returned", "order with a gold ticket returned",
                              "order with a coupon returned", "late payment after a cancel kept",
                              "late payment after a gold cancel kept", "late payment after a return kept", "shop sale paid",
                              "shop sale settled", "shop sale returned unsettled", "shop sale returned after settling" })
        QVERIFY2(moved.value(QLatin1String(kind)) > 0, kind);
    QVERIFY(done > 100);
    QVERIFY(refused > 20);
}

MALL_TEST_GUILESS_MAIN(tst_SandboxLedger)
#include "tst_SandboxLedger.moc"
