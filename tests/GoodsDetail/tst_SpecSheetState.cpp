// The widget-free state under the buy panels: the choice read as key, titles and product, its
// price with and without spec groups, the quantity checks and the confirm's first checks.
#include "TestMain.h"

#include "GoodsDetail/Models/SpeInfo.h"
#include "GoodsDetail/SpecSheetState.h"

#include <QTest>

namespace {

// A product: id, stock and "group id=value" entries.
std::shared_ptr<ProductInfo> stateProduct(const QString &id, const QString &stock, const QStringList &entries,
                                          const QString &price = QString())
{
    auto p = std::make_shared<ProductInfo>();
    p->productid = id;
    p->store_nums = stock;
    p->cost_price = price;
    for (const QString &entry : entries) {
        auto spec = std::make_shared<SpeInfo>();
        // The text before the first "=" is the group id and all that follows is the value, so
        // "31=红" gives id 31 and value 红.
        spec->speInfoId = entry.section(u'=', 0, 0).toInt();
        spec->value = entry.section(u'=', 1);
        p->spec_array.append(spec);
    }
    return p;
}

// Goods 31 颜色 {红, 蓝} and 32 尺码 {S, M, …}; products by the entries given; "price" by key.
std::shared_ptr<PutawayInfo> stateGoods(const QStringList &sizes, const ProductInfoList &products,
                                        const QVariantMap &price)
{
    auto goods = std::make_shared<PutawayInfo>();
    QVariantList spec;
    // Without sizes the "spec" list is still there but empty. That makes goods without groups,
    // which differs from goods with no "show" at all, the case headerOnly() starts with.
    if (!sizes.isEmpty()) {
        spec << QVariantMap { { "id", 31 }, { "name", "颜色" }, { "value", QStringList { "红", "蓝" } } };
        spec << QVariantMap { { "id", 32 }, { "name", "尺码" }, { "value", sizes } };
    }
    goods->show = QVariantMap { { "spec", spec }, { "price", price } };
    goods->products = products;
    return goods;
}

using Taps = QList<QPair<int, int>>; // group id, position

} // namespace

// The macro specialises a Qt template, so it stands at global scope, after the anonymous namespace
// has closed. Taps is used as a column type in the data tables.
Q_DECLARE_METATYPE(Taps)

class tst_SpecSheetState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choice_data();
    void choice();
    void headerOnly();
    void quantity_data();
    void quantity();
    void stockFallback_data();
    void stockFallback();
    void confirmRefusals_data();
    void confirmRefusals();
};

void tst_SpecSheetState::choice_data()
{
    QTest::addColumn<QStringList>("sizes"); // empty: no groups
    QTest::addColumn<ProductInfoList>("products");
    QTest::addColumn<Taps>("taps");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("keyComplete");
    QTest::addColumn<bool>("everyChosen");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("matched"); // product id, empty for none
    QTest::addColumn<QString>("price"); // empty for none
    QTest::addColumn<QString>("unchosen");

    // Product 2 has a stock of 0 on purpose: the rows below still expect it as the match, so
    // matching does not look at the stock.
    const ProductInfoList two { stateProduct("1", "5", { "31=红", "32=S" }), stateProduct("2", "0", { "31=蓝", "32=M" }) };
    QTest::newRow("first values") << QStringList { "S", "M" } << two << Taps { { 31, 0 }, { 32, 0 } } << "11" << true
                                  << true << "红S" << "1" << "12.50" << "";
    // A second tap in a group overwrites the first, so four taps leave the two-digit key "22". The
    // price map has no entry for "22", hence no price although product 2 matches.
    QTest::newRow("a value replaced, never cleared")
        << QStringList { "S", "M" } << two << Taps { { 31, 0 }, { 32, 0 }, { 31, 1 }, { 32, 1 } } << "22" << true << true
        << "蓝M" << "2" << "" << "";
    // Matching compares the chosen groups only: with M tapped and the colour open, product 2
    // already agrees. The key holds just the digit of the chosen group, the position plus one, so
    // position 1 gives "2".
    QTest::newRow("one group open") << QStringList { "S", "M" } << two << Taps { { 32, 1 } } << "2" << false << false
                                    << "M" << "2" << "" << "颜色";
    // Price and product are looked up separately. Key "12" has a price of 19.99 in the map even
    // though no product carries 红 with M.
    QTest::newRow("no product agrees") << QStringList { "S", "M" } << two << Taps { { 31, 0 }, { 32, 1 } } << "12"
                                       << true << true << "红M" << "" << "19.99" << "";
    // A tenth value writes two digits: chosen, yet the key has one character too many.
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QString::number(i);
    // Positions 0 and 9 write "1" and "10", which makes "110", three characters for two groups. So
    // IsAllSelected() says no while everyGroupChosen() says yes, and the product is still matched
    // by its values.
    QTest::newRow("tenth value") << ten << ProductInfoList { stateProduct("9", "5", { "31=红", "32=10" }) }
                                 << Taps { { 31, 0 }, { 32, 9 } } << "110" << false << true << "红10" << "9" << ""
                                 << "";
    // With no groups there is nothing to tap: the empty key counts as complete, the first product
    // is the choice, and the price is that product's cost_price instead of an entry in the price
    // map.
    QTest::newRow("no groups: the first product at its price")
        << QStringList() << ProductInfoList { stateProduct("7", "3", {}, "599.99"), stateProduct("8", "3", {}, "1.00") }
        << Taps() << "" << true << true << "" << "7" << "599.99" << "";
    QTest::newRow("no groups, no price of its own") << QStringList() << ProductInfoList { stateProduct("7", "3", {}) }
                                                    << Taps() << "" << true << true << "" << "7" << "" << "";
}

void tst_SpecSheetState::choice()
{
    QFETCH(QStringList, sizes);
    QFETCH(ProductInfoList, products);
    QFETCH(Taps, taps);
    SpecSheetState state;
    QVERIFY(state.takeGoods(stateGoods(sizes, products, { { "11", "12.50" }, { "12", "19.99" } })));
    QCOMPARE(state.withoutGroups(), sizes.isEmpty());
    // Before any tap the first product is already set as productInfo, whether or not it will agree
    // with the later choice.
    QCOMPARE(state.productInfo, products.first());
    // The order of the taps matters, because a later tap in the same group replaces the earlier
    // one.
    for (const auto &[group, position] : taps)
        state.choose(group, position);
    QTEST(state.getSelectID(), "key");
    QTEST(state.IsAllSelected(), "keyComplete");
    QTEST(state.everyGroupChosen(), "everyChosen");
    QTEST(state.getSelectName(), "names");
    const auto matched = state.MatchProduct();
    QTEST(matched ? matched->productid : QString(), "matched");
    const auto price = state.choicePrice();
    QTEST(price ? price->toString() : QString(), "price");
    QTEST(state.firstUnchosen().value_or(QString()), "unchosen");
}

void tst_SpecSheetState::headerOnly()
{
    SpecSheetState state;
    auto goods = std::make_shared<PutawayInfo>();
    QVERIFY(!state.takeGoods(goods)); // no "show": the header only
    // The goods are kept even when takeGoods() returns false, so a caller can still fill the
    // header from them.
    QVERIFY(state.putawayInfo);
    // Groups without a product: none to choose in, and nothing is the choice.
    goods = stateGoods({ "S" }, {}, {});
    QVERIFY(state.takeGoods(goods));
    QVERIFY(state.properties.isEmpty());
    // The list of groups is empty here, yet the goods do not count as goods without groups. Code
    // that tells the two apart has to ask withoutGroups() and not look at properties alone.
    QVERIFY(!state.withoutGroups());
    QVERIFY(!state.productInfo);
    // The quantity "1" passes and there is no group to name as missing, so the refusal left is the
    // one for the product.
    QCOMPARE(state.confirmRefusal(QStringLiteral("1")), SpecSheetState::Refusal::NoProduct);
}

void tst_SpecSheetState::quantity_data()
{
    QTest::addColumn<QString>("stock"); // empty: no product
    QTest::addColumn<int>("xgnum"); // 0: not limited
    QTest::addColumn<int>("bought");
    QTest::addColumn<QString>("cap"); // the unit price under a 1000.00 cap; empty: none
    QTest::addColumn<bool>("zeroShowsOne");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("newField");
    QTest::addColumn<QStringList>("newHistory");
    // quantity() hands in a current count of 4. In the rows that leave the field empty, or start
    // from an empty or zero field, a 4 here means that the old count was kept.
    QTest::addColumn<int>("newCount");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("capAlert");
    const QStringList none;
    QTest::newRow("within everything") << "50" << 0 << 0 << "" << false << "3" << QStringList { "3" } << "3"
                                       << QStringList { "3" } << 3 << "" << true << false;
    // There is no product in this row, so the ceiling of 999 holds without any stock to compare
    // with.
    QTest::newRow("above 999") << "" << 0 << 0 << "" << false << "1000" << none << "999" << none << 999
                               << "单品购买不能超过999台" << true << false;
    // The last history entry is the rejected input itself. It is dropped first, and the entry
    // before it is used: {4, 8} becomes {4}, and 4 fits the stock of 5.
    QTest::newRow("above the stock: the history's entry before") << "5" << 0 << 0 << "" << false << "8"
                                                                 << QStringList { "4", "8" } << "4" << QStringList { "4" }
                                                                 << 4 << "购买数量超过范围" << true << false;
    QTest::newRow("above the stock, a zero entry before: 1") << "5" << 0 << 0 << "" << false << "8"
                                                             << QStringList { "0", "8" } << "1" << QStringList { "0" }
                                                             << 1 << "购买数量超过范围" << true << false;
    // Dropping "10" leaves 3, still above the stock of 2, so the field gets 2. The history keeps
    // its "3" and is not rewritten to match the field.
    QTest::newRow("above the stock, the entry before above it too: the stock")
        << "2" << 0 << 0 << "" << false << "10" << QStringList { "3", "10" } << "2" << QStringList { "3" } << 2
        << "购买数量超过范围" << true << false;
    QTest::newRow("above the stock, no entry before: 1") << "5" << 0 << 0 << "" << false << "8" << QStringList { "8" }
                                                         << "1" << none << 1 << "购买数量超过范围" << true << false;
    QTest::newRow("stock fall-back within the cap") << "5" << 0 << 0 << "100.00" << true << "8"
                                                    << QStringList { "7", "8" } << "5" << QStringList { "7" } << 5
                                                    << "购买数量超过范围" << true << false;
    // The checks run one after the other on the corrected value. Stock turns 8 into 5, but 5 ×
    // 400.00 is 2000.00, so the cap brings it down to 2, for 800.00. Here the history is rewritten
    // to 2 as well, and both the toast and the alert are reported.
    QTest::newRow("stock fall-back above the cap: the most within it")
        << "5" << 0 << 0 << "400.00" << true << "8" << QStringList { "7", "8" } << "2" << QStringList { "2" } << 2
        << "购买数量超过范围" << true << true;
    // The stock check falls back to 3, but a single piece at 1200.00 is over the cap already. No
    // quantity can be offered, so field and history end up empty and the count stays as it was.
    QTest::newRow("stock fall-back, not one piece within the cap: the field empty")
        << "5" << 0 << 0 << "1200.00" << true << "8" << QStringList { "3", "8" } << "" << none << 4
        << "购买数量超过范围" << true << true;
    QTest::newRow("no stock: no stock check") << "0" << 0 << 0 << "" << false << "8" << none << "8" << none << 8 << ""
                                              << true << false;
    // The allowance is the limit minus what was bought before: 3 - 1 leaves 2, so a typed 3
    // becomes 2.
    QTest::newRow("limit against the bought pieces") << "50" << 3 << 1 << "" << false << "3" << none << "2" << none
                                                     << 2 << "超过限购数量" << true << false;
    // 2 - 2 leaves nothing, but the field does not drop to 0; it keeps 1 and the toast tells about
    // the limit.
    QTest::newRow("exhausted allowance keeps 1") << "50" << 2 << 2 << "" << false << "1" << none << "1" << none << 1
                                                 << "超过限购数量" << true << false;
    QTest::newRow("cap: back to the entry before") << "50" << 0 << 0 << "500.00" << true << "3"
                                                   << QStringList { "2", "3" } << "2" << QStringList { "2" } << 2 << ""
                                                   << true << true;
    // 4 × 368.00 is 1472.00, so the earlier entry fails too. Two pieces cost 736.00 and three
    // 1104.00, which makes 2 the most that fits, and it replaces the 4 in the history.
    QTest::newRow("cap: the entry before is too many as well") << "50" << 0 << 0 << "368.00" << true << "5"
                                                               << QStringList { "4", "5" } << "2" << QStringList { "2" }
                                                               << 2 << "" << true << true;
    // One piece at 600.00 would fit, yet without an earlier entry the field is emptied and not set
    // to 1. This differs from the stock check, which falls back to 1.
    QTest::newRow("cap: no entry before leaves the field empty") << "50" << 0 << 0 << "600.00" << true << "2"
                                                                 << QStringList { "2" } << "" << none << 4 << "" << true
                                                                 << true;
    // 4 × 250.00 is exactly the cap, which still counts as within it.
    QTest::newRow("cap: 1000.00 passes") << "50" << 0 << 0 << "250.00" << true << "4" << none << "4" << none << 4 << ""
                                         << true << false;
    QTest::newRow("empty field: nothing") << "50" << 0 << 0 << "" << false << "" << none << "" << none << 4 << ""
                                          << false << false;
    QTest::newRow("zero: nothing") << "50" << 0 << 0 << "" << false << "0" << none << "0" << none << 4 << "" << false
                                   << false;
    // Only the shown text changes: the field reads 1 while the count stays at 4, and changed is
    // true so that the field gets updated.
    QTest::newRow("zero shows 1, the count kept") << "50" << 0 << 0 << "" << true << "0" << none << "1" << none << 4
                                                  << "" << true << false;
}

void tst_SpecSheetState::quantity()
{
    QFETCH(QString, stock);
    QFETCH(int, xgnum);
    QFETCH(int, bought);
    QFETCH(QString, cap);
    QFETCH(bool, zeroShowsOne);
    QFETCH(QString, field);
    QFETCH(QStringList, history);
    auto product = stock.isEmpty() ? nullptr : stateProduct("1", stock, {});
    if (product) {
        product->xgnum = xgnum;
        product->buyCount = bought;
    }
    SpecSheetState::QuantityRules rules;
    rules.limited = xgnum > 0;
    rules.zeroShowsOne = zeroShowsOne;
    // The cap is 100000 fen, that is 1000.00. The parsed unit price is dereferenced at once, so
    // each non-empty "cap" in the table has to be readable as an amount.
    if (!cap.isEmpty())
        rules.amountCap = SpecSheetState::AmountCap { *Money::fromText(cap), Money::fromFen(100000) };
    const auto check = SpecSheetState::checkQuantity(field, history, 4, product, rules);
    QTEST(check.fieldText, "newField");
    QTEST(check.history, "newHistory");
    QTEST(check.count, "newCount");
    QTEST(check.toast, "toast");
    QTEST(check.changed, "changed");
    QTEST(check.customsAlert, "capAlert");
}

// Here the history is passed as it stands after the rejected input has been dropped, so its last
// entry is the candidate. The result is that entry, held to the stock and never below 1 in these
// rows.
void tst_SpecSheetState::stockFallback_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("quantity");
    QTest::newRow("the last entry within the stock") << QStringList { "9", "3" } << 5 << 3;
    QTest::newRow("the last entry above the stock: the stock") << QStringList { "3" } << 2 << 2;
    QTest::newRow("no entry: 1") << QStringList() << 5 << 1;
    QTest::newRow("a zero entry: 1") << QStringList { "0" } << 5 << 1;
    QTest::newRow("an empty entry: 1") << QStringList { "" } << 5 << 1;
    QTest::newRow("no stock: still 1") << QStringList { "4" } << 0 << 1;
}

void tst_SpecSheetState::stockFallback()
{
    QFETCH(QStringList, history);
    QFETCH(int, stock);
    QTEST(SpecSheetState::stockFallback(history, stock), "quantity");
}

void tst_SpecSheetState::confirmRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<Taps>("taps");
    // The enum travels through the table as an int, and confirmRefusals() casts its result the
    // same way before comparing.
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("text");
    // Both groups are open as well in this row, so it pins the order: the quantity is asked about
    // before the groups.
    QTest::newRow("no quantity before anything") << "" << Taps() << int(SpecSheetState::Refusal::NoQuantity)
                                                 << "请输入您需要购买的数量!";
    QTest::newRow("zero") << "0" << Taps { { 31, 0 }, { 32, 0 } } << int(SpecSheetState::Refusal::NoQuantity)
                          << "请输入您需要购买的数量!";
    // The text names the first group still open, which is why refusalText() is asked of the state
    // that holds the choice.
    QTest::newRow("a group open") << "1" << Taps { { 31, 0 } } << int(SpecSheetState::Refusal::GroupMissing)
                                  << "请先选择尺码";
    QTest::newRow("no product") << "1" << Taps { { 31, 0 }, { 32, 1 } } << int(SpecSheetState::Refusal::NoProduct)
                                << "请选择产品!";
    QTest::newRow("goes ahead") << "2" << Taps { { 31, 0 }, { 32, 0 } } << int(SpecSheetState::Refusal::None) << "";
}

void tst_SpecSheetState::confirmRefusals()
{
    QFETCH(QString, field);
    QFETCH(Taps, taps);
    SpecSheetState state;
    // The price map is left empty, so the row that goes ahead also shows that these first checks
    // do not ask for a price.
    state.takeGoods(stateGoods({ "S", "M" }, { stateProduct("1", "5", { "31=红", "32=S" }) }, {}));
    for (const auto &[group, position] : taps)
        state.choose(group, position);
    const auto refusal = state.confirmRefusal(field);
    QTEST(int(refusal), "refusal");
    QTEST(state.refusalText(refusal), "text");
}

MALL_TEST_GUILESS_MAIN(tst_SpecSheetState)
#include "tst_SpecSheetState.moc"
