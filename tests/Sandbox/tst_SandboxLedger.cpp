// The ledger as the one record of money: every wallet figure a page reads (the summary, the
// withdrawal overview, the wallet in both of its forms, my income, the pocket-money account, the
// gift account and the red-packet home) is its ledger sum, the same figure has one value in every
// reply, spending and withdrawing draw on the source accounts and give back the same lines, and
// no account ever goes below zero. A seeded random walk of the money requests checks all of it
// after every step, with the money of all sellers changing only by what came in or went out.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/WalletMoney.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimeZone>

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;

namespace {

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

const std::array<Sandbox::SeedAccount, 3> ledgerSellers { Seed::seller, Seed::merchant, Seed::promoter };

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

// An order of seller 1001 paid with `balance` and `pocket` fen: goods 160301 (33.30, pocket money
// allowed) or 170001 × 2 (35.00 with postage).
QJsonObject ledgerOrder(Fixture &f, bool withPocketMoney, qint64 balance, qint64 pocket)
{
    const qint64 total = withPocketMoney ? 3330 : 3500;
    QJsonObject order = checkoutOrder(withPocketMoney ? QStringLiteral("33.30") : QStringLiteral("25.00"),
                                      withPocketMoney ? QStringLiteral("0.00") : QStringLiteral("10.00"),
                                      Sandbox::yuanText(qMax<qint64>(0, total - balance - pocket)));
    order.insert(QStringLiteral("virtual_amount"), double(pocket) / 100.0);
    const QJsonObject pay { { QStringLiteral("new_balance"), Sandbox::yuanText(balance) },
                            { QStringLiteral("virtual_amount"), Sandbox::yuanText(pocket) } };
    const CheckoutLines lines = withPocketMoney ? CheckoutLines { { 160301, 1 } } : CheckoutLines { { 170001, 2 } };
    return checkoutSend(f, checkoutBody(f, lines, order, pay));
}

int ledgerSettle(Fixture &f, qint64 id, const QString &state)
{
    const QByteArray body = QJsonDocument(QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("state"), state } }).toJson();
    return f.client->post(QStringLiteral("/sandbox/wallet/withdrawal"), body, QByteArray(), "application/json").status;
}

} // namespace

class tst_SandboxLedger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { f.reset(); }
    void seedsAddUp();
    void seededFiguresOfSeller1001();
    void spentMoneyCannotBeWithdrawn();
    void withdrawalPartsLeaveTheirAccounts_data();
    void withdrawalPartsLeaveTheirAccounts();
    void refusedWithdrawalGivesBackTheSameLines();
    void cancelGivesBackTheSameLines();
    void giftQuotaNeverAboveTheGiftAccount();
    void frozenPocketMoneyIsNotSpent();
    void badWithdrawalsMoveNothing_data();
    void badWithdrawalsMoveNothing();
    void moneyFunctionRefusesBelowZero();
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
        // A seller without a wallet is answered none.
        if (ledgerLogin(*f, account, QStringLiteral("get_my_wallet"), { { QStringLiteral("type"), 0 } })
                .value(QStringLiteral("Code")).toString() != u"0000") {
            QVERIFY(ledgerLogin(*f, account, QStringLiteral("seller_get_overview")).value(QStringLiteral("Code")).toString() != u"0000");
            continue;
        }
        const QStringList wrong = ledgerMismatches(*f, account);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("seller %1: ").arg(account.sellerId) + wrong.join(u"; ")));
    }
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
}

void tst_SandboxLedger::badWithdrawalsMoveNothing()
{
    QFETCH(QJsonValue, amount);
    QFETCH(qint64, namedSeller);
    const QString mine = ledgerStateOf(*f, 1001);
    const QString theirs = ledgerStateOf(*f, 1002);
    ledgerLogin(*f, Seed::seller, QStringLiteral("getcode_seller_withdrawal"));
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

void tst_SandboxLedger::randomWalkKeepsEveryFigure()
{
    // Stock enough for every order of the walk.
    f->server.store().exec(QStringLiteral("UPDATE goods_products SET store_nums = 100000 WHERE id IN (160301, 170001)"));
    f->server.store().exec(QStringLiteral("UPDATE goods SET store_nums = 100000 WHERE good_id IN"
                                          " (SELECT goods_id FROM goods_products WHERE id IN (160301, 170001))"));
    QRandomGenerator random(20261217);
    QDateTime now = f->server.now();
    qint64 held = 0;
    for (const Sandbox::SeedAccount &account : ledgerSellers)
        held += ledgerHeld(*f, account.sellerId);
    QStringList openOrders;
    QHash<QString, qint64> orderTook;
    int done = 0;
    int refused = 0;
    QHash<QString, int> moved; // the kinds of step that moved money, and how often
    for (int step = 0; step < 240; ++step) {
        const Sandbox::SeedAccount &account = ledgerSellers.at(random.bounded(int(ledgerSellers.size())));
        const qint64 seller = account.sellerId;
        qint64 cameIn = 0;   // into the sellers' money from outside it
        qint64 wentOut = 0;  // out of it
        QString what;
        bool ok = false;
        switch (random.bounded(7)) {
        case 0:
        case 1: { // an order of seller 1001, sometimes asking more than there is
            const bool pocketMoney = random.bounded(2) == 1;
            const qint64 balanceHeld = ledgerFigure(*f, 1001, "balance_amount");
            const qint64 pocketHeld = ledgerFigure(*f, 1001, "can_virtual_amount");
            const qint64 total = pocketMoney ? 3330 : 3500;
            const qint64 pocket = pocketMoney ? random.bounded(qint64(0), qMin<qint64>(pocketHeld + 50, 1234) + 1) : 0;
            const qint64 balance = random.bounded(qint64(0), qMin(balanceHeld + 50, total - qMin(pocket, total)) + 1);
            const QJsonObject reply = ledgerOrder(*f, pocketMoney, balance, pocket);
            ok = reply.value(QStringLiteral("Code")).toString() == u"0000";
            what = QStringLiteral("order %1+%2: %3").arg(balance).arg(pocket).arg(reply.value(QStringLiteral("Message")).toString());
            const bool affordable = balance <= balanceHeld && pocket <= pocketHeld;
            // Taken only when there; refused for money only when not there.
            QVERIFY2(!ok || affordable, qPrintable(what));
            QVERIFY2(ok || !affordable || !(what.contains(QStringLiteral("余额不足")) || what.contains(QStringLiteral("私房钱不足"))),
                     qPrintable(what));
            if (ok) {
                moved[pocket > 0 ? QStringLiteral("order with pocket money") : QStringLiteral("order")] += 1;
                wentOut = balance + pocket;
                if (balance + pocket < total) {
                    const QString payId = ledgerData(reply).value(QStringLiteral("pay_orderId")).toString();
                    openOrders.append(payId);
                    orderTook.insert(payId, balance + pocket);
                }
            }
            break;
        }
        case 2: { // cancel an unpaid order
            if (openOrders.isEmpty())
                continue;
            const QString payId = openOrders.takeAt(random.bounded(int(openOrders.size())));
            const QJsonObject reply = f->asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                                  { { QStringLiteral("orderAction"), QStringLiteral("cancelorder_info") },
                                                    { QStringLiteral("seller_id"), 1001 }, { QStringLiteral("pay_orderid"), payId } })
                                          .reply();
            ok = reply.value(QStringLiteral("Code")).toString() == u"0000";
            QVERIFY(ok);
            cameIn = orderTook.value(payId);
            moved[QStringLiteral("cancel")] += 1;
            what = QStringLiteral("cancel %1").arg(payId);
            break;
        }
        case 3:
        case 4: { // a withdrawal: within, over, or with the gift quota
            const qint64 withdrawable = ledgerFigure(*f, seller, "can_total_amount");
            const qint64 quota = ledgerFigure(*f, seller, "limit_amount");
            const int kind = random.bounded(3);
            const bool gift = kind == 2;
            qint64 amount = kind == 1 ? withdrawable + quota + 1 + random.bounded(500)
                                      : random.bounded(qint64(100), qMax<qint64>(101, withdrawable + (gift ? quota : 0) + 1));
            // A new Beijing day now and then, for the three a day.
            now = now.addSecs(6 * 3600);
            f->server.setNow(now);
            const QJsonObject reply = ledgerWithdraw(*f, account, Sandbox::yuanText(amount), gift);
            ok = reply.value(QStringLiteral("Code")).toString() == u"0000";
            what = QStringLiteral("withdraw %1 of %2 (+%3 quota) by %4").arg(amount).arg(withdrawable).arg(quota).arg(seller);
            if (ok)
                moved[gift ? QStringLiteral("withdrawal with the quota") : QStringLiteral("withdrawal")] += 1;
            if (kind == 1 || amount < 100)
                QVERIFY2(!ok, qPrintable(what));
            else if (!ok)
                QVERIFY2(reply.value(QStringLiteral("Code")).toString() == u"2007" || withdrawable + (gift ? quota : 0) < 100,
                         qPrintable(what + reply.value(QStringLiteral("Message")).toString()));
            break;
        }
        case 5: { // the back office settles an applied withdrawal
            const QVariantMap row = f->server.store().one(
                QStringLiteral("SELECT id, seller_id, amount FROM withdrawals WHERE state = 'applied' ORDER BY id LIMIT 1"));
            if (row.isEmpty())
                continue;
            const bool paid = random.bounded(2) == 0;
            QCOMPARE(ledgerSettle(*f, row.value(QStringLiteral("id")).toLongLong(), paid ? QStringLiteral("paid") : QStringLiteral("refused")),
                     200);
            ok = true;
            if (paid)
                wentOut = row.value(QStringLiteral("amount")).toLongLong();
            moved[paid ? QStringLiteral("paid") : QStringLiteral("refused")] += 1;
            what = QStringLiteral("settle %1 %2").arg(row.value(QStringLiteral("id")).toLongLong()).arg(paid ? "paid" : "refused");
            break;
        }
        case 6: { // a prize of the wheel, and opening the seller's red packets
            const QJsonObject draw = f->asSeller(QStringLiteral("LuckyDrawService"), QStringLiteral("LuckyDrawMain"),
                                                 { { QStringLiteral("LuckyDrawAction"), QStringLiteral("getdrawresult") },
                                                   { QStringLiteral("seller_id"), seller } },
                                                 account)
                                         .reply();
            Q_UNUSED(draw);
            for (const QVariantMap &packet : f->server.store().all(
                     QStringLiteral("SELECT id, fen FROM red_packets WHERE seller_id = ? AND opened_at IS NULL"), { seller })) {
                const QJsonObject opened = ledgerAsk(*f, account, QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                                                     QStringLiteral("ActivityAction"), QStringLiteral("open_red"),
                                                     { { QStringLiteral("rid"), packet.value(QStringLiteral("id")).toLongLong() } });
                if (opened.value(QStringLiteral("Code")).toString() == u"0000") {
                    cameIn += packet.value(QStringLiteral("fen")).toLongLong();
                    moved[QStringLiteral("red packet opened")] += 1;
                }
            }
            ok = true;
            what = QStringLiteral("prizes of %1").arg(seller);
            break;
        }
        }
        (ok ? done : refused) += 1;
        qint64 heldNow = 0;
        for (const Sandbox::SeedAccount &each : ledgerSellers) {
            const QStringList wrong = ledgerMismatches(*f, each);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("step %1 (%2), seller %3: ").arg(step).arg(what).arg(each.sellerId)
                                                 + wrong.join(u"; ")));
            heldNow += ledgerHeld(*f, each.sellerId);
        }
        QVERIFY2(heldNow == held + cameIn - wentOut,
                 qPrintable(QStringLiteral("step %1 (%2): %3 held, expected %4").arg(step).arg(what).arg(heldNow).arg(held + cameIn - wentOut)));
        held = heldNow;
    }
    // The walk did both: moved money in every way and was refused.
    for (const char *kind : { "order", "order with pocket money", "cancel", "withdrawal", "withdrawal with the quota", "paid",
                              "refused", "red packet opened" })
        QVERIFY2(moved.value(QLatin1String(kind)) > 0, kind);
    QVERIFY(done > 60);
    QVERIFY(refused > 10);
}

MALL_TEST_GUILESS_MAIN(tst_SandboxLedger)
#include "tst_SandboxLedger.moc"
