#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace Sandbox {
class Store;
struct HttpRequest;
struct HttpResponse;

namespace Handlers {

// One line of the ledger: `fen` is what the account gains (negative to take), the account one
// of "revenue", "subsidies", "giving", "red" (the balance's sources), "virtual" (pocket money),
// "limit" (the gift quota), "withdrawal" (being withdrawn) or "mention" (withdrawn).
struct MoneyMove
{
    qint64 sellerId = 0;
    QString account {};
    qint64 fen = 0;
    QString kind {};     // "spend", "refund", "withdrawal", "withdrawal_paid", "withdrawal_refused", ...
    QString state = QStringLiteral("done");
    QString orderNo {};  // the order it belongs to, if any
    qint64 withdrawalId = 0;
};

// The one way a seller's money changes: each move appends its line to the ledger
// `money_flows`, of which every wallet figure (the view `wallets`) is a sum. Runs inside the
// caller's transaction (every move of one business step in one transaction). Throws StoreError
// for an unknown account, a failed write or an account of a seller left below zero, so that
// the caller rolls back. A move of 0 fen records nothing. Answers the ids of the lines written.
QList<qint64> moveMoney(Store &store, const QDateTime &now, const QList<MoneyMove> &moves);

// A payment of `fen` from a seller's balance, drawn from its sources in the one fixed order
// (red packets, subsidy, revenue, then the gift account), one move per source it touches;
// nothing when the balance does not hold it.
std::optional<QList<MoneyMove>> balanceDraw(Store &store, qint64 sellerId, qint64 fen, const QString &kind,
                                            const QString &orderNo);
// A withdrawal of `cash` from the withdrawable sources (red packets, subsidy, revenue, then
// usable pocket money) and of `quota` from the gift account within its quota, each part a
// move in state "applied" of the withdrawal `withdrawalId`; nothing when either part is not
// there to take.
std::optional<QList<MoneyMove>> withdrawalDraw(Store &store, qint64 sellerId, qint64 cash, qint64 quota,
                                               qint64 withdrawalId);
// An order's payment from the balance (drawn as balanceDraw does) and the pocket money, each
// part a ledger line of kind "spend" that a cancel gives back. Throws StoreError when the
// accounts do not hold it, so that the caller rolls back.
void spendOnOrder(Store &store, const QDateTime &now, qint64 sellerId, qint64 balanceFen, qint64 pocketFen,
                  const QString &orderNo);
// What an order took from the balance's sources and the pocket money, net of what came back
// already, given back to the same accounts as moves of `kind`.
QList<MoneyMove> orderGiveBack(Store &store, qint64 sellerId, const QString &orderNo, const QString &kind);

// Runs one step of a money handler in one transaction: committed when the step answers
// success, rolled back when it answers a refusal or throws, so that nothing is half-stored.
template<class Step> auto moneyTransaction(Store &store, Step step) -> decltype(step())
{
    store.transaction();
    try {
        auto reply = step();
        if (reply.code() == QStringLiteral("0000"))
            store.commit();
        else
            store.rollback();
        return reply;
    } catch (...) {
        store.rollback();
        throw;
    }
}

// The back office settles a withdrawal (POST /sandbox/wallet/withdrawal, "id", "state" "paid"
// or "refused"): paid moves it from "withdrawal" to "mention"; refused gives every part back to
// the account it came from. Answers
// why not, or the empty text.
QString settleWithdrawal(Store &store, qint64 id, const QString &state, const QDateTime &now);

// The real-name payment page (/pay/web/auth?auth_id=), its pay link taking exactly 0.01 and
// the success address moving on to the back address.
bool isRealNamePayPage(const HttpRequest &request);
HttpResponse realNamePayPage(Store &store, const HttpRequest &request, const QString &base);

} // namespace Handlers
} // namespace Sandbox
