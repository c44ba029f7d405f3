// Phone top-up: the banners, the carrier of a number, the offers of a carrier, the check of a
// number and face value, the top-up order with its deductions, and the caller's own top-up
// orders and their detail. Top-up orders are orders of type 2; cancelling and paying them are
// the orders' own actions.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Reply.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"
#include "sandbox/handlers/GoldTicketCheck.h"
#include "sandbox/handlers/WalletMoney.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace Sandbox::Handlers {

namespace {

// Used for both LIMIT and OFFSET in orderList, so changing it moves every page boundary for
// clients that count pages.
constexpr int topUpPageSize = 10;
// createOrder stores this in orders.type and completeTopUp filters on it. orderList and
// orderDetail pick out top-ups by joining topup_orders instead, so a top-up needs both the type
// and its topup_orders row to work everywhere.
constexpr int topUpOrderType = 2;

// Only plain spaces go: "138 0000 0000" becomes "13800000000". A dash or a country prefix stays in
// and makes isMobile fail later. The copy is needed because QString::remove edits in place.
QString digitsOf(const QString &text)
{
    QString digits = text;
    return digits.remove(QLatin1Char(' '));
}

// Accepts exactly eleven digits: a 1, then 3, 4, 5, 7 or 8, then nine more. Numbers starting 16 or
// 19 are therefore refused before any carrier lookup. The expression is static so that it is built
// once.
bool isMobile(const QString &digits)
{
    static const QRegularExpression mobile(QStringLiteral("^1[34578]\\d{9}$"));
    return mobile.match(digits).hasMatch();
}

// An empty result stands both for a malformed number and for a three-digit prefix with no row in
// topup_carriers. Callers test for empty and cannot tell the two apart.
QString carrierOf(Context &c, const QString &digits)
{
    if (!isMobile(digits))
        return {};
    return c.store().value(QStringLiteral("SELECT carrier FROM topup_carriers WHERE prefix = ?"), {digits.left(3)}).toString();
}

// The face value must match an offer exactly in fen, a hundredth of a yuan: 50 yuan is looked up
// as 5000. Callers take an empty map to mean that the carrier has no such offer.
QVariantMap offerFor(Context &c, const QString &carrier, qint64 faceFen)
{
    return c.store().one(QStringLiteral("SELECT * FROM topup_offers WHERE carrier = ? AND total_amount = ?"),
                         {carrier, faceFen});
}

// Image links may hold the placeholder {base}, filled in with the current base URL on each
// request, so stored rows do not depend on the host. Id breaks ties in sort and keeps the order
// stable.
Reply ads(Context &c)
{
    QJsonArray list;
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM topup_ads ORDER BY sort, Id"))) {
        list.append(QJsonObject{{QStringLiteral("Id"), row.value(QStringLiteral("Id")).toLongLong()},
                                {QStringLiteral("type"), row.value(QStringLiteral("type")).toLongLong()},
                                {QStringLiteral("title"), textOf(row.value(QStringLiteral("title")))},
                                {QStringLiteral("img_url"), textOf(row.value(QStringLiteral("img_url")))
                                                                .replace(QStringLiteral("{base}"), c.baseUrl())}});
    }
    return Reply::ok(list);
}

Reply carrier(Context &c)
{
    const QString name = carrierOf(c, digitsOf(c.text(QStringLiteral("mobilephone"))));
    if (name.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("号码归属地未知"));
    return Reply::ok(QJsonObject{{QStringLiteral("carrier"), name}});
}

Reply offers(Context &c)
{
    const QString digits = digitsOf(c.text(QStringLiteral("mobile")));
    const QString name = carrierOf(c, digits);
    // The carrier is worked out again from the number, and the one the client names must equal it.
    // The empty test has to stay: an empty carrier sent with an unknown number would otherwise
    // compare equal and pass.
    if (name.isEmpty() || name != c.text(QStringLiteral("carrier")))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("暂不支持该号码充值"));
    QJsonArray list;
    for (const QVariantMap &row : c.store().all(
             QStringLiteral("SELECT * FROM topup_offers WHERE carrier = ? ORDER BY total_amount"), {name})) {
        list.append(QJsonObject{
            {QStringLiteral("product_Id"), row.value(QStringLiteral("product_Id")).toLongLong()},
            {QStringLiteral("total_amount"), yuanJson(row.value(QStringLiteral("total_amount")).toLongLong())},
            {QStringLiteral("real_amount"), yuanJson(row.value(QStringLiteral("real_amount")).toLongLong())},
            {QStringLiteral("max_virtual_amount"), yuanJson(row.value(QStringLiteral("max_virtual_amount")).toLongLong())},
            {QStringLiteral("max_goldstamp_amount"), yuanJson(row.value(QStringLiteral("max_goldstamp_amount")).toLongLong())},
            {QStringLiteral("text_value"), textOf(row.value(QStringLiteral("text_value")))}});
    }
    return Reply::ok(list);
}

Reply check(Context &c)
{
    const QString name = carrierOf(c, digitsOf(c.text(QStringLiteral("mobilephone"))));
    const auto face = c.fen(QStringLiteral("amount"));
    // The number is judged before the amount, so a request with both wrong gets 1001 and not 1002.
    if (name.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("请确认手机号是否输入正确"));
    // An amount that could not be read gives an empty offer, so it gets the same 1002 answer as a
    // face value the carrier does not sell. The test also keeps the empty optional from being
    // dereferenced.
    const QVariantMap offer = face ? offerFor(c, name, *face) : QVariantMap();
    if (offer.isEmpty())
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("该号码暂不支持此面额充值"));
    return Reply::ok(QJsonObject{{QStringLiteral("productId"), offer.value(QStringLiteral("product_Id")).toLongLong()}});
}

// Every business refusal of createOrder goes out under code 1003, so a client can tell them apart
// only by the text.
Reply refused(const QString &why)
{
    return Reply::fail(QStringLiteral("1003"), why);
}

// One gold ticket accepted by the checks and the fen to take from it, held until the transaction
// writes it. A fen of 0 is possible and is skipped there.
struct Stamp
{
    qint64 id = 0;
    qint64 fen = 0;
};

// The order is recomputed here in fen from the offer and the caller's own deductions; what the
// client sent must agree to the fen.
Reply createOrder(Context &c)
{
    // All refusals below return before the transaction opens, so a new check belongs above
    // store.transaction(). The same seller id selects the wallet and the coupon and is stored as
    // the owner of the order.
    const qint64 seller = c.sellerId();
    const QString digits = digitsOf(c.text(QStringLiteral("mobilephone")));
    const QString name = carrierOf(c, digits);
    const auto face = c.fen(QStringLiteral("total_amount"));
    // An unknown carrier and an unreadable face value both end as an empty offer and share one
    // refusal.
    const QVariantMap offer = name.isEmpty() || !face ? QVariantMap() : offerFor(c, name, *face);
    if (offer.isEmpty())
        return refused(QStringLiteral("该号码暂不支持此面额充值"));
    const qint64 priceFen = offer.value(QStringLiteral("real_amount")).toLongLong();
    // This compares an optional with a number, and an empty optional is unequal to any number, so
    // a missing or unreadable real_amount is refused as well.
    if (c.fen(QStringLiteral("real_amount")) != priceFen)
        return refused(QStringLiteral("real_amount与商品价格不符，应为%1").arg(yuanText(priceFen)));

    const QJsonObject pay = c.params().value(QStringLiteral("pay")).toObject();
    // Separates "not used" from "wrong": a missing or null amount counts as 0, while an unreadable
    // or negative one yields nullopt and is refused by the caller. Letting a negative deduction
    // through would raise the sum left to pay and hide an excess elsewhere.
    const auto amountIn = [](const QJsonObject &object, const char *key) -> std::optional<qint64> {
        const QJsonValue v = object.value(QString::fromLatin1(key));
        if (v.isUndefined() || v.isNull())
            return qint64(0);
        const auto fen = fenValue(v);
        return fen && *fen >= 0 ? fen : std::nullopt;
    };
    const auto balanceFen = amountIn(pay, "balance_amount");
    const auto pocketFen = amountIn(pay, "virtual_amount");
    if (!balanceFen)
        return refused(QStringLiteral("balance_amount金额有误"));
    if (!pocketFen)
        return refused(QStringLiteral("virtual_amount金额有误"));
    // With no wallet row the map is empty and its amounts read as 0, so only orders that take
    // nothing from the wallet get past the next checks.
    const QVariantMap wallet = c.store().one(QStringLiteral("SELECT * FROM wallets WHERE seller_id = ?"), {seller});
    if (*balanceFen > wallet.value(QStringLiteral("balance_amount")).toLongLong())
        return refused(QStringLiteral("余额不足"));
    // Pocket money not yet exchanged cannot be spent.
    if (*pocketFen > wallet.value(QStringLiteral("can_virtual_amount")).toLongLong())
        return refused(QStringLiteral("私房钱不足"));
    // Having enough pocket money is not sufficient: each offer also caps how much of it may go
    // towards the price.
    if (*pocketFen > offer.value(QStringLiteral("max_virtual_amount")).toLongLong())
        return refused(QStringLiteral("virtual_amount超出商品可用私房钱%1")
                           .arg(yuanText(offer.value(QStringLiteral("max_virtual_amount")).toLongLong())));

    QList<Stamp> stamps;
    qint64 goldFen = 0;
    // goldTicketRefusal is given one entry at a time and is not told of earlier ones. Without this
    // set, a ticket holding 500 fen could be listed twice at 400, and 800 would count as paid.
    QSet<qint64> seen;
    // A missing goldstamp gives an empty array, so the loop does not run and goldFen stays 0.
    for (const QJsonValue &entry : pay.value(QStringLiteral("goldstamp")).toArray()) {
        const QJsonObject s = entry.toObject();
        const auto id = integerValue(s.value(QStringLiteral("stamp_id")));
        const auto fen = amountIn(s, "stamp_amount");
        if (!id || !fen || seen.contains(*id))
            return refused(QStringLiteral("goldstamp金额有误"));
        seen.insert(*id);
        if (const QString why = goldTicketRefusal(c, *id, *fen, QStringLiteral("stamp_amount")); !why.isEmpty())
            return refused(why);
        stamps.append({*id, *fen});
        goldFen += *fen;
    }
    // The cap applies to all tickets together, so it can be tested only after the loop has summed
    // them.
    if (goldFen > offer.value(QStringLiteral("max_goldstamp_amount")).toLongLong())
        return refused(QStringLiteral("goldstamp超出商品可用金票%1")
                           .arg(yuanText(offer.value(QStringLiteral("max_goldstamp_amount")).toLongLong())));

    const QJsonObject coupon = pay.value(QStringLiteral("coupon")).toObject();
    // Id 0 means no coupon, also when integerValue finds no usable id. A coupon_amount sent
    // without an id is not looked at, and couponFen stays 0.
    const qint64 couponId = integerValue(coupon.value(QStringLiteral("coupon_id"))).value_or(0);
    qint64 couponFen = 0;
    if (couponId != 0) {
        const QVariantMap row = c.store().one(QStringLiteral("SELECT * FROM coupons WHERE Id = ? AND user_id = ?"),
                                              {couponId, seller});
        const QString end = textOf(row.value(QStringLiteral("end_date")));
        // The query also matches user_id, so another seller's coupon looks like a missing one. An
        // empty end_date means no expiry. The dates are compared as text, which is right only
        // while end_date is stored in the same year-first layout that beijingText gives.
        if (row.isEmpty() || row.value(QStringLiteral("is_use")).toLongLong() != 0
            || (!end.isEmpty() && end < c.beijingText())
            || !couponFitsOrder(row, priceFen, {offer.value(QStringLiteral("product_Id")).toLongLong()}))
            return refused(QStringLiteral("优惠券不可用"));
        // The coupon is counted last and covers at most what the other deductions leave. With a
        // price of 5000, balance 1000 and gold 500, a coupon of 4000 is cut to 3500, and the
        // client must send that reduced figure as coupon_amount.
        couponFen = qBound<qint64>(0, row.value(QStringLiteral("amount")).toLongLong(),
                                   priceFen - *balanceFen - *pocketFen - goldFen);
        if (amountIn(coupon, "coupon_amount") != couponFen)
            return refused(QStringLiteral("coupon_amount与优惠券金额不符，应为%1").arg(yuanText(couponFen)));
    }
    const qint64 deducted = couponFen + *balanceFen + *pocketFen + goldFen;
    // Each part was checked only against its own limit, so the sum needs its own test: 3000 of
    // balance and 2500 of gold may each be allowed yet exceed a price of 5000. Passing it also
    // guarantees that toPayFen is not negative.
    if (deducted > priceFen)
        return refused(QStringLiteral("抵扣金额超过订单总额"));
    const qint64 toPayFen = priceFen - deducted;
    if (c.fen(QStringLiteral("pay_amount")) != toPayFen)
        return refused(QStringLiteral("pay_amount与应付金额不符，应为%1").arg(yuanText(toPayFen)));

    Store &store = c.store();
    // The order, its payment parts, the tickets, the wallet and the coupon must change together. A
    // failure halfway would otherwise leave money taken without an order, or an order without its
    // deductions.
    store.transaction();
    try {
        const qint64 next = store.value(QStringLiteral("SELECT COALESCE(MAX(order_id), 0) + 1 FROM orders")).toLongLong();
        // The number is eight date digits followed by the counter padded to at least six, so 42
        // ends as 000042. A counter above 999999 makes the number longer and is not cut.
        const QString orderNo = c.beijingNow().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(next, 6, 10, QLatin1Char('0'));
        const QString payOrderId = QStringLiteral("P") + orderNo;
        // When deductions cover the whole price there is nothing left to pay, so the order starts
        // at status 2 with pay_status 1, the state completeTopUp asks for. Otherwise it starts at
        // 1 and 0.
        const bool paid = toPayFen == 0;
        // payable_amount takes the offer price before deductions and order_amount what is still to
        // pay: a price of 5000 with 1500 deducted is stored as 5000 and 3500. The values are bound
        // by position, so columns and list must stay in step.
        store.exec(QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status, type, mobile,"
                                  " payable_amount, balance_used, virtual_used, coupon_id, coupon_used, gold_used,"
                                  " order_amount, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {orderNo, payOrderId, seller, paid ? 2 : 1, paid ? 1 : 0, topUpOrderType, digits, priceFen,
                    *balanceFen, *pocketFen, couponId, couponFen, goldFen, toPayFen, c.now().toString(Qt::ISODate)});
        // The id is read back by order number, because the counter above only builds that number
        // and is not written as order_id.
        const qint64 orderId = store.value(QStringLiteral("SELECT order_id FROM orders WHERE order_no = ?"), {orderNo}).toLongLong();
        store.exec(QStringLiteral("INSERT INTO topup_orders (order_no, mobile, carrier, product_Id, total_amount) VALUES (?, ?, ?, ?, ?)"),
                   {orderNo, digits, name, offer.value(QStringLiteral("product_Id")), *face});
        // Parts of 0 get no row, so orderDetail lists only deductions that were really used. It
        // reads the rows back in insertion order, which makes the order of the four calls visible
        // to the client.
        const auto payPart = [&](int id, const QString &title, qint64 fen) {
            if (fen > 0)
                store.exec(QStringLiteral("INSERT INTO order_pays (order_no, payment_id, name, amount, is_show) VALUES (?, ?, ?, ?, 0)"),
                           {orderNo, id, title, fen});
        };
        payPart(1, QStringLiteral("余额抵扣"), *balanceFen);
        payPart(2, QStringLiteral("私房钱抵扣"), *pocketFen);
        payPart(3, QStringLiteral("优惠券"), couponFen);
        payPart(4, QStringLiteral("金票抵扣"), goldFen);
        for (const Stamp &stamp : stamps) {
            if (stamp.fen <= 0)
                continue;
            // SQL evaluates the right-hand sides against the old row, so each CASE has to subtract
            // the amount again. Taking 300 from a ticket of 800 leaves 500 and used 0; taking 800
            // leaves 0, sets used to 1 and records the order number.
            store.exec(QStringLiteral("UPDATE gold_tickets SET amount = amount - ?,"
                                      " used = CASE WHEN amount - ? <= 0 THEN 1 ELSE 0 END,"
                                      " used_order = CASE WHEN amount - ? <= 0 THEN ? ELSE used_order END WHERE id = ?"),
                       {stamp.fen, stamp.fen, stamp.fen, orderNo, stamp.id});
            // Keeps the share of each ticket per order. The ticket itself names only the order
            // that emptied it, and order_pays holds just the gold total.
            store.exec(QStringLiteral("INSERT INTO gold_ticket_spends (order_no, ticket_id, amount) VALUES (?, ?, ?)"),
                       {orderNo, stamp.id, stamp.fen});
        }
        spendOnOrder(store, c.now(), seller, *balanceFen, *pocketFen, orderNo);
        // A coupon is used up whole: it is marked used even when couponFen was cut below its
        // amount, and the rest is not kept.
        if (couponId != 0)
            store.exec(QStringLiteral("UPDATE coupons SET is_use = 1, use_date = ? WHERE Id = ?"), {c.beijingText(), couponId});
        store.commit();
        return Reply::ok(QJsonObject{{QStringLiteral("orderNo"), orderNo},
                                     {QStringLiteral("pay_orderId"), payOrderId},
                                     {QStringLiteral("orderId"), orderId}});
    } catch (...) {
        // Undoes every write since the transaction began, then passes the exception on, so a
        // storage failure is not reported as a business refusal.
        store.rollback();
        throw;
    }
}

// Statuses without a case of their own, such as 4, show as being processed. createOrder writes 1
// or 2, and completeTopUp writes 5.
QString stateDesc(int status)
{
    switch (status) {
    case 1: return QStringLiteral("待付款");
    case 2: return QStringLiteral("充值中");
    case 3: return QStringLiteral("已取消");
    case 5: return QStringLiteral("充值成功");
    default: return QStringLiteral("处理中");
    }
}

// Turns the ISO text stored by createOrder into the /Date(milliseconds)/ form, counted from the
// Unix epoch, so one second after it gives /Date(1000)/. Text that does not parse gives an empty
// string instead of a wrong date.
QString orderDate(const QVariant &createdAt)
{
    const QDateTime at = QDateTime::fromString(createdAt.toString(), Qt::ISODate);
    return at.isValid() ? QStringLiteral("/Date(%1)/").arg(at.toMSecsSinceEpoch()) : QString();
}

// Shared by the list and the detail so both describe the item alike. goods_price is the face value
// from the topup_orders row, while real_price is the selling price from the order, before
// deductions.
QJsonObject goodOf(Context &c, const QVariantMap &order, const QVariantMap &topUp)
{
    const qint64 face = topUp.value(QStringLiteral("total_amount")).toLongLong();
    return {{QStringLiteral("img"), QString(c.baseUrl() + QStringLiteral("/images/goods-100100.png"))},
            {QStringLiteral("name"), QStringLiteral("%1 话费%2元").arg(textOf(topUp.value(QStringLiteral("carrier"))), yuanText(face))},
            {QStringLiteral("mobile"), textOf(order.value(QStringLiteral("mobile")))},
            {QStringLiteral("real_price"), yuanJson(order.value(QStringLiteral("payable_amount")).toLongLong())},
            {QStringLiteral("goods_price"), yuanJson(face)},
            {QStringLiteral("goods_nums"), 1}};
}

// Both callers found their order through a join with topup_orders, so a row is expected here.
QVariantMap topUpOf(Context &c, const QString &orderNo)
{
    return c.store().one(QStringLiteral("SELECT * FROM topup_orders WHERE order_no = ?"), {orderNo});
}

Reply orderList(Context &c)
{
    // dataFrom is a page number counted from 1, not a row offset. Missing, zero or negative values
    // become page 1; page 3 skips 20 rows.
    const qint64 page = qMax<qint64>(1, c.integer(QStringLiteral("dataFrom")).value_or(1));
    // The join keeps other kinds of order out without testing type. Sorting by order_id descending
    // puts the newest first and gives the pages a fixed order.
    const auto rows = c.store().all(QStringLiteral("SELECT o.* FROM orders o JOIN topup_orders t ON t.order_no = o.order_no"
                                                   " WHERE o.seller_id = ? ORDER BY o.order_id DESC LIMIT %1 OFFSET %2")
                                        .arg(topUpPageSize)
                                        .arg((page - 1) * topUpPageSize),
                                    {c.sellerId()});
    QJsonArray list;
    for (const QVariantMap &order : rows) {
        const QString orderNo = order.value(QStringLiteral("order_no")).toString();
        const int status = order.value(QStringLiteral("status")).toInt();
        list.append(QJsonObject{
            {QStringLiteral("orderid"), order.value(QStringLiteral("order_id")).toLongLong()},
            {QStringLiteral("order_no"), orderNo},
            {QStringLiteral("state"), status},
            {QStringLiteral("state_desc"), stateDesc(status)},
            {QStringLiteral("zpay_orderid"), textOf(order.value(QStringLiteral("pay_orderid")))},
            {QStringLiteral("payable_freight"), 0},
            {QStringLiteral("order_amount"), yuanJson(order.value(QStringLiteral("order_amount")).toLongLong())},
            {QStringLiteral("payable_amount"), yuanJson(order.value(QStringLiteral("payable_amount")).toLongLong())},
            {QStringLiteral("type"), topUpOrderType},
            {QStringLiteral("good"), goodOf(c, order, topUpOf(c, orderNo))},
            {QStringLiteral("vendor"), QJsonObject{{QStringLiteral("logo"), QString(c.baseUrl() + QStringLiteral("/images/goods-100100.png"))},
                                                   {QStringLiteral("name"), QStringLiteral("话费充值")}}}});
    }
    return Reply::ok(list);
}

Reply orderDetail(Context &c)
{
    // Matching the seller as well as the number makes another seller's order answer exactly like
    // one that does not exist.
    const QVariantMap order = c.store().one(QStringLiteral("SELECT o.* FROM orders o JOIN topup_orders t ON t.order_no = o.order_no"
                                                           " WHERE o.order_no = ? AND o.seller_id = ?"),
                                            {c.text(QStringLiteral("orderNo")), c.sellerId()});
    if (order.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("订单不存在"));
    const QString orderNo = order.value(QStringLiteral("order_no")).toString();
    const QVariantMap topUp = topUpOf(c, orderNo);
    const int status = order.value(QStringLiteral("status")).toInt();
    QJsonArray payInfo;
    // Sorting by rowid returns the parts as createOrder inserted them: balance, pocket money,
    // coupon, gold.
    for (const QVariantMap &row : c.store().all(QStringLiteral("SELECT * FROM order_pays WHERE order_no = ? ORDER BY rowid"), {orderNo})) {
        payInfo.append(QJsonObject{{QStringLiteral("payment_id"), row.value(QStringLiteral("payment_id")).toLongLong()},
                                   {QStringLiteral("name"), textOf(row.value(QStringLiteral("name")))},
                                   {QStringLiteral("amount"), yuanJson(row.value(QStringLiteral("amount")).toLongLong())},
                                   {QStringLiteral("is_show"), row.value(QStringLiteral("is_show")).toInt() != 0}});
    }
    // The keys are not those of the list: the status text is statedesc here and state_desc there,
    // and only this object carries create_time.
    const QJsonObject info{
        {QStringLiteral("state"), status},
        {QStringLiteral("order_no"), orderNo},
        {QStringLiteral("statedesc"), stateDesc(status)},
        {QStringLiteral("create_time"), orderDate(order.value(QStringLiteral("created_at")))},
        {QStringLiteral("mobile"), textOf(order.value(QStringLiteral("mobile")))},
        {QStringLiteral("mobileservice"), textOf(topUp.value(QStringLiteral("carrier")))},
        {QStringLiteral("payable_amount"), yuanJson(order.value(QStringLiteral("payable_amount")).toLongLong())},
        {QStringLiteral("order_amount"), yuanJson(order.value(QStringLiteral("order_amount")).toLongLong())},
        {QStringLiteral("zpay_orderid"), textOf(order.value(QStringLiteral("pay_orderid")))}};
    return Reply::ok(QJsonObject{{QStringLiteral("orderInfo"), info},
                                 {QStringLiteral("_good"), goodOf(c, order, topUp)},
                                 {QStringLiteral("payInfo"), payInfo}});
}

} // namespace

void registerTopUp(Dispatcher &d)
{
    const QString service = QStringLiteral("VexoRechargeService");
    const QString main = QStringLiteral("VexoRechargeMain");
    d.add(service, main, QStringLiteral("get_vexorecharge_ads"), Access::Seller, ads);
    d.add(service, main, QStringLiteral("get_mobilephone_service"), Access::Seller, carrier);
    d.add(service, main, QStringLiteral("get_vexorecharge_config"), Access::Seller, offers);
    d.add(service, main, QStringLiteral("get_checknumrecharge"), Access::Seller, check);
    // The only handler here that writes orders and spends money, and the only one wrapped in
    // refusingGuest. A further handler that writes needs the same wrapper.
    d.add(service, main, QStringLiteral("set_vexorecharge_order"), Access::Seller, refusingGuest(createOrder));
    d.add(service, main, QStringLiteral("get_vexorecharge_orders"), Access::Seller, orderList);
    d.add(service, main, QStringLiteral("get_vexorecharge_orderdetail"), Access::Seller, orderDetail);
}

// Moves a paid top-up from status 2 to 5. An empty result means success; any other text is the
// reason why nothing was changed.
QString completeTopUp(Store &store, const QString &orderNo)
{
    // Filtering on type keeps an order of another kind from being completed here, even if it has
    // status 2.
    const QVariantMap order = store.one(QStringLiteral("SELECT * FROM orders WHERE order_no = ? AND type = ?"),
                                        {orderNo, topUpOrderType});
    if (order.isEmpty())
        return QStringLiteral("no top-up order %1").arg(orderNo);
    // Only status 2 may go on, so unpaid and cancelled orders are turned away, and a second call
    // for the same order is too, since it then finds 5.
    if (order.value(QStringLiteral("status")).toInt() != 2)
        return QStringLiteral("top-up order %1 is not paid and waiting").arg(orderNo);
    store.exec(QStringLiteral("UPDATE orders SET status = 5 WHERE order_no = ?"), {orderNo});
    return {};
}

} // namespace Sandbox::Handlers
