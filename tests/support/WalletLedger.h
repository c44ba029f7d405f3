#pragma once

// A seller's wallet set up for a test as the sandbox itself would hold it: every figure is a sum
// over the ledger, so a test that wants other amounts writes ledger lines that bring each named
// account to its amount (in fen), and the wallet's figures follow.
#include "sandbox/Store.h"
#include "sandbox/handlers/WalletMoney.h"

#include <QDateTime>
#include <QList>
#include <QPair>

namespace TestSupport {

// Accounts by their ledger names: "revenue", "subsidies", "giving", "red", "virtual" (usable
// pocket money), "limit" (the gift quota), "withdrawal" (being withdrawn), "mention" (withdrawn).
inline void setWalletAccounts(Sandbox::Store &store, qint64 sellerId, const QList<QPair<QString, qint64>> &accounts)
{
    QList<Sandbox::Handlers::MoneyMove> moves;
    for (const auto &[account, fen] : accounts) {
        const QString where = account == u"virtual" ? QStringLiteral(" AND state <> 'frozen'")
            : account == u"revenue" || account == u"subsidies" ? QStringLiteral(" AND state <> 'pending'")
                                                                 : QString();
        const qint64 held = store.value(QStringLiteral("SELECT IFNULL(SUM(fen), 0) FROM money_flows WHERE seller_id = ? AND account = ?")
                                            + where,
                                        { sellerId, account })
                                .toLongLong();
        Sandbox::Handlers::MoneyMove move;
        move.sellerId = sellerId;
        move.account = account;
        move.fen = fen - held;
        move.kind = QStringLiteral("adjust");
        moves.append(move);
    }
    // Lines that raise come first, so that no account passes below zero on the way.
    std::stable_sort(moves.begin(), moves.end(), [](const auto &a, const auto &b) { return a.fen > b.fen; });
    store.transaction();
    try {
        Sandbox::Handlers::moveMoney(store, QDateTime::currentDateTimeUtc(), moves);
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }
}

// The balance as revenue alone (its other sources empty) and, when given, the usable pocket money.
inline void setWalletBalance(Sandbox::Store &store, qint64 sellerId, qint64 balanceFen, std::optional<qint64> pocketFen = {})
{
    QList<QPair<QString, qint64>> accounts { { QStringLiteral("revenue"), balanceFen }, { QStringLiteral("subsidies"), 0 },
                                             { QStringLiteral("giving"), 0 }, { QStringLiteral("red"), 0 } };
    if (pocketFen)
        accounts.append({ QStringLiteral("virtual"), *pocketFen });
    setWalletAccounts(store, sellerId, accounts);
}

} // namespace TestSupport
