// The points buy panel's rules: price kinds and totals in exact fen and whole points, the OK
// button's states, the refusals of "确定" in their order and the order line it builds.
#include "TestMain.h"

#include "Cart/Models/MyShoppingCartModel.h"
#include "Checkout/Models/PostageModel.h"
#include "GoodsDetail/BuyViewRules.h"
#include "Points/ScoreGoodsBuyRules.h"

#include <QTest>

using namespace ScoreGoodsBuyRules;

// Registers the enum with Qt's type system so that it can be a column of the test table in
// refusalsInOrder and be fetched from there.
Q_DECLARE_METATYPE(ScoreGoodsBuyRules::Refusal)

namespace {

// The four prices are, in order: points when paying with points only, points of the mixed kind,
// cash of the mixed kind, and the cash price. With 100, 40, 2.5 and 12.5 a piece costs 100 points,
// 40 points and 2.50 yuan, or 12.50 yuan.
ProductInfo pointsBuyProduct(const QVariant &zi, const QVariant &zim, const QVariant &zmi, const QVariant &zm,
                             const QString &stock = QStringLiteral("5"))
{
    ProductInfo p;
    p.productid = QStringLiteral("770301");
    p.zintegral = zi;
    p.zintegral_money = zim;
    p.zmoney_integral = zmi;
    p.zmoney = zm;
    // Stock is a text, as the model holds it, which lets okButtonStates pass values such as "abc"
    // and "-2". The fields below are fixed; the postage and order line tests compare their results
    // with them.
    p.store_nums = stock;
    p.vendor_id = 1;
    p.virtual_amount = QStringLiteral("0.00");
    p.postage_amount = 10;
    p.free_amount = QStringLiteral("99.00");
    p.postage_desc = QStringLiteral("满99元包邮");
    p.vendor_name = QStringLiteral("茗香旗舰店");
    p.vendor_logo = QStringLiteral("logo.png");
    return p;
}

} // namespace

// These tests call the rule functions directly with hand-made products, so a wrong total or title
// can be told apart from a fault in the panel's widgets or in loading.
class tst_ScoreGoodsBuyRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totalsByKind_data();
    void totalsByKind();
    void kindTitles_data();
    void kindTitles();
    void numbersAsGiven_data();
    void numbersAsGiven();
    void okButtonStates_data();
    void okButtonStates();
    void selectionKeyAndCompleteness_data();
    void selectionKeyAndCompleteness();
    void matchingProducts_data();
    void matchingProducts();
    void refusalsInOrder_data();
    void refusalsInOrder();
    void orderLineByKind_data();
    void orderLineByKind();
    void postageFromProduct();
    void quantityTyping_data();
    void quantityTyping();
};

// Each row gives two expected texts from the same sum. They differ in the ¥ before the cash
// amount, which the second form adds; the amounts must be equal.
void tst_ScoreGoodsBuyRules::totalsByKind_data()
{
    QTest::addColumn<QVariant>("zi");
    QTest::addColumn<QVariant>("zim");
    QTest::addColumn<QVariant>("zmi");
    QTest::addColumn<QVariant>("zm");
    QTest::addColumn<PriceKind>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keystrokeText");
    QTest::newRow("cash 3 × 12.50") << QVariant(100) << QVariant(40) << QVariant(2.5) << QVariant(12.5) << PriceKind::Cash << 3
                                    << "人民币：37.50元\n积   分：0" << "人民币：¥37.50元\n积   分：0";
    // A kind ignores the prices of the others: the cash line shows 0.00 although this product has
    // a cash price.
    QTest::newRow("points only 3 × 100") << QVariant(100) << QVariant(40) << QVariant(2.5) << QVariant(12.5)
                                         << PriceKind::PointsOnly << 3 << "人民币：0.00元\n积   分：300"
                                         << "人民币：¥0.00元\n积   分：300";
    // Both parts are multiplied: 3 × 2.50 = 7.50 yuan and 3 × 40 = 120 points.
    QTest::newRow("points and cash 3 × (2.50 + 40)") << QVariant(100) << QVariant(40) << QVariant(2.5) << QVariant(12.5)
                                                     << PriceKind::PointsAndCash << 3 << "人民币：7.50元\n积   分：120"
                                                     << "人民币：¥7.50元\n积   分：120";
    // 0.1 × 3 in binary floating point is 0.30000000000000004; 19.99 × 999 as a float is off.
    QTest::newRow("cash 3 × 0.10 exact") << QVariant(0) << QVariant(0) << QVariant(0) << QVariant(0.1) << PriceKind::Cash
                                         << 3 << "人民币：0.30元\n积   分：0" << "人民币：¥0.30元\n积   分：0";
    // Counted in fen this is 999 × 1999 = 1997001, which is 19970.01 yuan to the last fen. It is
    // also the largest quantity the panel lets a user enter.
    QTest::newRow("cash 999 × 19.99") << QVariant(0) << QVariant(0) << QVariant(0) << QVariant(QStringLiteral("19.99"))
                                      << PriceKind::Cash << 999 << "人民币：19970.01元\n积   分：0"
                                      << "人民币：¥19970.01元\n积   分：0";
    // Prices may arrive as text or as numbers and must lead to the same sums: "2.50" × 2 is 5.00
    // and "40" × 2 is 80.
    QTest::newRow("prices as texts") << QVariant(QStringLiteral("100")) << QVariant(QStringLiteral("40"))
                                     << QVariant(QStringLiteral("2.50")) << QVariant(QStringLiteral("12.50"))
                                     << PriceKind::PointsAndCash << 2 << "人民币：5.00元\n积   分：80"
                                     << "人民币：¥5.00元\n积   分：80";
    // An absent price is worth 0 and still prints a complete text, so callers need not check for
    // null before they ask for a total.
    QTest::newRow("prices null count as 0") << QVariant() << QVariant() << QVariant() << QVariant() << PriceKind::Cash << 4
                                            << "人民币：0.00元\n积   分：0" << "人民币：¥0.00元\n积   分：0";
    // Text that is no number counts as 0 instead of stopping the calculation. This row pays with
    // points only, so "abc" is the price that is multiplied by 2.
    QTest::newRow("junk prices count as 0") << QVariant(QStringLiteral("abc")) << QVariant(true) << QVariant(QStringLiteral("x"))
                                            << QVariant(QStringLiteral("1,000")) << PriceKind::PointsOnly << 2
                                            << "人民币：0.00元\n积   分：0" << "人民币：¥0.00元\n积   分：0";
}

void tst_ScoreGoodsBuyRules::totalsByKind()
{
    QFETCH(QVariant, zi);
    QFETCH(QVariant, zim);
    QFETCH(QVariant, zmi);
    QFETCH(QVariant, zm);
    QFETCH(PriceKind, kind);
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(QString, keystrokeText);
    const ProductInfo product = pointsBuyProduct(zi, zim, zmi, zm);
    // pricesOf turns the loosely typed fields into exact amounts, totals multiplies those of the
    // chosen kind by the count, and totalText formats the result. Rounding problems belong to the
    // first two steps, wording to the last.
    const Totals sum = totals(pricesOf(&product), kind, count);
    QCOMPARE(totalText(sum), text);
    // The second argument selects the form with ¥, the one the panel shows after typing in the
    // quantity field.
    QCOMPARE(totalText(sum, true), keystrokeText);
}

// The titles are listed in the order points only, points with cash, cash. The test reads them by
// index, so a new row has to keep that order.
void tst_ScoreGoodsBuyRules::kindTitles_data()
{
    QTest::addColumn<QVariant>("zi");
    QTest::addColumn<QVariant>("zim");
    QTest::addColumn<QVariant>("zmi");
    QTest::addColumn<QVariant>("zm");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("numbers") << QVariant(100) << QVariant(40) << QVariant(2.5) << QVariant(12.5)
                             << QStringList { "积分直兑：100", "换购： 40 积分 + 2.50 元", "直购价：12.50元" };
    // Points and cash are treated differently. The points text "100.0" is shown as it came, while
    // the cash text "2.5" is brought to two decimals as "2.50".
    QTest::newRow("texts as given") << QVariant(QStringLiteral("100.0")) << QVariant(QStringLiteral("40"))
                                    << QVariant(QStringLiteral("2.5")) << QVariant(QStringLiteral("19.99"))
                                    << QStringList { "积分直兑：100.0", "换购： 40 积分 + 2.50 元", "直购价：19.99元" };
    // Missing prices do not leave gaps in the titles: points become 0 and cash becomes 0.00.
    QTest::newRow("missing") << QVariant() << QVariant() << QVariant() << QVariant()
                             << QStringList { "积分直兑：0", "换购： 0 积分 + 0.00 元", "直购价：0.00元" };
}

void tst_ScoreGoodsBuyRules::kindTitles()
{
    QFETCH(QVariant, zi);
    QFETCH(QVariant, zim);
    QFETCH(QVariant, zmi);
    QFETCH(QVariant, zm);
    QFETCH(QStringList, titles);
    const ProductInfo product = pointsBuyProduct(zi, zim, zmi, zm);
    QCOMPARE(kindTitle(PriceKind::PointsOnly, product), titles.at(0));
    QCOMPARE(kindTitle(PriceKind::PointsAndCash, product), titles.at(1));
    QCOMPARE(kindTitle(PriceKind::Cash, product), titles.at(2));
}

// Each value is read in two ways: numberAsGiven for display and wholePoints for calculation. The
// two may disagree, as the rows with 9.9 and "abc" show, so a displayed text must not be used for
// sums.
void tst_ScoreGoodsBuyRules::numbersAsGiven_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("points");
    // A whole number held as a double loses its decimal point in the display: 100.0 becomes "100".
    QTest::newRow("whole double") << QVariant(100.0) << "100" << qint64(100);
    // Points are rounded to the nearest whole number, not cut off: 9.9 counts as 10, though the
    // text still says 9.9.
    QTest::newRow("decimal double") << QVariant(9.9) << "9.9" << qint64(10);
    QTest::newRow("int") << QVariant(560) << "560" << qint64(560);
    // A text keeps its own decimals in the display, unlike the double 100.0 above, yet counts as
    // 20 points.
    QTest::newRow("text") << QVariant(QStringLiteral("20.00")) << "20.00" << qint64(20);
    QTest::newRow("null") << QVariant() << "0" << qint64(0);
    QTest::newRow("empty text") << QVariant(QString()) << "0" << qint64(0);
    // Junk stays visible as text but is worth 0 points.
    QTest::newRow("junk text") << QVariant(QStringLiteral("abc")) << "abc" << qint64(0);
}

void tst_ScoreGoodsBuyRules::numbersAsGiven()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(qint64, points);
    QCOMPARE(numberAsGiven(value), text);
    QCOMPARE(wholePoints(value), points);
}

// The rows follow the order in which okState decides: first whether the choice is complete, then
// whether the product exists, then its stock. A disabled button gets the title of the first
// condition that fails.
void tst_ScoreGoodsBuyRules::okButtonStates_data()
{
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("keyKnown");
    QTest::addColumn<QString>("stock"); // empty: no matched product
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("title");
    // While a choice is missing the title stays "确定". The button is disabled, but nothing is said
    // yet about a product or its stock.
    QTest::newRow("incomplete") << false << true << "5" << false << "确定";
    // The product passed in has 5 in stock, and still an unknown key alone is enough to report it
    // as missing. The next row is the reverse: the key is known but there is no product.
    QTest::newRow("key missing from price") << true << false << "5" << false << "没有该规格产品";
    QTest::newRow("key known, no product matches") << true << true << "" << false << "没有该规格产品";
    QTest::newRow("sold out") << true << true << "0" << false << "该规格没有库存";
    // Stock below zero is treated like 0, and so is a text that is no number in the next row.
    // Enabling takes a stock of at least 1.
    QTest::newRow("negative stock") << true << true << "-2" << false << "该规格没有库存";
    QTest::newRow("stock as junk") << true << true << "abc" << false << "该规格没有库存";
    QTest::newRow("in stock") << true << true << "4" << true << "确定";
}

void tst_ScoreGoodsBuyRules::okButtonStates()
{
    QFETCH(bool, complete);
    QFETCH(bool, keyKnown);
    QFETCH(QString, stock);
    QFETCH(bool, enabled);
    QFETCH(QString, title);
    const ProductInfo product = pointsBuyProduct(1, 1, 1, 1, stock);
    // The empty stock column stands for "no product" and becomes nullptr, so it cannot be used to
    // test a product whose stock text is empty.
    const OkState state = okState(complete, keyKnown, stock.isEmpty() ? nullptr : &product);
    QCOMPARE(state.enabled, enabled);
    QCOMPARE(state.title, title);
}

// Positions count from 0 with -1 for a group without a choice, while the key counts from 1. So {
// 0, 2 } becomes "1" and "3", joined to "13".
void tst_ScoreGoodsBuyRules::selectionKeyAndCompleteness_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("complete");
    QTest::newRow("first and third") << QList<int> { 0, 2 } << "13" << true;
    // A group without a choice adds nothing to the key, so "1" alone does not tell that a group is
    // missing. isComplete therefore looks at the positions.
    QTest::newRow("one group missing") << QList<int> { 0, -1 } << "1" << false;
    // The tenth value keeps its two digits and the selection still counts as complete.
    QTest::newRow("tenth value") << QList<int> { 9 } << "10" << true;
    // "10" and "1" join to "101": three characters for two groups. The length of a key says
    // nothing about the number of groups chosen.
    QTest::newRow("tenth value and another group") << QList<int> { 9, 0 } << "101" << true;
    // With no groups there is nothing left to choose, so the selection is complete with an empty
    // key. Goods without specs depend on this to get past the first condition of the OK button.
    QTest::newRow("no groups") << QList<int> {} << "" << true;
}

void tst_ScoreGoodsBuyRules::selectionKeyAndCompleteness()
{
    QFETCH(QList<int>, positions);
    QFETCH(QString, key);
    QFETCH(bool, complete);
    QCOMPARE(BuyViewRules::selectionKey(positions), key);
    QCOMPARE(isComplete(positions), complete);
}

// A product is rejected only by an entry whose group has a choice with a different value. The rows
// check this from both sides: entries without a choice, and products without entries.
void tst_ScoreGoodsBuyRules::matchingProducts_data()
{
    QTest::addColumn<QVariantList>("specs"); // per product: list of "id:value"; "" for an empty spec_array
    QTest::addColumn<QStringList>("chosen"); // "id:value"
    QTest::addColumn<int>("matched"); // index, -1 none
    QTest::newRow("both groups agree") << QVariantList { QStringList { "1:红色", "2:S" }, QStringList { "1:红色", "2:M" } }
                                       << QStringList { "1:红色", "2:M" } << 1;
    QTest::newRow("no product of the combination")
        << QVariantList { QStringList { "1:红色", "2:S" } } << QStringList { "1:蓝色", "2:M" } << -1;
    // The product also has the entry "2:S", but group 2 has no choice, so just the colour is
    // compared. A match thus does not prove that the selection is complete; isComplete answers
    // that.
    QTest::newRow("a group without a choice rejects nothing")
        << QVariantList { QStringList { "1:红色", "2:S" } } << QStringList { "1:红色" } << 0;
    QTest::newRow("an entry of no group rejects nothing")
        << QVariantList { QStringList { "9:大", "1:红色" } } << QStringList { "1:红色" } << 0;
    // With no entries there is nothing that could contradict 蓝色, so the first product matches
    // before the second is looked at.
    QTest::newRow("empty spec_array matches") << QVariantList { QStringList {}, QStringList { "1:红色" } }
                                              << QStringList { "1:蓝色" } << 0;
    // The products are equal in content, so the expected index 0 pins the search order: the
    // earlier one in the list is taken.
    QTest::newRow("first match wins") << QVariantList { QStringList { "1:红色" }, QStringList { "1:红色" } }
                                      << QStringList { "1:红色" } << 0;
}

void tst_ScoreGoodsBuyRules::matchingProducts()
{
    QFETCH(QVariantList, specs);
    QFETCH(QStringList, chosen);
    QFETCH(int, matched);
    ProductInfoList products;
    for (const QVariant &spec : specs) {
        auto p = std::make_shared<ProductInfo>();
        for (const QString &entry : spec.toStringList()) {
            auto s = std::make_shared<SpeInfo>();
            // The part before the first colon is the group id, and what follows is the value,
            // including further colons if there are some.
            s->speInfoId = entry.section(u':', 0, 0).toInt();
            s->value = entry.section(u':', 1);
            p->spec_array.append(s);
        }
        products.append(p);
    }
    // The choice maps a group id to the chosen value's text. Matching compares texts, not
    // positions, so both sides must spell a value the same way.
    QHash<int, QString> choice;
    for (const QString &entry : chosen)
        choice.insert(entry.section(u':', 0, 0).toInt(), entry.section(u':', 1));
    const auto found = BuyViewRules::matchProduct(products, choice);
    // indexOf compares the shared pointers, not the products' contents. That tells two equal
    // products apart, and it requires matchProduct to return the list's own object.
    QCOMPARE(found ? int(products.indexOf(found)) : -1, matched);
}

// The order of the checks is quantity, groups, product, stock. Where several conditions fail, the
// row expects the first, so moving a check changes which message the user sees.
void tst_ScoreGoodsBuyRules::refusalsInOrder_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("groupsChosen");
    QTest::addColumn<QString>("stock"); // empty: no product
    QTest::addColumn<int>("count");
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("text");
    // Everything is wrong here at once: no quantity, no group choice and no product. The quantity
    // is reported.
    QTest::newRow("empty field first") << "" << false << "" << 0 << Refusal::NoQuantity << "请输入您需要购买的数量!";
    QTest::newRow("zero field") << "0" << true << "5" << 0 << Refusal::NoQuantity << "请输入您需要购买的数量!";
    // GroupMissing has an empty text, just like None. Callers must look at the refusal itself,
    // since an empty text does not mean the order may go on.
    QTest::newRow("group missing before product") << "1" << false << "" << 1 << Refusal::GroupMissing << "";
    QTest::newRow("no product") << "1" << true << "" << 1 << Refusal::NoProduct << "请选择产品!";
    QTest::newRow("5 on stock 4") << "5" << true << "4" << 5 << Refusal::OverStock << "购买数量超过了最大库存量!";
    QTest::newRow("5 on stock 5") << "5" << true << "5" << 5 << Refusal::None << "";
    // As texts "999" would sort after "1000" and the order would be refused. The row holds only if
    // count and stock are compared as numbers.
    QTest::newRow("999 on stock 1000") << "999" << true << "1000" << 999 << Refusal::None << "";
}

void tst_ScoreGoodsBuyRules::refusalsInOrder()
{
    QFETCH(QString, field);
    QFETCH(bool, groupsChosen);
    QFETCH(QString, stock);
    QFETCH(int, count);
    QFETCH(Refusal, refusal);
    QFETCH(QString, text);
    const ProductInfo product = pointsBuyProduct(1, 1, 1, 1, stock);
    // The namespace must be written out: the fetched column is a local variable also called
    // refusal, and it hides the function of that name.
    const Refusal got = ScoreGoodsBuyRules::refusal(field, groupsChosen, stock.isEmpty() ? nullptr : &product, count);
    QCOMPARE(got, refusal);
    QCOMPARE(refusalText(got), text);
}

// The amounts are for one piece, although the test orders 3: the line carries 2.50 and 40, not
// 7.50 and 120. Whoever adds up the order multiplies by number.
void tst_ScoreGoodsBuyRules::orderLineByKind_data()
{
    QTest::addColumn<PriceKind>("kind");
    QTest::addColumn<QString>("costPrice");
    QTest::addColumn<qint64>("points");
    // When only points are paid, the cash price is the text "0.00" and not an empty value.
    QTest::newRow("points only") << PriceKind::PointsOnly << "0.00" << qint64(100);
    QTest::newRow("points and cash") << PriceKind::PointsAndCash << "2.50" << qint64(40);
    // A cash price of 19.99 reaches the order as 19.99, not as a float's 19.9899997.
    QTest::newRow("cash 19.99") << PriceKind::Cash << "19.99" << qint64(0);
}

void tst_ScoreGoodsBuyRules::orderLineByKind()
{
    QFETCH(PriceKind, kind);
    QFETCH(QString, costPrice);
    QFETCH(qint64, points);
    // The cash price goes in as the double 19.99, so the test covers the conversion from binary
    // floating point to the exact text "19.99".
    const ProductInfo product = pointsBuyProduct(100, 40, 2.5, 19.99);
    const auto line = orderLine(product, QStringLiteral("770001"), QStringLiteral("积分 蓝牙耳机"),
                                QStringLiteral("img.png"), QStringLiteral("红色S"), kind, 3);
    // The line refers to two ids: products_id comes from the product, the variant chosen, while
    // goods_id is the one passed in by the caller.
    QCOMPARE(line->products_id.toLongLong(), 770301);
    QCOMPARE(line->goods_id.toLongLong(), 770001);
    QCOMPARE(line->number.toInt(), 3);
    QCOMPARE(line->name, QStringLiteral("积分 蓝牙耳机"));
    QCOMPARE(line->img, QStringLiteral("img.png"));
    QCOMPARE(line->spec_array, QStringLiteral("红色S"));
    // The kind is stored as its enum number, so renumbering PriceKind would change what orders
    // carry.
    QCOMPARE(line->PayType.toInt(), int(kind));
    QCOMPARE(line->cost_price.toString(), costPrice);
    QCOMPARE(line->Integral_Amount.toLongLong(), points);
    QCOMPARE(line->Rate_Amount.toInt(), 0);
    QCOMPARE(line->product_postage.toInt(), 0);
    QCOMPARE(line->vendor_id, product.vendor_id);
    QCOMPARE(line->virtual_amount, product.virtual_amount);
    // No other field is set.
    QVERIFY(line->sell_price.isNull());
    QVERIFY(line->store_nums.isNull());
    QVERIFY(line->is_xg.isNull());
}

void tst_ScoreGoodsBuyRules::postageFromProduct()
{
    // The prices of 1 play no part; the postage fields come from the fixed values in
    // pointsBuyProduct.
    const ProductInfo product = pointsBuyProduct(1, 1, 1, 1);
    const auto postage = postageOf(product);
    // Some names differ between the two models: postage_amount becomes vendor_postage and
    // free_amount becomes free_postage. Comparing with the product's own fields catches a swap,
    // since the fixed values differ.
    QCOMPARE(postage->vendor_postage, product.postage_amount);
    QCOMPARE(postage->free_postage, product.free_amount);
    QCOMPARE(postage->postage_desc, product.postage_desc);
    QCOMPARE(postage->vendor_name, product.vendor_name);
    QCOMPARE(postage->vendor_logo, product.vendor_logo);
    QCOMPARE(postage->vendor_id, product.vendor_id);
}

// A row describes an edit as the text field reports it: length characters from location in current
// are replaced by typed. Length 0 inserts, and an empty typed deletes.
void tst_ScoreGoodsBuyRules::quantityTyping_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("verdict"); // BuyViewRules::Typing
    QTest::addColumn<QString>("result");
    // The verdicts go through the table as int, so Typing needs no metatype of its own as Refusal
    // does above.
    const int accept = int(BuyViewRules::Typing::Accept), refuse = int(BuyViewRules::Typing::Refuse),
              alert = int(BuyViewRules::Typing::Alert);
    QTest::newRow("append") << "1" << 1 << 0 << "2" << accept << "12";
    // The quantity is the text the edit leaves: a digit typed in the middle stays there.
    QTest::newRow("middle edit") << "12" << 1 << 0 << "5" << accept << "152";
    // The selected "12" is replaced and the "3" behind it stays, giving "93". Simply appending the
    // typed digit would give "1239".
    QTest::newRow("over a selection") << "123" << 0 << 2 << "9" << accept << "93";
    QTest::newRow("paste") << "" << 0 << 0 << "45" << accept << "45";
    QTest::newRow("delete the last") << "45" << 1 << 1 << "" << accept << "4";
    QTest::newRow("delete the first") << "45" << 0 << 1 << "" << accept << "5";
    // Refuse and Alert both keep the old text. A fourth digit or a leading zero is refused
    // silently, while characters that are no digits call for the alert.
    QTest::newRow("fourth digit") << "999" << 3 << 0 << "9" << refuse << "999";
    QTest::newRow("leading zero") << "" << 0 << 0 << "0" << refuse << "";
    QTest::newRow("letters") << "1" << 1 << 0 << "a" << alert << "1";
}

void tst_ScoreGoodsBuyRules::quantityTyping()
{
    QFETCH(QString, current);
    QFETCH(int, location);
    QFETCH(int, length);
    QFETCH(QString, typed);
    QFETCH(int, verdict);
    QFETCH(QString, result);
    const auto got = BuyViewRules::typing(current, location, length, typed);
    QCOMPARE(int(got), verdict);
    // edited is compared just for accepted edits. In the other rows the result column records the
    // unchanged text for the reader.
    if (got == BuyViewRules::Typing::Accept)
        QCOMPARE(BuyViewRules::edited(current, location, length, typed), result);
}

// No widget is created by these tests, so the main without a GUI is enough, unlike for the panel's
// own tests.
MALL_TEST_GUILESS_MAIN(tst_ScoreGoodsBuyRules)
#include "tst_ScoreGoodsBuyRules.moc"
