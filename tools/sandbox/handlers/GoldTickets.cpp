// Gold tickets (CouponsService GoldStempMain, "GoldStampAction"): a user's tickets by tab, the
// fee terms, the buyer lookup, placing, showing, cancelling and paying a trade between two users,
// and the trade records.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Reply.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"
#include "sandbox/handlers/WalletMoney.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Sandbox::Handlers {

namespace {

// Shared by the ticket tabs and the trade list, both of which page by the last id seen.
constexpr int goldPageSize = 10;
// These values are stored in gold_trades.state, and several SQL texts here write them as plain
// digits (state = 0, 1 or 2). Changing a constant alone would split the code from its own queries
// and from rows already stored.
constexpr int goldTradeOpen = 0;
constexpr int goldTradeDone = 1;
constexpr int goldTradeClosed = 2;

// The present moment in the text form that is both stored in the trades and compared with a
// ticket's end.
QString goldNowText(Context &c)
{
    return c.beijingText();
}

// A plain text comparison, which is right as long as both sides use the same fixed-width form with
// the year first. A ticket ending exactly now is not yet expired.
bool goldExpired(const QVariantMap &ticket, const QString &now)
{
    return ticket.value(QStringLiteral("end_at")).toString() < now;
}

// States in code the same four conditions as the usable tab's SQL and goldTicketRefusal: unused,
// not frozen, something left and not expired. A change to one has to be made in all three, or a
// listed ticket could be refused when used.
bool goldUsable(const QVariantMap &ticket, const QString &now)
{
    return ticket.value(QStringLiteral("used")).toInt() == 0 && ticket.value(QStringLiteral("frozen")).toInt() == 0
        && ticket.value(QStringLiteral("amount")).toLongLong() > 0 && !goldExpired(ticket, now);
}

// A ticket without a stored face value counts its present amount as its face.
qint64 goldFace(const QVariantMap &ticket)
{
    const QVariant face = ticket.value(QStringLiteral("face"));
    return face.isNull() ? ticket.value(QStringLiteral("amount")).toLongLong() : face.toLongLong();
}

// The tickets of a tab for a viewer: 0 usable, 1 in an open trade (as owner or buyer), 2 spent
// or expired. SQL conditions over gold_tickets t.
QString goldTabCondition(int tab)
{
    // An unknown tab number is treated as the usable tab. The time is tested in tabs 0 and 2 but
    // not in 1, so a ticket that runs out during an open trade stays among the trading ones until
    // the trade ends.
    switch (tab) {
    case 1:
        // The owner finds the ticket by its frozen mark and the buyer through the open trade, so
        // one offered ticket is listed for both. The digit 0 is goldTradeOpen.
        return QStringLiteral("((t.owner = :me AND t.frozen = 1) OR t.id IN (SELECT ticket_id FROM gold_trades"
                              " WHERE buyer_id = :me AND state = 0))");
    case 2:
        return QStringLiteral("(t.owner = :me AND t.frozen = 0 AND (t.used = 1 OR t.amount <= 0 OR t.end_at < :now))");
    default:
        // The exact opposite of tab 2 for the owner's unfrozen tickets: "at or after now" here
        // against "before now" there. A ticket ending this very moment is therefore in this tab
        // and not in both.
        return QStringLiteral("(t.owner = :me AND t.used = 0 AND t.frozen = 0 AND t.amount > 0 AND t.end_at >= :now)");
    }
}

// Fetches the caller's tickets of a tab with ids above afterId, lowest first. A limit of 0 means
// no limit, which goldTickets uses for its counts.
QList<QVariantMap> goldTab(Context &c, int tab, qint64 afterId, int limit)
{
    QString sql = QStringLiteral("SELECT t.* FROM gold_tickets t WHERE ") + goldTabCondition(tab)
        + QStringLiteral(" AND t.id > :after ORDER BY t.id");
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    // The named marks are replaced by hand: ids, which are integers, go into the text as digits,
    // and the time becomes a positional placeholder. Replacing covers each occurrence, which tab 1
    // needs because it names the viewer twice.
    const QString me = QString::number(c.sellerId());
    sql.replace(QStringLiteral(":me"), me);
    sql.replace(QStringLiteral(":now"), QStringLiteral("?"));
    sql.replace(QStringLiteral(":after"), QString::number(afterId));
    QVariantList args;
    // Placeholders now stand only for the time, so each gets the same kind of value. Tabs 0 and 2
    // have one and tab 1 has none, which leaves the list empty.
    for (int i = 0; i < sql.count(QLatin1Char('?')); ++i)
        args << goldNowText(c);
    return c.store().all(sql, args);
}

// Describes a ticket by the tab it was found in: the same row reads differently to its owner and
// to the buyer of its open trade. The tab passed must be the one whose condition selected the row.
QJsonObject goldTicketJson(Context &c, const QVariantMap &t, int tab)
{
    const qint64 id = t.value(QStringLiteral("id")).toLongLong();
    int state = 0;
    QString button;
    // "state" is 1 where the button offers the viewer something to do (transfer or pay) and stays
    // 0 where it only tells how things stand.
    if (tab == 0) {
        state = 1;
        button = QStringLiteral("立即转让");
    } else if (tab == 1) {
        // The owner does not change until the trade is paid, so a viewer of this tab who is not
        // the owner must be the buyer.
        const bool buyer = t.value(QStringLiteral("owner")).toLongLong() != c.sellerId();
        state = buyer ? 1 : 0;
        button = buyer ? QStringLiteral("立即付款") : QStringLiteral("等待付款");
    } else {
        // Spent is tested before expired: a ticket that is both is shown as used.
        button = t.value(QStringLiteral("used")).toInt() || t.value(QStringLiteral("amount")).toLongLong() <= 0
            ? QStringLiteral("已经使用")
            : QStringLiteral("已经过期");
    }
    return QJsonObject{
        {QStringLiteral("goldSpId"), id},
        {QStringLiteral("amount"), yuanJson(t.value(QStringLiteral("amount")).toLongLong())},
        {QStringLiteral("totalamount"), yuanJson(goldFace(t))},
        {QStringLiteral("state"), state},
        {QStringLiteral("beginDt"), serverDateText(t.value(QStringLiteral("begin_at")))},
        {QStringLiteral("endDt"), serverDateText(t.value(QStringLiteral("end_at")))},
        {QStringLiteral("btn_txt"), button},
    };
}

// Declared ahead because goldTickets calls it and the text itself is defined below, next to the
// fee rules.
QString goldIllus();

// get_goldstamp: a page of a tab after "goldStampId", with the counts of every tab.
Reply goldTickets(Context &c)
{
    // Clamped while still 64 bits wide and only then narrowed, so a huge number cannot wrap into
    // another tab. A type of -3 gives 0 and one of 7 gives 2.
    const int tab = int(qBound(qint64(0), c.integer(QStringLiteral("goldStamp_type")).value_or(0), qint64(2)));
    const qint64 after = c.integer(QStringLiteral("goldStampId")).value_or(0);
    QJsonArray list;
    for (const QVariantMap &t : goldTab(c, tab, after, goldPageSize))
        list.append(goldTicketJson(c, t, tab));
    // The counts start from id 0 without a limit, so they cover whole tabs whichever page was
    // asked for. Each one loads the rows of its tab just to count them.
    return Reply::ok(QJsonObject{
        {QStringLiteral("illus"), goldIllus()},
        {QStringLiteral("goldstamps"), list},
        {QStringLiteral("goldStampTypeNum"),
         QJsonObject{{QStringLiteral("BindGoldStamps"), goldTab(c, 0, 0, 0).size()},
                     {QStringLiteral("FrozenGoldStamps"), goldTab(c, 1, 0, 0).size()},
                     {QStringLiteral("InvaildGoldStamps"), goldTab(c, 2, 0, 0).size()}}},
    });
}

// The fee terms: percent in hundredths, smallest fee in fen, whether a price of 0 bears it.
struct GoldFeeTerms
{
    // A rate of 0.6 percent is held as 60. The zero defaults mean that no fee is taken.
    qint64 rateHundredths = 0;
    qint64 minFen = 0;
    bool handle = false;
};

// Reads the terms anew at each call, so a changed setting applies to the next request. The yuan
// reader also serves for the percentage because it shifts by two decimals: "0.6" becomes 60. Text
// it cannot read counts as 0.
GoldFeeTerms goldFeeTerms(Store &store)
{
    GoldFeeTerms terms;
    terms.rateHundredths = fenFromYuanText(store.setting(QStringLiteral("gold_charge_rate"), QStringLiteral("0"))).value_or(0);
    terms.minFen = fenFromYuanText(store.setting(QStringLiteral("gold_min_charge"), QStringLiteral("0"))).value_or(0);
    terms.handle = store.setting(QStringLiteral("gold_handle_charge"), QStringLiteral("0")).toInt() != 0;
    return terms;
}

// The fee of a price in fen: the rate fee rounded half up when strictly above the smallest fee,
// else the smallest fee; a price of 0 bears the smallest fee only when the terms say so.
qint64 goldFeeFen(const GoldFeeTerms &terms, qint64 priceFen)
{
    if (priceFen == 0)
        return terms.handle ? terms.minFen : 0;
    // Example with a rate of 60 and a price of 12425 fen: 745500 scaled, which is 74.55 fen.
    const qint64 scaled = priceFen * terms.rateHundredths; // fen × 10000
    // The comparison uses the unrounded product, so both sides are in ten-thousandths of a fen.
    // With a smallest fee of 10 fen the example passes (745500 > 100000), and adding 5000 before
    // the division rounds it to 75.
    if (scaled > terms.minFen * 10000)
        return (scaled + 5000) / 10000;
    return terms.minFen;
}

// The notice of the tickets' pages: what a trade takes from each side. Kept as short as the
// pages' notice box is meant for; the help page works an example through.
QString goldIllus()
{
    return QStringLiteral("金票可在下单时抵扣货款，也可转让给其他用户。转让时卖家与买家各付一份手续费，"
                          "买家付款后金票归买家所有；交易未付款前可随时取消，金票退回卖家。");
}

// Gives the page the terms from which it can work out the charge that goldPlaceSale will demand.
// The rate goes through yuanJson for the same two-decimal shift in reverse: 60 goes out as 0.6.
Reply goldPayInfo(Context &c)
{
    const GoldFeeTerms terms = goldFeeTerms(c.store());
    return Reply::ok(QJsonObject{{QStringLiteral("charge_rate"), yuanJson(terms.rateHundredths)},
                                 {QStringLiteral("min_charge"), yuanJson(terms.minFen)},
                                 {QStringLiteral("handle_charge"), terms.handle ? 1 : 0}});
}

// The name comes from the sellers table and the mobile below from accounts. Both are looked up by
// the same id.
QString goldNickName(Store &store, qint64 sellerId)
{
    return textOf(store.value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = ?"), {sellerId}));
}

// Besides being shown, this serves goldPlaceSale as its test for a buyer: empty text is taken to
// mean that there is no such account.
QString goldMobile(Store &store, qint64 sellerId)
{
    return textOf(store.value(QStringLiteral("SELECT mobile FROM accounts WHERE id = ?"), {sellerId}));
}

// Finds the possible buyer of a ticket by mobile number. It only looks up: goldPlaceSale tests the
// buyer again from the id it is sent.
Reply goldSimpleSeller(Context &c)
{
    const QString mobile = c.text(QStringLiteral("get_mobile")).trimmed();
    // Only text that has the form of a phone number is looked up. Anything else becomes 0 and is
    // refused like an unknown number.
    const qint64 id = isPhoneNumber(mobile) ? accountIdByMobile(c.store(), mobile) : 0;
    // A guest account is answered as not registered, in line with goldPlaceSale, which does not
    // accept guests as buyers.
    if (id <= 0 || isGuest(c.store(), id))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("该手机号未注册"));
    if (id == c.sellerId())
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("不能与自己交易"));
    return Reply::ok(QJsonObject{{QStringLiteral("get_sellerId"), id},
                                 {QStringLiteral("nick_name"), goldNickName(c.store(), id)},
                                 {QStringLiteral("mobile"), goldMobile(c.store(), id)}});
}

// The common refusal of the trade actions: one code for all of them, with the reason in the
// message alone.
Reply goldRefused(const QString &message)
{
    return Reply::fail(QStringLiteral("1001"), message);
}

// set_goldstamp_pay: the owner offers a usable ticket to another user at a price; the amounts
// sent must be the mall's own to the fen.
Reply goldPlaceSale(Context &c)
{
    // All tests come first and the writes last. The price, the fee and what the seller gets are
    // checked in that order because each is worked out from the one before.
    Store &store = c.store();
    // The owner is part of the query, so another user's ticket is refused just like an unknown
    // one. A missing id becomes -1.
    const QVariantMap ticket = store.one(QStringLiteral("SELECT * FROM gold_tickets WHERE id = ? AND owner = ?"),
                                         {c.integer(QStringLiteral("goldStampId")).value_or(-1), c.sellerId()});
    // This also stops a second sale of the same ticket, since an open trade has it frozen.
    if (ticket.isEmpty() || !goldUsable(ticket, goldNowText(c)))
        return goldRefused(QStringLiteral("该金票不可交易"));
    // A cancel gives an unpaid order's part back to the ticket: sold meanwhile, that part would
    // go to the buyer.
    if (store.value(QStringLiteral("SELECT COUNT(*) FROM gold_ticket_spends s JOIN orders o ON o.order_no = s.order_no"
                                   " WHERE s.ticket_id = ? AND s.returned = 0 AND o.status = 1"),
                    {ticket.value(QStringLiteral("id"))})
            .toLongLong()
        > 0)
        return goldRefused(QStringLiteral("该金票正被待付款订单使用，取消订单后方可转让"));
    // The buyer's id is sent by the client, so it is tested here in full even if it came from
    // goldSimpleSeller.
    const qint64 buyer = c.integer(QStringLiteral("buyerId")).value_or(0);
    if (buyer <= 0 || goldMobile(store, buyer).isEmpty() || isGuest(store, buyer))
        return goldRefused(QStringLiteral("买家不存在"));
    if (buyer == c.sellerId())
        return goldRefused(QStringLiteral("不能与自己交易"));
    // The mobile is optional. When it is sent it must belong to the same account as the id, so
    // that a mix-up of the two does not sell the ticket to someone else.
    const QString buyerMobile = c.text(QStringLiteral("buyer_mobile"));
    if (!buyerMobile.isEmpty() && buyerMobile != goldMobile(store, buyer))
        return goldRefused(QStringLiteral("买家手机号与买家不符"));
    // An amount that cannot be read is told apart from one that is zero or negative, each with its
    // own message.
    const auto price = c.fen(QStringLiteral("payamount"));
    if (!price)
        return goldRefused(QStringLiteral("交易金额有误"));
    if (*price <= 0)
        return goldRefused(QStringLiteral("交易金额须大于0"));
    // Price and fee must fit the amount a provider's notice can pay.
    const auto most = fenFromYuanText(store.setting(QStringLiteral("gold_max_price")));
    // The upper limit is required: if the setting cannot be read as an amount, every price is
    // refused.
    if (!most || *price > *most)
        return goldRefused(QStringLiteral("交易金额有误"));
    // The fee is computed here and the client's figure is only compared with it. If the terms
    // changed after the page was loaded, the sale is refused and the message names the right fee.
    const qint64 fee = goldFeeFen(goldFeeTerms(store), *price);
    const auto charge = c.fen(QStringLiteral("charge"));
    if (!charge || *charge != fee)
        return goldRefused(QStringLiteral("手续费有误，应为%1").arg(yuanText(fee)));
    // The fee is taken from both sides. For a price of 10000 fen and a fee of 60 the seller
    // receives 9940 and the buyer pays 10060.
    const qint64 receivable = *price - fee;
    // The smallest fee can exceed a small price: 5 fen with a fee of 10 would leave -5. A fee
    // equal to the price leaves 0 and is accepted.
    if (receivable < 0)
        return goldRefused(QStringLiteral("应收款不能为负"));
    // Must equal price minus fee to the fen, so the seller has seen the very sum that will be
    // credited.
    const auto orderAmount = c.fen(QStringLiteral("orderamount"));
    if (!orderAmount || *orderAmount != receivable)
        return goldRefused(QStringLiteral("应收款有误，应为%1").arg(yuanText(receivable)));

    // The trade and the freeze must be stored together. A trade alone would leave the ticket free
    // to be spent or offered again, and a freeze alone would lock it with no trade to cancel.
    store.transaction();
    try {
        // The next id is one above the highest, or 760101 when there are no trades yet. Reading
        // the maximum inside the transaction keeps it together with the insert that uses it.
        const qint64 next = qMax<qint64>(store.value(QStringLiteral("SELECT MAX(id) FROM gold_trades")).toLongLong(), 760100) + 1;
        // The number is made from the id, such as GT760101, and doubles as the pay order id by
        // which markGoldTradePaid finds the trade again.
        const QString tradeNo = QStringLiteral("GT%1").arg(next);
        // The ticket's amount and face and all the sums are copied into the trade, so its record
        // and what is due stay fixed whatever happens to the ticket or the fee terms later. The
        // literal 0 is goldTradeOpen.
        store.exec(QStringLiteral("INSERT INTO gold_trades (id, trade_no, pay_orderid, ticket_id, ticket_amount, face, seller_id,"
                                  " buyer_id, price, fee, receivable, payable, state, created_at)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                   {next, tradeNo, tradeNo, ticket.value(QStringLiteral("id")), ticket.value(QStringLiteral("amount")),
                    goldFace(ticket), c.sellerId(), buyer, *price, fee, receivable, *price + fee, goldNowText(c)});
        // From here the ticket counts as not usable, and goldTicketRefusal turns it away from
        // orders. The owner stays the same until the payment arrives.
        store.exec(QStringLiteral("UPDATE gold_tickets SET frozen = 1 WHERE id = ?"), {ticket.value(QStringLiteral("id"))});
        store.commit();
    } catch (...) {
        // The error is passed on after the rollback. Swallowing it would end in the success reply
        // below for a sale that was not stored.
        store.rollback();
        throw;
    }
    return Reply::ok();
}

// Finds a trade only for its seller or its buyer. To anyone else it is as empty as an unknown id,
// so a caller's single test for empty also keeps strangers out.
QVariantMap goldTradeOf(Context &c, qint64 orderId)
{
    return c.store().one(QStringLiteral("SELECT * FROM gold_trades WHERE id = ? AND (seller_id = ? OR buyer_id = ?)"),
                         {orderId, c.sellerId(), c.sellerId()});
}

// Mixes two sources: the amount is the one noted when the trade was placed, while the dates are
// read from the ticket as it is now.
QJsonObject goldTradeTicketJson(Context &c, const QVariantMap &trade)
{
    const QVariantMap t = c.store().one(QStringLiteral("SELECT * FROM gold_tickets WHERE id = ?"),
                                        {trade.value(QStringLiteral("ticket_id"))});
    return QJsonObject{{QStringLiteral("goldSpId"), trade.value(QStringLiteral("ticket_id")).toLongLong()},
                       {QStringLiteral("amount"), yuanJson(trade.value(QStringLiteral("ticket_amount")).toLongLong())},
                       {QStringLiteral("beginDt"), serverDateText(t.value(QStringLiteral("begin_at")))},
                       {QStringLiteral("endDt"), serverDateText(t.value(QStringLiteral("end_at")))}};
}

// get_goldsporder_buyerinfo: the open trade of a ticket that waits for the caller's payment.
Reply goldBuyerInfo(Context &c)
{
    // Looked up by ticket and not by trade id. A frozen ticket cannot be offered again, so it has
    // at most one open trade at a time.
    const QVariantMap trade = c.store().one(
        QStringLiteral("SELECT * FROM gold_trades WHERE ticket_id = ? AND buyer_id = ? AND state = 0"),
        {c.integer(QStringLiteral("goldStampId")).value_or(-1), c.sellerId()});
    if (trade.isEmpty())
        return goldRefused(QStringLiteral("交易不存在"));
    const qint64 seller = trade.value(QStringLiteral("seller_id")).toLongLong();
    // "pay_amount" is the bare price and "real_amount" the price with the buyer's fee. Note that
    // "orderId" holds the id of the trade, whereas "tradeId" holds the id of the seller.
    return Reply::ok(QJsonObject{
        {QStringLiteral("goldstamp"), goldTradeTicketJson(c, trade)},
        {QStringLiteral("order_detl"),
         QJsonObject{{QStringLiteral("orderId"), trade.value(QStringLiteral("id")).toLongLong()},
                     {QStringLiteral("pay_amount"), yuanJson(trade.value(QStringLiteral("price")).toLongLong())},
                     {QStringLiteral("mobile"), goldMobile(c.store(), seller)},
                     {QStringLiteral("trade_nickname"), goldNickName(c.store(), seller)},
                     {QStringLiteral("tradeId"), seller},
                     {QStringLiteral("charge"), yuanJson(trade.value(QStringLiteral("fee")).toLongLong())},
                     {QStringLiteral("real_amount"), yuanJson(trade.value(QStringLiteral("payable")).toLongLong())}}},
    });
}

// cancle_goldsporder: either side closes its unpaid trade; the ticket goes back to the seller.
Reply goldCancel(Context &c)
{
    const QVariantMap trade = goldTradeOf(c, c.integer(QStringLiteral("goldstampOrderId")).value_or(-1));
    if (trade.isEmpty())
        return goldRefused(QStringLiteral("交易不存在"));
    // Only an open trade may be closed. After a payment the ticket belongs to the buyer, and
    // cancelling then would mark a paid trade as closed.
    if (trade.value(QStringLiteral("state")).toInt() != goldTradeOpen)
        return goldRefused(QStringLiteral("该交易已完成或已关闭"));
    Store &store = c.store();
    // Both updates must hold together: a closed trade with a ticket still frozen would leave its
    // owner unable to use it and with nothing left to cancel.
    store.transaction();
    try {
        store.exec(QStringLiteral("UPDATE gold_trades SET state = 2, closed_at = ? WHERE id = ?"),
                   {goldNowText(c), trade.value(QStringLiteral("id"))});
        // Lifting the freeze is all it takes to give the ticket back, because placing the sale did
        // not change its owner.
        store.exec(QStringLiteral("UPDATE gold_tickets SET frozen = 0 WHERE id = ?"), {trade.value(QStringLiteral("ticket_id"))});
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }
    return Reply::ok();
}

// get_goldsporder_payinfo: the signed pay fields of the buyer's open trade.
Reply goldTradePayInfo(Context &c)
{
    const QVariantMap trade = goldTradeOf(c, c.integer(QStringLiteral("goldstampOrderId")).value_or(-1));
    // goldTradeOf also finds the trade for its seller, who has nothing to pay, so the buyer is
    // tested separately.
    if (trade.isEmpty() || trade.value(QStringLiteral("buyer_id")).toLongLong() != c.sellerId())
        return goldRefused(QStringLiteral("交易不存在"));
    // A paid trade has a code of its own, so the client can tell it from a closed or unknown one.
    if (trade.value(QStringLiteral("state")).toInt() == goldTradeDone)
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("订单已支付"));
    if (trade.value(QStringLiteral("state")).toInt() != goldTradeOpen)
        return goldRefused(QStringLiteral("交易已关闭"));
    const int paymentId = int(c.integer(QStringLiteral("payment_id")).value_or(0));
    // The sum to pay is the payable one, price plus fee, and it is the figure that
    // markGoldTradePaid later expects in the notice.
    const QJsonObject fields = providerPayFields(c, trade.value(QStringLiteral("pay_orderid")).toString(),
                                                 trade.value(QStringLiteral("payable")).toLongLong(), paymentId,
                                                 QStringLiteral("金票交易 %1").arg(trade.value(QStringLiteral("trade_no")).toString()));
    // No fields means that the payment method is not supported. A missing payment_id arrives here
    // as 0.
    if (fields.isEmpty())
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("不支持的支付方式"));
    // The fields go out as one string of JSON text and not as a nested object, so the client has
    // to parse them a second time.
    return Reply::ok(QString::fromUtf8(jsonText(fields)));
}

// Any state other than done or closed reads as waiting for payment.
QString goldStateDesc(int state)
{
    switch (state) {
    case goldTradeDone:
        return QStringLiteral("已完成");
    case goldTradeClosed:
        return QStringLiteral("已关闭");
    default:
        return QStringLiteral("待付款");
    }
}

// get_goldstamp_orders: the caller's trades, newest first, by "type" (0 all, 1 completed,
// 2 waiting, 3 closed), after "last_orderId".
Reply goldTradeList(Context &c)
{
    const qint64 type = c.integer(QStringLiteral("type")).value_or(0);
    const qint64 last = c.integer(QStringLiteral("last_orderId")).value_or(0);
    QString sql = QStringLiteral("SELECT * FROM gold_trades WHERE (seller_id = ? OR buyer_id = ?)");
    // The caller is bound twice, once for each side of the trade. Further values must be added in
    // the order in which their conditions are appended.
    QVariantList args{c.sellerId(), c.sellerId()};
    // The request's numbering differs from the stored states: type 1 is state 1, type 2 is state 0
    // and type 3 is state 2. Any other type leaves the list unfiltered.
    if (type == 1 || type == 2 || type == 3) {
        sql += QStringLiteral(" AND state = ?");
        args << (type == 1 ? goldTradeDone : type == 2 ? goldTradeOpen : goldTradeClosed);
    }
    // The list runs from high ids to low, so the next page lies below the last id seen. With 0 or
    // no id the first page is given.
    if (last > 0) {
        sql += QStringLiteral(" AND id < ?");
        args << last;
    }
    sql += QStringLiteral(" ORDER BY id DESC LIMIT %1").arg(goldPageSize);
    QJsonArray list;
    // "goldstamp_amount" is the face noted in the trade, not what was left on the ticket when it
    // was offered.
    for (const QVariantMap &trade : c.store().all(sql, args)) {
        const int state = trade.value(QStringLiteral("state")).toInt();
        list.append(QJsonObject{
            {QStringLiteral("orderId"), trade.value(QStringLiteral("id")).toLongLong()},
            {QStringLiteral("state"), state},
            {QStringLiteral("state_desc"), goldStateDesc(state)},
            {QStringLiteral("goldstamp_amount"), yuanJson(trade.value(QStringLiteral("face")).toLongLong())},
            {QStringLiteral("pay_amount"), yuanJson(trade.value(QStringLiteral("price")).toLongLong())},
            {QStringLiteral("createtime"), serverDateText(trade.value(QStringLiteral("created_at")))},
            {QStringLiteral("is_sell"), trade.value(QStringLiteral("seller_id")).toLongLong() == c.sellerId() ? 1 : 0},
        });
    }
    return Reply::ok(list);
}

// get_goldsporder_info: one trade as either side sees it.
Reply goldTradeInfo(Context &c)
{
    const QVariantMap trade = goldTradeOf(c, c.integer(QStringLiteral("goldstampOrderId")).value_or(-1));
    if (trade.isEmpty())
        return goldRefused(QStringLiteral("交易不存在"));
    // One reply serves both sides: "other" is the buyer for the seller and the seller for the
    // buyer, and the name, mobile and "tradeId" below are all those of that other user.
    const bool sold = trade.value(QStringLiteral("seller_id")).toLongLong() == c.sellerId();
    const qint64 other = trade.value(sold ? QStringLiteral("buyer_id") : QStringLiteral("seller_id")).toLongLong();
    const int state = trade.value(QStringLiteral("state")).toInt();
    const QVariant paymentId = trade.value(QStringLiteral("payment_id"));
    QString payName;
    // The name stays empty until a payment has been recorded. After that 9 and 16 have names of
    // their own, and any other id is shown as 支付宝.
    if (!paymentId.isNull())
        payName = paymentId.toInt() == 9 ? QStringLiteral("微信支付")
                  : paymentId.toInt() == 16 ? QStringLiteral("银行卡支付")
                                            : QStringLiteral("支付宝");
    // "real_amount" depends on the side: for a price of 10000 fen and a fee of 60 the seller sees
    // 99.40 and the buyer 100.60.
    return Reply::ok(QJsonObject{
        {QStringLiteral("goldstamp"), goldTradeTicketJson(c, trade)},
        {QStringLiteral("order_detl"),
         QJsonObject{
             {QStringLiteral("pay_amount"), yuanJson(trade.value(QStringLiteral("price")).toLongLong())},
             {QStringLiteral("charge"), yuanJson(trade.value(QStringLiteral("fee")).toLongLong())},
             {QStringLiteral("real_amount"),
              yuanJson(trade.value(sold ? QStringLiteral("receivable") : QStringLiteral("payable")).toLongLong())},
             {QStringLiteral("goodname"), QStringLiteral("金票No.%1").arg(trade.value(QStringLiteral("ticket_id")).toLongLong())},
             {QStringLiteral("mobile"), goldMobile(c.store(), other)},
             {QStringLiteral("is_sell"), sold ? 1 : 0},
             {QStringLiteral("trade_nickname"), goldNickName(c.store(), other)},
             {QStringLiteral("tradeId"), other},
             {QStringLiteral("state_desc"), goldStateDesc(state)},
             {QStringLiteral("createtime"), serverDateText(trade.value(QStringLiteral("created_at")))},
             {QStringLiteral("pay_type_name"), payName},
             {QStringLiteral("trade_no"), trade.value(QStringLiteral("trade_no")).toString()},
         }},
    });
}

} // namespace

// Applies a provider's payment notice to the trade with this pay order id: the trade is marked
// paid, the ticket goes to the buyer and the seller gets the money, all in one transaction.
// Without such a trade the result is nullopt, which differs from every answer about a trade that
// was found.
std::optional<PayMarking> markGoldTradePaid(Store &store, const QString &payOrderId, qint64 notifiedFen, int paymentId,
                                            const QString &tradeNo, const QString &at)
{
    const QVariantMap trade = store.one(QStringLiteral("SELECT * FROM gold_trades WHERE pay_orderid = ?"), {payOrderId});
    if (trade.isEmpty())
        return std::nullopt;
    const int state = trade.value(QStringLiteral("state")).toInt();
    // A repeated notice must stop here. Running on would credit the seller a second time.
    if (state == goldTradeDone)
        return payOrderPaidAlready(store, payOrderId, notifiedFen, paymentId, tradeNo, at);
    // A notice can also arrive after the trade was cancelled. The ticket is then back with its
    // seller, so it must not be handed over.
    if (state != goldTradeOpen)
        return payOrderClosed(store, payOrderId, notifiedFen, paymentId, tradeNo, at,
                              QStringLiteral("gold trade %1 is closed").arg(payOrderId));
    const qint64 due = trade.value(QStringLiteral("payable")).toLongLong();
    // The sum must match to the fen: too much is turned away just like too little, before anything
    // of the trade is changed.
    if (notifiedFen != due)
        return payOrderWrongAmount(store, payOrderId, notifiedFen, due, paymentId, tradeNo, at);
    // The money is booked at the time given by the notice. If that cannot be read, the present
    // moment stands in for it.
    const QDateTime now = beijingMoment(at).value_or(QDateTime::currentDateTimeUtc());
    store.transaction();
    try {
        // The notice's own time text is kept when there is one, and an empty one is replaced by
        // the moment chosen above. The literal 1 is goldTradeDone.
        store.exec(QStringLiteral("UPDATE gold_trades SET state = 1, payment_id = ?, pay_trade_no = ?, paid_at = ? WHERE id = ?"),
                   {paymentId, tradeNo, at.isEmpty() ? beijingText(now) : at, trade.value(QStringLiteral("id"))});
        // Owner and freeze change in one statement, so the ticket does not become usable again for
        // its seller. From here it is listed among the buyer's own tickets.
        store.exec(QStringLiteral("UPDATE gold_tickets SET owner = ?, frozen = 0 WHERE id = ?"),
                   {trade.value(QStringLiteral("buyer_id")), trade.value(QStringLiteral("ticket_id"))});
        // What the seller of the ticket receives is revenue, settled at once.
        MoneyMove receivable{trade.value(QStringLiteral("seller_id")).toLongLong(), QStringLiteral("revenue"),
                             trade.value(QStringLiteral("receivable")).toLongLong(), QStringLiteral("earning"),
                             QStringLiteral("done"), trade.value(QStringLiteral("trade_no")).toString()};
        // A price the fee takes whole writes no line: then no other line gets the note.
        for (const qint64 line : moveMoney(store, now, {receivable}))
            store.exec(QStringLiteral("UPDATE money_flows SET note = ? WHERE id = ?"), {QStringLiteral("金票转让"), line});
        // A notice without a provider's trade number is not recorded, though the trade is still
        // completed. The record belongs to the same transaction, so it is not kept if the
        // completion fails.
        if (!tradeNo.isEmpty())
            recordPayNotice(store, paymentId, tradeNo, payOrderId, notifiedFen, false, at);
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }
    return PayMarking{PayMarking::Paid, QString()};
}

// All actions share one service and method and are told apart by the action name. Placing a sale
// and fetching the pay fields are wrapped in refusingGuest, as these are the steps by which a
// guest would become a side in a trade's payment.
void registerGoldTickets(Dispatcher &d)
{
    const QString service = QStringLiteral("CouponsService");
    const QString method = QStringLiteral("GoldStempMain");
    d.add(service, method, QStringLiteral("get_goldstamp"), Access::Seller, goldTickets);
    d.add(service, method, QStringLiteral("get_goldstamp_payinfo"), Access::Seller, goldPayInfo);
    d.add(service, method, QStringLiteral("get_simple_seller"), Access::Seller, goldSimpleSeller);
    d.add(service, method, QStringLiteral("set_goldstamp_pay"), Access::Seller, refusingGuest(goldPlaceSale));
    d.add(service, method, QStringLiteral("get_goldsporder_buyerinfo"), Access::Seller, goldBuyerInfo);
    d.add(service, method, QStringLiteral("cancle_goldsporder"), Access::Seller, goldCancel);
    d.add(service, method, QStringLiteral("get_goldsporder_payinfo"), Access::Seller, refusingGuest(goldTradePayInfo));
    d.add(service, method, QStringLiteral("get_goldstamp_orders"), Access::Seller, goldTradeList);
    d.add(service, method, QStringLiteral("get_goldsporder_info"), Access::Seller, goldTradeInfo);
}

} // namespace Sandbox::Handlers
