// Orders: the order counts of the personal centre, the order lists and detail (GetOrderInfo),
// order search, a merchant's orders of one customer, cancel, confirm receipt and the shop's note.
#include "sandbox/handlers/Handlers.h"
#include "sandbox/handlers/ShopSales.h"
#include "sandbox/handlers/WalletMoney.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

// A text column as the server sends it: null stays null.
QJsonValue orderText(const QVariantMap &row, const char *column)
{
    const QVariant value = row.value(QString::fromLatin1(column));
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString());
}

QJsonValue orderMoney(const QVariantMap &row, const char *column)
{
    return yuanJson(row.value(QString::fromLatin1(column)).toLongLong());
}

QJsonArray orderGoodsJson(Store &store, const QString &orderNo)
{
    QJsonArray goods;
    for (const QVariantMap &line :
         store.all(QStringLiteral("SELECT * FROM order_goods WHERE order_no = ? ORDER BY rowid"), {orderNo})) {
        goods.append(QJsonObject{
            {QStringLiteral("goods_id"), line.value(QStringLiteral("goods_id")).toLongLong()},
            {QStringLiteral("products_id"), line.value(QStringLiteral("products_id")).toLongLong()},
            {QStringLiteral("name"), orderText(line, "name")},
            {QStringLiteral("img"), orderText(line, "img")},
            {QStringLiteral("goods_array"), orderText(line, "goods_array")},
            {QStringLiteral("real_price"), orderMoney(line, "real_price")},
            {QStringLiteral("goods_nums"), line.value(QStringLiteral("goods_nums")).toLongLong()},
            {QStringLiteral("vendor_id"), line.value(QStringLiteral("vendor_id")).toLongLong()},
            {QStringLiteral("is_addcart"), line.value(QStringLiteral("is_addcart")).toLongLong()},
            {QStringLiteral("is_virtual"), line.value(QStringLiteral("is_virtual")).toLongLong()},
        });
    }
    return goods;
}

QJsonArray orderPaysJson(Store &store, const QString &orderNo)
{
    QJsonArray pays;
    for (const QVariantMap &part :
         store.all(QStringLiteral("SELECT * FROM order_pays WHERE order_no = ? ORDER BY rowid"), {orderNo})) {
        pays.append(QJsonObject{
            {QStringLiteral("payment_id"), part.value(QStringLiteral("payment_id")).toLongLong()},
            {QStringLiteral("name"), part.value(QStringLiteral("name")).toString()},
            {QStringLiteral("amount"), orderMoney(part, "amount")},
            {QStringLiteral("is_show"), part.value(QStringLiteral("is_show")).toLongLong() != 0},
        });
    }
    return pays;
}

// One order as the list and detail requests send it: the list record's fields and the detail
// record's, goods lines under "goods" and payment parts under "pay".
QJsonObject orderJson(Store &store, const QVariantMap &row)
{
    const QString orderNo = row.value(QStringLiteral("order_no")).toString();
    const QVariantMap vendor = store.one(QStringLiteral("SELECT * FROM goods_vendors WHERE Id = ?"),
                                         {row.value(QStringLiteral("vendor_id"))});
    const QVariantMap seller = store.one(QStringLiteral("SELECT * FROM sellers WHERE seller_id = ?"),
                                         {row.value(QStringLiteral("seller_id"))});
    QJsonObject order{
        {QStringLiteral("order_no"), orderNo},
        {QStringLiteral("zpay_orderid"), orderText(row, "pay_orderid")},
        {QStringLiteral("status"), row.value(QStringLiteral("status")).toLongLong()},
        {QStringLiteral("pay_status"), row.value(QStringLiteral("pay_status")).toLongLong()},
        {QStringLiteral("distribution_status"), row.value(QStringLiteral("distribution_status")).toLongLong()},
        {QStringLiteral("create_time"), serverDateText(row.value(QStringLiteral("created_at")))},
        {QStringLiteral("user_id"), row.value(QStringLiteral("seller_id")).toLongLong()},
        {QStringLiteral("zusertype"), row.value(QStringLiteral("zusertype")).toLongLong()},
        {QStringLiteral("type"), row.value(QStringLiteral("type")).toLongLong()},
        {QStringLiteral("is_stages"), row.value(QStringLiteral("is_stages")).toLongLong()},
        {QStringLiteral("order_amount"), orderMoney(row, "order_amount")},
        {QStringLiteral("payable_amount"), orderMoney(row, "payable_amount")},
        {QStringLiteral("zgoods_cost_amount"), orderMoney(row, "payable_amount")},
        {QStringLiteral("payable_freight"), orderMoney(row, "payable_freight")},
        {QStringLiteral("tax_amount"), orderMoney(row, "tax_amount")},
        {QStringLiteral("zorder_profits"), orderMoney(row, "zorder_profits")},
        {QStringLiteral("stages_free"), orderMoney(row, "stages_free")},
        {QStringLiteral("cashback_amount"), orderMoney(row, "cashback_amount")},
        {QStringLiteral("invoice"), row.value(QStringLiteral("invoice")).toLongLong()},
        {QStringLiteral("is_handle"), QStringLiteral("0")},
        {QStringLiteral("sellerid"), row.value(QStringLiteral("seller_id")).toString()},
        {QStringLiteral("sellername"), textOf(seller.value(QStringLiteral("seller_name")))},
        {QStringLiteral("zshoplogo"), textOf(seller.value(QStringLiteral("logo_url")))},
        {QStringLiteral("vendor"),
         QJsonArray{QJsonObject{{QStringLiteral("logo"), textOf(vendor.value(QStringLiteral("logo")))},
                                {QStringLiteral("name"), textOf(vendor.value(QStringLiteral("name")))}}}},
        {QStringLiteral("goods"), orderGoodsJson(store, orderNo)},
        {QStringLiteral("pay"), orderPaysJson(store, orderNo)},
    };
    for (const char *column : {"true_name", "telephone", "postscript", "accept_name", "mobile", "address", "province",
                               "city", "area", "note", "freight_name", "freight_code", "delivery_code", "receivetel",
                               "buyertel", "invoice_title", "zinvoice_type"})
        order.insert(QString::fromLatin1(column), orderText(row, column));
    return order;
}

QJsonArray ordersJson(Store &store, const QList<QVariantMap> &rows)
{
    QJsonArray out;
    for (const QVariantMap &row : rows)
        out.append(orderJson(store, row));
    return out;
}

// Page `from` (from 1) of `length` rows; a length below 1 gives every row.
QString orderPage(qint64 from, qint64 length)
{
    if (length < 1)
        return QString();
    return QStringLiteral(" LIMIT %1 OFFSET %2").arg(length).arg(std::max<qint64>(0, from - 1) * length);
}

Reply orderCounts(Context &c)
{
    auto count = [&c](int state) {
        return c.store().value(QStringLiteral("SELECT COUNT(*) FROM order_states WHERE seller_id = ? AND zusertype = 0"
                                              " AND state = ?"),
                               {c.sellerId(), state}).toLongLong();
    };
    const QVariant virtualPoint = c.store().value(QStringLiteral("SELECT virtual_point FROM wallets WHERE seller_id = ?"),
                                                  {c.sellerId()});
    return Reply::ok(QJsonObject{{QStringLiteral("pay_num"), count(1)},
                                 {QStringLiteral("send_num"), count(2)},
                                 {QStringLiteral("shipped_num"), count(3)},
                                 {QStringLiteral("virtual_point"), numberJson(virtualPoint)}});
}

// GetOrderInfo: with "order_no", that order of the seller (bought by the seller or placed in the
// seller's shop); otherwise the seller's own orders and the shop's orders of "state" (0 or empty all, 1 to pay, 2 to
// ship, 3 to receive, 4 completed, 5 closed), newest first, paged by "dataFrom" and "dataLength".
Reply orderInfo(Context &c)
{
    const qint64 seller = c.sellerId();
    const QString orderNo = c.text(QStringLiteral("order_no")).trimmed();
    if (!orderNo.isEmpty()) {
        const auto rows = c.store().all(QStringLiteral("SELECT * FROM order_states WHERE order_no = ?"
                                                       " AND (seller_id = ? OR shop_seller_id = ?)"),
                                        {orderNo, seller, seller});
        return Reply::ok(ordersJson(c.store(), rows));
    }
    const qint64 state = c.integer(QStringLiteral("state")).value_or(0);
    // The seller's own purchases and the orders customers placed in the seller's shop.
    QString sql = QStringLiteral("SELECT * FROM order_states WHERE ((seller_id = ? AND zusertype = 0)"
                                 " OR (shop_seller_id = ? AND zusertype <> 0))");
    QVariantList args{seller, seller};
    if (state > 0) {
        sql += QStringLiteral(" AND state = ?");
        args.append(state);
    }
    sql += QStringLiteral(" ORDER BY created_at DESC, order_id DESC")
        + orderPage(c.integer(QStringLiteral("dataFrom")).value_or(1), c.integer(QStringLiteral("dataLength")).value_or(10));
    return Reply::ok(ordersJson(c.store(), c.store().all(sql, args)));
}

// "search_order": the seller's own orders whose number, goods name or receiver holds "keyword"
// (every order without one), newest first, paged.
Reply searchOrders(Context &c)
{
    c.store().insert(QStringLiteral("INSERT INTO order_search_queries (seller_id, params, created_at) VALUES (?, ?, ?)"),
                     {c.params().value(QStringLiteral("seller_id")).toVariant(),
                      QString::fromUtf8(QJsonDocument(c.params()).toJson(QJsonDocument::Compact)), c.beijingText()});
    const QString keyword = c.text(QStringLiteral("keyword")).trimmed();
    QString sql = QStringLiteral("SELECT * FROM order_states o WHERE seller_id = ? AND zusertype = 0");
    QVariantList args{c.sellerId()};
    if (!keyword.isEmpty()) {
        sql += QStringLiteral(" AND (instr(order_no, ?) > 0 OR instr(IFNULL(accept_name, ''), ?) > 0 OR EXISTS"
                              " (SELECT 1 FROM order_goods g WHERE g.order_no = o.order_no AND instr(g.name, ?) > 0))");
        args << keyword << keyword << keyword;
    }
    sql += QStringLiteral(" ORDER BY created_at DESC, order_id DESC")
        + orderPage(c.integer(QStringLiteral("dataFrom")).value_or(1),
                    c.text(QStringLiteral("dataLength")).toLongLong());
    return Reply::ok(ordersJson(c.store(), c.store().all(sql, args)));
}

// "search_order_user": the orders the customer "user_id" placed in the seller's shop, newest
// first, paged.
Reply customerOrders(Context &c)
{
    const std::optional<qint64> customer = c.integer(QStringLiteral("user_id"));
    QString sql = QStringLiteral("SELECT * FROM order_states WHERE shop_seller_id = ?");
    QVariantList args{c.sellerId()};
    if (customer) {
        sql += QStringLiteral(" AND seller_id = ?");
        args.append(*customer);
    }
    sql += QStringLiteral(" ORDER BY created_at DESC, order_id DESC")
        + orderPage(c.integer(QStringLiteral("dataFrom")).value_or(1),
                    c.integer(QStringLiteral("dataLength")).value_or(c.text(QStringLiteral("dataLength")).toLongLong()));
    return Reply::ok(ordersJson(c.store(), c.store().all(sql, args)));
}

// The order of a pay order id that the seller bought or that was placed in the seller's shop,
// or nothing.
QVariantMap ownOrderByPayId(Context &c)
{
    return c.store().one(QStringLiteral("SELECT * FROM orders WHERE pay_orderid = ? AND (seller_id = ? OR shop_seller_id = ?)"),
                         {c.text(QStringLiteral("pay_orderid")), c.sellerId(), c.sellerId()});
}

// "cancelorder_info": an unpaid order of the seller becomes cancelled.
Reply cancelOrder(Context &c)
{
    const QVariantMap order = ownOrderByPayId(c);
    if (order.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("订单不存在"));
    if (order.value(QStringLiteral("status")).toInt() != 1)
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("订单已支付，无法取消"));
    // Everything the order took comes back with it, all or nothing.
    Store &store = c.store();
    store.transaction();
    try {
        store.exec(QStringLiteral("UPDATE orders SET status = 3 WHERE order_id = ?"), {order.value(QStringLiteral("order_id"))});
        giveOrderBack(store, order, c.now(), QStringLiteral("取消订单退回积分"));
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }
    return Reply::ok(QString(), QStringLiteral("操作成功"));
}

// CompleteOrderInfo: a shipped order of the seller becomes completed. Of a store order
// (zusertype 1) only the buyer confirms receipt, not the shop that sold it.
Reply completeOrder(Context &c)
{
    const QVariantMap order = ownOrderByPayId(c);
    if (order.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("订单不存在"));
    if (order.value(QStringLiteral("zusertype")).toInt() == 1 && order.value(QStringLiteral("seller_id")).toLongLong() != c.sellerId())
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("门店订单需由买家确认签收"));
    if (order.value(QStringLiteral("status")).toInt() != 2 || order.value(QStringLiteral("distribution_status")).toInt() != 1)
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("订单尚未发货"));
    finishOrder(c.store(), order);
    return Reply::ok(QString(), QStringLiteral("成功"));
}

// "update_note": the shop's remark on an order placed in the seller's shop (or the seller's own).
Reply updateNote(Context &c)
{
    const QString orderNo = c.text(QStringLiteral("order_no"));
    const int changed = c.store().exec(QStringLiteral("UPDATE orders SET note = ? WHERE order_no = ?"
                                                      " AND (shop_seller_id = ? OR seller_id = ?)"),
                                       {c.text(QStringLiteral("note")), orderNo, c.sellerId(), c.sellerId()});
    if (changed < 1)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("订单不存在"));
    return Reply::ok(QString(), QStringLiteral("成功"));
}

// "set_user_note": the shop's note on one of its own customers ("user_id" as text).
Reply setUserNote(Context &c)
{
    bool ok = false;
    const qint64 customer = c.text(QStringLiteral("user_id")).toLongLong(&ok);
    const int changed = ok ? c.store().exec(QStringLiteral("UPDATE shop_customers SET note = ? WHERE shop_seller_id = ?"
                                                           " AND custom_id = ?"),
                                            {c.text(QStringLiteral("note")), c.sellerId(), customer})
                           : 0;
    if (changed < 1)
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("客户不存在"));
    return Reply::ok(QString(), QStringLiteral("成功"));
}

} // namespace

void finishOrder(Store &store, const QVariantMap &order)
{
    store.transaction();
    try {
        store.exec(QStringLiteral("UPDATE orders SET status = 5 WHERE order_id = ?"), {order.value(QStringLiteral("order_id"))});
        settleShopEarning(store, order.value(QStringLiteral("order_no")).toString());
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }
}

QString completeShippedOrder(Store &store, const QString &orderNo)
{
    const QVariantMap order = store.one(QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), {orderNo});
    if (order.isEmpty())
        return QStringLiteral("no such order");
    if (order.value(QStringLiteral("status")).toInt() != 2 || order.value(QStringLiteral("pay_status")).toInt() != 1
        || order.value(QStringLiteral("distribution_status")).toInt() != 1)
        return QStringLiteral("only a shipped order completes");
    finishOrder(store, order);
    return QString();
}

void registerOrders(Dispatcher &d)
{
    const QString service = QStringLiteral("OrderService");
    d.add(service, QStringLiteral("OrderActionMain"), QStringLiteral("get_order_num"), Access::Seller, orderCounts);
    d.add(service, QStringLiteral("GetOrderInfo"), QString(), Access::Seller, orderInfo);
    d.add(service, QStringLiteral("OrderActionMain"), QStringLiteral("search_order"), Access::Seller, searchOrders);
    // "user_id" names the customer here, not the caller.
    d.add(service, QStringLiteral("OrderActionMain"), QStringLiteral("search_order_user"), Access::Seller,
          customerOrders)
        .ownerKeys = QStringList{QStringLiteral("seller_id")};
    d.add(service, QStringLiteral("OrderActionMain"), QStringLiteral("cancelorder_info"), Access::Seller, cancelOrder);
    d.add(service, QStringLiteral("CompleteOrderInfo"), QString(), Access::Seller, completeOrder);
    d.add(service, QStringLiteral("OrderActionMain"), QStringLiteral("update_note"), Access::Seller, updateNote);
    // "user_id" names the customer here, not the caller.
    d.add(QStringLiteral("LoginService"), QStringLiteral("UserMain"), QStringLiteral("set_user_note"), Access::Seller,
          setUserNote)
        .ownerKeys = QStringList{QStringLiteral("seller_id")};
}

QString shipOrder(Store &store, const QString &orderNo, const QString &freightName, const QString &freightCode,
                  const QString &deliveryCode, const QDateTime &at)
{
    const QVariantMap order = store.one(QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), {orderNo});
    if (order.isEmpty())
        return QStringLiteral("no such order");
    if (order.value(QStringLiteral("status")).toInt() != 2 || order.value(QStringLiteral("pay_status")).toInt() != 1
        || order.value(QStringLiteral("distribution_status")).toInt() != 0)
        return QStringLiteral("only a paid order waiting for shipment ships");
    store.exec(QStringLiteral("UPDATE orders SET distribution_status = 1, freight_name = ?, freight_code = ?,"
                              " delivery_code = ? WHERE order_no = ?"),
               {freightName, freightCode, deliveryCode, orderNo});
    addParcelEvent(store, freightCode, deliveryCode, at,
                   QStringLiteral("商家已发货，%1已揽收，运单号 %2").arg(freightName, deliveryCode));
    return QString();
}

void giveOrderBack(Store &store, const QVariantMap &order, const QDateTime &now, const QString &pointsText)
{
    const QString orderNo = order.value(QStringLiteral("order_no")).toString();
    const QVariant buyer = order.value(QStringLiteral("seller_id"));
    // The parts of gold tickets the order took, each once; a ticket of the seed marked used by
    // the order without a part becomes usable again.
    store.exec(QStringLiteral("UPDATE gold_tickets SET"
                              " amount = amount + (SELECT SUM(s.amount) FROM gold_ticket_spends s"
                              " WHERE s.order_no = ? AND s.ticket_id = gold_tickets.id AND s.returned = 0),"
                              " used = 0, used_order = NULL"
                              " WHERE id IN (SELECT ticket_id FROM gold_ticket_spends WHERE order_no = ? AND returned = 0)"),
               {orderNo, orderNo});
    store.exec(QStringLiteral("UPDATE gold_ticket_spends SET returned = 1 WHERE order_no = ?"), {orderNo});
    store.exec(QStringLiteral("UPDATE gold_tickets SET used = 0, used_order = NULL WHERE used_order = ?"), {orderNo});
    // The same ledger lines the order took come back to the same accounts.
    moveMoney(store, now, orderGiveBack(store, buyer.toLongLong(), orderNo, QStringLiteral("refund")));
    if (order.value(QStringLiteral("coupon_id")).toLongLong() > 0)
        store.exec(QStringLiteral("UPDATE coupons SET is_use = 0, use_date = NULL WHERE Id = ? AND user_id = ?"),
                   {order.value(QStringLiteral("coupon_id")), buyer});
    if (order.value(QStringLiteral("points")).toLongLong() > 0)
        changePoints(store, buyer.toLongLong(), order.value(QStringLiteral("points")).toLongLong(), pointsText,
                     QStringLiteral("已退回"), orderNo, now);
    // The pieces this order took from the stock (orders of the seed took none), and with them
    // what counts towards purchase limits.
    const auto taken = store.all(QStringLiteral("SELECT goods_id, products_id, nums FROM bought_pieces WHERE order_no = ?"),
                                 {orderNo});
    for (const QVariantMap &line : taken) {
        const qint64 goods = line.value(QStringLiteral("goods_id")).toLongLong();
        const qint64 product = line.value(QStringLiteral("products_id")).toLongLong();
        const qint64 pieces = line.value(QStringLiteral("nums")).toLongLong();
        if (store.exec(QStringLiteral("UPDATE goods_products SET store_nums = store_nums + ? WHERE id = ? AND goods_id = ?"),
                       {pieces, product, goods}) == 0)
            store.exec(QStringLiteral("UPDATE goods SET store_nums = store_nums + ? WHERE good_id = ?"), {pieces, goods});
    }
    store.exec(QStringLiteral("DELETE FROM bought_pieces WHERE order_no = ?"), {orderNo});
    // A customer order's unsettled profit goes back with it; a settled one stays the seller's.
    takeBackShopEarning(store, orderNo, now);
}

QString returnOrder(Store &store, const QString &orderNo, const QDateTime &now)
{
    const QVariantMap order = store.one(QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), {orderNo});
    if (order.isEmpty())
        return QStringLiteral("no such order");
    const int status = order.value(QStringLiteral("status")).toInt();
    if (order.value(QStringLiteral("pay_status")).toInt() != 1 || (status != 2 && status != 5))
        return QStringLiteral("only a paid or completed order is returned");
    // Everything the order took from the buyer comes back as a cancel gives it back, in one step
    // with the new state; the provider refunds its own part.
    store.transaction();
    try {
        store.exec(QStringLiteral("UPDATE orders SET status = 6 WHERE order_no = ?"), {orderNo});
        giveOrderBack(store, order, now, QStringLiteral("退货退回积分"));
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }
    return QString();
}

} // namespace Sandbox::Handlers
