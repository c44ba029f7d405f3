#pragma once

#include "Common/Money.h"

#include <QList>
#include <QString>

class OrderListMine;
class OrderSInfo;

// The money rows of an order's detail, in their order: goods, freight, the import tax, the
// deductions of the payment parts, the installment fee. Each row says what it adds to or takes
// from the paid amount (`order_amount`), so that the rows add up to it. A points part counts
// points, not yuan: it shows as points and takes no money.
class OrderDetailAmounts
{
public:
    OrderDetailAmounts() = delete;

    enum class Kind { Goods, Freight, Tax, Deduction, Points, StagesFee };
    struct Row
    {
        Kind kind = Kind::Goods;
        QString caption; // "商品金额："
        QString value;   // "¥750.00", "+ ¥75.00", "- ¥10.00", "40"
        Money money;     // what the row adds to the paid amount (negative: takes from it)
    };

    // The payment part that counts points.
    static constexpr int pointsPaymentId = 15;

    static QList<Row> rows(const OrderListMine &order);

    // A goods line's price as its row shows it: the unit price paid and, for the one line of an
    // order paid partly or wholly in points, the points of one piece ("+40积分" under "¥2.50"; a
    // line paid in points alone reads "40积分" with no second line).
    struct LinePrice
    {
        QString price;
        QString points; // empty: no points line
    };
    static LinePrice linePrice(const OrderListMine &order, const OrderSInfo &line);
    static Money sum(const QList<Row> &rows);
    static Money paid(const OrderListMine &order);
    // The name of the payment method (the part with `is_show` set; the last wins), or a null text.
    static QString method(const OrderListMine &order);
};
