// Orders: the order counts of the personal centre.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"

#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

Reply orderCounts(Context &c)
{
    auto count = [&c](int state) {
        return c.store().value(QStringLiteral("SELECT COUNT(*) FROM orders WHERE seller_id = ? AND state = ?"),
                               {c.sellerId(), state}).toLongLong();
    };
    const QVariant virtualPoint = c.store().value(QStringLiteral("SELECT virtual_point FROM wallets WHERE seller_id = ?"),
                                                  {c.sellerId()});
    return Reply::ok(QJsonObject{{QStringLiteral("pay_num"), count(1)},
                                 {QStringLiteral("send_num"), count(2)},
                                 {QStringLiteral("shipped_num"), count(3)},
                                 {QStringLiteral("virtual_point"), numberJson(virtualPoint)}});
}

} // namespace

void registerOrders(Dispatcher &d)
{
    d.add(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"), QStringLiteral("get_order_num"),
          Access::Seller, orderCounts);
}

} // namespace Sandbox::Handlers
