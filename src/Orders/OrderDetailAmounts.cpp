/*
 * Turns an order's amounts into rows that pair a display text with a signed Money value, so the
 * same list serves the screen and the sum. Payment parts with is_show set name the payment method
 * and get no row; the others become deductions, or points that carry no money. An amount that
 * cannot be read as Money counts as zero.
 */
#include "Orders/OrderDetailAmounts.h"

#include "Orders/Models/OrderListMine.h"
#include "Orders/Models/OrderSInfo.h"

#include <cmath>

namespace {

Money orderAmountOf(const QVariant &value)
{
    return Money::fromVariant(value).value_or(Money());
}

Money orderAmountOf(double value)
{
    return Money::fromDouble(value).value_or(Money());
}

} // namespace

// Goods and freight get a row even at zero, tax and installment fee just above zero. Goods 750,
// freight 75 and a deduction of 10 give 750 + 75 - 10 = 815.
QList<OrderDetailAmounts::Row> OrderDetailAmounts::rows(const OrderListMine &order)
{
    QList<Row> out;
    const Money goods = orderAmountOf(order.zgoods_cost_amount);
    out.append({ Kind::Goods, QStringLiteral("商品金额："), QStringLiteral("¥") + goods.toString(), goods });
    const Money freight = orderAmountOf(order.payable_freight);
    out.append({ Kind::Freight, QStringLiteral("运费："), QStringLiteral("+ ¥ ") + freight.toString(), freight });
    // The import tax of a cross-border order is part of what was paid.
    const Money tax = orderAmountOf(order.tax_amount);
    if (tax > Money())
        out.append({ Kind::Tax, QStringLiteral("税费："), QStringLiteral("+ ¥") + tax.toString(), tax });
    for (const auto &part : order.payInfo) {
        // A shown part is how the rest was paid, so subtracting it would pull the sum below the
        // paid amount.
        if (!part || part->is_show)
            continue;
        const QString caption = QStringLiteral("%1：").arg(part->name);
        if (part->payment_id == pointsPaymentId) {
            out.append({ Kind::Points, caption, QString::number(part->amount, 'f', 0), Money() });
            continue;
        }
        const Money amount = orderAmountOf(part->amount);
        // The minus stands in the text and again in the money: the text is built from the positive
        // amount, while sum() needs the negative one.
        out.append({ Kind::Deduction, caption, QStringLiteral("- ¥") + amount.toString(), -amount });
    }
    const Money fee = orderAmountOf(order.stages_free);
    if (fee > Money())
        out.append({ Kind::StagesFee, QStringLiteral("分期手续费："), QStringLiteral("+ ¥") + fee.toString(), fee });
    return out;
}

// 80 points on a line of 2 pieces read "40积分" each; 75 points leave a remainder of 1, so no points
// are shown.
OrderDetailAmounts::LinePrice OrderDetailAmounts::linePrice(const OrderListMine &order, const OrderSInfo &line)
{
    const Money unit = orderAmountOf(line.real_price);
    LinePrice out { QStringLiteral("¥") + unit.toString(), QString() };
    // The points belong to a line only where the order has one; several lines share them in a
    // way the order does not say, and the amounts block shows their sum.
    if (order.goodsInfos.size() != 1 || line.goods_nums <= 0)
        return out;
    double points = 0;
    for (const auto &part : order.payInfo)
        if (part && part->payment_id == pointsPaymentId)
            points += part->amount;
    // Part amounts are doubles, so their sum is rounded to a whole number before the divisibility
    // test.
    const qint64 total = std::llround(points);
    if (total <= 0 || total % line.goods_nums != 0)
        return out;
    const QString each = QStringLiteral("%1积分").arg(total / line.goods_nums);
    if (unit.isZero())
        out.price = each;
    else
        out.points = QStringLiteral("+") + each;
    return out;
}

Money OrderDetailAmounts::sum(const QList<Row> &rows)
{
    Money total;
    for (const Row &row : rows)
        total += row.money;
    return total;
}

Money OrderDetailAmounts::paid(const OrderListMine &order)
{
    return orderAmountOf(order.order_amount);
}

// The result stays null when no part is shown, and OrderDetailViewV2 then leaves out its payment
// method label.
QString OrderDetailAmounts::method(const OrderListMine &order)
{
    QString name;
    for (const auto &part : order.payInfo)
        if (part && part->is_show)
            name = part->name;
    return name;
}
