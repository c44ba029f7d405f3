// The cross-border buy sheet's amounts, tax waiver, customs limit, quantity and confirm checks
// and its order line.
#include "TestMain.h"

#include "Cart/Models/MyShoppingCartModel.h"
#include "Checkout/MySubmitOrderAmounts.h"
#include "Checkout/Models/PostageModel.h"
#include "Common/Models/PMInfo.h"
#include "CrossBorder/SeaSelectRules.h"
#include "GoodsDetail/Models/PutawayInfo.h"
#include "GoodsDetail/Models/SpeInfo.h"

#include <QTest>

namespace {

// The parsed optional is dereferenced without a check, so callers may pass only text that reads as
// an amount. Latin-1 decoding is enough for digits and a point.
Money seaYuan(const char *text)
{
    return *Money::fromText(QString::fromLatin1(text));
}

// Stock is handed over as text, the form store_nums holds. The defaults describe a product with no
// purchase limit and nothing bought yet. The fixed productid is read back as a number, 900101, by
// the order line test.
std::shared_ptr<ProductInfo> seaProduct(const QString &stock, int xgnum = 0, int bought = 0)
{
    auto p = std::make_shared<ProductInfo>();
    p->productid = QStringLiteral("900101");
    p->store_nums = stock;
    p->xgnum = xgnum;
    p->buyCount = bought;
    return p;
}

// A sheet of one property 颜色 {红, 蓝} whose one product (红) has `stock`: `chosen` is the value
// picked (empty: none); 蓝 matches no product.
SpecSheetState seaSheet(const QString &stock, const QString &chosen, int count, const QStringList &history)
{
    auto goods = std::make_shared<PutawayInfo>();
    // The property's id 1 has to agree with speInfoId below and with the first argument of
    // choose(), because these tie the picked value to the product. The position in the value list
    // matters as well: 红 is index 0 and 蓝 index 1.
    goods->show = QVariantMap { { "spec", QVariantList { QVariantMap { { "id", 1 }, { "name", "颜色" },
                                                                        { "value", QStringList { "红", "蓝" } } } } },
                                { "price", QVariantMap { { "1", "10.00" }, { "2", "10.00" } } } };
    auto product = seaProduct(stock);
    auto spec = std::make_shared<SpeInfo>();
    spec->speInfoId = 1;
    spec->value = QStringLiteral("红");
    product->spec_array = { spec };
    goods->products = { product };
    SpecSheetState sheet;
    // The goods go in before a value is chosen, since the index given to choose() refers to the
    // value list these goods bring.
    sheet.takeGoods(goods);
    if (!chosen.isEmpty())
        sheet.choose(1, chosen == u"红" ? 0 : 1);
    // Count and history are written last, so whatever takeGoods() and choose() do to them, the
    // check under test sees exactly the values of the row.
    sheet.count = count;
    sheet.mutArray = history;
    return sheet;
}

} // namespace

// Qt Test runs each private slot in turn. A slot with the suffix _data fills a table, and the slot
// of the same name then runs once per row. A column has to be fetched under the same name and type
// it was added with, so a change to a table must be made on both sides.
class tst_SeaSelectRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taxAndTotal_data();
    void taxAndTotal();
    void rateNoteAndDates_data();
    void rateNoteAndDates();
    void quantityCheck_data();
    void quantityCheck();
    void confirmChecksInOrder_data();
    void confirmChecksInOrder();
    void confirmRechecksTheCustomsLimit_data();
    void confirmRechecksTheCustomsLimit();
    void limitAnswer_data();
    void limitAnswer();
    void orderLineCarriesExactAmounts();
};

// The waiver looks at the tax of the whole purchase, not of one piece, and 50.00 itself is still
// waived. With 10.00 a piece, five pieces give 50.00 and the total stays 495.00, while six give
// 60.00 and the total is 594.00 + 60.00 = 654.00. A waived tax is still reported in the tax
// column; only the charged flag and the total leave it out.
void tst_SeaSelectRules::taxAndTotal_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("taxEach");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<bool>("charged");
    QTest::addColumn<QString>("total");
    QTest::newRow("10.00 x 5: 50.00 waived") << "99.00" << "10.00" << 5 << "495.00" << "50.00" << false << "495.00";
    QTest::newRow("10.00 x 6: 60.00 charged") << "99.00" << "10.00" << 6 << "594.00" << "60.00" << true << "654.00";
    QTest::newRow("25.00 x 2: 50.00 waived") << "250.00" << "25.00" << 2 << "500.00" << "50.00" << false << "500.00";
    // In single precision 25.01 x 2 is still above 50, but only by luck; in fen it is exact.
    QTest::newRow("25.01 x 2: 50.02 charged") << "250.10" << "25.01" << 2 << "500.20" << "50.02" << true << "550.22";
    QTest::newRow("no tax") << "0.10" << "0" << 3 << "0.30" << "0.00" << false << "0.30";
    // 16.67 x 3 is 50.01, one fen over the waiver, so it is added to 0.10 x 3 = 0.30 and makes
    // 50.31. A rounding slip of one fen would flip the row to waived.
    QTest::newRow("cents add exactly") << "0.10" << "16.67" << 3 << "0.30" << "50.01" << true << "50.31";
}

void tst_SeaSelectRules::taxAndTotal()
{
    QFETCH(QString, price);
    QFETCH(QString, taxEach);
    QFETCH(int, count);
    QFETCH(QString, goods);
    QFETCH(QString, tax);
    QFETCH(bool, charged);
    QFETCH(QString, total);
    // Price and tax enter as text and pass through amountOf() first, so the rows cover the reading
    // of amounts together with the arithmetic.
    const auto a = SeaSelectRules::amounts(SeaSelectRules::amountOf(price), SeaSelectRules::amountOf(taxEach), count);
    QCOMPARE(a.goods.toString(), goods);
    QCOMPARE(a.tax.toString(), tax);
    QCOMPARE(a.taxCharged, charged);
    QCOMPARE(a.total.toString(), total);
    QCOMPARE(SeaSelectRules::yuanText(a.total), QStringLiteral("￥") + total);
}

// The rate is a fraction shown as a whole percentage: 0.119 is 11.9 percent and appears as 12.
// Numbers and numeric text are both read, while a null or unreadable rate shows 0 instead of
// dropping the note.
void tst_SeaSelectRules::rateNoteAndDates_data()
{
    QTest::addColumn<QVariant>("rate");
    QTest::addColumn<QString>("percent");
    QTest::newRow("0.119") << QVariant(0.119) << "12";
    QTest::newRow("text 0.1") << QVariant(QStringLiteral("0.1")) << "10";
    QTest::newRow("null") << QVariant() << "0";
    QTest::newRow("junk") << QVariant(QStringLiteral("abc")) << "0";
}

void tst_SeaSelectRules::rateNoteAndDates()
{
    QFETCH(QVariant, rate);
    QFETCH(QString, percent);
    // Only %1 is a placeholder. The percent sign after it is followed by no digit, so arg() leaves
    // it in the text as the unit.
    QCOMPARE(SeaSelectRules::rateNote(rate),
             QStringLiteral("本商品适用税率为%1%，若订单总税额≤50元则免征。").arg(percent));
    // The date checks do not depend on the row and simply repeat for each one. Only month and day
    // survive in the label, and text that is no date gives an empty string.
    QCOMPARE(SeaSelectRules::endDateBox(QStringLiteral("2026-12-31 23:59:59")), QStringLiteral("12-31截止"));
    QCOMPARE(SeaSelectRules::endDateBox(QStringLiteral("later")), QString());
}

// Each row gives the text now in the field, the history of entered quantities with the newest
// last, and the count held so far, followed by what the check must turn them into. An over-limit
// customs value is reported through the alert flag with no toast; stock and purchase limits do the
// opposite.
void tst_SeaSelectRules::quantityCheck_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<int>("xgnum"); // 0: not limited
    QTest::addColumn<int>("bought");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("newField");
    QTest::addColumn<QStringList>("newHistory");
    QTest::addColumn<int>("newCount");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("alert");
    const QStringList none;
    QTest::newRow("500 x 2 passes") << "500.00" << "50" << 0 << 0 << "2" << QStringList { "2" } << 1 << "2"
                                    << QStringList { "2" } << 2 << "" << false;
    // 3 x 500.00 is over 1000.00, so the newest entry, 3, is dropped from the history and the one
    // before it returns. 2 x 500.00 is exactly 1000.00 and may stay.
    QTest::newRow("500 x 2 then plus falls back to 2")
        << "500.00" << "50" << 0 << 0 << "3" << QStringList { "2", "3" } << 2 << "2" << QStringList { "2" } << 2 << ""
        << true;
    // Dropping the refused 2 leaves no earlier entry to return to, so the field becomes empty and
    // the count stays 1, even though one piece at 600.00 would be within the limit.
    QTest::newRow("600 then plus leaves the field empty")
        << "600.00" << "50" << 0 << 0 << "2" << QStringList { "2" } << 1 << "" << none << 1 << "" << true;
    QTest::newRow("unit above 1000 on choosing") << "1200.00" << "50" << 0 << 0 << "1" << none << 1 << "" << none << 1
                                                 << "" << true;
    // The limit is inclusive: 1000.00 passes and one fen more is refused.
    QTest::newRow("1000.00 passes") << "1000.00" << "50" << 0 << 0 << "1" << none << 1 << "1" << none << 1 << "" << false;
    QTest::newRow("1000.01 refused") << "1000.01" << "50" << 0 << 0 << "1" << none << 1 << "" << none << 1 << "" << true;
    QTest::newRow("stock 1: plus falls back to 1") << "10.00" << "1" << 0 << 0 << "2" << QStringList { "2" } << 1 << "1"
                                                   << none << 1 << "购买数量超过范围" << false;
    // The allowance is the limit less what was bought before: 3 - 1 = 2. Unlike the stock and
    // customs fall-backs, this one leaves the history untouched, so the refused 3 remains in it.
    QTest::newRow("limit 3 with 1 bought: 3 becomes 2")
        << "10.00" << "50" << 3 << 1 << "3" << QStringList { "2", "3" } << 2 << "2" << QStringList { "2", "3" } << 2
        << "超过限购数量" << false;
    // With 2 of 2 already bought the allowance is 0, yet the field keeps 1 and only the toast
    // tells the buyer. The quantity is not pushed down to 0.
    QTest::newRow("exhausted allowance keeps 1") << "10.00" << "50" << 2 << 2 << "1" << none << 1 << "1" << none << 1
                                                 << "超过限购数量" << false;
    // A typed zero is replaced by 1 in the field alone. The count of 4 from before is kept, so
    // field and count may differ after this check.
    QTest::newRow("zero shows 1, count kept") << "10.00" << "50" << 0 << 0 << "0" << none << 4 << "1" << none << 4 << ""
                                              << false;
    // An empty field is taken as typing in progress: nothing is changed and nothing is reported.
    QTest::newRow("empty field: nothing") << "600.00" << "50" << 0 << 0 << "" << none << 1 << "" << none << 1 << ""
                                          << false;
    // Dropping the 5 would return to 4, but 4 x 368.00 = 1472.00 is still too much. The last
    // remaining entry is therefore replaced by the most that fits, 2 (736.00, where 3 would make
    // 1104.00), which turns 2, 3, 4 into 2, 3, 2.
    QTest::newRow("dearer value: 5 at 368.00 falls back to 2, the most within 1000.00")
        << "368.00" << "100" << 0 << 0 << "5" << QStringList { "2", "3", "4", "5" } << 5 << "2"
        << QStringList { "2", "3", "2" } << 2 << "" << true;
    // After the 6 is dropped the older 7 is last, and it is even further over the limit. It is
    // replaced by 1000.00 / 200.00 = 5, otherwise pressing minus would raise the quantity.
    QTest::newRow("minus at 7 of 200.00 falls back to 5, not 7 again")
        << "200.00" << "100" << 0 << 0 << "6" << QStringList { "7", "6" } << 6 << "5" << QStringList { "5" } << 5 << ""
        << true;
    // One piece alone costs more than 1000.00, so the most that fits is 0. That is never written
    // as a quantity: field and history are emptied and the count of 2 stays.
    QTest::newRow("no piece fits: the field is left empty")
        << "1200.00" << "100" << 0 << 0 << "2" << QStringList { "1", "2" } << 2 << "" << none << 2 << "" << true;
    // With stock 0 the typed 2 is accepted as it is, although 2 x 1200.00 is over the customs
    // limit.
    QTest::newRow("sold out: no stock or customs check") << "1200.00" << "0" << 0 << 0 << "2" << none << 1 << "2"
                                                          << none << 2 << "" << false;
}

void tst_SeaSelectRules::quantityCheck()
{
    QFETCH(QString, price);
    QFETCH(QString, stock);
    QFETCH(int, xgnum);
    QFETCH(int, bought);
    QFETCH(QString, field);
    QFETCH(QStringList, history);
    QFETCH(int, count);
    QFETCH(QString, newField);
    QFETCH(QStringList, newHistory);
    QFETCH(int, newCount);
    QFETCH(QString, toast);
    QFETCH(bool, alert);
    // The last argument says whether the goods are limited at all. It is derived from xgnum, so a
    // row with 0 tests goods without a limit and not a limit of zero.
    const auto check = SeaSelectRules::checkQuantity(field, history, count, seaProduct(stock, xgnum, bought),
                                                     seaYuan(price.toLatin1().constData()), xgnum > 0);
    QCOMPARE(check.fieldText, newField);
    QCOMPARE(check.history, newHistory);
    QCOMPARE(check.count, newCount);
    QCOMPARE(check.toast, toast);
    QCOMPARE(check.customsAlert, alert);
}

// The first rows break several conditions at once to fix the order: quantity, then a missing
// choice, then the product. A missing choice fills the panel text and leaves the toast empty; the
// other two use the toast.
void tst_SeaSelectRules::confirmChecksInOrder_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("hasProduct");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("buyCount");
    QTest::newRow("empty field first") << "" << "颜色" << false << "5" << 1 << QStringList() << "请输入您需要购买的数量!"
                                       << "" << 1;
    QTest::newRow("zero field") << "0" << "" << true << "5" << 1 << QStringList() << "请输入您需要购买的数量!" << "" << 1;
    QTest::newRow("missing choice before product") << "1" << "颜色" << false << "5" << 1 << QStringList() << ""
                                                   << "请先选择颜色" << 1;
    QTest::newRow("no product") << "1" << "" << false << "5" << 1 << QStringList() << "请选择产品!" << "" << 1;
    QTest::newRow("within stock") << "3" << "" << true << "5" << 3 << QStringList { "3" } << "" << "" << 3;
    // 6 is over the stock of 5, and the newest history entry is 6 as well, so the stock itself is
    // bought. In the next row the newest entry is 4, which fits and is preferred to the stock.
    QTest::newRow("above stock, history still above: the stock") << "6" << "" << true << "5" << 6
                                                                  << QStringList { "4", "6" } << "" << "" << 5;
    QTest::newRow("above stock, history fits") << "6" << "" << true << "5" << 6 << QStringList { "6", "4" } << ""
                                               << "" << 4;
    QTest::newRow("above stock, empty history: never 0") << "6" << "" << true << "5" << 6 << QStringList() << ""
                                                         << "" << 1;
}

void tst_SeaSelectRules::confirmChecksInOrder()
{
    QFETCH(QString, field);
    QFETCH(QString, missing);
    QFETCH(bool, hasProduct);
    QFETCH(QString, stock);
    QFETCH(int, count);
    QFETCH(QStringList, history);
    QFETCH(QString, toast);
    QFETCH(QString, panel);
    QFETCH(int, buyCount);
    // The expected missing property also decides how the sheet is set up: if one is named, nothing
    // is chosen. Otherwise 红 leads to the product, and 蓝 gives a complete choice without a
    // product.
    const SpecSheetState sheet = seaSheet(stock, missing.isEmpty() ? (hasProduct ? "红" : "蓝") : "", count, history);
    // At 10.00 a piece even the largest row, 6 pieces, makes only 60.00, so the customs limit
    // cannot interfere with the order being tested.
    const auto check = SeaSelectRules::confirmCheck(sheet, field, seaYuan("10.00"));
    QCOMPARE(check.toast, toast);
    QCOMPARE(check.choicePanel, panel);
    QCOMPARE(check.refused(), !toast.isEmpty() || !panel.isEmpty());
    // The count has a meaning only when the purchase may go on, so the buyCount of refused rows is
    // never compared.
    if (!check.refused())
        QCOMPARE(check.count, buyCount);
}

void tst_SeaSelectRules::confirmRechecksTheCustomsLimit_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<int>("buyCount");
    QTest::newRow("4 at 368.00 is refused") << "368.00" << "100" << 4 << QStringList { "4" } << true << 0;
    QTest::newRow("4 at 250.00 makes 1000.00 and passes") << "250.00" << "100" << 4 << QStringList { "4" } << false
                                                          << 4;
    // 6 is over the stock, so the history's 5 is taken instead. 5 x 250.00 = 1250.00 is still over
    // 1000.00, which shows that the customs limit is applied to the corrected count.
    QTest::newRow("the stock fall-back is checked too") << "250.00" << "5" << 6 << QStringList { "6", "5" } << true
                                                        << 0;
}

void tst_SeaSelectRules::confirmRechecksTheCustomsLimit()
{
    QFETCH(QString, price);
    QFETCH(QString, stock);
    QFETCH(int, count);
    QFETCH(QStringList, history);
    QFETCH(bool, alert);
    QFETCH(int, buyCount);
    // 红 is chosen and the field repeats the count, so quantity, choice and product checks all pass
    // and only stock and customs limit can decide.
    const auto check = SeaSelectRules::confirmCheck(seaSheet(stock, "红", count, history), QString::number(count),
                                                    seaYuan(price.toLatin1().constData()));
    QCOMPARE(check.customsAlert, alert);
    QCOMPARE(check.refused(), alert);
    QVERIFY(check.toast.isEmpty());
    if (!alert)
        QCOMPARE(check.count, buyCount);
}

// The server's answer is either the number already bought or a refusal object with a Message.
// Whatever is neither gives the same text as no answer, so an unreadable reply stops the purchase.
void tst_SeaSelectRules::limitAnswer_data()
{
    QTest::addColumn<QVariant>("answer"); // null: no answer
    QTest::addColumn<int>("xgnum");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("refusal"); // empty: bought
    QTest::newRow("no answer") << QVariant() << 3 << 1 << "请求异常，请检查网络是否正常";
    QTest::newRow("a refusal says why") << QVariant(QStringLiteral("{\"Message\":\"限购商品暂停购买\"}")) << 3 << 1
                                        << "限购商品暂停购买";
    QTest::newRow("no number") << QVariant(QStringLiteral("abc")) << 3 << 1 << "请求异常，请检查网络是否正常";
    // Bought and wanted pieces are added: 2 + 2 = 4 is over 3. The message names the bought number
    // only when it is above 0, and 1 + 2 = 3 in the last row is still allowed.
    QTest::newRow("bought meanwhile") << QVariant(QStringLiteral("2")) << 3 << 2
                                      << "您已购数量2,购买数量超过了最大限购数量3!";
    QTest::newRow("none bought, too many") << QVariant(QStringLiteral("0")) << 3 << 4
                                           << "购买数量超过了最大限购数量3!";
    QTest::newRow("exact fill") << QVariant(QStringLiteral("1")) << 3 << 2 << "";
}

void tst_SeaSelectRules::limitAnswer()
{
    QFETCH(QVariant, answer);
    QFETCH(int, xgnum);
    QFETCH(int, count);
    QFETCH(QString, refusal);
    // A null variant stands for no reply and becomes an empty optional. In the other direction
    // limitRefusal() returns no value when the purchase may proceed, which value_or() turns into
    // the empty text of the row.
    const std::optional<QString> a = answer.isNull() ? std::nullopt : std::optional<QString>(answer.toString());
    QCOMPARE(SeaSelectRules::limitRefusal(a, xgnum, count).value_or(QString()), refusal);
    // The same reply is read leniently when only the bought count is wanted: a missing reply, a
    // refusal object or junk counts as 0 here, though limitRefusal() refuses on each of them.
    QCOMPARE(SeaSelectRules::loadedBoughtCount(a), answer.isNull() ? 0 : qMax(0, answer.toString().toInt()));
}

void tst_SeaSelectRules::orderLineCarriesExactAmounts()
{
    PMInfo goods;
    goods.good_id = 900001;
    goods.is_xg = 1;
    goods.xg_begindate = QStringLiteral("2026-12-01 00:00:00");
    PutawayInfo putaway;
    putaway.name = QStringLiteral("澳洲奶粉");
    putaway.img = QStringLiteral("http://img/1.png");
    // The shared product is copied into a local value, so the fields set below belong to this test
    // alone.
    ProductInfo product = *seaProduct(QStringLiteral("9"));
    product.vendor_id = 2;
    product.postage_amount = 8;
    product.free_amount = 99;
    product.vendor_name = QStringLiteral("保税仓");
    const auto group = SeaSelectRules::orderLine(goods, putaway, product, seaYuan("250.10"), seaYuan("25.01"), 2,
                                                 QStringLiteral("红XL"));
    QCOMPARE(group->ProductCartInfo.size(), 1);
    const auto line = group->ProductCartInfo.first();
    QCOMPARE(line->products_id.toInt(), 900101);
    QCOMPARE(line->goods_id.toInt(), 900001);
    QCOMPARE(line->number.toInt(), 2);
    QCOMPARE(line->spec_array, QStringLiteral("红XL"));
    QCOMPARE(line->name, putaway.name);
    QCOMPARE(line->xg_begindate, goods.xg_begindate);
    // Postage is carried once, by the group's PostageInfo with 8, and the line itself has 0. A
    // postage on both would describe the same charge twice.
    QCOMPARE(line->product_postage.toInt(), 0);
    QCOMPARE(group->PostageInfo->vendor_postage.toInt(), 8);
    QCOMPARE(group->PostageInfo->vendor_name, QStringLiteral("保税仓"));
    // The confirmation reads the same exact amounts: goods 500.20 and a charged tax of 50.02.
    QCOMPARE(MySubmitOrderAmounts::readAmount(line->cost_price).toString(), QStringLiteral("250.10"));
    QCOMPARE(MySubmitOrderAmounts::readAmount(line->Rate_Amount).toString(), QStringLiteral("25.01"));
}

// The class with Q_OBJECT is defined in this .cpp, so its moc file is included at the end, where
// the full class is already known.
MALL_TEST_GUILESS_MAIN(tst_SeaSelectRules)
#include "tst_SeaSelectRules.moc"
