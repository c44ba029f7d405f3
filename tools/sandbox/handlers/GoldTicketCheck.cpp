/*
 * Decides whether the caller's gold ticket can cover an amount in fen: one query finds the ticket
 * only if it may be spent now, then the amount is compared with its balance. It only reads, so
 * nothing is reserved for the caller.
 */
#include "sandbox/handlers/GoldTicketCheck.h"

#include "sandbox/Context.h"
#include "sandbox/Store.h"

namespace Sandbox::Handlers {

QString goldTicketRefusal(Context &c, qint64 id, qint64 fen, const QString &field)
{
    // The end is compared as text with the present Beijing time, and a ticket ending at exactly
    // this moment still passes.
    const QVariantMap row = c.store().one(
        QStringLiteral("SELECT * FROM gold_tickets WHERE id = ? AND owner = ? AND used = 0 AND frozen = 0"
                       " AND amount > 0 AND end_at >= ?"),
        { id, c.sellerId(), c.beijingText() });
    if (row.isEmpty())
        return QStringLiteral("金票不可用");
    if (fen > row.value(QStringLiteral("amount")).toLongLong())
        return field + QStringLiteral("超出金票金额");
    return {};
}

} // namespace Sandbox::Handlers
