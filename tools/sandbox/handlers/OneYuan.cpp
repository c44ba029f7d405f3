// One-yuan draw orders: the signed pay fields of a buyer's unpaid draw order for Alipay or WeChat
// Pay, and the providers' notices that pay it once.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

// "Get_GoldSpPay_InfoByJson": the pay fields of one of the caller's unpaid draw orders, as a
// JSON text; an unknown or another buyer's order, a paid one and other channels are refused.
Reply oneYuanPayInfo(Context &c)
{
    // A missing goldwinOrderId is looked up as -1. Since the buyer is part of the condition,
    // another buyer's order gives the same empty row, and so the same 1001, as an unknown one.
    const QVariantMap order = c.store().one(QStringLiteral("SELECT * FROM one_yuan_orders WHERE id = ? AND seller_id = ?"),
                                            {c.integer(QStringLiteral("goldwinOrderId")).value_or(-1), c.sellerId()});
    if (order.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("订单不存在"));
    if (order.value(QStringLiteral("paid")).toInt() != 0)
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("订单已支付"));
    const qint64 paymentId = c.integer(QStringLiteral("payment_id")).value_or(0);
    // A missing payment_id arrives here as 0 and is refused. The check runs on the full 64-bit
    // value, so the narrowing to int below only ever sees 7 or 9.
    if (paymentId != 7 && paymentId != 9)
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("不支持的支付方式"));
    // The amount comes from the stored order, not from the request; markOneYuanOrderPaid later
    // compares the notice with this same column.
    const QJsonObject fields = providerPayFields(c, order.value(QStringLiteral("pay_orderid")).toString(),
                                                 order.value(QStringLiteral("amount")).toLongLong(), int(paymentId),
                                                 QStringLiteral("一元夺宝 %1").arg(order.value(QStringLiteral("id")).toLongLong()));
    return Reply::ok(QString::fromUtf8(jsonText(fields)));
}

} // namespace

// Returns nullopt when no draw order has this pay id, so the caller can tell that from a notice
// handled here. With an amount of 100, a notice of 100 marks the order paid, while one of 99 goes
// to payOrderWrongAmount.
std::optional<PayMarking> markOneYuanOrderPaid(Store &store, const QString &payOrderId, qint64 notifiedFen,
                                               int paymentId, const QString &tradeNo, const QString &at)
{
    const QVariantMap order = store.one(QStringLiteral("SELECT * FROM one_yuan_orders WHERE pay_orderid = ?"), {payOrderId});
    if (order.isEmpty())
        return std::nullopt;
    // Tested before the amount, so a repeated notice for a paid order takes this path even when
    // its amount differs.
    if (order.value(QStringLiteral("paid")).toInt() != 0)
        return payOrderPaidAlready(store, payOrderId, notifiedFen, paymentId, tradeNo, at);
    const qint64 due = order.value(QStringLiteral("amount")).toLongLong();
    if (notifiedFen != due)
        return payOrderWrongAmount(store, payOrderId, notifiedFen, due, paymentId, tradeNo, at);
    // The paid mark and the notice record are kept together: if recording fails, the order goes
    // back to unpaid.
    store.transaction();
    try {
        store.exec(QStringLiteral("UPDATE one_yuan_orders SET paid = 1, payment_id = ?, pay_trade_no = ?, paid_at = ?"
                                  " WHERE id = ?"),
                   {paymentId, tradeNo, at, order.value(QStringLiteral("id"))});
        // Without a trade number the order is still marked paid, but no notice is recorded.
        if (!tradeNo.isEmpty())
            recordPayNotice(store, paymentId, tradeNo, payOrderId, notifiedFen, false, at);
        store.commit();
    } catch (...) {
        store.rollback();
        // Rethrown after the rollback, so the caller never gets a Paid result for an order left
        // unpaid.
        throw;
    }
    return PayMarking{PayMarking::Paid, QString()};
}

HttpResponse oneYuanPayState(Store &store, const QString &orderId)
{
    bool ok = false;
    const qint64 id = orderId.toLongLong(&ok);
    // A failed conversion yields 0, so ok decides whether to query: "12x" skips the store and ends
    // in the 404 below.
    const QVariant paid = ok ? store.value(QStringLiteral("SELECT paid FROM one_yuan_orders WHERE id = ?"), {id}) : QVariant();
    HttpResponse response;
    response.contentType = "application/json; charset=utf-8";
    if (!paid.isValid()) {
        response.status = 404;
        response.body = R"({"paid":0})";
        return response;
    }
    response.body = jsonText(QJsonObject{{QStringLiteral("paid"), paid.toInt() != 0 ? 1 : 0}});
    return response;
}

void registerOneYuan(Dispatcher &d)
{
    d.add(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"), QStringLiteral("Get_GoldSpPay_InfoByJson"),
          Access::Seller, refusingGuest(oneYuanPayInfo));
}

} // namespace Sandbox::Handlers
