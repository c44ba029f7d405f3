/*
 * Translates an order's status, pay_status and distribution_status into the texts, colours,
 * pictures and buttons that pages show, and turns order fields into request parameters, logistics
 * data and amounts. Button titles work as commands too: listState and detailState hand them out
 * and actionForTitle reads them back, so a title must be changed in all of these places at once.
 * The functions keep nothing between calls; overloads taking an order unpack its fields and pass
 * them to the overload that decides.
 */
#include "Orders/OrderStateTable.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/Models/OrderListMine.h"
#include "Orders/Models/OrderLogisticsInfo.h"

const QColor OrderStateTable::orangeRed(251, 61, 0);
const QColor OrderStateTable::buttonGrey(153, 153, 153);
const QColor OrderStateTable::stateRed(255, 0, 0);
const QColor OrderStateTable::defaultText(0, 0, 0);

namespace {

OrderStateTable::Button orderStateButton(const QString &title, const QColor &titleColor,
                                         const QColor &border)
{
    return { title, titleColor, border, false };
}

OrderStateTable::Button orderStateMainButton(const QString &title)
{
    return orderStateButton(title, OrderStateTable::orangeRed, OrderStateTable::orangeRed);
}

// Still a complete button, since layouts build both and then hide this one. Its empty title maps
// to Action::None.
OrderStateTable::Button orderStateHiddenButton()
{
    return { QString(), OrderStateTable::buttonGrey, OrderStateTable::buttonGrey, true };
}

// Whatever ShareMethod::isEmpty counts as empty becomes a null QString; other text passes
// unchanged.
QString orderStateText(const QString &text)
{
    return ShareMethod::isEmpty(text) ? QString() : text;
}

} // namespace

// The first matching case wins. Status 2 with payStatus 1 and distributionStatus 0 is awaiting
// dispatch and offers logistics. A combination not listed, such as status 2 with payStatus 0,
// reaches the last return: no state text, an untitled main button and a hidden second one.
OrderStateTable::ListState OrderStateTable::listState(int status, int payStatus,
                                                      int distributionStatus, bool topUp)
{
    const QString buyAgain = QStringLiteral("再次购买");
    if (status == 1)
        return { QStringLiteral("等待付款"), stateRed,
                 orderStateMainButton(QStringLiteral("去支付")),
                 orderStateButton(QStringLiteral("取消订单"), buttonGrey, buttonGrey) };
    if (status == 2 && payStatus == 1 && distributionStatus == 0) {
        // A top-up at this stage offers buying again in place of logistics. Once
        // distributionStatus is 1, a top-up differs from other orders in its text alone.
        if (topUp)
            return { QStringLiteral("正在充值"), stateRed, orderStateMainButton(buyAgain),
                     orderStateHiddenButton() };
        return { QStringLiteral("等待出库"), stateRed,
                 orderStateButton(QStringLiteral("查看物流"), Qt::black, Qt::black),
                 orderStateHiddenButton() };
    }
    if (status == 2 && payStatus == 1 && distributionStatus == 1)
        return { topUp ? QStringLiteral("正在充值") : QStringLiteral("已发货"), defaultText,
                 orderStateMainButton(QStringLiteral("确认收货")),
                 orderStateButton(QStringLiteral("查看物流"), Qt::black, buttonGrey) };
    // The finished text needs both other fields to be 1. Status 5 with payStatus 0 shows no text
    // but still offers buying again.
    if (status == 5)
        return { payStatus == 1 && distributionStatus == 1 ? QStringLiteral("已完成") : QString(),
                 defaultText, orderStateMainButton(buyAgain), orderStateHiddenButton() };
    if (status == 3 || status == 4)
        return { QStringLiteral("已取消"), defaultText, orderStateMainButton(buyAgain),
                 orderStateHiddenButton() };
    if (status == 6)
        return { QStringLiteral("退货"), defaultText, orderStateMainButton(buyAgain),
                 orderStateHiddenButton() };
    return { QString(), defaultText, orderStateMainButton(QString()), orderStateHiddenButton() };
}

OrderStateTable::ListState OrderStateTable::listState(const OrderInfo &order)
{
    return listState(order.status, order.pay_status, order.distribution_status,
                     isTopUp(order.type));
}

// Starts from an untitled main button and a hidden second one, which remain for unlisted
// combinations. The first three cases replace the whole result; statuses 3 to 6 change the main
// button and, where a case fits, text and picture. Top-ups are not told apart here, unlike in
// listState.
OrderStateTable::DetailState OrderStateTable::detailState(int status, int payStatus,
                                                          int distributionStatus)
{
    DetailState out;
    out.main = orderStateMainButton(QString());
    out.second = orderStateHiddenButton();
    const Button logistics = orderStateButton(QStringLiteral("查看物流"), Qt::black, Qt::black);
    if (status == 1) {
        out = { QStringLiteral("等待付款"), QStringLiteral("pic_list_1"),
                orderStateMainButton(QStringLiteral("去支付")),
                orderStateButton(QStringLiteral("取消订单"), buttonGrey, buttonGrey) };
    } else if (status == 2 && payStatus == 1 && distributionStatus == 0) {
        out = { QStringLiteral("等待出库"), QStringLiteral("pic_list_2"), logistics,
                orderStateHiddenButton() };
    } else if (status == 2 && payStatus == 1 && distributionStatus == 1) {
        out = { QStringLiteral("已发货"), QStringLiteral("pic_list_3"),
                orderStateMainButton(QStringLiteral("确认收货")), logistics };
    } else if (status >= 3 && status <= 6) {
        out.main = orderStateMainButton(QStringLiteral("再次购买"));
        // If none of these cases fits, as with status 6 and distributionStatus 2, buying again is
        // offered without text or picture.
        if (status == 5 && payStatus == 1 && distributionStatus == 1) {
            out.text = QStringLiteral("已完成");
            out.picture = QStringLiteral("pic_list_4");
        } else if (status == 3 || status == 4) {
            out.text = QStringLiteral("已取消");
            out.picture = QStringLiteral("pic_cancel_list");
        } else if (status == 6 && distributionStatus == 0) {
            out.text = QStringLiteral("退货");
            out.picture = QStringLiteral("pic_delete_list");
        } else if (status == 6 && distributionStatus == 1) {
            out.text = QStringLiteral("退货");
            out.picture = QStringLiteral("pic_delete_money-back");
        }
    }
    return out;
}

OrderStateTable::DetailState OrderStateTable::detailState(const OrderListMine &order)
{
    return detailState(order.status, order.pay_status, order.distribution_status);
}

// Wording differs from the order lists: statuses 3, 4 and 6 share one closed text, while the lists
// name a return separately. For status 2 payStatus is not consulted; for status 1 it must be 0, or
// the text is empty.
QString OrderStateTable::messageStateText(int status, int payStatus, int distributionStatus)
{
    if (status == 1 && payStatus == 0)
        return QStringLiteral("待付款");
    if (status == 2 && distributionStatus == 0)
        return QStringLiteral("待发货");
    if (status == 2 && distributionStatus == 1)
        return QStringLiteral("已发货");
    if (status == 5)
        return QStringLiteral("已完成");
    if (status == 3 || status == 4 || status == 6)
        return QStringLiteral("已关闭");
    if (status == 8)
        return QStringLiteral("待确认");
    return QString();
}

QString OrderStateTable::messageStateText(const OrderListMine &order)
{
    return messageStateText(order.status, order.pay_status, order.distribution_status);
}

// Every line begins with its own line break, so the result can be put straight after other text,
// and no deductions give an empty string. Null parts and payment ids without a case add nothing.
QString OrderStateTable::deductionLines(const PayInfoList &payInfo)
{
    QString out;
    for (const auto &part : payInfo) {
        if (!part)
            continue;
        const QString amount = QStringLiteral("抵用金额￥") + yuan(part->amount);
        switch (part->payment_id) {
        case 1:
            out += QStringLiteral("\n余       额：") + amount;
            break;
        case 13:
            out += QStringLiteral("\n红       包：") + amount;
            break;
        case 14:
            out += QStringLiteral("\n优  惠  券：") + amount;
            break;
        case 15:
            // This part is a count, not money: it has no currency sign and is rounded to a whole
            // number, so 120.0 reads "120".
            out += QStringLiteral("\n积       分：") + QString::asprintf("%.f", part->amount);
            break;
        case 18:
            out += QStringLiteral("\n私  房  钱：") + amount;
            break;
        default:
            break;
        }
    }
    return out;
}

// Compares the whole title exactly. An empty or unknown title gives None, which covers the
// untitled buttons made above.
OrderStateTable::Action OrderStateTable::actionForTitle(const QString &title)
{
    if (title == u"去支付")
        return Action::Pay;
    if (title == u"取消订单")
        return Action::Cancel;
    if (title == u"确认收货")
        return Action::ConfirmReceipt;
    if (title == u"查看物流")
        return Action::Logistics;
    if (title == u"再次购买")
        return Action::BuyAgain;
    return Action::None;
}

// Compares as a number after trimming, so 2, "2" and " 2.0 " are top-ups, while a missing value,
// "2a" and 3 are not.
bool OrderStateTable::isTopUp(const QVariant &type)
{
    bool ok = false;
    const double value = type.toString().trimmed().toDouble(&ok);
    return !ShareMethod::isEmpty(type) && ok && value == 2;
}

int OrderStateTable::cashierOrderType(const QVariant &type)
{
    return isTopUp(type) ? 4 : 0;
}

bool OrderStateTable::paysByInstallment(const QVariant &isStages)
{
    // Only an order that says 0 is paid at the cashier; any other value, or none, is an
    // installment order.
    if (ShareMethod::isEmpty(isStages))
        return true;
    bool ok = false;
    const double value = isStages.toString().trimmed().toDouble(&ok);
    // "0" and "0.0" give false. "1" gives true, and so does text that is no number, such as "abc".
    return !ok || value != 0;
}

// Makes one request per line that can go back in the cart, in the order of the lines, so an order
// may yield fewer requests than lines, or none. Products_id and vendor_id must have values;
// goods_id and goods_nums are passed on unchecked.
QList<QVariantMap> OrderStateTable::buyAgainRequests(const OrderSInfoList &lines,
                                                     const QString &sellerIdText)
{
    QList<QVariantMap> out;
    for (const auto &line : lines) {
        // A flag without a value reads as 0, as a number object the client never got would.
        if (!line || line->is_addcart.toDouble() != 1 || line->is_virtual.toDouble() != 0)
            continue;
        if (ShareMethod::isEmpty(line->products_id) || ShareMethod::isEmpty(line->vendor_id))
            continue;
        out.append(QVariantMap { { QStringLiteral("orderAction"), QStringLiteral("addcart_info") },
                                 { QStringLiteral("user_id"), sellerIdText },
                                 { QStringLiteral("products_id"), line->products_id },
                                 { QStringLiteral("goods_id"), line->goods_id },
                                 { QStringLiteral("goods_nums"), line->goods_nums },
                                 { QStringLiteral("vendor_id"), line->vendor_id } });
    }
    return out;
}

namespace {

// A template because both order types carry the same five field names; a field renamed in one of
// them stops this from compiling for that type.
template<class Order> OrderLogisticsInfo orderStateLogistics(const Order &order)
{
    OrderLogisticsInfo info;
    info.freight_name = orderStateText(order.freight_name);
    info.freight_code = orderStateText(order.freight_code);
    info.delivery_code = orderStateText(order.delivery_code);
    info.order_no = orderStateText(order.order_no);
    info.note = orderStateText(order.note);
    return info;
}

} // namespace

OrderLogisticsInfo OrderStateTable::logisticsFor(const OrderInfo &order)
{
    return orderStateLogistics(order);
}

OrderLogisticsInfo OrderStateTable::logisticsFor(const OrderListMine &order)
{
    return orderStateLogistics(order);
}

// A missing code is not taken for zero. Parsing is for whole numbers, so 0 and " 0 " give true,
// while the text "0.0" and "abc" give false.
bool OrderStateTable::codeReadsZero(const QVariant &code)
{
    if (ShareMethod::isEmpty(code))
        return false;
    bool ok = false;
    const qlonglong value = code.toString().trimmed().toLongLong(&ok);
    return ok && value == 0;
}

// Adds up quantities, not lines: two lines with goods_nums 2 and 3 give 5. Null lines are passed
// over.
int OrderStateTable::pieces(const OrderSInfoList &lines)
{
    int sum = 0;
    for (const auto &line : lines)
        if (line)
            sum += line->goods_nums;
    return sum;
}

// When Money cannot convert the amount, a default Money is printed, so callers get a text to
// display in either case. The QVariant overload below falls back in the same way.
QString OrderStateTable::yuan(double amount)
{
    return Money::fromDouble(amount).value_or(Money()).toString();
}

QString OrderStateTable::yuan(const QVariant &amount)
{
    return Money::fromVariant(amount).value_or(Money()).toString();
}
