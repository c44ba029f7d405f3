// Alipay transfer: the transfer information of an unpaid order (AliTransferMain
// "get_alitransfer_info"), the buyer's report of the Alipay trade number
// ("set_alitransfer_order") and the back office's handling of a report, which marks the order
// paid.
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

// The payment id handed to markPayOrderPaid, which marks the order as paid by this channel.
constexpr int transferPaymentId = 20;
// Only told to the client as handle_hours; handleAliTransfer does not check how long a report has
// waited.
constexpr int transferHandleHours = 24;

// The accepted lengths of an Alipay trade number.
const QList<int> &transferTradeLengths()
{
    // One list serves both the check of a reported number and the trande_scope sent to the client,
    // so the two cannot drift apart. A new length belongs here and nowhere else.
    static const QList<int> lengths{28, 32};
    return lengths;
}

// Accepts ASCII digits only, which is stricter than QChar::isDigit(): full-width digits are
// refused. Nothing is trimmed, so 28 digits with a trailing space have length 29 and fail on the
// length.
bool transferIsTradeNumber(const QString &text)
{
    if (!transferTradeLengths().contains(int(text.size())))
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The seller is part of the condition, so another seller's order gives the same empty row as an
// unknown number, and transferRefusal answers both alike.
QVariantMap transferOrder(Store &store, const QString &orderNo, qint64 sellerId)
{
    return store.one(QStringLiteral("SELECT * FROM orders WHERE order_no = ? AND seller_id = ?"), {orderNo, sellerId});
}

// Why the order takes no transfer: unknown, paid or closed; empty when it does.
std::optional<Reply> transferRefusal(const QVariantMap &order)
{
    if (order.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("订单不存在"));
    // Tested before the status so that a paid order is reported as paid whatever its status:
    // pay_status 1 with status 2 gives 1002, not 1003. Only an unpaid order with status 1 gets
    // through.
    if (order.value(QStringLiteral("pay_status")).toInt() == 1)
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("订单已支付"));
    if (order.value(QStringLiteral("status")).toInt() != 1)
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("订单已关闭"));
    return std::nullopt;
}

// The transfer information of an order: two steps before a number was reported, three after.
QJsonObject transferInfo(Context &c, const QVariantMap &order)
{
    Store &store = c.store();
    const QString orderNo = order.value(QStringLiteral("order_no")).toString();
    // Empty until the buyer has reported a number. The fields read from it then come out as empty
    // text, so apply_time and aliTrade are present but blank.
    const QVariantMap report = store.one(QStringLiteral("SELECT * FROM ali_transfers WHERE order_no = ?"), {orderNo});
    // The lowest rowid picks one item to describe the whole order, the same one on each call. An
    // order without a named item falls back to a text with its number.
    QString goods = store.value(QStringLiteral("SELECT name FROM order_goods WHERE order_no = ? ORDER BY rowid LIMIT 1"),
                                {orderNo}).toString();
    if (goods.isEmpty())
        goods = QStringLiteral("商城订单 %1").arg(orderNo);
    const QString orderTime = order.value(QStringLiteral("created_at")).toString();
    const QString applyTime = report.value(QStringLiteral("apply_time")).toString();

    QJsonArray steps{
        QJsonObject{{QStringLiteral("name"), QStringLiteral("提交订单")}, {QStringLiteral("datetime"), orderTime}},
        QJsonObject{{QStringLiteral("name"), QStringLiteral("支付宝转账")}, {QStringLiteral("datetime"), applyTime}},
    };
    // The third step has two forms. A waiting report shows the time it was made, and a handled one
    // shows the time in handled_at, which handleAliTransfer fills in.
    if (!report.isEmpty()) {
        const QString handled = report.value(QStringLiteral("handled_at")).toString();
        steps.append(QJsonObject{{QStringLiteral("name"), handled.isEmpty() ? QStringLiteral("等待处理") : QStringLiteral("处理完成")},
                                 {QStringLiteral("datetime"), handled.isEmpty() ? applyTime : handled}});
    }
    const QString account = store.setting(QStringLiteral("alitransfer_account"), QStringLiteral("zhuanzhang@mall-sandbox.cn"));
    QJsonArray lengths;
    // Goes out as an array of numbers, [28, 32], from the same list that transferIsTradeNumber
    // uses.
    for (const int length : transferTradeLengths())
        lengths.append(length);
    return QJsonObject{
        {QStringLiteral("operaters"), steps},
        {QStringLiteral("transfer_amount"), yuanJson(order.value(QStringLiteral("order_amount")).toLongLong())},
        {QStringLiteral("order_time"), orderTime},
        {QStringLiteral("goodDesc"), goods},
        {QStringLiteral("ali_seller_email"), account},
        {QStringLiteral("ali_seller_rq"), QString(QStringLiteral("ALIPAY-TRANSFER:") + account)},
        {QStringLiteral("trande_scope"), lengths},
        {QStringLiteral("aliTrade"), report.value(QStringLiteral("trade_no")).toString()},
        {QStringLiteral("apply_time"), applyTime},
        {QStringLiteral("handle_hours"), transferHandleHours},
        {QStringLiteral("desc_url"), QString(c.baseUrl() + QStringLiteral("/alitransfer.html"))},
    };
}

// Reads only. The order passes the same refusals as in setAliTransferOrder, so a client is not
// shown transfer details for an order whose report would be turned down.
Reply aliTransferInfo(Context &c)
{
    const QVariantMap order = transferOrder(c.store(), c.text(QStringLiteral("orderNo")).trimmed(), c.sellerId());
    if (const auto refused = transferRefusal(order))
        return *refused;
    return Reply::ok(transferInfo(c, order));
}

// A reported number waits for the back office; a second report while it waits replaces it.
Reply setAliTransferOrder(Context &c)
{
    const QVariantMap order = transferOrder(c.store(), c.text(QStringLiteral("orderNo")).trimmed(), c.sellerId());
    if (const auto refused = transferRefusal(order))
        return *refused;
    const QString tradeNo = c.text(QStringLiteral("ali_tradeNo"));
    if (!transferIsTradeNumber(tradeNo))
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("转账订单号不正确"));
    // From here on the number as stored in the order is used, not the text of the request, so the
    // report's key matches the orders table exactly.
    const QString orderNo = order.value(QStringLiteral("order_no")).toString();
    // One transfer pays one order: a number reported for another order is not taken again.
    const bool claimed = c.store()
                             .value(QStringLiteral("SELECT COUNT(*) FROM ali_transfers WHERE trade_no = ? AND order_no <> ?"),
                                    {tradeNo, orderNo})
                             .toLongLong()
        > 0;
    // The order itself is left out of the count by the "<>", so sending the same number again for
    // the same order is not a conflict.
    if (claimed)
        return Reply::fail(QStringLiteral("1005"), QStringLiteral("该转账订单号已用于其他订单"));
    // ali_transfers holds one row per order, and the conflict clause needs order_no to be unique
    // there. A second report changes only the trade number and the time; the row's other columns
    // stay.
    c.store().exec(QStringLiteral("INSERT INTO ali_transfers (order_no, seller_id, trade_no, apply_time) VALUES (?, ?, ?, ?)"
                                  " ON CONFLICT(order_no) DO UPDATE SET trade_no = excluded.trade_no,"
                                  " apply_time = excluded.apply_time"),
                   {orderNo, c.sellerId(), tradeNo, c.beijingText()});
    // transferInfo reads the report again after the write, so the reply already holds the new
    // number and the third step. The order row read earlier is still good, as only ali_transfers
    // was changed.
    return Reply::ok(transferInfo(c, order));
}

} // namespace

// Returns an empty string on success and otherwise the reason as text. It looks the order up by
// number alone, without a seller, because it is called for the back office and not by the buyer.
QString handleAliTransfer(Store &store, const QString &orderNo, const QDateTime &now)
{
    const QVariantMap report = store.one(QStringLiteral("SELECT * FROM ali_transfers WHERE order_no = ?"), {orderNo});
    if (report.isEmpty())
        return QStringLiteral("no transfer reported for order %1").arg(orderNo);
    // A filled handled_at marks the report as done, so a second call stops here and does not mark
    // the payment again.
    if (!report.value(QStringLiteral("handled_at")).toString().isEmpty())
        return QStringLiteral("the transfer of order %1 is handled already").arg(orderNo);
    const QVariantMap order = store.one(QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), {orderNo});
    // The transfer is money received: on an order paid meanwhile by another channel it is kept
    // as a double payment to refund.
    const PayMarking marked = markPayOrderPaid(store, order.value(QStringLiteral("pay_orderid")).toString(),
                                               order.value(QStringLiteral("order_amount")).toLongLong(), transferPaymentId,
                                               report.value(QStringLiteral("trade_no")).toString(), beijingText(now));
    // A refusal returns before handled_at is written, so the report goes on waiting and can be
    // handled again later.
    if (marked.refused())
        return marked.why;
    // Uses the same moment as the payment above, so the order's payment and the handled step show
    // one time.
    store.exec(QStringLiteral("UPDATE ali_transfers SET handled_at = ? WHERE order_no = ?"),
               {beijingText(now), orderNo});
    return QString();
}

// Both actions need a seller, since the handlers look up orders under c.sellerId().
// handleAliTransfer is not a request handler and is called directly.
void registerAliTransfer(Dispatcher &d)
{
    d.add(QStringLiteral("AliTransferService"), QStringLiteral("AliTransferMain"), QStringLiteral("get_alitransfer_info"),
          Access::Seller, aliTransferInfo);
    d.add(QStringLiteral("AliTransferService"), QStringLiteral("AliTransferMain"), QStringLiteral("set_alitransfer_order"),
          Access::Seller, setAliTransferOrder);
}

} // namespace Sandbox::Handlers
