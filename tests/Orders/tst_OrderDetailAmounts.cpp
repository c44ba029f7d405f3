// The money rows of an order's detail over the kinds of order the mall keeps, read from the
// detail reply as the mall sends it: every kind's rows add up to what was paid, the import tax
// has its row and a points part counts points.
#include "TestMain.h"

#include "Network/ReplyDecoder.h"
#include "Orders/Models/OrderListMine.h"
#include "Orders/OrderDetailAmounts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

// A payment part as the mall sends it.
QJsonObject amountsPart(int id, const QString &name, double amount, bool shown = false)
{
    // The shown flag decides where a part ends up: a part with it set names the payment method and
    // gets no row, while one without it becomes a row of its own.
    return { { QStringLiteral("payment_id"), id }, { QStringLiteral("name"), name },
             { QStringLiteral("amount"), amount }, { QStringLiteral("is_show"), shown } };
}

// An order of the detail reply with the required fields and these amounts.
QJsonObject amountsOrder(double goods, double freight, double paid, const QJsonArray &pays, const QJsonObject &more = {})
{
    // The goods amount goes into payable_amount and the paid one into order_amount. The tax and
    // instalment fields are left out here, so a test that needs them passes them in more.
    QJsonObject order { { QStringLiteral("order_no"), QStringLiteral("201612200001") },
                        { QStringLiteral("status"), 2 },
                        { QStringLiteral("pay_status"), 1 },
                        { QStringLiteral("distribution_status"), 0 },
                        { QStringLiteral("user_id"), 1001 },
                        { QStringLiteral("payable_freight"), freight },
                        { QStringLiteral("zorder_profits"), 0 },
                        { QStringLiteral("order_amount"), paid },
                        { QStringLiteral("payable_amount"), goods },
                        { QStringLiteral("zgoods_cost_amount"), goods },
                        { QStringLiteral("invoice"), 0 },
                        { QStringLiteral("zusertype"), 0 },
                        { QStringLiteral("pay"), pays } };
    // insert() replaces a key that is already there, so more can override a default as well as add
    // a field.
    for (auto it = more.begin(); it != more.end(); ++it)
        order.insert(it.key(), it.value());
    return order;
}

// A goods line as the mall sends it.
QJsonObject amountsLine(double price, int pieces)
{
    return { { QStringLiteral("goods_id"), 100100 }, { QStringLiteral("name"), QStringLiteral("积分好礼") },
             { QStringLiteral("real_price"), price }, { QStringLiteral("goods_nums"), pieces } };
}

// Wraps the order in a successful reply and decodes it, so the tests read records built by
// ReplyDecoder and not by hand. A reply that does not decode to this type gives an empty list,
// which callers rule out by checking the size before first().
OrderListMineList amountsDecoded(const QJsonObject &order)
{
    const QJsonObject reply { { QStringLiteral("Code"), QStringLiteral("0000") }, { QStringLiteral("Message"), QStringLiteral("成功") },
                              { QStringLiteral("Data"), QJsonArray { order } } };
    return ReplyDecoder::decode(1, QJsonValue(reply), true).data.value<OrderListMineList>();
}

} // namespace

// Tests the OrderDetailAmounts functions without a page or a server. Both tests take JSON from
// their data rows, decode it into an order record and compare the texts made from it. One covers
// the rows of the whole order, the other the price beside each goods line.
class tst_OrderDetailAmounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsAddUpToThePaid_data();
    void rowsAddUpToThePaid();
    void goodsLinePrice_data();
    void goodsLinePrice();
};

// Each data row gives an order, its expected rows in order, the paid amount and the method. The
// amounts are chosen so that the rows really add up, because the test also compares their sum with
// the paid amount.
void tst_OrderDetailAmounts::rowsAddUpToThePaid_data()
{
    QTest::addColumn<QJsonObject>("order");
    QTest::addColumn<QStringList>("rows"); // caption and value of each row
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("method");
    // Amount 0 with the shown flag: it yields the method's name and must not add a row.
    const QJsonObject alipay = amountsPart(2, QStringLiteral("支付宝"), 0, true);

    QTest::newRow("plain, freight, paid by Alipay")
        << amountsOrder(49.21, 10, 59.21, { amountsPart(2, QStringLiteral("支付宝"), 59.21, true) })
        << QStringList { "商品金额：¥49.21", "运费：+ ¥ 10.00" } << "59.21" << "支付宝";
    // 49.21 + 10 - 5 - 3 = 51.21.
    QTest::newRow("plain, balance and coupon")
        << amountsOrder(49.21, 10, 51.21,
                        { amountsPart(3, QStringLiteral("余额抵扣"), 5), amountsPart(7, QStringLiteral("优惠券"), 3), alipay })
        << QStringList { "商品金额：¥49.21", "运费：+ ¥ 10.00", "余额抵扣：- ¥5.00", "优惠券：- ¥3.00" } << "51.21"
        << "支付宝";
    // 750 + 75 - 10 = 815. The ticket is not marked as shown, so the method stays empty.
    QTest::newRow("cross-border with its import tax and a gold ticket")
        << amountsOrder(750, 0, 815, { amountsPart(8, QStringLiteral("金票抵扣"), 10) },
                        { { QStringLiteral("tax_amount"), 75 } })
        << QStringList { "商品金额：¥750.00", "运费：+ ¥ 0.00", "税费：+ ¥75.00", "金票抵扣：- ¥10.00" } << "815.00"
        << QString();
    // A tax of 0 gives no row, the same result as the next case, where the field is absent.
    // Freight differs: its row stays at 0.00.
    QTest::newRow("cross-border, the tax waived")
        << amountsOrder(320, 0, 320, { alipay }, { { QStringLiteral("tax_amount"), 0 } })
        << QStringList { "商品金额：¥320.00", "运费：+ ¥ 0.00" } << "320.00" << "支付宝";
    QTest::newRow("a reply without the tax field") << amountsOrder(36.5, 10, 46.5, {})
                                                   << QStringList { "商品金额：¥36.50", "运费：+ ¥ 10.00" } << "46.50"
                                                   << QString();
    // The 500 has neither yuan sign nor minus and is left out of the sum, so the goods' 20.00 is
    // still what was paid.
    QTest::newRow("points and cash: the points are no yuan")
        << amountsOrder(20, 0, 20, { amountsPart(15, QStringLiteral("积分"), 500) })
        << QStringList { "商品金额：¥20.00", "运费：+ ¥ 0.00", "积分：500" } << "20.00" << QString();
    QTest::newRow("points only")
        << amountsOrder(0, 0, 0, { amountsPart(15, QStringLiteral("积分"), 40) })
        << QStringList { "商品金额：¥0.00", "运费：+ ¥ 0.00", "积分：40" } << "0.00" << QString();
    // The ticket may exceed the goods amount, as it also covers freight: 25 + 10 - 30 = 5.
    QTest::newRow("gold tickets and the rest to pay")
        << amountsOrder(25, 10, 5, { amountsPart(8, QStringLiteral("金票抵扣"), 30) })
        << QStringList { "商品金额：¥25.00", "运费：+ ¥ 10.00", "金票抵扣：- ¥30.00" } << "5.00" << QString();
    QTest::newRow("pocket money")
        << amountsOrder(33.3, 0, 21.96, { amountsPart(4, QStringLiteral("私房钱抵扣"), 11.34) })
        << QStringList { "商品金额：¥33.30", "运费：+ ¥ 0.00", "私房钱抵扣：- ¥11.34" } << "21.96" << QString();
    QTest::newRow("pocket money only, nothing left to pay")
        << amountsOrder(19.9, 0, 0, { amountsPart(4, QStringLiteral("私房钱抵扣"), 19.9) })
        << QStringList { "商品金额：¥19.90", "运费：+ ¥ 0.00", "私房钱抵扣：- ¥19.90" } << "0.00" << QString();
    // stages_free is a charge and so carries a plus: 699 + 20.97 = 719.97.
    QTest::newRow("installments: the fee is added")
        << amountsOrder(699, 0, 719.97, { alipay }, { { QStringLiteral("stages_free"), 20.97 } })
        << QStringList { "商品金额：¥699.00", "运费：+ ¥ 0.00", "分期手续费：+ ¥20.97" } << "719.97" << "支付宝";
}

void tst_OrderDetailAmounts::rowsAddUpToThePaid()
{
    QFETCH(QJsonObject, order);
    QFETCH(QStringList, rows);
    QFETCH(QString, paid);
    QFETCH(QString, method);
    const QJsonObject reply { { QStringLiteral("Code"), QStringLiteral("0000") }, { QStringLiteral("Message"), QStringLiteral("成功") },
                              { QStringLiteral("Data"), QJsonArray { order } } };
    const ReplyDecoder::Result decoded = ReplyDecoder::decode(1, QJsonValue(reply), true);
    const auto list = decoded.data.value<OrderListMineList>();
    QCOMPARE(list.size(), 1);
    // The record belongs to the list, so the list has to stay alive as long as this reference is
    // used.
    const OrderListMine &record = *list.first();

    const QList<OrderDetailAmounts::Row> shown = OrderDetailAmounts::rows(record);
    QStringList texts;
    for (const OrderDetailAmounts::Row &row : shown)
        texts << row.caption + row.value;
    QCOMPARE(texts, rows);
    QCOMPARE(OrderDetailAmounts::paid(record).toString(), paid);
    // The rows are summed on their own and compared with the order's paid amount, so a missing row
    // or a wrong sign shows up here even if the expected texts were wrong too.
    QCOMPARE(OrderDetailAmounts::sum(shown), OrderDetailAmounts::paid(record));
    QCOMPARE(OrderDetailAmounts::method(record), method);
}

// Points come as one part for the whole order, and the line shows them per piece. Each goods line
// adds two strings to the expected list, price and points, with an empty string where there are no
// points to show.
void tst_OrderDetailAmounts::goodsLinePrice_data()
{
    QTest::addColumn<QJsonArray>("lines");
    QTest::addColumn<QJsonArray>("pays");
    QTest::addColumn<QStringList>("shown"); // price and points line of each goods line
    const QJsonArray forty { amountsPart(15, QStringLiteral("积分"), 40) };
    QTest::newRow("cash and points") << QJsonArray { amountsLine(2.5, 1) } << forty << QStringList { "¥2.50", "+40积分" };
    // 80 points over 2 pieces give 40 for one.
    QTest::newRow("cash and points, two pieces")
        << QJsonArray { amountsLine(2.5, 2) } << QJsonArray { amountsPart(15, QStringLiteral("积分"), 80) }
        << QStringList { "¥2.50", "+40积分" };
    // With no cash price the points move into the price's place, lose their plus and leave the
    // second text empty.
    QTest::newRow("points only") << QJsonArray { amountsLine(0, 1) } << forty << QStringList { "40积分", "" };
    QTest::newRow("points as the payment method")
        << QJsonArray { amountsLine(0, 1) } << QJsonArray { amountsPart(15, QStringLiteral("积分"), 40, true) }
        << QStringList { "40积分", "" };
    QTest::newRow("no points") << QJsonArray { amountsLine(68, 2) }
                               << QJsonArray { amountsPart(2, QStringLiteral("支付宝"), 136, true) }
                               << QStringList { "¥68.00", "" };
    // 40 points over 3 pieces is no whole number, so the line shows its cash price alone.
    QTest::newRow("points that no piece count divides")
        << QJsonArray { amountsLine(2.5, 3) } << forty << QStringList { "¥2.50", "" };
    // One points part cannot be assigned between two lines, so neither of them shows points.
    QTest::newRow("two lines: the points stay in the amounts")
        << QJsonArray { amountsLine(2.5, 1), amountsLine(3, 1) } << forty << QStringList { "¥2.50", "", "¥3.00", "" };
}

void tst_OrderDetailAmounts::goodsLinePrice()
{
    QFETCH(QJsonArray, lines);
    QFETCH(QJsonArray, pays);
    // The lines enter through more as the goods field. The order's own 2.5 stays the same in every
    // case, since the expected texts depend on the lines and the parts.
    const auto list = amountsDecoded(amountsOrder(2.5, 0, 2.5, pays, { { QStringLiteral("goods"), lines } }));
    QCOMPARE(list.size(), 1);
    const OrderListMine &record = *list.first();
    QCOMPARE(record.goodsInfos.size(), lines.size());
    QStringList shown;
    for (const auto &line : record.goodsInfos) {
        // The whole record is passed along with the line because the points sit in the order's
        // payment parts.
        const OrderDetailAmounts::LinePrice price = OrderDetailAmounts::linePrice(record, *line);
        shown << price.price << price.points;
    }
    QTEST(shown, "shown");
}

MALL_TEST_MAIN(tst_OrderDetailAmounts)
#include "tst_OrderDetailAmounts.moc"
