// The personal centre: the server cart's lines.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

// The server cart of "getcart_info": a list of shop groups, each a list of line objects.
Reply cartInfo(Context &c)
{
    const qint64 seller = c.integer(QStringLiteral("user_id")).value_or(c.sellerId());
    const QList<QVariantMap> lines = c.store().all(
        QStringLiteral("SELECT * FROM cart_lines WHERE seller_id = ? ORDER BY vendor_id, Id"),
        { seller });
    QJsonArray groups;
    QJsonArray group;
    qint64 vendor = -1;
    for (const QVariantMap &line : lines) {
        const qint64 lineVendor = line.value(QStringLiteral("vendor_id")).toLongLong();
        if (lineVendor != vendor && !group.isEmpty()) {
            groups.append(group);
            group = QJsonArray();
        }
        vendor = lineVendor;
        group.append(QJsonObject {
            { QStringLiteral("Id"), line.value(QStringLiteral("Id")).toLongLong() },
            { QStringLiteral("goods_id"), line.value(QStringLiteral("goods_id")).toLongLong() },
            { QStringLiteral("products_id"),
              line.value(QStringLiteral("products_id")).toLongLong() },
            { QStringLiteral("number"), line.value(QStringLiteral("number")).toLongLong() },
            { QStringLiteral("userid"), seller },
            { QStringLiteral("vendor_id"), lineVendor },
            { QStringLiteral("name"), textOf(line.value(QStringLiteral("name"))) },
            { QStringLiteral("img"), textOf(line.value(QStringLiteral("img"))) },
            { QStringLiteral("cost_price"),
              yuanJson(line.value(QStringLiteral("cost_price")).toLongLong()) },
        });
    }
    if (!group.isEmpty())
        groups.append(group);
    return Reply::ok(groups);
}

} // namespace

void registerAccountCentre(Dispatcher &d)
{
    d.add(QStringLiteral("OrderService"), QStringLiteral("ShoppingCartInfo"),
          QStringLiteral("getcart_info"), Access::Seller, cartInfo);
}

} // namespace Sandbox::Handlers
