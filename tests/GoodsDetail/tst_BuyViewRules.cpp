/*
 * Table-driven Qt Test cases for the rules behind buying a product: decoding the goods reply,
 * picking specification values, checking the quantity, and deciding what the buy button, limit
 * line and messages say. The rows feed plain values into free functions and compare what comes
 * back, so no window or network is involved. Two helpers build the products and the fixed "now"
 * that the rules take as arguments. The cases share no fields and can run in whatever order or
 * alone. Where a rule returns an optional, the test folds "nothing" into an empty text or -1 so
 * that it fits a column.
 */
#include "TestMain.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/PMInfo.h"
#include "GoodsDetail/BuyViewRules.h"
#include "GoodsDetail/GoodsDetailBuyingRules.h"
#include "GoodsDetail/Models/PutawayInfo.h"
#include "Network/ReplyDecoder.h"
#include "Network/SynchronousRequest.h"

#include <QJsonDocument>

using namespace BuyViewRules;

namespace {

// The defaults describe a product that can be bought freely: stock for ten, no purchase limit,
// nothing bought yet. Stock is passed as text because that is how the model holds it, which lets
// rows use values such as "abc". Each pair in specs becomes one spec_array entry, in the given
// order, with the group id first and the chosen value second.
std::shared_ptr<ProductInfo> buyRulesProduct(const QString &id, const QList<QPair<int, QString>> &specs,
                                             const QString &stock = QStringLiteral("10"), int xgnum = 0,
                                             int bought = 0)
{
    auto p = std::make_shared<ProductInfo>();
    p->productid = id;
    p->store_nums = stock;
    p->xgnum = xgnum;
    p->buyCount = bought;
    for (const auto &[group, value] : specs) {
        auto s = std::make_shared<SpeInfo>();
        s->speInfoId = group;
        s->value = value;
        p->spec_array.append(s);
    }
    return p;
}

// Gives the tests a fixed clock. The date rules take "now" as an argument, so expected results
// don't change with the day the tests run.
QDateTime buyRulesAt(const QString &text)
{
    return ShareMethod::ConvertToDate(text);
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs its partner once per row, so the two
// names must stay paired. QFETCH and QTEST look columns up by text at run time: name and type have
// to match the addColumn call, and a mismatch shows only when the test runs.
class tst_BuyViewRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decoderBadInput_data();
    void decoderBadInput();
    void keyAndPrice_data();
    void keyAndPrice();
    void specGroups();
    void matching_data();
    void matching();
    void typingFilter_data();
    void typingFilter();
    void quantityCheck_data();
    void quantityCheck();
    void steps();
    void buttonByStockAndWindow_data();
    void buttonByStockAndWindow();
    void limitWindow_data();
    void limitWindow();
    void limitRefusals_data();
    void limitRefusals();
    void boughtCounts_data();
    void boughtCounts();
    void pocketMoney_data();
    void pocketMoney();
    void vendor();
    void ticketPerEdition_data();
    void ticketPerEdition();
};

// Malformed fields inside a reply must cost only themselves: the decode still succeeds and the
// remaining fields survive. The last row is the exception, as an empty "Data" object makes the
// whole reply count as failed.
void tst_BuyViewRules::decoderBadInput_data()
{
    QTest::addColumn<QByteArray>("data"); // the reply's "Data"
    QTest::addColumn<bool>("succ");
    QTest::addColumn<int>("products");
    QTest::addColumn<bool>("hasShow");
    QTest::addColumn<QString>("specString"); // of the first product
    QTest::newRow("show not JSON") << QByteArray(R"({"show":"{spec","products":[{"id":1}]})") << true << 1 << false << "";
    QTest::newRow("show a number text") << QByteArray(R"({"show":"12","products":[{"id":1}]})") << true << 1 << false << "";
    // "show" is accepted both as JSON text and as a ready object. What counts is that it decodes
    // to something non-empty: this object has a "spec" key and passes, while the text "{}" in the
    // next row leaves it empty.
    QTest::newRow("show an object") << QByteArray(R"({"show":{"spec":[]},"products":[{"id":1}]})") << true << 1 << true << "";
    QTest::newRow("products null") << QByteArray(R"({"show":"{}","products":null})") << true << 0 << false << "";
    QTest::newRow("products a text") << QByteArray(R"({"products":"x"})") << true << 0 << false << "";
    // spec_array is JSON text nested inside the JSON reply, hence the escaped quotes. Its first
    // element, the bare 1, is skipped, and the object after it yields name and value joined by a
    // colon.
    QTest::newRow("spec entries not objects")
        << QByteArray(R"({"products":[{"id":1,"spec_array":"[1,{\"id\":2,\"name\":\"色\",\"value\":\"红\"}]"}]})")
        << true << 1 << false << "色:红";
    QTest::newRow("stock and prices as texts")
        << QByteArray(R"({"products":[{"id":"7","store_nums":"abc","xgnum":"x3","gold_price":"abc"}]})") << true << 1
        << false << "";
    QTest::newRow("empty Data") << QByteArray("{}") << false << 0 << false << "";
}

void tst_BuyViewRules::decoderBadInput()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, succ);
    // The row is pasted in as raw bytes, so it must be valid JSON by itself. The isObject check
    // below catches a mistyped row here, before it can pass as a decoder result.
    const QByteArray reply = "{\"Code\":\"0000\",\"Data\":" + data + "}";
    const QJsonDocument doc = QJsonDocument::fromJson(reply);
    QVERIFY2(doc.isObject(), reply.constData());
    const auto r = ReplyDecoder::decode(46, QJsonValue(doc.object()), true, {});
    QCOMPARE(r.succ, succ);
    const auto info = r.data.value<std::shared_ptr<PutawayInfo>>();
    // The decoder has to hand back a PutawayInfo even when succ is false, as in the "empty Data"
    // row. The checks below dereference it, and this one ends the test first if the pointer is
    // null.
    QVERIFY(info);
    // The cast is needed because QTEST compares against a column of exactly type int.
    QTEST(int(info->products.size()), "products");
    QTEST(!ShareMethod::isEmpty(info->show), "hasShow");
    if (!info->products.isEmpty())
        QTEST(info->products.first()->spec_string, "specString");
    // No "Message" with an empty "Data": an empty toast, never a crash.
    const auto none = ReplyDecoder::decode(46, QJsonValue(QJsonDocument::fromJson("{\"Data\":null}").object()), true, {});
    QVERIFY(!none.succ);
}

// A key is each group's chosen index plus one, written one after the other: indexes 0 and 1 give
// "12". A complete selection doesn't imply a price, since the price table may lack the key or hold
// junk for it.
void tst_BuyViewRules::keyAndPrice_data()
{
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("price"); // "" for no price
    // "price" knows the keys 11 and 12 only; 12 comes as a numeric text.
    QTest::newRow("first values") << QList<int> { 0, 0 } << "11" << true << "10.00";
    QTest::newRow("price as text") << QList<int> { 0, 1 } << "12" << true << "12.50";
    QTest::newRow("second of first group") << QList<int> { 1, 0 } << "21" << true << "";
    // Index 9 becomes "10", so two groups give the three-character key "310". Completeness
    // compares the key's length with the number of groups, and 3 is not 2, so this counts as
    // incomplete.
    QTest::newRow("tenth value") << QList<int> { 2, 9 } << "310" << false << "";
    // An index of -1 means nothing is chosen and adds nothing to the key. One character for two
    // groups is again incomplete.
    QTest::newRow("group without a choice") << QList<int> { 0, -1 } << "1" << false << "";
    QTest::newRow("junk price") << QList<int> { 1, 1 } << "22" << true << "";
}

void tst_BuyViewRules::keyAndPrice()
{
    QFETCH(QList<int>, chosen);
    QFETCH(QString, key);
    QFETCH(bool, complete);
    QFETCH(QString, price);
    // Mixes a number, a numeric text and a non-numeric text, because prices can arrive in each
    // form. The first two are shown with two decimals, and "abc" gives no price although its key
    // exists.
    const QVariantMap dic { { "11", 10 }, { "12", "12.5" }, { "22", "abc" } };
    QCOMPARE(selectionKey(chosen), key);
    QCOMPARE(isAllSelected(key, chosen.size()), complete);
    const auto p = priceOf(dic, key);
    QCOMPARE(p ? p->toString() : QString(), price);
}

// The input mixes an id given as text, an id given as a number and an element that is no object.
// Both ids must come out as int, and the groups must keep their order, because the selection key
// is built by position.
void tst_BuyViewRules::specGroups()
{
    const QVariant show = ShareMethod::getArrayOrDic(QStringLiteral(
        R"({"spec":[{"id":"9","name":"版本","value":["平台自营","品牌"]},7,{"id":3,"name":"颜色","value":["红"]}],"price":{"11":1}})"));
    const ProductInfoList one { buyRulesProduct("1", {}) };
    const auto groups = properties(show, one);
    QCOMPARE(groups.size(), 2); // the element that is no group is left out
    QCOMPARE(groups[0]->speInfoId, 9);
    QCOMPARE(groups[0]->name, QString("版本"));
    QCOMPARE(groups[0]->value, QStringList({ "平台自营", "品牌" }));
    QCOMPARE(groups[1]->speInfoId, 3);
    QCOMPARE(priceDic(show).value("11").toInt(), 1);
    // No products: no groups, whatever "spec" holds; a "show" that is no object: none either.
    QVERIFY(properties(show, {}).isEmpty());
    QVERIFY(properties(QVariantList { 1 }, one).isEmpty());
    QVERIFY(priceDic(QVariantList { 1 }).isEmpty());
}

void tst_BuyViewRules::matching_data()
{
    QTest::addColumn<QStringList>("chosen"); // "group=title"
    QTest::addColumn<QString>("product"); // "" for none
    QTest::newRow("both groups agree") << QStringList { "1=红", "2=L" } << "b";
    QTest::newRow("first agreeing wins") << QStringList { "1=红", "2=M" } << "a";
    QTest::newRow("no product has it") << QStringList { "1=蓝", "2=L" } << "";
    // Product a fails on group 2, where it has M. Both b and c have L, and group 1 is not in the
    // map so it can't reject either; b comes earlier in the list and wins.
    QTest::newRow("unchosen group rejects nothing") << QStringList { "2=L" } << "b";
}

void tst_BuyViewRules::matching()
{
    QFETCH(QStringList, chosen);
    QFETCH(QString, product);
    const ProductInfoList products { buyRulesProduct("a", { { 1, "红" }, { 2, "M" } }),
                                     buyRulesProduct("b", { { 1, "红" }, { 2, "L" } }),
                                     buyRulesProduct("c", { { 1, "黑" }, { 2, "L" } }) };
    QHash<int, QString> map;
    // Splits at the first equals sign: "1=红" becomes group 1 with value 红.
    for (const QString &pair : chosen)
        map.insert(pair.section('=', 0, 0).toInt(), pair.section('=', 1));
    // No match comes back as a null pointer, which the next line turns into the empty text used in
    // the rows.
    const auto found = matchProduct(products, map);
    QCOMPARE(found ? found->productid : QString(), product);
    // A product without entries is taken at once.
    QCOMPARE(matchProduct({ buyRulesProduct("bare", {}) }, map)->productid, QString("bare"));
}

// Each row is a text-field edit: replace length characters at location in current with
// replacement. Accept lets it through, Refuse drops it, and Alert marks input that isn't made of
// digits. The verdict is stored as int, so the rows and the test both cast the enum.
void tst_BuyViewRules::typingFilter_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("verdict");
    QTest::newRow("digit") << "1" << 1 << 0 << "2" << int(Typing::Accept);
    QTest::newRow("0 first into empty") << "" << 0 << 0 << "0" << int(Typing::Refuse);
    QTest::newRow("0 after a digit") << "1" << 1 << 0 << "0" << int(Typing::Accept);
    // The length that counts is the one after the edit: three characters plus one would make four,
    // and quantities stop at 999.
    QTest::newRow("fourth digit") << "999" << 3 << 0 << "1" << int(Typing::Refuse);
    QTest::newRow("letters") << "1" << 1 << 0 << "a" << int(Typing::Alert);
    QTest::newRow("pasted quantity with a letter") << "" << 0 << 0 << "1x" << int(Typing::Alert);
    QTest::newRow("pasted long text") << "" << 0 << 0 << "12345" << int(Typing::Refuse);
    // A line feed is no digit but must pass without an alert.
    QTest::newRow("line feed") << "1" << 1 << 0 << "\n" << int(Typing::Accept);
    // Removing text arrives as an empty replacement; here "12" becomes "1".
    QTest::newRow("delete") << "12" << 1 << 1 << "" << int(Typing::Accept);
}

void tst_BuyViewRules::typingFilter()
{
    QFETCH(QString, current);
    QFETCH(int, location);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QTEST(int(typing(current, location, length, replacement)), "verdict");
}

// Covers which value replaces a rejected quantity. Each failure has its own fallback: the cap
// gives 999, too little stock goes back to an earlier entry, and the purchase limit gives what is
// left of it. The result doesn't drop below 1.
void tst_BuyViewRules::quantityCheck_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<int>("xgnum");
    QTest::addColumn<int>("bought");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("count");
    QTest::newRow("fits") << "5" << QStringList { "5" } << "10" << 0 << 0 << "" << "5" << 5;
    // Stock is 2000 so that only the 999 cap can object to the 1000 typed.
    QTest::newRow("1000 typed") << "1000" << QStringList { "1000" } << "2000" << 0 << 0
                                << "单品购买不能超过999台" << "999" << 999;
    // The history already ends with the rejected 12, so the value to return to is the one before
    // it, 3. With no such entry, or with a 0 there, the next two rows expect 1.
    QTest::newRow("over stock goes back") << "12" << QStringList { "3", "12" } << "10" << 0 << 0
                                          << "购买数量超过范围" << "3" << 3;
    QTest::newRow("over stock without history") << "12" << QStringList { "12" } << "10" << 0 << 0
                                                << "购买数量超过范围" << "1" << 1;
    QTest::newRow("over stock after a 0 entry") << "12" << QStringList { "0", "12" } << "10" << 0 << 0
                                                << "购买数量超过范围" << "1" << 1;
    // Limit 5 minus 3 already bought leaves 2, so the 3 typed is cut to 2.
    QTest::newRow("limit 5 bought 3") << "3" << QStringList { "3" } << "10" << 5 << 3
                                      << "超过限购数量" << "2" << 2;
    // Limit 3 minus 3 bought leaves 0, but the field shows 1 because a quantity of 0 is not
    // offered.
    QTest::newRow("limit used up stays 1") << "2" << QStringList { "2" } << "10" << 3 << 3
                                           << "超过限购数量" << "1" << 1;
    // Stock that is not a number switches the stock check off here. The button rule treats the
    // same text as sold out, so the two must not share one conversion without care.
    QTest::newRow("stock abc is no stock check") << "50" << QStringList { "50" } << "abc" << 0 << 0
                                                 << "" << "50" << 50;
}

void tst_BuyViewRules::quantityCheck()
{
    QFETCH(QString, field);
    QFETCH(QStringList, history);
    QFETCH(QString, stock);
    QFETCH(int, xgnum);
    QFETCH(int, bought);
    const auto product = buyRulesProduct("p", {}, stock, xgnum, bought);
    const auto check = checkQuantity(field, history, 1, product, xgnum > 0);
    QTEST(check.toast, "toast");
    QTEST(check.fieldText, "shown");
    QTEST(check.count, "count");
    // Empty and 0 stop at once.
    QVERIFY(!checkQuantity(QString(), {}, 4, product, true).changed);
    // A field of 0 returns the count passed in, 4, without a correction. This runs for each row's
    // product, so it must hold whatever the stock or limit is.
    QCOMPARE(checkQuantity(QStringLiteral("0"), {}, 4, product, true).count, 4);
}

// The flag is the direction, true for up. Stepping stays within 1 to 999, so a step at either end
// returns the same number.
void tst_BuyViewRules::steps()
{
    QCOMPARE(stepped(999, true), 999);
    QCOMPARE(stepped(998, true), 999);
    QCOMPARE(stepped(1, false), 1);
    QCOMPARE(stepped(2, false), 1);
}

// Three decisions are tested together but stay separate: the stock text depends on stock alone,
// the title also on the type and activity dates, and the notice appears only for an activity that
// has yet to begin.
void tst_BuyViewRules::buttonByStockAndWindow_data()
{
    QTest::addColumn<int>("kind"); // zis_special_price
    QTest::addColumn<QString>("stock"); // "" for no product
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stockText");
    QTest::addColumn<QString>("notice");
    // Now is 2027-06-15 12:00:00; the activity runs from 06-10 to 06-20 unless said.
    QTest::newRow("in stock, cart") << 0 << "5" << 1 << true << "确定加入购物车" << "有货" << "";
    QTest::newRow("in stock, buy") << 0 << "5" << 0 << true << "确定" << "有货" << "";
    // An unknown type leaves the title empty but doesn't disable the button.
    QTest::newRow("other type") << 0 << "5" << 7 << true << "" << "有货" << "";
    QTest::newRow("sold out") << 0 << "0" << 1 << false << "该规格没有库存" << "已售罄" << "";
    QTest::newRow("stock abc") << 0 << "abc" << 1 << false << "该规格没有库存" << "已售罄" << "";
    QTest::newRow("no product") << 0 << "" << 1 << false << "该规格没有库存" << "已售罄" << "";
    QTest::newRow("special in window") << 1 << "5" << 0 << true << "确定" << "有货" << "";
    QTest::newRow("special ended") << -1 << "5" << 0 << false << "特价活动已结束" << "有货" << "";
    QTest::newRow("promotion ended") << -2 << "5" << 0 << false << "促销活动已结束" << "有货" << "";
    QTest::newRow("special to come") << 11 << "5" << 0 << false << "特价活动即将开始" << "有货"
                                     << "本商品将于2027-06-18 09:00:00开始售卖";
    QTest::newRow("promotion to come") << 12 << "5" << 1 << false << "促销活动即将开始" << "有货"
                                       << "本商品将于2027-06-18 09:00:00开始售卖";
}

void tst_BuyViewRules::buttonByStockAndWindow()
{
    QFETCH(int, kind);
    QFETCH(QString, stock);
    QFETCH(int, type);
    PMInfo goods;
    // kind packs two facts into one number. The last digit is the activity kind, a negative sign
    // means it has ended, and a value above 10 means it hasn't begun. So -2 is kind 2 ending one
    // second before now, and 12 is kind 2 beginning three days later.
    goods.zis_special_price = qAbs(kind) % 10;
    goods.zbegin_date = QStringLiteral("2027-06-10 00:00:00");
    goods.zend_date = QStringLiteral("2027-06-20 23:59:59");
    if (kind < 0)
        goods.zend_date = QStringLiteral("2027-06-15 11:59:59");
    if (kind > 10)
        goods.zbegin_date = QStringLiteral("2027-06-18 09:00:00");
    // An empty stock column stands for no matching product, and the rule must accept the null
    // pointer.
    const auto product = stock.isEmpty() ? nullptr : buyRulesProduct("p", {}, stock);
    const auto state = pricedState(goods, product, type, buyRulesAt("2027-06-15 12:00:00"));
    QTEST(state.enabled, "enabled");
    QTEST(state.title, "title");
    QTEST(state.stockText, "stockText");
    QTEST(state.notice, "notice");
}

void tst_BuyViewRules::limitWindow_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("inside");
    // Now is 2027-06-15 12:00:00; days count, not hours.
    QTest::newRow("empty dates") << "" << "" << true;
    QTest::newRow("around now") << "2027-06-01 00:00:00" << "2027-06-30 00:00:00" << true;
    // The end at 08:00 lies four hours before now, yet the whole last day still counts. The
    // activity window in the button test differs: there an end one second before now is already
    // over.
    QTest::newRow("ends today earlier") << "2027-06-01 00:00:00" << "2027-06-15 08:00:00" << true;
    QTest::newRow("starts today later") << "2027-06-15 20:00:00" << "2027-06-30 00:00:00" << true;
    QTest::newRow("ended yesterday") << "2027-06-01 00:00:00" << "2027-06-14 23:59:59" << false;
    QTest::newRow("starts tomorrow") << "2027-06-16 00:00:00" << "2027-06-30 00:00:00" << false;
}

void tst_BuyViewRules::limitWindow()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(bool, inside);
    PMInfo goods;
    goods.is_xg = 1;
    goods.xg_begindate = begin;
    goods.xg_enddate = end;
    const QDateTime now = buyRulesAt("2027-06-15 12:00:00");
    QCOMPARE(insideLimitWindow(goods, now), inside);
    const auto product = buyRulesProduct("p", {}, "5", 3);
    const auto line = limitLine(goods, product, now);
    // Outside the window there is no value at all, which is not the same as the empty text checked
    // further down.
    QCOMPARE(line.has_value(), inside);
    if (inside)
        QCOMPARE(*line, QString("限购3台"));
    // Sold out or not limited: hidden.
    QCOMPARE(limitLine(goods, buyRulesProduct("p", {}, "0", 3), now).value_or("x"), QString());
    // The "x" fallback tells an empty text from no value. These two checks also run for rows
    // outside the window, so sold out and not limited must be decided before the dates are looked
    // at.
    goods.is_xg = 0;
    QCOMPARE(limitLine(goods, product, now).value_or("x"), QString());
}

// The limit is fixed at 3 in the test. Bought plus wanted may reach it but not pass it: 2 + 1 is
// allowed, 2 + 2 is refused. The message mentions the earlier purchases only when there are some.
void tst_BuyViewRules::limitRefusals_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("bought");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("bought 2, wants 2") << 2 << 2 << "您已购数量2,购买数量超过了最大限购数量3!";
    QTest::newRow("bought 0, wants 4") << 4 << 0 << "购买数量超过了最大限购数量3!";
    QTest::newRow("exact fill") << 1 << 2 << "";
    QTest::newRow("all at once") << 3 << 0 << "";
}

void tst_BuyViewRules::limitRefusals()
{
    QFETCH(int, count);
    QFETCH(int, bought);
    // The argument order is bought, limit, wanted, unlike the column order. All three are plain
    // numbers, so the compiler won't notice a swap.
    QTEST(GoodsDetailBuyingRules::limitMessage(bought, 3, count).value_or(QString()), "refusal");
}

// The reply is a bare number on success and a JSON object on refusal. Parsing is lenient:
// surrounding spaces and trailing letters are ignored, and a number too large for int stops at
// 2147483647. The failure column is checked on successful rows too, where it is the general
// network text because a number carries no message.
void tst_BuyViewRules::boughtCounts_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("count"); // -1 for nothing
    QTest::addColumn<QString>("failure"); // what the user is told when there is no count
    const QString network = QStringLiteral("请求异常，请检查网络是否正常");
    QTest::newRow("number") << true << "2" << 2 << network;
    QTest::newRow("spaced number") << true << " 3 " << 3 << network;
    QTest::newRow("leading number") << true << "12abc" << 12 << network;
    QTest::newRow("beyond int") << true << "99999999999" << 2147483647 << network;
    QTest::newRow("negative") << true << "-1" << -1 << network;
    QTest::newRow("no digits") << true << "abc" << -1 << network;
    QTest::newRow("empty text") << true << "" << -1 << network;
    QTest::newRow("no reply") << false << "" << -1 << network;
    QTest::newRow("refusal with a message") << true << R"({"Code":"9999","Message":"服务繁忙"})" << -1 << "服务繁忙";
    QTest::newRow("refusal with a blank message") << true << R"({"Code":"9999","Message":" "})" << -1 << network;
    QTest::newRow("refusal without a message") << true << R"({"Code":"9999"})" << -1 << network;
    QTest::newRow("message that is no text") << true << R"({"Code":"9999","Message":5})" << -1 << network;
    // The server's text must reach the user unchanged. Running it through QString::arg would
    // replace the %1.
    QTest::newRow("message holding %1") << true << R"({"Message":"限购%1件"})" << -1 << "限购%1件";
}

void tst_BuyViewRules::boughtCounts()
{
    // The goods page and the buy panel read the answer with the same two rules.
    QFETCH(bool, answered);
    QFETCH(QString, reply);
    // No reply and an empty reply are different inputs, nullopt and an empty text, although both
    // end in the same failure message.
    const std::optional<QString> answer = answered ? std::optional<QString>(reply) : std::nullopt;
    QTEST(GoodsDetailBuyingRules::boughtCount(answer).value_or(-1), "count");
    QTEST(SynchronousRequest::failureText(answer), "failure");
}

void tst_BuyViewRules::pocketMoney_data()
{
    QTest::addColumn<QVariant>("balance");
    QTest::addColumn<bool>("enough");
    // 33.30 × 3 = 99.90: a binary-float product would miss the equal case.
    QTest::newRow("equal") << QVariant(99.9) << true;
    QTest::newRow("equal as text") << QVariant("99.90") << true;
    QTest::newRow("one cent short") << QVariant("99.89") << false;
    QTest::newRow("more") << QVariant(100) << true;
    // A missing or unreadable balance counts as not enough, so it can't let a payment through.
    QTest::newRow("no balance") << QVariant() << false;
    QTest::newRow("junk balance") << QVariant("abc") << false;
}

void tst_BuyViewRules::pocketMoney()
{
    QFETCH(QVariant, balance);
    // The price is given in whole fen: 3330 × 3 = 9990, exactly 99.90, so a balance of 99.90 is
    // enough and 99.89 is not.
    QTEST(pocketMoneyEnough(Money::fromFen(3330), 3, balance), "enough");
}

// Only the platform's own title is tested to give 1; another title and an empty one both fall back
// to 2.
void tst_BuyViewRules::vendor()
{
    QCOMPARE(vendorId(QStringLiteral("平台自营")), 1);
    QCOMPARE(vendorId(QStringLiteral("品牌直供")), 2);
    QCOMPARE(vendorId(QString()), 2);
}

// One edition has an image of its own and the other named ones share the common one. With no
// edition there is no image name.
void tst_BuyViewRules::ticketPerEdition_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("image");
    QTest::newRow("Tovima") << "Tovima" << "tkt";
    QTest::newRow("Lunebra") << "Lunebra" << "Lp_bg";
    QTest::newRow("Q7R2") << "Q7R2" << "tkt";
    QTest::newRow("Velhar") << "Velhar" << "tkt";
    QTest::newRow("none") << "" << "";
}

void tst_BuyViewRules::ticketPerEdition()
{
    QFETCH(QString, edition);
    QTEST(ticketImage(edition), "image");
}

// The test class is defined in a .cpp file, so its moc output has to be included below, after the
// class. Without that include the Q_OBJECT members would have no definition and linking would
// fail.
MALL_TEST_GUILESS_MAIN(tst_BuyViewRules)
#include "tst_BuyViewRules.moc"
