/*
 * Checks the form and builds the order request from the page's SeaSummitAmounts. submitRefusal()
 * reports the first reason against sending; parameters() assembles the header, the goods and the
 * deductions from one amounts object, so the three parts agree. parameters() does not repeat the
 * refusal checks, so a caller has to ask submitRefusal() first. Placeholder texts in the form are
 * turned into empty ones on the way.
 */
#include "CrossBorder/SeaSummitRequest.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"
#include "Network/ReplyValue.h"

namespace {

// The invoice title as sent: the placeholder is no title.
QString seaInvoiceTitle(const SeaSummitRequest::Form &form)
{
    if (!form.invoiceOn || form.invoiceTitle == SeaSummitRequest::invoiceTitlePlaceholder())
        return QStringLiteral("");
    // A title of blanks counts as none, while a real one is sent as typed, outer spaces included.
    return form.invoiceTitle.trimmed().isEmpty() ? QStringLiteral("") : form.invoiceTitle;
}

} // namespace

// The amounts are checked before the invoice, and the first reason found is returned. The title
// test uses the text that would be sent, so blanks or the placeholder are refused as missing.
QString SeaSummitRequest::submitRefusal(const SeaSummitAmounts &amounts, const Form &form)
{
    if (amounts.isPayGreater())
        return QStringLiteral("无法提交订单,实际支付金额大于货款总额");
    if (amounts.pocketShort())
        return QStringLiteral("私房钱不足");
    if (form.invoiceOn) {
        if (seaInvoiceTitle(form).isEmpty())
            return QStringLiteral("请填写发票抬头");
        if (!form.invoiceType || form.invoiceType->isEmpty())
            return QStringLiteral("请选择发票类型");
    }
    return {};
}

SubOrderInfo SeaSummitRequest::orderInfo(const SeaSummitAmounts &amounts, const std::optional<AddressInfo> &address,
                                         const QVariant &sellerId, const Form &form)
{
    SubOrderInfo order;
    order.user_id = sellerId;
    // Without an address the fields are left out and the server decides.
    if (address) {
        order.accept_name = address->accept_name;
        order.postcode = address->zip;
        order.province = ReplyValue::text(address->province);
        order.city = ReplyValue::text(address->city);
        order.area = ReplyValue::text(address->area);
        order.address = address->address;
        order.mobile = address->mobile;
        order.card_no = address->card_no;
    }
    order.pay_type = 1;
    order.postscript = form.postscript == postscriptPlaceholder() || form.postscript.isNull() ? QStringLiteral("")
                                                                                               : form.postscript;
    // payable_amount is the goods before deductions, while real_amount and order_amount are what
    // is left to pay: goods of 200.00, postage of 10.00, no tax and 50.00 of balance give 200 and
    // 160.
    const Money toPay = amounts.amountToPay();
    order.payable_amount = amounts.goodsAmount().toDouble();
    order.real_amount = toPay.toDouble();
    // The postage charged, not a fixed figure.
    order.payable_freight = amounts.postage().toDouble();
    order.real_freight = amounts.postage().toDouble();
    order.order_amount = toPay.toDouble();
    order.invoice = form.invoiceOn ? 1 : 0;
    order.invoice_title = seaInvoiceTitle(form);
    order.invoice_type = form.invoiceOn ? form.invoiceType.value_or(QString()) : QStringLiteral("无");
    order.distribution = 1;
    order.takeself = 1;
    // The seller id goes out twice: as received in user_id and as an integer here.
    order.zseller_id = ReplyValue::intValue(sellerId);
    order.usertype = 0;
    order.vendor_id = QString::number(form.distributionMode);
    order.integral_type = amounts.buyType();
    // The pocket money used, never more than the order costs.
    order.virtual_amount = amounts.pocketUsed().toDouble();
    return order;
}

QVariantList SeaSummitRequest::goodsList(const QList<SubProductInfo> &lines)
{
    // Prices go out as exact decimal text, unlike the header's amounts, which are doubles.
    QVariantList goods;
    for (const auto &line : lines) {
        goods.append(QVariantMap{{QStringLiteral("product_id"), QString::number(line.product_id)},
                                 {QStringLiteral("goods_id"), QString::number(line.goods_id)},
                                 {QStringLiteral("goods_price"), line.goods_price.toString()},
                                 {QStringLiteral("real_price"), line.real_price.toString()},
                                 {QStringLiteral("goods_nums"), QString::number(line.goods_nums)}});
    }
    return goods;
}

// Unused deductions are left out rather than sent as 0, so an order without any gives an empty
// map. A coupon id of 0 means that none was chosen.
QVariantMap SeaSummitRequest::payObject(const SeaSummitAmounts &amounts)
{
    QVariantMap pay;
    if (amounts.balanceUsed() > Money())
        pay.insert(QStringLiteral("account_balance"), amounts.balanceUsed().toString());
    if (amounts.couponId() > 0)
        pay.insert(QStringLiteral("coupon_id"), QString::number(amounts.couponId()));
    if (amounts.pocketUsed() > Money())
        pay.insert(QStringLiteral("virtual_amount"), amounts.pocketUsed().toString());
    return pay;
}

QVariantList SeaSummitRequest::cartLineIds(const QList<SubProductInfo> &lines)
{
    QVariantList ids;
    for (const auto &line : lines) {
        // Lines without a cart id are skipped, so the list can be shorter than the lines.
        if (!ShareMethod::isEmpty(line.gouWuCheId))
            ids.append(line.gouWuCheId);
    }
    return ids;
}

QVariantMap SeaSummitRequest::parameters(const SeaSummitAmounts &amounts, const std::optional<AddressInfo> &address,
                                         const QVariant &sellerId, const Form &form)
{
    const SubOrderInfo order = orderInfo(amounts, address, sellerId, form);
    return {{QStringLiteral("order"), Kit::recordToMap(order, Kit::UnsetFields::LeftOut)},
            {QStringLiteral("goods"), goodsList(amounts.lines())},
            {QStringLiteral("pay"), payObject(amounts)}};
}
