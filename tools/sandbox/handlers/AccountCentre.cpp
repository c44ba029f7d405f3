// The personal centre: the seller's shop overview and the server cart's lines.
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

// The shop overview of "get_seller": one element with the shop's texts and its order counts.
Reply shopOverview(Context &c)
{
    const qint64 seller = c.integer(QStringLiteral("seller_id")).value_or(c.sellerId());
    const QVariantMap shop
        = c.store().one(QStringLiteral("SELECT * FROM shops WHERE seller_id = ?"), { seller });
    if (shop.isEmpty())
        return Reply::ok(QJsonArray());
    auto count = [&c, seller](const QString &condition) {
        return c.store()
            .value(QStringLiteral("SELECT COUNT(*) FROM orders WHERE seller_id = ? ") + condition,
                   { seller })
            .toLongLong();
    };
    auto whole = [&shop](const char *column) {
        return shop.value(QString::fromLatin1(column)).toLongLong();
    };
    QJsonObject out {
        { QStringLiteral("zshop_name"), textOf(shop.value(QStringLiteral("zshop_name"))) },
        { QStringLiteral("zshoplogo"), textOf(shop.value(QStringLiteral("zshoplogo"))) },
        { QStringLiteral("paper_img"), textOf(shop.value(QStringLiteral("paper_img"))) },
        { QStringLiteral("zannouncement"), textOf(shop.value(QStringLiteral("zannouncement"))) },
        { QStringLiteral("salenum"), textOf(shop.value(QStringLiteral("salenum"))) },
        { QStringLiteral("goodsnum"), whole("goodsnum") },
        { QStringLiteral("clientnum"), whole("clientnum") },
        { QStringLiteral("visitors"), whole("visitors") },
        { QStringLiteral("is_default"), whole("is_default") },
        { QStringLiteral("profit_type"), whole("profit_type") },
        { QStringLiteral("pricing_strategy"), whole("pricing_strategy") },
        { QStringLiteral("profit_value"),
          shop.value(QStringLiteral("profit_value")).toString().toDouble() },
        { QStringLiteral("allorder"), count(QString()) },
        { QStringLiteral("obligationOrder"), count(QStringLiteral("AND state = 1")) },
        { QStringLiteral("SendgoodsOrder"), count(QStringLiteral("AND state = 2")) },
        { QStringLiteral("consignmentOrder"), count(QStringLiteral("AND state = 3")) },
        { QStringLiteral("accomplishorder"), count(QStringLiteral("AND state = 4")) },
        { QStringLiteral("closeOrder"), count(QStringLiteral("AND state = 5")) },
    };
    return Reply::ok(QJsonArray { out });
}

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
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"),
          QStringLiteral("get_seller"), Access::Seller, shopOverview);
    d.add(QStringLiteral("OrderService"), QStringLiteral("ShoppingCartInfo"),
          QStringLiteral("getcart_info"), Access::Seller, cartInfo);
}

} // namespace Sandbox::Handlers
