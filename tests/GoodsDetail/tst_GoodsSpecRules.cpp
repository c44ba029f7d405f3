/*
 * Checks from tables the rules behind a panel for choosing a goods size: which product fits the
 * picked values, how a quantity may be typed and stepped, and what the buttons, price lines and
 * tags say. Small helpers turn texts such as "31=500g" into model objects and picks, and the tests
 * hand these straight to the functions of GoodsDetailSizeRules. No page or server takes part and
 * the tests share no state, so they can run in any order.
 */
#include "TestMain.h"

#include "GoodsDetail/GoodsDetailSizeRules.h"
#include "GoodsDetail/Models/GoodsDetailProductsModel.h"

#include <QtTest>

using namespace GoodsDetailSizeRules;

namespace {

// "31=500g" pairs of one product.
std::shared_ptr<GoodsDetailSelectSizeModel> specProduct(const QStringList &pairs)
{
    auto product = std::make_shared<GoodsDetailSelectSizeModel>();
    for (const QString &pair : pairs) {
        auto spec = std::make_shared<GoodsDetailSpecModel>();
        // The id is the text before the first = and the value is everything after it. "32="
        // therefore gives the id 32 with an empty value.
        spec->id = pair.section(u'=', 0, 0);
        spec->value = pair.section(u'=', 1);
        // Pairs are added as they come, so a group listed twice stays twice and the order is kept;
        // rows of the matching table rely on both.
        product->ModelArr.append(spec);
    }
    return product;
}

// Splits like specProduct, so a pick and a spec written alike hold equal texts. Spaces stay in: "
// 31 =500g" gives an id with a space on both sides, which the matching has to trim.
QList<Pick> specPicks(const QStringList &pairs)
{
    QList<Pick> picks;
    for (const QString &pair : pairs)
        picks.append({ pair.section(u'=', 0, 0), pair.section(u'=', 1) });
    return picks;
}

// Prices are passed as QVariant because the rows hold numbers, numeric texts and text that is no
// number.
std::shared_ptr<GoodsDetailProductsModel> specPriced(const QVariant &cost, const QVariant &market)
{
    auto p = std::make_shared<GoodsDetailProductsModel>();
    p->cost_price = cost;
    p->market_price = market;
    return p;
}

} // namespace

using SpecProducts = QList<QStringList>;

// productLines is the one test without a table. In the others the type given to QFETCH must be the
// type its column was added with.
class tst_GoodsSpecRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matching_data();
    void matching();
    void quantityEdits_data();
    void quantityEdits();
    void endOfEditing_data();
    void endOfEditing();
    void quantityControls_data();
    void quantityControls();
    void confirmStates_data();
    void confirmStates();
    void savingLine_data();
    void savingLine();
    void stageMessage_data();
    void stageMessage();
    void productLines();
    void valueButtonTags_data();
    void valueButtonTags();
};

// match is the index of the product found, or -1 for none. The order of the groups does not count,
// and of two products that fit, the first wins.
void tst_GoodsSpecRules::matching_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<SpecProducts>("products");
    QTest::addColumn<int>("match");
    QTest::newRow("exact") << QStringList { "31=500g", "32=礼盒" }
                           << SpecProducts { { "31=250g", "32=简装" }, { "31=500g", "32=礼盒" } } << 1;
    // Joined without a separator, both sides read 123 and ABC, since 12 and 3 join like 1 and 23.
    // Only a comparison group by group keeps them apart.
    QTest::newRow("joined texts collide, groups differ")
        << QStringList { "12=AB", "3=C" } << SpecProducts { { "1=A", "23=BC" } } << -1;
    QTest::newRow("collision, the real one after it")
        << QStringList { "12=AB", "3=C" } << SpecProducts { { "1=A", "23=BC" }, { "12=AB", "3=C" } } << 1;
    QTest::newRow("groups in another order")
        << QStringList { "31=500g", "32=礼盒" } << SpecProducts { { "32=礼盒", "31=500g" } } << 0;
    QTest::newRow("two products alike: the first")
        << QStringList { "31=500g" } << SpecProducts { { "31=250g" }, { "31=500g" }, { "31=500g" } } << 1;
    // One pick cannot equal both 500g and 250g, so the product is ruled out; the next row shows
    // that a repeat with the same value does no harm.
    QTest::newRow("a group listed twice with two values")
        << QStringList { "31=500g" } << SpecProducts { { "31=500g", "31=250g" } } << -1;
    QTest::newRow("a group listed twice alike") << QStringList { "31=500g" } << SpecProducts { { "31=500g", "31=500g" } } << 0;
    // Without picks, a product that has values must not pass merely because nothing contradicts
    // it, so index 0 is skipped and the product without values at index 1 is taken.
    QTest::newRow("no groups: the product without values")
        << QStringList {} << SpecProducts { { "31=500g" }, {} } << 1;
    QTest::newRow("no groups, every product has values") << QStringList {} << SpecProducts { { "31=500g" } } << -1;
    QTest::newRow("no groups, no products") << QStringList {} << SpecProducts {} << -1;
    // An unpicked group takes part with an empty value, which differs from 礼盒, so a half-made
    // choice finds nothing.
    QTest::newRow("a group left unpicked") << QStringList { "31=500g", "32=" }
                                           << SpecProducts { { "31=500g", "32=礼盒" } } << -1;
    QTest::newRow("product lacks a picked group") << QStringList { "31=500g", "32=礼盒" }
                                                  << SpecProducts { { "31=500g" } } << -1;
    QTest::newRow("ids compared as trimmed text") << QStringList { " 31 =500g" } << SpecProducts { { "31=500g" } } << 0;
    QTest::newRow("values compared exactly") << QStringList { "31=500G" } << SpecProducts { { "31=500g" } } << -1;
}

void tst_GoodsSpecRules::matching()
{
    QFETCH(QStringList, picks);
    QFETCH(SpecProducts, products);
    // Products are appended in the order of the row, so the index returned can be read directly
    // against the table.
    GoodsDetailSelectSizeModelList list;
    for (const QStringList &p : products)
        list.append(specProduct(p));
    QTEST(matchProduct(specPicks(picks), list), "match");
}

// Each row replaces length characters of current, starting at location, and the decision falls on
// the text that would result. It may be empty or hold one to three digits from 0 to 9 without a
// leading 0.
void tst_GoodsSpecRules::quantityEdits_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digit into empty") << "" << 0 << 0 << "3" << true;
    QTest::newRow("0 into empty") << "" << 0 << 0 << "0" << false;
    QTest::newRow("00 pasted into empty") << "" << 0 << 0 << "00" << false;
    QTest::newRow("0 before 5") << "5" << 0 << 0 << "0" << false;
    QTest::newRow("05 pasted over all") << "12" << 0 << 2 << "05" << false;
    QTest::newRow("0 after 5") << "5" << 1 << 0 << "0" << true;
    QTest::newRow("third digit") << "12" << 2 << 0 << "3" << true;
    QTest::newRow("fourth digit") << "123" << 3 << 0 << "4" << false;
    QTest::newRow("four digits pasted") << "" << 0 << 0 << "1234" << false;
    QTest::newRow("minus sign") << "5" << 1 << 0 << "-" << false;
    QTest::newRow("negative pasted") << "" << 0 << 0 << "-1" << false;
    QTest::newRow("plus sign") << "" << 0 << 0 << "+2" << false;
    QTest::newRow("letter") << "5" << 1 << 0 << "a" << false;
    QTest::newRow("space in paste") << "" << 0 << 0 << "1 2" << false;
    // QChar::isDigit is true for this character as well, so the rule has to compare with the plain
    // digits 0 to 9.
    QTest::newRow("full-width digit") << "" << 0 << 0 << "１" << false;
    QTest::newRow("clearing") << "12" << 0 << 2 << "" << true;
    QTest::newRow("deleting the last digit") << "12" << 1 << 1 << "" << true;
    // Deletions are judged too: 105 without its first character would leave 05.
    QTest::newRow("deleting leaves a leading 0") << "105" << 0 << 1 << "" << false;
    QTest::newRow("replacing the digit") << "5" << 0 << 1 << "7" << true;
    // Location 3 lies beyond a text of one character, and such an edit is refused rather than
    // moved to the end.
    QTest::newRow("range outside the text") << "5" << 3 << 0 << "1" << false;
}

void tst_GoodsSpecRules::quantityEdits()
{
    QFETCH(QString, current);
    QFETCH(int, location);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QTEST(acceptsQuantityEdit(current, location, length, replacement), "accepted");
}

// Gives the quantity kept when the field is left. xgnum counts only when isXG is true: 50 typed
// against a limit of 5 becomes 5 and is reported as over the limit, but stays 50 when no limit
// applies.
void tst_GoodsSpecRules::endOfEditing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isXG");
    QTest::addColumn<int>("xgnum");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<bool>("overLimit");
    QTest::newRow("blank gives 1") << "" << true << 5 << 1 << false;
    QTest::newRow("spaces give 1") << "  " << false << 5 << 1 << false;
    QTest::newRow("50 over a limit of 5") << "50" << true << 5 << 5 << true;
    QTest::newRow("at the limit") << "5" << true << 5 << 5 << false;
    QTest::newRow("no limit applies") << "50" << false << 5 << 50 << false;
    // Cutting 3 down to the limit would give 0, but a quantity never falls below 1 in these rows;
    // overLimit is still reported.
    QTest::newRow("limit 0 keeps 1") << "3" << true << 0 << 1 << true;
    QTest::newRow("pasted junk") << "1a" << false << 5 << 1 << false;
}

void tst_GoodsSpecRules::endOfEditing()
{
    QFETCH(QString, text);
    QFETCH(bool, isXG);
    QFETCH(int, xgnum);
    const EndedQuantity ended = quantityAfterEditing(text, isXG, xgnum);
    QTEST(ended.quantity, "quantity");
    QTEST(ended.overLimit, "overLimit");
}

// minus and plus say whether the buttons are enabled, while the last two columns give the quantity
// after a step. Minus stops at 1; plus stops at xgnum under a limit and at the stock without one.
void tst_GoodsSpecRules::quantityControls_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<bool>("isXG");
    QTest::addColumn<int>("xgnum");
    QTest::addColumn<int>("stock");
    QTest::addColumn<bool>("plan");
    QTest::addColumn<bool>("minus");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("afterPlus");
    QTest::addColumn<int>("afterMinus");
    QTest::newRow("1 of 10") << 1 << false << 0 << 10 << false << false << true << 2 << 1;
    QTest::newRow("2 of 10") << 2 << false << 0 << 10 << false << true << true << 3 << 1;
    QTest::newRow("at the limit 5, stock 50") << 5 << true << 5 << 50 << false << true << false << 5 << 4;
    QTest::newRow("at the stock, limit off") << 10 << false << 5 << 10 << false << true << false << 10 << 9;
    // The button state and the step are separate rules: plus is enabled at 12 with a stock of 10,
    // yet the step leaves 12 as it is.
    QTest::newRow("typed above the stock") << 12 << false << 5 << 10 << false << true << true << 12 << 11;
    // Under a limit the step looks at xgnum alone, so 3 becomes 4 although the stock is 3. Here it
    // is the disabled plus button that marks the end of the stock.
    QTest::newRow("stock reached under a limit") << 3 << true << 5 << 3 << false << true << false << 4 << 2;
    // The last two numbers of this row are not compared, because the test leaves out the steps
    // when a plan is in force.
    QTest::newRow("plan in force") << 4 << false << 0 << 10 << true << false << false << 5 << 3;
}

void tst_GoodsSpecRules::quantityControls()
{
    QFETCH(int, quantity);
    QFETCH(bool, isXG);
    QFETCH(int, xgnum);
    QFETCH(int, stock);
    QFETCH(bool, plan);
    // The namespace must be written out: inside this member function the bare name finds the test
    // slot of the same name, which hides the imported function. The same holds for savingLine and
    // stageMessage.
    const QuantityControls c = GoodsDetailSizeRules::quantityControls(quantity, isXG, xgnum, stock, plan);
    QTEST(c.minusEnabled, "minus");
    QTEST(c.plusEnabled, "plus");
    QCOMPARE(c.fieldEnabled, !plan);
    // A plan covers one piece, so a quantity of 4 comes back as 1 and the field is locked.
    QCOMPARE(c.quantity, plan ? 1 : quantity);
    if (!plan) {
        QTEST(afterPlus(quantity, isXG, xgnum, stock), "afterPlus");
        QTEST(afterMinus(quantity), "afterMinus");
    }
}

// previous is the title the button had before. The stock flag counts only after a match: before
// one the button is enabled without stock, and with no product it is disabled even when the flag
// is true.
void tst_GoodsSpecRules::confirmStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("inStock");
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("before any match") << int(MatchState::NotYet) << false << false << "" << "确定" << true;
    QTest::newRow("in stock") << int(MatchState::Matched) << true << false << "x" << "确定" << true;
    QTest::newRow("in stock, plan") << int(MatchState::Matched) << true << true << "x" << "立即分期" << true;
    // A match without stock only disables the button and hands back the previous title.
    QTest::newRow("out of stock keeps its title") << int(MatchState::Matched) << false << true << "立即分期" << "立即分期" << false;
    QTest::newRow("no product") << int(MatchState::NoProduct) << true << false << "确定" << "无该商品规格" << false;
}

void tst_GoodsSpecRules::confirmStates()
{
    QFETCH(int, state);
    QFETCH(bool, inStock);
    QFETCH(bool, plan);
    QFETCH(QString, previous);
    const ConfirmButton b = confirmButton(MatchState(state), inStock, plan, previous);
    QTEST(b.title, "title");
    QTEST(b.enabled, "enabled");
}

// The saving is market minus cost, times the quantity, with two decimals: (19.90 - 19.80) × 3
// gives 0.30. A saving that is zero, negative or unreadable shows no line. With pocket set, the
// balance takes its place.
void tst_GoodsSpecRules::savingLine_data()
{
    QTest::addColumn<QVariant>("cost");
    QTest::addColumn<QVariant>("market");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<bool>("pocket");
    QTest::addColumn<QVariant>("balance");
    QTest::addColumn<QString>("line"); // empty: hidden
    QTest::newRow("one piece") << QVariant(699.00) << QVariant(899.00) << 1 << false << QVariant() << "为您节省了200.00元";
    QTest::newRow("three pieces") << QVariant("19.80") << QVariant("19.90") << 3 << false << QVariant() << "为您节省了0.30元";
    QTest::newRow("no saving") << QVariant(10) << QVariant(10) << 2 << false << QVariant() << "";
    QTest::newRow("market below cost") << QVariant(12) << QVariant(10) << 1 << false << QVariant() << "";
    // As doubles, 10.00 - 9.99 comes out slightly below 0.01, so cutting off digits instead of
    // rounding would lose this saving.
    QTest::newRow("one fen") << QVariant("9.99") << QVariant("10.00") << 1 << false << QVariant() << "为您节省了0.01元";
    QTest::newRow("market unreadable") << QVariant(12) << QVariant("abc") << 1 << false << QVariant() << "";
    QTest::newRow("pocket money") << QVariant(9.9) << QVariant(20) << 1 << true << QVariant("12.34") << "我的私房钱：12.34";
    // The line stays hidden for a zero balance and does not fall back to the saving of 10.10 that
    // these prices would give.
    QTest::newRow("pocket money 0.00") << QVariant(9.9) << QVariant(20) << 1 << true << QVariant("0.00") << "";
    QTest::newRow("pocket money missing") << QVariant(9.9) << QVariant(20) << 1 << true << QVariant() << "";
}

void tst_GoodsSpecRules::savingLine()
{
    QFETCH(QVariant, cost);
    QFETCH(QVariant, market);
    QFETCH(int, quantity);
    QFETCH(bool, pocket);
    QFETCH(QVariant, balance);
    QFETCH(QString, line);
    const auto product = specPriced(cost, market);
    // No line at all is turned into an empty text here, so the test treats a missing line and an
    // empty one alike.
    QCOMPARE(GoodsDetailSizeRules::savingLine(product.get(), quantity, pocket, balance).value_or(QString()), line);
}

// An empty message means a plan can be used. The price is judged first, so 599.99 gives the
// minimum notice whether or not a plan exists; from exactly 600.00 on, a missing plan is reported.
// A price that is no number counts as too low.
void tst_GoodsSpecRules::stageMessage_data()
{
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<bool>("noPlan");
    QTest::addColumn<QString>("message");
    const QString low = QStringLiteral("商品金额≥600.00元才能使用分期");
    QTest::newRow("599.99") << QVariant(599.99) << false << low;
    QTest::newRow("599.99, no plan") << QVariant(599.99) << true << low;
    QTest::newRow("600") << QVariant(600) << false << "";
    QTest::newRow("600.00 as text, no plan") << QVariant("600.00") << true << "当前商品暂不支持分期";
    QTest::newRow("unreadable price") << QVariant("abc") << false << low;
}

void tst_GoodsSpecRules::stageMessage()
{
    QFETCH(QVariant, price);
    QFETCH(bool, noPlan);
    QTEST(GoodsDetailSizeRules::stageMessage(price, noPlan), "message");
}

void tst_GoodsSpecRules::productLines()
{
    auto product = specPriced(QVariant(699), QVariant(899));
    product->store_nums = 0;
    product->products_no = QStringLiteral("TEA-1");
    product->xgnum = 5;
    QCOMPARE(priceLine(product.get()), QStringLiteral("￥699.00   无货\n商品编号：TEA-1"));
    // The stock was a number above and is a text now; both forms must be understood.
    product->store_nums = QStringLiteral("3");
    QCOMPARE(stockWord(product->store_nums), QStringLiteral("有货"));
    QCOMPARE(limitLine(true, product->xgnum), QStringLiteral("每人限购5件"));
    QCOMPARE(limitLine(false, product->xgnum), QString());
    // A null product is allowed and reads as price 0, no stock and an empty goods number.
    QCOMPARE(priceLine(nullptr), QStringLiteral("￥0.00   无货\n商品编号："));
    QCOMPARE(wholeNumber(QStringLiteral("abc")), 0);
    // 1e12 does not fit into an int and gives 0, like text that is no number, rather than a
    // wrapped or clipped value.
    QCOMPARE(wholeNumber(QVariant(1e12)), 0);
}


// The tag is the group id times 100 plus the position, so 99 and 99 give 9999. From position 100
// on, the numbers would run into those of the next group. 0 stands for a group that yields no tag.
void tst_GoodsSpecRules::valueButtonTags_data()
{
    QTest::addColumn<QVariant>("groupId");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("tag");
    QTest::newRow("group 1, first value") << QVariant("1") << 0 << 100;
    QTest::newRow("group 99, 100th value") << QVariant(99) << 99 << 9999;
    // 21474836 × 100 + 47 is exactly the largest int, so one position further no longer fits and
    // gives 0.
    QTest::newRow("largest group that fits") << QVariant("21474836") << 47 << 2147483647;
    QTest::newRow("one past int") << QVariant("21474836") << 48 << 0;
    QTest::newRow("8-digit group") << QVariant("30000000") << 1 << 0;
    // This id is too large even for a signed 64-bit number, so the failure has to be noticed when
    // the text is converted, before the multiplication.
    QTest::newRow("20-digit group") << QVariant("12345678901234567890") << 0 << 0;
    QTest::newRow("no whole number") << QVariant("颜色") << 2 << 0;
    QTest::newRow("negative group") << QVariant("-5") << 0 << 0;
}

void tst_GoodsSpecRules::valueButtonTags()
{
    QFETCH(QVariant, groupId);
    QFETCH(int, position);
    QTEST(valueButtonTag(groupId, position), "tag");
}

// The tests create no widgets, so the main without a GUI is enough; a test that needs a window
// does not belong in this class.
MALL_TEST_GUILESS_MAIN(tst_GoodsSpecRules)
#include "tst_GoodsSpecRules.moc"
