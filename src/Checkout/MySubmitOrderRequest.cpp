/*
 * Turns the state of a checkout into the nested map that is sent as an order. The amounts object
 * supplies both the totals and the shop groups, so header, goods, deductions and invoice entries
 * describe the same order. Each part has its own builder and parameters() joins them under their
 * keys. The builders only read their input and keep no state between calls.
 */
#include "Checkout/MySubmitOrderRequest.h"

#include "Common/Community/ShareMethod.h"
#include "GoodsDetail/Models/GoodsStageModel.h"
#include "Kit/RecordMapper.h"
#include "Network/ReplyValue.h"

namespace {

// Province, city and area are all sent through this one conversion, so they reach the header as
// text whatever type the address holds.
QString submitRegionText(const QVariant &value)
{
    return ReplyValue::text(value);
}

// Goes through a whole number, so an id held as a number or as text ends up in the same plain
// decimal form.
QString submitWholeText(const QVariant &value)
{
    return QString::number(ReplyValue::longValue(value));
}

// "" rather than nothing: every shop is listed with both texts.
QString submitFilled(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

// Copies the address, then fills the amounts. The amounts object must already carry the final plan
// and deductions, since its results are read here once.
SubOrderInfo MySubmitOrderRequest::orderInfo(const MySubmitOrderAmounts &amounts, const AddressInfo &address,
                                             const QVariant &sellerId,
                                             const std::shared_ptr<GoodsStageModel> &plan)
{
    SubOrderInfo order;
    order.user_id = sellerId;
    order.accept_name = address.accept_name;
    order.card_no = address.card_no;
    order.province = submitRegionText(address.province);
    order.city = submitRegionText(address.city);
    order.area = submitRegionText(address.area);
    order.address = address.address;
    order.mobile = address.mobile;
    order.postcode = address.zip;
    order.pay_type = 1;
    // Amounts are exact fen already; a third decimal was rounded up when read.
    const Money toPay = amounts.amountToPay();
    // The payable amount is the goods total before deductions, while real_amount and order_amount
    // both take what is left to pay. Both freight fields take the same freight.
    order.payable_amount = amounts.goodsAmount().toDouble();
    order.real_amount = toPay.toDouble();
    order.payable_freight = amounts.freightAmount().toDouble();
    order.real_freight = amounts.freightAmount().toDouble();
    order.order_amount = toPay.toDouble();
    order.takeself = 1;
    order.zseller_id = ReplyValue::intValue(sellerId);
    order.usertype = 0;
    order.integral_type = amounts.payType();
    // With installments on, the share id is the plan's; without a plan it stays an invalid
    // QVariant. With installments off it is the number 0, which is a set value.
    if (amounts.installmentsOn())
        order.share_id = plan ? plan->funshareid : QVariant();
    else
        order.share_id = 0;
    // Pocket money is reported only while some of it may be used; otherwise the field is an
    // explicit 0.0.
    order.virtual_amount = amounts.canUsePocketMoney() > Money() ? amounts.pocketMoneyUsed().toDouble() : 0.0;
    return order;
}

// Flattens the lines of all shops into one list, in group order and then line order. Null groups
// and null lines are skipped, so the result can be shorter than the cart.
QVariantList MySubmitOrderRequest::goodsList(const MyAllShopChatModelList &groups)
{
    QVariantList goods;
    for (const auto &group : groups) {
        if (!group)
            continue;
        for (const auto &line : std::as_const(group->ProductCartInfo)) {
            if (!line)
                continue;
            // One text serves both price fields, so goods_price and real_price cannot differ by
            // rounding.
            const QString price = MySubmitOrderAmounts::readAmount(line->cost_price).toString();
            goods.append(QVariantMap { { QStringLiteral("product_id"), submitWholeText(line->products_id) },
                                       { QStringLiteral("goods_id"), submitWholeText(line->goods_id) },
                                       { QStringLiteral("goods_price"), price },
                                       { QStringLiteral("real_price"), price },
                                       { QStringLiteral("goods_nums"),
                                         QString::number(MySubmitOrderAmounts::quantityOf(*line)) } });
        }
    }
    return goods;
}

// A key is present only when its deduction is in use, so an order without deductions gives an
// empty map rather than zeros.
QVariantMap MySubmitOrderRequest::payObject(const MySubmitOrderAmounts &amounts)
{
    QVariantMap pay;
    if (amounts.balanceUsed() > Money())
        pay.insert(QStringLiteral("new_balance"), amounts.balanceUsed().toString());
    if (amounts.couponId() > 0)
        pay.insert(QStringLiteral("coupon_id"), QString::number(amounts.couponId()));
    const auto tickets = amounts.allocatedGoldTickets();
    if (!tickets.isEmpty()) {
        QVariantList list;
        // Amounts inside a ticket are numbers, while the balance and pocket money are texts. A
        // ticket with no allocated amount is sent as 0.
        for (const auto &ticket : tickets)
            list.append(QVariantMap { { QStringLiteral("gid"), ticket.goldID },
                                      { QStringLiteral("amount"), ticket.amount.value_or(Money()).toDouble() } });
        pay.insert(QStringLiteral("golden_ticket"), list);
    }
    if (amounts.pocketMoneyUsed() > Money())
        pay.insert(QStringLiteral("virtual_amount"), amounts.pocketMoneyUsed().toString());
    return pay;
}

// Lists a shop even when it has no postage record: the vendor is then an invalid QVariant and both
// texts are empty. Only a null group is left out.
QVariantList MySubmitOrderRequest::invoiceList(const MyAllShopChatModelList &groups)
{
    QVariantList list;
    for (const auto &group : groups) {
        if (!group)
            continue;
        const auto &postage = group->PostageInfo;
        list.append(QVariantMap { { QStringLiteral("vendor_id"), postage ? postage->vendor_id : QVariant() },
                                  { QStringLiteral("invoice_title"), submitFilled(postage ? postage->InvoiceTitle : QString()) },
                                  { QStringLiteral("zinvoice_type"), QStringLiteral("手机及配件") },
                                  { QStringLiteral("note"), submitFilled(postage ? postage->SellerMessage : QString()) } });
    }
    return list;
}

QVariantList MySubmitOrderRequest::cartLineIds(const MyAllShopChatModelList &groups)
{
    QVariantList ids;
    for (const auto &group : groups) {
        if (!group)
            continue;
        for (const auto &line : std::as_const(group->ProductCartInfo)) {
            // A line without an id is passed over, so the list may be empty.
            if (line && !ShareMethod::isEmpty(line->Id))
                ids.append(line->Id);
        }
    }
    return ids;
}

// Goods and invoice list are both built from amounts.groups(), which keeps the shops in the two
// lists the same.
QVariantMap MySubmitOrderRequest::parameters(const MySubmitOrderAmounts &amounts, const AddressInfo &address,
                                             const QVariant &sellerId,
                                             const std::shared_ptr<GoodsStageModel> &plan)
{
    const SubOrderInfo order = orderInfo(amounts, address, sellerId, plan);
    // The header is converted with unset fields left out, so a field that received no value does
    // not turn into a key.
    return { { QStringLiteral("order"), Kit::recordToMap(order, Kit::UnsetFields::LeftOut) },
             { QStringLiteral("goods"), goodsList(amounts.groups()) },
             { QStringLiteral("pay"), payObject(amounts) },
             { QStringLiteral("invoice_list"), invoiceList(amounts.groups()) } };
}
