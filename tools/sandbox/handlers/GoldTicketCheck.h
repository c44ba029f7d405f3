#pragma once

#include <QString>

namespace Sandbox {
class Context;

namespace Handlers {

// Why the caller's gold ticket `id` cannot give `fen` to an order now, as the order actions
// refuse it: "金票不可用" for a ticket that is not the caller's, used, frozen, empty or out of
// date, "<field>超出金票金额" for more than it holds. Empty when it can.
QString goldTicketRefusal(Context &c, qint64 id, qint64 fen, const QString &field);

} // namespace Handlers
} // namespace Sandbox
