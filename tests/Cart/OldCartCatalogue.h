#pragma once

#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// Goods of the older cart's tests, made in the test's sandbox: one product per goods, of a vendor
// group, at a price in fen, with its stock and terms; and the account's cart of such lines.
namespace OldCartCatalogue {

struct Goods
{
    Goods(qint64 goodsId, int vendorGroup, qint64 price)
        : id(goodsId)
        , vendor(vendorGroup)
        , priceFen(price)
    {
    }
    qint64 id = 0; // goods and product id
    int vendor = 1;
    qint64 priceFen = 1000;
    int stock = 999;
    int special = 0; // 1 special price, 2 promotion
    QString specialEnd; // Beijing "yyyy-MM-dd HH:mm:ss"
    int limit = 0; // purchase limit; 0 none
    QString limitBegin;
    QString limitEnd;
    qint64 pocketFen = 0; // pocket money usable per piece
    int isVirtual = 0; // 2: paid wholly with pocket money
    qint64 postageFen = 0;
    qint64 freeFen = 0;
};

inline QString name(qint64 id)
{
    return QStringLiteral("旧车商品%1").arg(id);
}

inline void addGoods(Sandbox::Server &server, const Goods &g)
{
    Sandbox::Store &store = server.store();
    store.exec(QStringLiteral("INSERT INTO goods (good_id, good_no, good_name, sell_price, market_price, shops_price, img_url,"
                              " store_nums, zis_special_price, zend_date, is_xg, xg_begindate, xg_enddate, is_virtual)"
                              " VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?)"),
               { g.id, QStringLiteral("OC%1").arg(g.id), name(g.id), g.priceFen, g.priceFen, g.priceFen, g.stock, g.special,
                 g.specialEnd.isEmpty() ? QVariant() : QVariant(g.specialEnd), g.limit > 0 ? 1 : 0,
                 g.limitBegin.isEmpty() ? QVariant() : QVariant(g.limitBegin),
                 g.limitEnd.isEmpty() ? QVariant() : QVariant(g.limitEnd), g.isVirtual });
    store.exec(QStringLiteral("INSERT INTO goods_products (id, goods_id, spec_array, cost_price, sell_price, market_price,"
                              " store_nums, xgnum, virtual_amount, vendor_id, postage_amount, free_amount)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               { g.id, g.id, QStringLiteral(R"([{"name":"颜色","value":"红"}])"), g.priceFen, g.priceFen, g.priceFen,
                 g.stock, g.limit, g.pocketFen, g.vendor, g.postageFen, g.freeFen });
}

// Replaces the account's cart with one line per goods, in order; answers the first line id.
inline qint64 setCart(Sandbox::Server &server, qint64 seller, const QList<QPair<qint64, int>> &lines)
{
    Sandbox::Store &store = server.store();
    store.exec(QStringLiteral("DELETE FROM cart_lines WHERE seller_id = ?"), { seller });
    qint64 first = 0;
    for (const auto &line : lines) {
        const qint64 id = store.insert(QStringLiteral("INSERT INTO cart_lines (seller_id, goods_id, products_id, number, updatetime)"
                                                      " VALUES (?, ?, ?, ?, '2026-12-18 09:00:00')"),
                                       { seller, line.first, line.first, line.second });
        if (first == 0)
            first = id;
    }
    return first;
}

inline QString beijingText(const QDateTime &moment)
{
    return moment.toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace OldCartCatalogue
