// The customer pages' rules without a window: the row and header texts of a customer (missing
// parts, amounts read exactly), the three sorts of the loaded rows, and the paging of a list
// whose late replies must not repeat or misplace rows.
#include "TestMain.h"

#include "Shop/Setup/CustomerRules.h"
#include "Shop/Setup/PagedRows.h"

#include <QTest>

namespace {

// Sets just the three values that the sorts compare and leaves the other fields at their defaults.
std::shared_ptr<CustomInfo> customRow(int id, double amount, int count)
{
    auto info = std::make_shared<CustomInfo>();
    info->customId = id;
    info->order_amount = amount;
    info->order_count = count;
    return info;
}

// Reduces the rows to their ids in the present order, so that a failed comparison prints a
// readable list.
QList<int> customIds(const CustomInfoList &rows)
{
    QList<int> ids;
    for (const auto &row : rows)
        ids << row->customId;
    return ids;
}

} // namespace

// The rules are called directly with values made here, without a page or a server. The text tests
// compare whole strings, the sort tests compare the order of ids, and paging() plays requests and
// replies against PagedRows by hand, which lets it deliver them in an order that would be hard to
// force through a real exchange.
class tst_CustomRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowTexts_data();
    void rowTexts();
    void contactText_data();
    void contactText();
    void remarkText_data();
    void remarkText();
    void sorts_data();
    void sorts();
    void repeatedSortKeepsTheOrder();
    void paging();
};

void tst_CustomRules::rowTexts_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("profit");
    QTest::addColumn<QStringList>("lines"); // title, trade, profit, summary
    QTest::newRow("three orders")
        << "王芳" << "13900010002" << 3 << 120.5 << 12.05
        << QStringList { "王芳   13900010002", "共3笔交易   ￥120.50", "总利润：￥12.05", "成交订单3笔 共￥120.50元" };
    QTest::newRow("no orders") << "刘洋" << "13900010003" << 0 << 0.0 << 0.0
                               << QStringList { "刘洋   13900010003", "共0笔交易   ￥0.00", "总利润：￥0.00",
                                                "成交订单0笔 共￥0.00元" };
    // Both strings are null, and the title still keeps its three separating blanks. The sum 0.1 +
    // 0.2 is a little over 0.3 as a double and has to be shown as 0.30.
    QTest::newRow("no name or mobile") << QString() << QString() << 1 << 0.1 + 0.2 << 0.01
                                       << QStringList { "   ", "共1笔交易   ￥0.30", "总利润：￥0.01",
                                                        "成交订单1笔 共￥0.30元" };
    // Neither amount has an exact double: both are stored slightly below the written value.
    // Rounding the stored value to two decimals would give 1.00 and 2.67, so the expected 1.01 and
    // 2.68 require rounding by the decimal value as written.
    QTest::newRow("amount in floating point") << "张伟" << "1" << 2 << 1.005 << 2.675
                                              << QStringList { "张伟   1", "共2笔交易   ￥1.01", "总利润：￥2.68",
                                                               "成交订单2笔 共￥1.01元" };
}

void tst_CustomRules::rowTexts()
{
    QFETCH(QString, username);
    QFETCH(QString, mobile);
    QFETCH(int, count);
    QFETCH(double, amount);
    QFETCH(double, profit);
    QFETCH(QStringList, lines);
    CustomInfo info;
    info.username = username;
    info.mobile = mobile;
    info.order_count = count;
    info.order_amount = amount;
    info.zorder_profits = profit;
    // The four texts are compared as one list, so their order here must follow the order of the
    // lines column.
    QCOMPARE(QStringList({ CustomerRules::titleLine(info), CustomerRules::tradeLine(info),
                           CustomerRules::profitLine(info), CustomerRules::summaryText(info) }),
             lines);
}

void tst_CustomRules::contactText_data()
{
    QTest::addColumn<QStringList>("parts"); // province, city, area, address; "null" for none
    QTest::addColumn<QString>("text");
    QTest::newRow("all parts") << QStringList { "浙江省", "杭州市", "西湖区", "文三路 90 号" }
                               << "联系电话：139\n收货地址：浙江省杭州市西湖区文三路 90 号";
    // A missing province is left out and the rest moves up, with no gap and no word "null" in the
    // address.
    QTest::newRow("null province") << QStringList { "null", "北京市", "朝阳区", "建国路 8 号" }
                                   << "联系电话：139\n收货地址：北京市朝阳区建国路 8 号";
    // Without a street the whole address gives way to the fallback text, even though province,
    // city and area are known.
    QTest::newRow("null street") << QStringList { "广东省", "深圳市", "南山区", "null" }
                                 << "联系电话：139\n收货地址：该客户未设置具体地址";
    QTest::newRow("empty street") << QStringList { "广东省", "深圳市", "南山区", "" }
                                  << "联系电话：139\n收货地址：该客户未设置具体地址";
    QTest::newRow("everything null") << QStringList { "null", "null", "null", "null" }
                                     << "联系电话：139\n收货地址：该客户未设置具体地址";
    // The opposite case: a street is enough for an address, and the empty parts before it add
    // nothing.
    QTest::newRow("street only") << QStringList { "", "", "", "中山路 5 号" }
                                 << "联系电话：139\n收货地址：中山路 5 号";
}

void tst_CustomRules::contactText()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, text);
    CustomInfo info;
    info.mobile = QStringLiteral("139");
    // The pointers stand in the same order as the parts column: province, city, area, address.
    // Swapping two of them would put the values into the wrong fields without a compile error.
    QString *fields[] = { &info.province, &info.city, &info.area, &info.address };
    // The word "null" in the table becomes a null QString here, while "" stays an empty one, so
    // both kinds of missing part are tried.
    for (int i = 0; i < 4; ++i)
        *fields[i] = parts.at(i) == u"null" ? QString() : parts.at(i);
    QCOMPARE(CustomerRules::contactText(info), text);
}

void tst_CustomRules::remarkText_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QString() << "备注:未备注";
    QTest::newRow("empty") << "" << "备注:未备注";
    // Blanks alone, a line break included, count as no remark, just like a null or an empty note.
    QTest::newRow("blanks") << " \n " << "备注:未备注";
    QTest::newRow("a remark") << "老客户，周末送货" << "备注:老客户，周末送货";
}

void tst_CustomRules::remarkText()
{
    QFETCH(QString, note);
    QFETCH(QString, text);
    QCOMPARE(CustomerRules::remarkText(note), text);
}

void tst_CustomRules::sorts_data()
{
    // The sort is kept as an int in the table and cast back to the enum in sorts().
    QTest::addColumn<int>("sort");
    QTest::addColumn<QList<int>>("ids");
    // In server order: 1 (10.90, 2), 2 (10.20, 5), 3 (0.01, 2), 4 (120.50, 1), 5 (10.20, 0).
    QTest::newRow("by id, highest first") << int(CustomerRules::Sort::ById) << QList<int> { 5, 4, 3, 2, 1 };
    // Customers 2 and 5 both have 10.20 and keep their server order, with 1 (10.90) behind them.
    // Comparing whole yuan would make the three equal and leave 1 in front.
    QTest::newRow("by amount, fen count") << int(CustomerRules::Sort::ByAmount) << QList<int> { 3, 2, 5, 1, 4 };
    // The counts in this order are 0, 1, 2, 2 and 5. Customers 1 and 3 share the 2 and stay in
    // server order.
    QTest::newRow("by count") << int(CustomerRules::Sort::ByCount) << QList<int> { 5, 4, 1, 3, 2 };
}

void tst_CustomRules::sorts()
{
    QFETCH(int, sort);
    QFETCH(QList<int>, ids);
    CustomInfoList rows { customRow(1, 10.90, 2), customRow(2, 10.20, 5), customRow(3, 0.01, 2),
                          customRow(4, 120.50, 1), customRow(5, 10.20, 0) };
    // Sorts the list in place, so the ids are read from the same rows afterwards.
    CustomerRules::sort(rows, CustomerRules::Sort(sort));
    QCOMPARE(customIds(rows), ids);
}

void tst_CustomRules::repeatedSortKeepsTheOrder()
{
    CustomInfoList rows { customRow(7, 10.20, 1), customRow(3, 10.90, 1), customRow(9, 10.20, 1) };
    CustomerRules::sort(rows, CustomerRules::Sort::ByAmount);
    const QList<int> once = customIds(rows);
    // 7 and 9 share the amount 10.20 and keep their places, and 3 with 10.90 goes last. The second
    // sort must give the same again and not turn the direction round.
    QCOMPARE(once, QList<int>({ 7, 9, 3 }));
    CustomerRules::sort(rows, CustomerRules::Sort::ByAmount);
    QCOMPARE(customIds(rows), once);
    // All three counts are 1, so this sort has nothing to move. It starts from the order the
    // amounts left; going back to the first order would give 7, 3, 9.
    CustomerRules::sort(rows, CustomerRules::Sort::ByCount);
    QCOMPARE(customIds(rows), once); // equal counts keep their places
}

void tst_CustomRules::paging()
{
    using Rows = PagedRows<int>;
    using Outcome = Rows::Outcome;
    Rows rows;
    // Starting a load returns a ticket with the page to ask for, and receive() takes the ticket
    // back together with the rows. That is how a reply is matched to the load it belongs to.
    const auto first = rows.reload();
    QCOMPARE(first.page, 1);
    QCOMPARE(rows.receive(first, { 1, 2 }), Outcome::Replaced);
    const auto second = rows.loadMore();
    QCOMPARE(second.page, 2);
    // A reload starts before the next page answered: that page comes too late.
    const auto again = rows.reload();
    QCOMPARE(rows.receive(again, { 1, 2 }), Outcome::Replaced);
    // This ticket was made before the latest reload, so its rows are dropped. Accepting them would
    // put page 2 behind a list that has just been started again, and the next loadMore() would
    // bring the same rows once more.
    QCOMPARE(rows.receive(second, { 3, 4 }), Outcome::Stale);
    QCOMPARE(rows.rows, QList<int>({ 1, 2 }));
    // The next page after the reload is page 2 again; an empty one ends the list, and the
    // counter is not stepped back.
    QCOMPARE(rows.loadMore().page, 2);
    // The page 2 just asked for has not been answered, yet this call gives page 3: the counter
    // moves when a page is requested, not when it arrives.
    const auto third = rows.loadMore();
    QCOMPARE(third.page, 3);
    QCOMPARE(rows.receive(third, {}), Outcome::NoMore);
    QCOMPARE(rows.dataFrom, 3);
    // A reload from the counter the page holds (the opener's load).
    QCOMPARE(rows.reload(rows.dataFrom).page, 3);
}

MALL_TEST_MAIN(tst_CustomRules)
#include "tst_CustomRules.moc"
