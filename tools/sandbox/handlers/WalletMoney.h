#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace Sandbox {
class Store;
struct HttpRequest;
struct HttpResponse;

namespace Handlers {

// One change of a seller's money: `fen` is what the account gains (negative to take), the
// account one of the wallet's money accounts by short name: "balance", "virtual", "gold",
// "red", "can_total", "limit", "giving", "withdrawal", "mention", "revenue", "subsidies".
struct MoneyMove
{
    qint64 sellerId = 0;
    QString account;
    qint64 fen = 0;
    QString kind;        // "spend", "refund", "withdrawal", "withdrawal_paid", "withdrawal_refused", ...
    QString state = QStringLiteral("done");
    QString orderNo;     // the order it belongs to, if any
    qint64 withdrawalId = 0;
};

// The one way a seller's money changes: each move updates `wallets` and appends its row to
// the ledger `money_flows`. Runs inside the caller's transaction (every move of one business
// step in one transaction). Throws std::runtime_error for an unknown account or a failed write
// so that the caller rolls back. A move of 0 fen changes and records nothing.
void moveMoney(Store &store, const QDateTime &now, const QList<MoneyMove> &moves);

// The back office settles a withdrawal (POST /sandbox/wallet/withdrawal, "id", "state" "paid"
// or "refused"): paid moves it from "withdrawal" to "mention"; refused gives it back. Answers
// why not, or the empty text.
QString settleWithdrawal(Store &store, qint64 id, const QString &state, const QDateTime &now);

// The real-name payment page (/pay/web/auth?auth_id=), its pay link taking exactly 0.01 and
// the success address moving on to the back address.
bool isRealNamePayPage(const HttpRequest &request);
HttpResponse realNamePayPage(Store &store, const HttpRequest &request, const QString &base);

} // namespace Handlers
} // namespace Sandbox
