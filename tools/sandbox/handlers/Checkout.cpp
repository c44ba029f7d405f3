// Order creation (InsertOrderInfo): the order confirmation's request checked against the goods,
// the account and its addresses, every amount recomputed in fen, and the order written with its
// goods lines and payment parts while the deductions are taken from the account.
#include "sandbox/handlers/Handlers.h"
#include "sandbox/handlers/WalletMoney.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"
#include "sandbox/handlers/GoldTicketCheck.h"
#include "sandbox/handlers/ProductTerms.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <optional>

namespace Sandbox::Handlers {

namespace {

// Payment parts of an order (order_pays.payment_id) for what the order took from the account.
constexpr int checkoutPayBalance = 3;
constexpr int checkoutPayPocketMoney = 4;
constexpr int checkoutPayCoupon = 7;
constexpr int checkoutPayGoldTickets = 8;
constexpr int checkoutPayPoints = 15;

// Cross-border tax is counted only above this sum (50.00 itself is free).
constexpr qint64 checkoutTaxFreeFen = 5000;
// Installments: one piece worth 600.00 to 20000.00.
constexpr qint64 checkoutStageMinFen = 60000;
// Both ends of the range are allowed, and it is compared with the goods sum alone, without freight
// or tax.
constexpr qint64 checkoutStageMaxFen = 2000000;

// The refusal for an order that is well formed but breaks a rule of checkout, with JSON null as
// its data. Malformed requests, foreign accounts and missing goods answer with codes of their own.
Reply checkoutRefused(const QString &message)
{
    return Reply::fail(QStringLiteral("5001"), message, QJsonValue(QJsonValue::Null));
}

// One goods line as the server sees it: the ids and quantity come from the request, the terms and
// prices from the store. Sums, freight and the written rows all use these values. `priceFen` and
// `pointsEach` are per piece, and `pointsEach` stays 0 for goods that aren't sold for points.
struct CheckoutLine
{
    QVariantMap terms;
    qint64 goodsId = 0;
    qint64 productId = 0;
    qint64 quantity = 0;
    qint64 priceFen = 0;
    qint64 pointsEach = 0;
};

// The unit cash price and points of a points goods by the order's pay kind: 1 points only,
// 2 cash plus points, 3 cash. A product's own prices come before the goods'.
QPair<qint64, qint64> checkoutPointsPrice(const QVariantMap &terms, qint64 payKind)
{
    // Falls back to the goods' column only when the product's is null or absent. A product price
    // of 0 is not null and therefore stands: with product_zmoney 0 and zmoney 1800 the price is 0.
    const auto value = [&terms](const char *column) {
        const QString key = QString::fromLatin1(column);
        const QVariant own = terms.value(QStringLiteral("product_") + key);
        return (own.isNull() ? terms.value(key) : own).toLongLong();
    };
    // The pair is cash in fen first, points second. The caller has already limited the kind to 1
    // to 3, so the default stands for 3.
    switch (payKind) {
    case 1:
        return { 0, value("zintegral") };
    case 2:
        return { value("zmoney_integral"), value("zintegral_money") };
    default:
        return { value("zmoney"), 0 };
    }
}

// The shop groups of an order as the cart groups them (vendor and postage terms) and the freight
// each charges: below its free threshold the larger of the shop's and the lines' postage.
qint64 checkoutFreight(const QList<CheckoutLine> &lines)
{
    // Lines share a group only when vendor, postage and threshold all agree, so one vendor can
    // have several groups, each with its own subtotal and postage.
    struct Group
    {
        qint64 vendor;
        qint64 postage;
        qint64 free;
        qint64 subtotal;
    };
    QList<Group> groups;
    for (const CheckoutLine &line : lines) {
        const qint64 vendor = termsVendor(line.terms);
        const qint64 postage = line.terms.value(QStringLiteral("postage_amount")).toLongLong();
        const qint64 free = line.terms.value(QStringLiteral("free_amount")).toLongLong();
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group &g) {
            return g.vendor == vendor && g.postage == postage && g.free == free;
        });
        if (it == groups.end()) {
            groups.append(Group { vendor, postage, free, 0 });
            // Appending may move the list's storage and invalidate `it`, so the iterator is taken
            // again.
            it = groups.end() - 1;
        }
        // The whole group is measured against its threshold. With postage 1000 and threshold 9900,
        // a line of 1 x 5000 pays 1000; adding 2 x 2500 on the same terms makes 10000 and the
        // freight 0.
        it->subtotal += line.priceFen * line.quantity;
    }
    qint64 freight = 0;
    for (const Group &g : groups) {
        // A subtotal equal to the threshold is already free, and a group pays its postage once,
        // however many lines it has.
        if (g.subtotal < g.free)
            freight += g.postage; // the shop's and its lines' postage are the product's postage here
    }
    return freight;
}

// The account's address the order is sent to: receiver, phone and street must be one of its own.
bool checkoutAddressKnown(Context &c, const QJsonObject &order)
{
    // Only whether a row exists matters. The texts are compared exactly as sent, without trimming,
    // so an address must be repeated just as it is stored.
    return c.store()
        .value(QStringLiteral("SELECT 1 FROM addresses WHERE user_id = ? AND accept_name = ? AND mobile = ?"
                              " AND address = ?"),
               { c.sellerId(), textValue(order.value(QStringLiteral("accept_name"))),
                 textValue(order.value(QStringLiteral("mobile"))), textValue(order.value(QStringLiteral("address"))) })
        .isValid();
}

// A gold ticket and the part of it this order spends. The list is filled while the tickets are
// checked and used again when the order is written.
struct CheckoutTicket
{
    qint64 id;
    qint64 fen;
};

// Request 4: {"order", "goods", "pay", "invoice_list"}.
Reply insertOrder(Context &c)
{
    // Works in three stages: the request is checked line by line against the store, the amounts
    // are computed and compared with those sent, and only then does a transaction write anything.
    // Each refusal returns before the transaction starts, so a refused order leaves nothing of its
    // own to undo. The client's amounts are only compared; the rows are written from the computed
    // ones.
    const qint64 seller = c.sellerId();
    if (isGuest(c.store(), seller))
        return Reply::fail(QStringLiteral("1006"), QStringLiteral("游客账号不能进行此操作，请先登录"));
    const QJsonObject params = c.params();
    const QJsonValue orderValue = params.value(QStringLiteral("order"));
    const QJsonValue goodsValue = params.value(QStringLiteral("goods"));
    const QJsonValue payValue = params.value(QStringLiteral("pay"));
    const QJsonValue invoiceValue = params.value(QStringLiteral("invoice_list"));
    // "pay" and "invoice_list" may be left out, but a null or another type is refused. The goods
    // list must not be empty, because the order's vendor is later read from the first line.
    if (!orderValue.isObject() || !goodsValue.isArray() || goodsValue.toArray().isEmpty()
        || !(payValue.isObject() || payValue.isUndefined()) || !(invoiceValue.isArray() || invoiceValue.isUndefined()))
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
    const QJsonObject order = orderValue.toObject();
    const QJsonObject pay = payValue.toObject();

    // The order is the caller's own.
    for (const char *key : { "user_id", "zseller_id" }) {
        // An absent or null owner is accepted. A value that isn't an integer gives an empty
        // optional, which differs from the seller id and is refused.
        const QJsonValue owner = order.value(QString::fromLatin1(key));
        if (!owner.isUndefined() && !owner.isNull() && integerValue(owner) != seller)
            return Reply::fail(QStringLiteral("1002"), QStringLiteral("无权操作该账号"));
    }
    // Checked before the lookup so that an order without an address gets a message of its own, not
    // the one for an unknown address.
    if (textValue(order.value(QStringLiteral("accept_name"))).trimmed().isEmpty()
        || textValue(order.value(QStringLiteral("address"))).trimmed().isEmpty())
        return checkoutRefused(QStringLiteral("请选择收货地址"));
    if (!checkoutAddressKnown(c, order))
        return checkoutRefused(QStringLiteral("收货地址不存在"));

    // A missing or unreadable kind counts as 0, an ordinary cash order; 1 to 3 are the ways to buy
    // points goods.
    const qint64 payKind = integerValue(order.value(QStringLiteral("integral_type"))).value_or(0);
    if (payKind < 0 || payKind > 3)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));

    // Goods lines: each product must exist and be buyable in that quantity, at its price now.
    QList<CheckoutLine> lines;
    // Running totals over the lines, so that splitting a purchase doesn't get round a limit: lines
    // of 2 and 3 pieces of one goods are checked as 2 and then as 5.
    QHash<qint64, qint64> piecesByGoods;
    QHash<qint64, qint64> piecesByProduct;
    for (const QJsonValue &entry : goodsValue.toArray()) {
        const QJsonObject g = entry.toObject();
        CheckoutLine line;
        const auto goodsId = integerValue(g.value(QStringLiteral("goods_id")));
        const auto productId = integerValue(g.value(QStringLiteral("product_id")));
        const auto quantity = integerValue(g.value(QStringLiteral("goods_nums")));
        if (!goodsId || !quantity)
            return Reply::fail(QStringLiteral("1001"), QStringLiteral("参数错误"));
        line.goodsId = *goodsId;
        // The product id is optional, unlike the goods id and the quantity; without one the line
        // is looked up with product 0.
        line.productId = productId.value_or(0);
        line.quantity = *quantity;
        line.terms = productTerms(c.store(), line.goodsId, line.productId);
        if (line.terms.isEmpty())
            return Reply::fail(QStringLiteral("3001"), QStringLiteral("商品不存在或已下架"));
        const qint64 goodsPieces = piecesByGoods.value(line.goodsId) + line.quantity;
        const qint64 productPieces = piecesByProduct.value(line.productId) + line.quantity;
        piecesByGoods.insert(line.goodsId, goodsPieces);
        piecesByProduct.insert(line.productId, productPieces);
        // From here on each quantity is at least 1, which the sums and the stock updates below
        // rely on.
        if (line.quantity < 1)
            return Reply::fail(QStringLiteral("4001"), QStringLiteral("购买数量不能小于1"));
        // Limits count every piece of the goods in this order, stock every piece of the product.
        if (const auto refused = termsQuantityRefused(c, seller, line.terms, goodsPieces))
            return *refused;
        if (const auto refused = termsQuantityRefused(c, seller, line.terms, productPieces))
            return *refused;
        if (const auto refused = termsActivityRefused(c, line.terms))
            return *refused;
        // Points goods are bought with a points pay kind only, and only they.
        if ((line.terms.value(QStringLiteral("good_type")).toLongLong() == 1) != (payKind > 0))
            return checkoutRefused(QStringLiteral("integral_type与商品不符"));
        // The pay kind belongs to the whole order, so the check above also keeps points goods and
        // ordinary goods out of the same order.
        if (payKind > 0) {
            const auto price = checkoutPointsPrice(line.terms, payKind);
            line.priceFen = price.first;
            line.pointsEach = price.second;
        } else {
            line.priceFen = termsPriceFen(line.terms);
        }
        // Both fields must equal the price of one piece, not of the line: 3 pieces at 1500 fen are
        // sent as 15.00. An amount that can't be read is an empty optional and never matches.
        for (const char *key : { "goods_price", "real_price" }) {
            const auto sent = fenValue(g.value(QString::fromLatin1(key)));
            if (sent != line.priceFen)
                return checkoutRefused(QStringLiteral("%1与商品价格不符，应为%2")
                                           .arg(QString::fromLatin1(key), yuanText(line.priceFen)));
        }
        lines.append(line);
    }

    // Sums over all lines, in fen except for the pieces and points. Two pieces at 1500 and one at
    // 2000 make goodsFen 5000 and pieces 3.
    qint64 goodsFen = 0;
    qint64 pieces = 0;
    qint64 taxFen = 0;
    qint64 pocketAllowanceFen = 0;
    qint64 crossBorderPocketTaxFen = 0;
    qint64 points = 0;
    bool allPocketMoney = false;
    bool couponAllowed = true;
    for (const CheckoutLine &line : lines) {
        goodsFen += line.priceFen * line.quantity;
        pieces += line.quantity;
        taxFen += line.terms.value(QStringLiteral("rate_amount")).toLongLong() * line.quantity;
        // virtual_amount is the pocket money one piece accepts; times the quantity, it adds to the
        // most the whole order may take.
        const qint64 pocketEach = line.terms.value(QStringLiteral("virtual_amount")).toLongLong();
        pocketAllowanceFen += pocketEach * line.quantity;
        // A cross-border line that takes pocket money takes its import tax per piece too.
        if (pocketEach > 0 || line.terms.value(QStringLiteral("is_virtual")).toLongLong() == 1)
            crossBorderPocketTaxFen += line.terms.value(QStringLiteral("rate_amount")).toLongLong() * line.quantity;
        points += line.pointsEach * line.quantity;
        const qint64 special = line.terms.value(QStringLiteral("zis_special_price")).toLongLong();
        // One line with is_virtual 2 is enough to make the whole order payable by pocket money
        // only, and one special or pocket money line is enough to rule out a coupon.
        const bool pocketOnly = line.terms.value(QStringLiteral("is_virtual")).toLongLong() == 2;
        allPocketMoney = allPocketMoney || pocketOnly;
        couponAllowed = couponAllowed && special != 1 && special != 2 && !pocketOnly;
    }
    // The limit is a switch, not an allowance: 5000 fen of tax becomes 0, while 5001 is charged in
    // full.
    if (taxFen <= checkoutTaxFreeFen)
        taxFen = 0;
    // Comes after the waiver above, so it asks for the identity card only when tax is really due.
    if (taxFen > 0 && textValue(order.value(QStringLiteral("card_no"))).trimmed().isEmpty())
        return checkoutRefused(QStringLiteral("跨境商品需填写收货人身份证号"));
    // Cross-border goods (category 138): the goods of one order within the customs limit of
    // 1000.00, and the receiver's identity card even when the tax is waived.
    const bool crossBorder = std::any_of(lines.begin(), lines.end(), [&c](const CheckoutLine &line) {
        return c.store().value(QStringLiteral("SELECT COUNT(*) FROM search_goods WHERE good_id = ? AND category_id = 138"),
                               { line.terms.value(QStringLiteral("goods_id")) }).toLongLong() > 0;
    });
    // Only the goods count towards the limit, without freight and tax, and exactly 1000.00 still
    // passes.
    if (crossBorder && goodsFen > 100000)
        return checkoutRefused(QStringLiteral("海关规定购买多件的总价不能够超过￥1000，请您分多次购买。"));
    if (crossBorder && textValue(order.value(QStringLiteral("card_no"))).trimmed().isEmpty())
        return checkoutRefused(QStringLiteral("跨境商品需填写收货人身份证号"));
    // Raises only the ceiling for pocket money; the order's total stays as it is.
    if (crossBorder)
        pocketAllowanceFen += crossBorderPocketTaxFen;
    const qint64 freightFen = checkoutFreight(lines);

    // Installments: the plan of the amount before its charge, for one piece within the range.
    const qint64 shareId = integerValue(order.value(QStringLiteral("share_id"))).value_or(0);
    qint64 chargeFen = 0;
    if (shareId != 0) {
        // The plan is worked out on goods, freight and tax together, although the range check
        // looks at the goods alone: goods of 60000 with freight 1000 are in range and give a base
        // of 61000.
        const qint64 base = goodsFen + freightFen + taxFen;
        if (pieces != 1 || goodsFen < checkoutStageMinFen || goodsFen > checkoutStageMaxFen)
            return checkoutRefused(QStringLiteral("该订单不支持分期"));
        // The request names a plan only by its id. The plans are computed again from the server's
        // own base, so an id that isn't among them is refused and the charge never comes from the
        // client.
        const QList<InstallmentPlan> plans = installmentPlans(base);
        const auto plan = std::find_if(plans.begin(), plans.end(),
                                       [shareId](const InstallmentPlan &p) { return p.id == shareId; });
        if (plan == plans.end())
            return checkoutRefused(QStringLiteral("分期方案不存在"));
        chargeFen = installmentCharge(*plan, base);
    }
    // Everything below is measured against this sum. Goods 12000 and freight 1000 make 13000; with
    // 3000 from the balance and a coupon of 2000, 8000 is left to pay.
    const qint64 totalFen = goodsFen + freightFen + taxFen + chargeFen;

    // Deductions, each within what the account holds.
    const QVariantMap wallet = c.store().one(QStringLiteral("SELECT * FROM wallets WHERE seller_id = ?"), { seller });
    // An absent or null amount is 0, so an order without "pay" deducts nothing. An unreadable one
    // stays an empty optional, which the checks below refuse before they use its value.
    const auto payAmount = [&pay](const char *key) -> std::optional<qint64> {
        const QJsonValue v = pay.value(QString::fromLatin1(key));
        if (v.isUndefined() || v.isNull())
            return qint64(0);
        return fenValue(v);
    };
    // The cross-border order page names the balance "account_balance".
    const auto balanceFen = pay.contains(QStringLiteral("new_balance")) ? payAmount("new_balance") : payAmount("account_balance");
    const auto pocketFen = payAmount("virtual_amount");
    // A negative amount has to be refused here: it would reduce the sum of the deductions and
    // raise what is left to pay.
    if (!balanceFen || *balanceFen < 0)
        return checkoutRefused(QStringLiteral("new_balance金额有误"));
    if (!pocketFen || *pocketFen < 0)
        return checkoutRefused(QStringLiteral("virtual_amount金额有误"));
    // An account without a wallet row reads as 0, so it can only send a balance of 0.
    if (*balanceFen > wallet.value(QStringLiteral("balance_amount")).toLongLong())
        return checkoutRefused(QStringLiteral("余额不足"));
    // Pocket money not yet exchanged cannot be spent.
    if (*pocketFen > wallet.value(QStringLiteral("can_virtual_amount")).toLongLong())
        return checkoutRefused(QStringLiteral("私房钱不足"));
    // As the pocket money must equal the total, any other positive deduction pushes the sum past
    // the total and is refused further down.
    if (allPocketMoney) {
        // Paid with pocket money only: all of it, never partly nor with anything else.
        if (*pocketFen != totalFen)
            return checkoutRefused(QStringLiteral("virtual_amount与订单金额不符，应为%1").arg(yuanText(totalFen)));
    } else if (*pocketFen > pocketAllowanceFen) {
        return checkoutRefused(QStringLiteral("virtual_amount超出商品可用私房钱%1").arg(yuanText(pocketAllowanceFen)));
    }

    QList<CheckoutTicket> tickets;
    qint64 goldFen = 0;
    QSet<qint64> ticketIds;
    // A missing list reads as an empty array, so the loop is skipped and no ticket is used.
    for (const QJsonValue &entry : pay.value(QStringLiteral("golden_ticket")).toArray()) {
        const QJsonObject t = entry.toObject();
        const auto id = integerValue(t.value(QStringLiteral("gid")));
        const auto fen = fenValue(t.value(QStringLiteral("amount")));
        // Entries are checked one at a time, before anything is spent, so a ticket may appear only
        // once; two parts of it would otherwise each be measured on their own. An amount of 0
        // passes here and is skipped when tickets are spent.
        if (!id || !fen || *fen < 0 || ticketIds.contains(*id))
            return checkoutRefused(QStringLiteral("golden_ticket金额有误"));
        ticketIds.insert(*id);
        if (const QString refused = goldTicketRefusal(c, *id, *fen, QStringLiteral("golden_ticket")); !refused.isEmpty())
            return checkoutRefused(refused);
        tickets.append({ *id, *fen });
        goldFen += *fen;
    }

    // A missing, unreadable or zero id means that no coupon is used.
    const qint64 couponId = integerValue(pay.value(QStringLiteral("coupon_id"))).value_or(0);
    qint64 couponFen = 0;
    if (couponId != 0) {
        if (!couponAllowed)
            return checkoutRefused(QStringLiteral("特价/促销商品暂不可使用优惠券"));
        // Searching by owner as well makes another account's coupon look like one that doesn't
        // exist, with the same refusal.
        const QVariantMap coupon = c.store().one(QStringLiteral("SELECT * FROM coupons WHERE Id = ? AND user_id = ?"),
                                                 { couponId, seller });
        QSet<qint64> products;
        for (const CheckoutLine &line : lines)
            products.insert(line.productId);
        // Compared as text, which orders correctly only while end_date and beijingText use the
        // same layout, largest unit first. A coupon without an end date does not expire.
        const QString end = textOf(coupon.value(QStringLiteral("end_date")));
        if (coupon.isEmpty() || coupon.value(QStringLiteral("is_use")).toLongLong() != 0
            || (!end.isEmpty() && end < c.beijingText()) || !couponFitsOrder(coupon, totalFen, products))
            return checkoutRefused(QStringLiteral("优惠券不可用"));
        // The coupon covers at most what the other deductions leave.
        couponFen = qBound<qint64>(0, coupon.value(QStringLiteral("amount")).toLongLong(),
                                   totalFen - *balanceFen - *pocketFen - goldFen);
    }
    // Any coupon id is refused with installments, even if the coupon would cover nothing.
    if (shareId != 0 && (*balanceFen || *pocketFen || goldFen || couponId))
        return checkoutRefused(QStringLiteral("分期订单不可使用抵扣"));
    // The coupon counts with what it covers, not its face value: for a total of 10000 with 9000
    // from the balance, a coupon of 2000 adds 1000, and nothing is left to pay.
    const qint64 deductedFen = couponFen + *balanceFen + *pocketFen + goldFen;
    // Keeps the amount to pay from going below 0.
    if (deductedFen > totalFen)
        return checkoutRefused(QStringLiteral("抵扣金额超过订单总额"));
    const qint64 toPayFen = totalFen - deductedFen;

    // Points are separate from the money total, and the seller's score is read only when the order
    // costs some.
    if (points > 0
        && c.store().value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = ?"), { seller }).toLongLong() < points)
        return checkoutRefused(QStringLiteral("积分不足"));

    // The header's amounts must be the ones computed here, to the fen.
    const QList<QPair<const char *, qint64>> expected {
        { "payable_amount", goodsFen }, { "payable_freight", freightFen }, { "real_freight", freightFen },
        { "order_amount", toPayFen },   { "real_amount", toPayFen },       { "virtual_amount", *pocketFen },
    };
    // payable_amount is the goods alone, while order_amount and real_amount are what remains after
    // deductions. Tax and installment charge have no field of their own in this list and show only
    // in those two.
    for (const auto &field : expected) {
        const QJsonValue sent = order.value(QString::fromLatin1(field.first));
        // Only virtual_amount may be left out; when sent, it must repeat the pocket money given in
        // "pay".
        if (sent.isUndefined() && qstrcmp(field.first, "virtual_amount") == 0)
            continue;
        if (fenValue(sent) != field.second)
            return checkoutRefused(QStringLiteral("%1与订单金额不符，应为%2")
                                       .arg(QString::fromLatin1(field.first), yuanText(field.second)));
    }

    // The order, its lines and payment parts, and what it takes from the account, all or nothing.
    Store &store = c.store();
    // No rule refuses the order after this point. A failure arrives as an exception and undoes all
    // the writes below together.
    store.transaction();
    try {
        // The number is the date followed by the next order id, padded to six digits: id 42 ends
        // in 000042. A longer id is not cut, it only makes the number longer.
        const qint64 next = store.value(QStringLiteral("SELECT COALESCE(MAX(order_id), 0) + 1 FROM orders")).toLongLong();
        const QString orderNo = c.beijingNow().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(next, 6, 10, QLatin1Char('0'));
        const QString payOrderId = QStringLiteral("P") + orderNo;
        // When the deductions cover the whole total, the order starts as paid, with status 2 and
        // pay_status 1; otherwise it starts with 1 and 0.
        const bool paid = toPayFen == 0;
        // The order row holds one joined text each for titles and notes, with blank ones left out;
        // the rows in order_invoices keep each entry separately.
        QStringList titles;
        QStringList notes;
        const QJsonArray invoices = invoiceValue.toArray();
        for (const QJsonValue &entry : invoices) {
            const QJsonObject inv = entry.toObject();
            const QString title = textValue(inv.value(QStringLiteral("invoice_title"))).trimmed();
            const QString note = textValue(inv.value(QStringLiteral("note"))).trimmed();
            if (!title.isEmpty())
                titles.append(title);
            if (!note.isEmpty())
                notes.append(note);
        }
        const auto text = [&order](const char *key) { return textValue(order.value(QString::fromLatin1(key))); };
        // Values are bound by position, so columns, placeholders and values must change together;
        // `type` is a literal 0 and has no value in the list. order_amount takes the sum left to
        // pay, not the total. The one mobile number fills four columns, the vendor comes from the
        // first goods line, and zinvoice_type from the first invoice.
        const qint64 orderId = store.insert(
            QStringLiteral(
                "INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status, type, is_stages, share_id,"
                " vendor_id, integral_type, points, payable_amount, payable_freight, tax_amount, stages_free, balance_used,"
                " virtual_used, coupon_id, coupon_used, gold_used, order_amount, accept_name, mobile, telephone, province,"
                " city, area, address, postcode, card_no, buyertel, receivetel, postscript, invoice, invoice_title,"
                " zinvoice_type, created_at)"
                " VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                " ?, ?, ?, ?, ?)"),
            { orderNo, payOrderId, seller, paid ? 2 : 1, paid ? 1 : 0, shareId != 0 ? 1 : 0, shareId,
              termsVendor(lines.first().terms), payKind, points, goodsFen, freightFen, taxFen, chargeFen, *balanceFen,
              *pocketFen, couponId, couponFen, goldFen, toPayFen, text("accept_name"), text("mobile"), text("mobile"),
              regionName(store, text("province")), regionName(store, text("city")), regionName(store, text("area")),
              text("address"), text("postcode"), text("card_no"),
              text("mobile"), text("mobile"), notes.join(QStringLiteral("；")), titles.isEmpty() ? 0 : 1,
              titles.join(QStringLiteral("；")),
              invoices.isEmpty() ? QString()
                                 : textValue(invoices.first().toObject().value(QStringLiteral("zinvoice_type"))),
              c.beijingText() });
        // Writes a row for each entry as sent, untrimmed, including those whose title and note
        // were too blank for the joined texts.
        for (const QJsonValue &entry : invoices) {
            const QJsonObject inv = entry.toObject();
            store.insert(QStringLiteral("INSERT INTO order_invoices (order_no, vendor_id, invoice_title, zinvoice_type, note)"
                                        " VALUES (?, ?, ?, ?, ?)"),
                         { orderNo, integerValue(inv.value(QStringLiteral("vendor_id"))).value_or(0),
                           textValue(inv.value(QStringLiteral("invoice_title"))),
                           textValue(inv.value(QStringLiteral("zinvoice_type"))),
                           textValue(inv.value(QStringLiteral("note"))) });
        }
        // Each line copies name, picture, specification and price into the order, so that later
        // changes to the goods don't alter it, then lowers the stock and records the pieces
        // bought.
        for (const CheckoutLine &line : lines) {
            const QVariantMap &t = line.terms;
            store.insert(QStringLiteral("INSERT INTO order_goods (order_no, goods_id, products_id, name, img, goods_array,"
                                        " real_price, goods_nums, vendor_id, is_addcart, is_virtual)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         { orderNo, line.goodsId, line.productId, textOf(t.value(QStringLiteral("good_name"))),
                           textOf(t.value(QStringLiteral("img_url"))), textOf(t.value(QStringLiteral("spec_array"))),
                           line.priceFen, line.quantity, termsVendor(t), t.value(QStringLiteral("is_addcart")).toLongLong(),
                           t.value(QStringLiteral("is_virtual")).toLongLong() });
            // Without a product row the terms come from the goods itself, so its own stock is
            // lowered; otherwise the product's is.
            if (t.value(QStringLiteral("product_row")).isNull())
                store.exec(QStringLiteral("UPDATE goods SET store_nums = store_nums - ? WHERE good_id = ?"),
                           { line.quantity, line.goodsId });
            else
                store.exec(QStringLiteral("UPDATE goods_products SET store_nums = store_nums - ? WHERE id = ?"),
                           { line.quantity, line.productId });
            store.insert(QStringLiteral("INSERT INTO bought_pieces (user_id, goods_id, products_id, nums, order_no)"
                                        " VALUES (?, ?, ?, ?, ?)"),
                         { seller, QString::number(line.goodsId), QString::number(line.productId), line.quantity, orderNo });
        }
        // A part of 0 writes no row, so order_pays lists only what was really used.
        const auto payPart = [&](int id, const QString &name, qint64 amount) {
            if (amount > 0)
                store.insert(QStringLiteral("INSERT INTO order_pays (order_no, payment_id, name, amount, is_show)"
                                            " VALUES (?, ?, ?, ?, 0)"),
                             { orderNo, id, name, amount });
        };
        // The four money parts add up to deductedFen. The sum still to pay gets no row here.
        payPart(checkoutPayBalance, QStringLiteral("余额抵扣"), *balanceFen);
        payPart(checkoutPayPocketMoney, QStringLiteral("私房钱抵扣"), *pocketFen);
        payPart(checkoutPayCoupon, QStringLiteral("优惠券"), couponFen);
        payPart(checkoutPayGoldTickets, QStringLiteral("金票抵扣"), goldFen);
        // The points part carries the number of points where the others carry yuan.
        payPart(checkoutPayPoints, QStringLiteral("积分"), points * 100);

        // An order takes only the part it uses; a ticket spent to its last fen is used up. The
        // part is kept so that a cancel gives it back.
        for (const CheckoutTicket &ticket : tickets) {
            // A ticket sent with 0 is left untouched and gets no spend row.
            if (ticket.fen > 0) {
                // All three expressions rely on the amount from before the update, as standard SQL
                // gives it. Spending 5000 of 5000 leaves 0 and sets used and used_order; spending
                // 2000 leaves 3000, keeps the ticket usable and used_order unchanged.
                store.exec(QStringLiteral("UPDATE gold_tickets SET amount = amount - ?,"
                                          " used = CASE WHEN amount - ? <= 0 THEN 1 ELSE 0 END,"
                                          " used_order = CASE WHEN amount - ? <= 0 THEN ? ELSE used_order END WHERE id = ?"),
                           { ticket.fen, ticket.fen, ticket.fen, orderNo, ticket.id });
                store.exec(QStringLiteral("INSERT INTO gold_ticket_spends (order_no, ticket_id, amount) VALUES (?, ?, ?)"),
                           { orderNo, ticket.id, ticket.fen });
            }
        }
        // Runs inside the transaction, so the balance and pocket money are taken only if the order
        // itself is kept.
        spendOnOrder(store, c.now(), seller, *balanceFen, *pocketFen, orderNo);
        // A coupon is used up whole: if one of 2000 covers only 1000, the rest is not kept.
        if (couponId != 0)
            store.exec(QStringLiteral("UPDATE coupons SET is_use = 1, use_date = ? WHERE Id = ?"), { c.beijingText(), couponId });
        // The negative sign makes this a deduction; the order number goes along with it.
        if (points > 0)
            changePoints(store, seller, -points, QStringLiteral("积分商城下单"), QStringLiteral("已扣除"), orderNo, c.now());
        store.commit();
        return Reply::ok(QJsonObject { { QStringLiteral("orderNo"), orderNo },
                                       { QStringLiteral("pay_orderId"), payOrderId },
                                       { QStringLiteral("orderId"), orderId } });
    } catch (...) {
        // The exception is passed on after the rollback, so the caller learns of the failure and
        // gets no order number for an order that wasn't kept.
        store.rollback();
        throw;
    }
}

} // namespace

void registerCheckout(Dispatcher &d)
{
    // The order names its buyer inside "order"; the handler checks it there.
    d.add(QStringLiteral("OrderService"), QStringLiteral("InsertOrderInfo"), QString(), Access::Seller, insertOrder);
}

} // namespace Sandbox::Handlers
