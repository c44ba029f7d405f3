// Payment: the cashier's pay channels (AliTransferMain "get_paychannel_info"), the signed pay
// fields of one channel (PayOrderInfo) and the providers' notices that mark a pay order paid.
#include "sandbox/handlers/Handlers.h"
#include "sandbox/handlers/ShopSales.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/NoticeSignature.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace Sandbox::Handlers {

namespace {

// The two channels paid inside an app, whose fields providerPayFields builds and whose payments
// arrive as notices. The other channels of payOrderInfo go through web pages.
constexpr int payAlipay = 7;
constexpr int payWeChat = 9;

// The name stored with each paid order. Any id without a case of its own, not just payAlipay, gets
// the default name, so a new channel needs a case here.
QString payChannelName(int paymentId)
{
    switch (paymentId) {
    case payWeChat:
        return QStringLiteral("微信支付");
    case 16:
        return QStringLiteral("银行卡支付");
    case 17:
    case 24:
        return QStringLiteral("分期支付");
    default:
        return QStringLiteral("支付宝");
    }
}

// The unpaid orders of a pay order; with a seller, those the seller bought or that were placed in
// the seller's shop.
QList<QVariantMap> unpaidOrders(Store &store, const QString &payOrderId, std::optional<qint64> seller = std::nullopt)
{
    // Unpaid means status 1 together with pay_status 0; an order that was cancelled or paid drops
    // out. markPayOrderPaid passes no seller, because a provider's notice names only the pay
    // order.
    QString sql = QStringLiteral("SELECT * FROM orders WHERE pay_orderid = ? AND status = 1 AND pay_status = 0");
    QVariantList args{payOrderId};
    if (seller) {
        // The placeholders are filled by position: the pay order id first, then the seller once
        // for each side of the OR.
        sql += QStringLiteral(" AND (seller_id = ? OR shop_seller_id = ?)");
        args << *seller << *seller;
    }
    // The fixed order makes the first order the same on every call, which payOrderInfo uses for
    // its description.
    return store.all(sql + QStringLiteral(" ORDER BY order_id"), args);
}

// Adds whole fen; orders of 1250 and 300 give 1550, and an empty list gives 0.
qint64 amountToPay(const QList<QVariantMap> &orders)
{
    qint64 fen = 0;
    for (const QVariantMap &order : orders)
        fen += order.value(QStringLiteral("order_amount")).toLongLong();
    return fen;
}

// Two hex digits per byte, so randomHex(6) is 12 characters long and randomHex(16) is 32. The
// buffer may start uninitialized since the loop overwrites every byte.
QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char &c : raw)
        c = char(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

// "k=v&k=v" of the fields in key order, the form the providers sign.
QString signedText(const QJsonObject &fields)
{
    // Sorting makes the text independent of how the object was filled: fields b "2" and a "1" give
    // "a=1&b=2". Values are neither percent-encoded nor left out when empty, so the whole object
    // goes into the signature.
    QStringList keys = fields.keys();
    keys.sort();
    QStringList items;
    for (const QString &key : std::as_const(keys))
        items << key + QLatin1Char('=') + textValue(fields.value(key));
    return items.join(QLatin1Char('&'));
}

// The key follows the text directly, with no separator. The object must not contain its own
// signature yet, so callers insert "sign" only after this returns.
QString signFields(Store &store, const QJsonObject &fields)
{
    const QString key = store.setting(QStringLiteral("pay_sign_key"));
    return md5Upper((signedText(fields) + key).toUtf8());
}

Reply payChannels(Context &c)
{
    // A request without an order type is treated as type 0.
    const qint64 orderType = c.integer(QStringLiteral("ordertype")).value_or(0);
    const auto rows = c.store().all(QStringLiteral("SELECT * FROM pay_channels WHERE ordertype = ? ORDER BY rowid"),
                                    {orderType});
    QJsonArray channels;
    QString notice;
    for (const QVariantMap &row : rows) {
        // Each row carries a notice but the reply has room for one, so the last row's text is the
        // one sent.
        notice = row.value(QStringLiteral("notice")).toString();
        channels.append(QJsonObject{
            {QStringLiteral("payment_id"), row.value(QStringLiteral("payment_id")).toLongLong()},
            {QStringLiteral("name"), row.value(QStringLiteral("name")).toString()},
            {QStringLiteral("imgurl"), row.value(QStringLiteral("imgurl")).toString()},
            {QStringLiteral("isRecommend"), row.value(QStringLiteral("isRecommend")).toLongLong()},
            {QStringLiteral("sort"), row.value(QStringLiteral("sort")).toLongLong()},
        });
    }
    // Without any channel the caller gets a refusal instead of an empty list.
    if (rows.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("该订单暂无可用的支付方式"));
    return Reply::ok(QJsonObject{{QStringLiteral("notice"), notice}, {QStringLiteral("PayChannels"), channels}});
}

// PayOrderInfo: the pay fields of one channel for an unpaid pay order of the seller or of the
// seller's shop (the merchant may pay a customer's order), as a JSON text.
Reply payOrderInfo(Context &c)
{
    const QString payOrderId = c.text(QStringLiteral("pay_orderid")).trimmed();
    const auto orders = unpaidOrders(c.store(), payOrderId, c.sellerId());
    // Reached for an unknown pay order, for one of another seller and for one that is no longer
    // unpaid; the query below only decides which message fits.
    if (payOrderId.isEmpty() || orders.isEmpty()) {
        // One paid order is enough for "paid already". The same seller condition as in
        // unpaidOrders applies, so the paid state of somebody else's pay order is not told. A pay
        // order whose orders were all cancelled unpaid is reported as not existing.
        const bool paid = !payOrderId.isEmpty()
            && c.store()
                   .value(QStringLiteral("SELECT COUNT(*) FROM orders WHERE pay_orderid = ?"
                                         " AND (seller_id = ? OR shop_seller_id = ?) AND pay_status = 1"),
                          {payOrderId, c.sellerId(), c.sellerId()})
                   .toLongLong()
                > 0;
        return paid ? Reply::fail(QStringLiteral("1002"), QStringLiteral("订单已支付"))
                    : Reply::fail(QStringLiteral("1001"), QStringLiteral("订单不存在"));
    }
    // A pay order can cover several orders, and they are paid together in one sum.
    const qint64 fen = amountToPay(orders);
    const QString base = c.baseUrl();
    // A missing channel becomes 0, which has no case below and ends in the refusal.
    const qint64 paymentId = c.integer(QStringLiteral("payment_id")).value_or(0);
    QJsonObject fields;
    switch (paymentId) {
    case payAlipay:
    case payWeChat:
        // The description names only the first order's number, even when the sum covers several
        // orders.
        fields = providerPayFields(c, payOrderId, fen, int(paymentId),
                                   QStringLiteral("订单 %1").arg(orders.first().value(QStringLiteral("order_no")).toString()));
        break;
    case 16:
    case 17:
    case 24:
        // No amount is handed over: the web page works out what is due by itself when it is
        // opened.
        fields = webPayFields(base, payOrderId, int(paymentId));
        break;
    default:
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("不支持的支付方式"));
    }
    // The fields travel as one JSON text inside the reply, not as a nested object, so the client
    // has to parse the payload once more.
    return Reply::ok(QString::fromUtf8(jsonText(fields)));
}

// Providers read the plain body as the acknowledgement, so the exact word passed in matters as
// much as the status.
HttpResponse noticeAnswer(int status, const QByteArray &text)
{
    HttpResponse response;
    response.status = status;
    response.contentType = "text/plain; charset=utf-8";
    response.body = text;
    return response;
}

} // namespace

QJsonObject webPayFields(const QString &base, const QString &payOrderId, int paymentId)
{
    // Two query items: the "&" reaches the client as "&amp;" inside the result element, as
    // a mall's address does, and the client turns it back.
    const QString page = QString(base + QStringLiteral("/pay/web?payment_id=%1&pay_orderid=%2")).arg(paymentId).arg(payOrderId);
    // Channel 16 gets just these three addresses.
    QJsonObject fields{
        {QStringLiteral("yeepayurl"), page},
        {QStringLiteral("yeewebbackurl"), QString(base + QStringLiteral("/pay/web/back"))},
        {QStringLiteral("yeesuccessurl"), QString(base + QStringLiteral("/pay/web/success"))},
    };
    // Every channel but 16 also gets a failure address and the name and address of the installment
    // partner.
    if (paymentId != 16) {
        fields.insert(QStringLiteral("payerrorurl"), QString(base + QStringLiteral("/pay/web/fail")));
        fields.insert(QStringLiteral("mucfcName"), QStringLiteral("马上分期"));
        fields.insert(QStringLiteral("mucfcUrl"), QStringLiteral("https://m.mucfc.com/"));
    }
    return fields;
}

// Returns the signed fields for the two app channels and an empty object for any other id, so
// callers pick the channel first. For payWeChat it also writes to the store.
QJsonObject providerPayFields(Context &c, const QString &payOrderId, qint64 fen, int paymentId, const QString &body)
{
    QJsonObject fields;
    if (paymentId == payAlipay) {
        // The pay order id goes out as out_trade_no, and alipayNotice finds the order again under
        // the same name. The amount leaves as yuan text and is parsed back to fen there.
        fields = QJsonObject{
            {QStringLiteral("_input_charset"), QStringLiteral("utf-8")},
            {QStringLiteral("body"), body},
            {QStringLiteral("notify_url"), QString(c.baseUrl() + QStringLiteral("/pay/alipay/notify"))},
            {QStringLiteral("out_trade_no"), payOrderId},
            {QStringLiteral("partner"), QStringLiteral("2088000000000001")},
            {QStringLiteral("payment_type"), QStringLiteral("1")},
            {QStringLiteral("seller_id"), QStringLiteral("2088000000000001")},
            {QStringLiteral("service"), QStringLiteral("mobile.securitypay.pay")},
            {QStringLiteral("subject"), QStringLiteral("商城订单")},
            {QStringLiteral("total_fee"), yuanText(fen)},
        };
        // Signed while the object holds only the ten fields above. Both sign and sign_type are
        // added afterwards and are therefore not part of the signed text; moving either insert up
        // would change the signature.
        fields.insert(QStringLiteral("sign"), signFields(c.store(), fields));
        fields.insert(QStringLiteral("sign_type"), QStringLiteral("MD5"));
    } else if (paymentId == payWeChat) {
        // The random tail gives each request its own prepay id, so asking twice for the same pay
        // order stores two rows instead of colliding.
        const QString prepayId = QStringLiteral("wx%1%2").arg(payOrderId, randomHex(6));
        // Has to be stored before the client can pay: weChatPayNotice gets only the prepay id and
        // reads both the pay order and the amount from this row.
        c.store().exec(QStringLiteral("INSERT INTO wx_prepays (prepay_id, pay_orderid, amount) VALUES (?, ?, ?)"),
                       {prepayId, payOrderId, fen});
        fields = QJsonObject{
            {QStringLiteral("appid"), c.store().setting(QStringLiteral("wx_app_id"), QStringLiteral("wxsandbox0001"))},
            {QStringLiteral("noncestr"), randomHex(16)},
            {QStringLiteral("package"), QStringLiteral("Sign=WXPay")},
            {QStringLiteral("partnerid"), QStringLiteral("1900000109")},
            {QStringLiteral("prepayid"), prepayId},
            {QStringLiteral("timestamp"), QString::number(c.now().toSecsSinceEpoch())},
        };
        // Covers the six fields above. Nothing is added after it, as this channel sends no
        // sign_type.
        fields.insert(QStringLiteral("sign"), signFields(c.store(), fields));
    }
    return fields;
}

// These rows serve two purposes: markPayOrderPaid recognises a repeated notice by channel and
// trade number, and refund = 1 marks money that came in but paid for nothing. Callers must
// therefore pass a trade number that is not empty.
void recordPayNotice(Store &store, int paymentId, const QString &tradeNo, const QString &payOrderId, qint64 fen,
                     bool refund, const QString &at)
{
    store.exec(QStringLiteral("INSERT INTO pay_notices (payment_id, trade_no, pay_orderid, amount, refund, noticed_at)"
                              " VALUES (?, ?, ?, ?, ?, ?)"),
               {paymentId, tradeNo, payOrderId, fen, refund ? 1 : 0, at});
}

// For a pay order whose orders are paid. A call without a trade number brings no money of its own,
// so it writes nothing and counts as a repeat.
PayMarking payOrderPaidAlready(Store &store, const QString &payOrderId, qint64 notifiedFen, int paymentId,
                               const QString &tradeNo, const QString &at)
{
    if (tradeNo.isEmpty())
        return PayMarking{PayMarking::Repeated, QString()};
    // Another trade for a paid pay order: the buyer paid twice and is owed the second payment.
    recordPayNotice(store, paymentId, tradeNo, payOrderId, notifiedFen, true, at);
    return PayMarking{PayMarking::DoublePayment, QString()};
}

// For money that can no longer be applied to the orders. Without a trade number nothing was
// received and the call is simply refused; with one the payment is recorded for a refund, and the
// provider gets its acknowledgement through noticeMarked.
PayMarking payOrderClosed(Store &store, const QString &payOrderId, qint64 notifiedFen, int paymentId,
                          const QString &tradeNo, const QString &at, const QString &why)
{
    if (tradeNo.isEmpty())
        return PayMarking{PayMarking::Refused, why};
    recordPayNotice(store, paymentId, tradeNo, payOrderId, notifiedFen, true, at);
    return PayMarking{PayMarking::LatePayment, why};
}

// A wrong amount pays nothing, not even in part. With 1000 fen notified and 1250 due, the full
// 1000 is recorded for a refund when there is a trade number, and the orders stay unpaid.
PayMarking payOrderWrongAmount(Store &store, const QString &payOrderId, qint64 notifiedFen, qint64 dueFen, int paymentId,
                               const QString &tradeNo, const QString &at)
{
    return payOrderClosed(store, payOrderId, notifiedFen, paymentId, tradeNo, at,
                          QStringLiteral("notified %1, due %2").arg(yuanText(notifiedFen), yuanText(dueFen)));
}

// The order of the checks matters. A repeated trade is recognised first, so it cannot be taken for
// a second payment; then three special kinds of pay order get their turn, and only what none of
// them claims is looked up among the orders. Everything up to the amount check leaves the orders
// untouched.
PayMarking markPayOrderPaid(Store &store, const QString &payOrderId, qint64 notifiedFen, int paymentId,
                            const QString &tradeNo, const QString &at)
{
    const auto refused = [](const QString &why) { return PayMarking{PayMarking::Refused, why}; };
    // A provider repeats its notice until it is answered: the same trade pays once.
    if (!tradeNo.isEmpty()
        && store.value(QStringLiteral("SELECT COUNT(*) FROM pay_notices WHERE payment_id = ? AND trade_no = ?"),
                       {paymentId, tradeNo}).toLongLong() > 0)
        return PayMarking{PayMarking::Repeated, QString()};
    // Each of these three returns an outcome when the pay order is its own, and that outcome is
    // final, a refusal included. An empty result passes the pay order on to the next.
    if (auto trade = markGoldTradePaid(store, payOrderId, notifiedFen, paymentId, tradeNo, at))
        return *trade;
    if (auto draw = markOneYuanOrderPaid(store, payOrderId, notifiedFen, paymentId, tradeNo, at))
        return *draw;
    if (auto bounty = markBountyPayOrderPaid(store, payOrderId, notifiedFen, paymentId, tradeNo, at))
        return *bounty;
    const auto orders = unpaidOrders(store, payOrderId);
    if (orders.isEmpty()) {
        // The condition becomes part of the SQL text, so it may only be a literal from this
        // function; the pay order id is still bound.
        const auto count = [&](const char *where) {
            return store.value(QStringLiteral("SELECT COUNT(*) FROM orders WHERE pay_orderid = ? AND ") + QLatin1String(where),
                               {payOrderId})
                .toLongLong();
        };
        // Asked before the closed case: the count further down takes in every order of the pay
        // order, paid ones too, and would report a double payment as a late one.
        if (count("pay_status = 1") > 0)
            return payOrderPaidAlready(store, payOrderId, notifiedFen, paymentId, tradeNo, at);
        // Its orders were cancelled meanwhile: the money came all the same.
        if (count("1") > 0)
            return payOrderClosed(store, payOrderId, notifiedFen, paymentId, tradeNo, at,
                                  QStringLiteral("the orders of pay order %1 are closed").arg(payOrderId));
        // No order has this id, so there is nothing to attach a refund to; the call is refused and
        // not recorded, even when it has a trade number.
        return refused(QStringLiteral("no unpaid pay order %1").arg(payOrderId));
    }
    const qint64 due = amountToPay(orders);
    // Must match to the fen; paying too much is turned away just as paying too little.
    if (notifiedFen != due)
        return payOrderWrongAmount(store, payOrderId, notifiedFen, due, paymentId, tradeNo, at);
    // Uses the notice's own time when there is one and the sandbox clock otherwise, so earnings
    // follow the simulated date. The system time steps in only when that value cannot be read as a
    // moment.
    const QDateTime now = beijingMoment(at.isEmpty() ? store.value(QStringLiteral("SELECT now FROM sandbox_clock")) : QVariant(at))
                              .value_or(QDateTime::currentDateTimeUtc());
    // From here all orders of the pay order are marked or none. It opens after the last early
    // return, so no return path leaves a transaction open.
    store.transaction();
    try {
        for (const QVariantMap &order : orders) {
            const QString orderNo = order.value(QStringLiteral("order_no")).toString();
            // This takes the order out of unpaidOrders, so a later payment for the same pay order
            // ends in payOrderPaidAlready.
            store.exec(QStringLiteral("UPDATE orders SET status = 2, pay_status = 1 WHERE order_no = ?"), {orderNo});
            // Each order gets a payment line with its own amount, not the total: for 1250 and 300
            // fen paid together there are two lines, never one of 1550.
            store.exec(QStringLiteral("INSERT INTO order_pays (order_no, payment_id, name, amount, is_show) VALUES (?, ?, ?, ?, 1)"),
                       {orderNo, paymentId, payChannelName(paymentId), order.value(QStringLiteral("order_amount"))});
            // A customer's payment in a shop gives its seller the unsettled profit.
            recordShopEarning(store, orderNo, now);
        }
        // Recorded inside the same transaction. Were it kept while the orders rolled back, the
        // provider's next notice would count as repeated and the orders would stay unpaid.
        if (!tradeNo.isEmpty())
            recordPayNotice(store, paymentId, tradeNo, payOrderId, notifiedFen, false, at);
        store.commit();
    } catch (...) {
        // Undoes the orders already marked and passes the exception on, so the caller does not
        // take the payment for done.
        store.rollback();
        throw;
    }
    return PayMarking{PayMarking::Paid, QString()};
}

namespace {

// The answer to a signed paid notice, and its line in the log.
HttpResponse noticeMarked(const PayMarking &marked, const char *provider, const QString &payOrderId,
                          const QByteArray &taken, const QByteArray &failed, const NoticeLog &log)
{
    // Only a refusal is answered as a failure. Double and late payments are acknowledged like
    // normal ones, because they have been recorded and sending them again would add nothing.
    switch (marked.outcome) {
    case PayMarking::Refused:
        log(QStringLiteral("%1 notice for %2 refused: %3").arg(QLatin1String(provider), payOrderId, marked.why));
        return noticeAnswer(409, failed + ": " + marked.why.toUtf8());
    case PayMarking::DoublePayment:
        log(QStringLiteral("%1 notice for %2: paid already, a double payment kept for a refund")
                .arg(QLatin1String(provider), payOrderId));
        break;
    case PayMarking::LatePayment:
        log(QStringLiteral("%1 notice for %2: %3, the payment kept for a refund").arg(QLatin1String(provider), payOrderId, marked.why));
        break;
    // Neither writes a log line: the first is the normal case and the second has changed nothing.
    case PayMarking::Paid:
    case PayMarking::Repeated:
        break;
    }
    return noticeAnswer(200, taken);
}

// The signature check every notice passes first; nothing of an unsigned notice is read.
std::optional<HttpResponse> noticeUnsigned(Store &store, const QUrlQuery &form, const char *keySetting,
                                           const char *provider, const NoticeLog &log)
{
    // Each provider has its own key, named by the setting passed in. What was wrong goes only to
    // the log; the provider gets the same short answer for every fault.
    const QString fault = noticeSignatureFault(form, store.setting(QString::fromLatin1(keySetting)).toUtf8());
    if (fault.isEmpty())
        return std::nullopt;
    log(QStringLiteral("%1 notice refused: %2").arg(QLatin1String(provider), fault));
    return noticeAnswer(403, "fail: sign");
}

} // namespace

HttpResponse alipayNotice(Store &store, const HttpRequest &request, const QDateTime &now, const NoticeLog &log)
{
    // The notice arrives as a form in the request body, which has the same shape as a query
    // string.
    const QUrlQuery form(QString::fromUtf8(request.body));
    if (auto refused = noticeUnsigned(store, form, "alipay_notify_key", "alipay", log))
        return *refused;
    const auto value = [&form](const char *key) {
        return form.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    // Any other state is acknowledged without touching the order, so the provider has no reason to
    // repeat it.
    const QString status = value("trade_status");
    if (status != QLatin1String("TRADE_SUCCESS") && status != QLatin1String("TRADE_FINISHED"))
        return noticeAnswer(200, "success"); // closed or waiting trades change nothing
    const auto fen = fenFromYuanText(value("total_fee"));
    if (!fen)
        return noticeAnswer(400, "fail: total_fee");
    // markPayOrderPaid treats an empty number as a payment without a trade. A notice let through
    // without one could neither be recognised when repeated nor be recorded for a refund.
    if (value("trade_no").isEmpty())
        return noticeAnswer(400, "fail: trade_no");
    const QString payOrderId = value("out_trade_no");
    // The notice's amount is passed on as received; markPayOrderPaid compares it with what is due.
    // The time is handed over as Beijing text, which also becomes noticed_at.
    return noticeMarked(markPayOrderPaid(store, payOrderId, *fen, payAlipay, value("trade_no"), beijingText(now)), "alipay",
                        payOrderId, "success", "fail", log);
}

HttpResponse weChatPayNotice(Store &store, const HttpRequest &request, const QDateTime &now, const NoticeLog &log)
{
    const QUrlQuery form(QString::fromUtf8(request.body));
    if (auto refused = noticeUnsigned(store, form, "wxpay_notify_key", "wxpay", log))
        return *refused;
    const QString prepayId = form.queryItemValue(QStringLiteral("prepay_id"), QUrl::FullyDecoded);
    // A failed payment is acknowledged and changes nothing, so the pay order stays open for
    // another attempt.
    if (form.queryItemValue(QStringLiteral("result_code")) != QLatin1String("SUCCESS"))
        return noticeAnswer(200, "SUCCESS");
    const QString transaction = form.queryItemValue(QStringLiteral("transaction_id"), QUrl::FullyDecoded);
    // Required for the same reason as Alipay's trade_no: without it a repeat could not be told
    // from a new payment.
    if (transaction.isEmpty())
        return noticeAnswer(400, "FAIL: transaction_id");
    // The prepay row is the link back to the pay order, so an id that was not stored by
    // providerPayFields cannot be assigned and is answered with 404.
    const QVariantMap prepay = store.one(QStringLiteral("SELECT * FROM wx_prepays WHERE prepay_id = ?"), {prepayId});
    if (prepay.isEmpty())
        return noticeAnswer(404, "FAIL: unknown prepay_id");
    const QString payOrderId = prepay.value(QStringLiteral("pay_orderid")).toString();
    // The amount is the one saved when the prepay id was made. If the orders of the pay order
    // changed since then, it no longer equals what is due and the payment is kept for a refund.
    const PayMarking marked = markPayOrderPaid(store, payOrderId, prepay.value(QStringLiteral("amount")).toLongLong(),
                                               payWeChat, transaction, beijingText(now));
    return noticeMarked(marked, "wxpay", payOrderId, "SUCCESS", "FAIL", log);
}

// Only the cashier's two calls go through the dispatcher. The notice handlers take the raw request
// and the store instead of a Context, so they are not registered here.
void registerPayment(Dispatcher &d)
{
    d.add(QStringLiteral("AliTransferService"), QStringLiteral("AliTransferMain"), QStringLiteral("get_paychannel_info"),
          Access::Seller, payChannels);
    d.add(QStringLiteral("OrderService"), QStringLiteral("PayOrderInfo"), QString(), Access::Seller, payOrderInfo);
}

} // namespace Sandbox::Handlers
