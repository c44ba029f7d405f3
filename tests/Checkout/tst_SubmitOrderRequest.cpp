/*
 * Builds order requests from hand-made shops and lines and compares what MySubmitOrderRequest
 * returns with fixed expected values. The helpers fill a cart line, a shop group and an address.
 * Each group list goes into a MySubmitOrderAmounts, which a test may then give account figures, a
 * coupon, gold tickets or a plan. parameters() turns those amounts into the whole body, while
 * payObject(), orderInfo() and cartLineIds() are also called alone to check one part. No page or
 * server is involved, so a failure here points at the sums or at the way they are written out.
 */
#include "TestMain.h"

#include "Checkout/MySubmitOrderRequest.h"
#include "GoodsDetail/Models/GoodsStageModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// A line without cartId keeps an invalid Id, which is how the tests mark goods that did not come
// from the cart. Price is a QVariant so that a test can pass text, a double or an int.
std::shared_ptr<MyShoppingCartModel> requestLine(const QVariant &price, const QVariant &quantity,
                                                 const QVariant &productId, const QVariant &cartId = QVariant())
{
    auto line = std::make_shared<MyShoppingCartModel>();
    line->Id = cartId;
    line->products_id = productId;
    // The goods id is derived from the product id by integer division, so 1201 gives 120 and 1301
    // gives 130. The expected body below relies on this.
    line->goods_id = productId.toLongLong() / 10;
    line->cost_price = price;
    line->number = quantity;
    return line;
}

// Postage terms left out stay invalid, and a shop built that way adds no freight to the sums in
// these tests.
std::shared_ptr<MyAllShopChatModel> requestShop(const QVariant &vendor, const MyShoppingCartModelList &lines,
                                                const QVariant &freePostage = QVariant(),
                                                const QVariant &postage = QVariant())
{
    auto group = std::make_shared<MyAllShopChatModel>();
    group->PostageInfo = std::make_shared<PostageModel>();
    group->PostageInfo->vendor_id = vendor;
    group->PostageInfo->free_postage = freePostage;
    group->PostageInfo->vendor_postage = postage;
    group->ProductCartInfo = lines;
    return group;
}

AddressInfo requestAddress()
{
    AddressInfo address;
    address.accept_name = QStringLiteral("李四");
    address.zip = QStringLiteral("150001");
    // The region codes are numbers here but are expected as text in the request, for example
    // "230000".
    address.province = 230000;
    address.city = 230100;
    address.area = 230103;
    address.address = QStringLiteral("学府路 88 号");
    address.mobile = QStringLiteral("13800000002");
    return address;
}

QJsonObject requestJson(const QVariantMap &map)
{
    return QJsonObject::fromVariantMap(map);
}

} // namespace

// The order request as the confirmation sends it: the header, goods, deductions and invoice
// list, exact to the fen.
class tst_SubmitOrderRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bodyAsExpected();
    void amountsSentAsShown_data();
    void amountsSentAsShown();
    void deductionsInThePayObject();
    void goldTicketsAllocatedOnCopies();
    void installmentPlanId();
    void cartLineIdsOnlyFromTheCart();
};

// Shop 7 sells 99.90 x 2 = 199.80, which is below its free postage of 300, so its postage of 8 is
// charged. Shop 9 adds 12.34 without freight. The goods come to 212.14 (payable_amount), and with
// the 8 of freight to 220.14 (real_amount and order_amount).
void tst_SubmitOrderRequest::bodyAsExpected()
{
    auto first = requestShop(7, { requestLine(QStringLiteral("99.90"), 2, 1201, 55) }, 300, 8);
    first->PostageInfo->InvoiceTitle = QStringLiteral("某某公司");
    // This price is a double while the first shop's is text; both must come out as two-decimal
    // text in the goods list.
    auto second = requestShop(9, { requestLine(12.34, 1, 1301) });
    second->PostageInfo->SellerMessage = QStringLiteral("周末送");
    const MySubmitOrderAmounts amounts({ first, second }, 1);
    const QVariantMap body = MySubmitOrderRequest::parameters(amounts, requestAddress(), 1002, nullptr);

    // Unit prices, ids and quantities of the goods are text, while the order totals and vendor ids
    // are numbers. The comparison is by JSON type as well as value, so a number sent as text would
    // fail. The user id 1002 appears twice, as user_id and as zseller_id.
    const QJsonObject expected = QJsonDocument::fromJson(R"({
        "order": {"user_id": 1002, "accept_name": "李四", "pay_type": 1, "postcode": "150001",
                  "province": "230000", "city": "230100", "area": "230103", "address": "学府路 88 号",
                  "mobile": "13800000002", "payable_amount": 212.14, "real_amount": 220.14,
                  "payable_freight": 8, "real_freight": 8, "order_amount": 220.14, "virtual_amount": 0,
                  "invoice": 0, "distribution": 0, "takeself": 1, "zseller_id": 1002, "usertype": 0,
                  "integral_type": 0, "share_id": 0},
        "goods": [{"product_id": "1201", "goods_id": "120", "goods_price": "99.90", "real_price": "99.90", "goods_nums": "2"},
                  {"product_id": "1301", "goods_id": "130", "goods_price": "12.34", "real_price": "12.34", "goods_nums": "1"}],
        "pay": {},
        "invoice_list": [{"vendor_id": 7, "invoice_title": "某某公司", "zinvoice_type": "手机及配件", "note": ""},
                         {"vendor_id": 9, "invoice_title": "", "zinvoice_type": "手机及配件", "note": "周末送"}]
    })").object();
    QCOMPARE(requestJson(body), expected);
    // QVariantMap keeps its keys sorted, so the expected names are listed alphabetically and not
    // in the order of the JSON above.
    QCOMPARE(body.keys(), QStringList({ "goods", "invoice_list", "order", "pay" }));
}

void tst_SubmitOrderRequest::amountsSentAsShown_data()
{
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("goodsPrice");
    QTest::addColumn<QString>("orderAmount");

    // 99.90 and 12.34 have no exact binary form: the first double lies slightly above its decimal
    // value and the second slightly below. Rounding the raw double up or cutting it off could
    // therefore move the price by one fen.
    QTest::newRow("99.90") << QVariant(99.90) << 1 << "99.90" << "99.9";
    QTest::newRow("12.34") << QVariant(12.34) << 1 << "12.34" << "12.34";
    QTest::newRow("19.90 x 3") << QVariant(QStringLiteral("19.90")) << 3 << "19.90" << "59.7";
    // A third decimal rounds up to the next fen, so 10.001 becomes 10.01, while 10.00 in the next
    // row must not move. The last column is JSON number text, which drops trailing zeros: 59.70 is
    // written 59.7 and 10.00 is written 10.
    QTest::newRow("third decimal up") << QVariant(QStringLiteral("10.001")) << 1 << "10.01" << "10.01";
    QTest::newRow("exact stays") << QVariant(QStringLiteral("10.00")) << 1 << "10.00" << "10";
}

void tst_SubmitOrderRequest::amountsSentAsShown()
{
    QFETCH(QVariant, price);
    QFETCH(int, quantity);
    QFETCH(QString, goodsPrice);
    QFETCH(QString, orderAmount);
    const MySubmitOrderAmounts amounts({ requestShop(1, { requestLine(price, quantity, 10) }) }, 1);
    const QVariantMap body = MySubmitOrderRequest::parameters(amounts, requestAddress(), 1002, nullptr);
    QCOMPARE(body["goods"].toList().first().toMap()["goods_price"].toString(), goodsPrice);
    // The JSON text of the number as the wire carries it.
    const QJsonObject order = requestJson(body["order"].toMap());
    // Wrapping the value in a small object gives its serialized digits. Comparing doubles would
    // not show a tail such as 59.699999999999996.
    QCOMPARE(QString::fromUtf8(QJsonDocument(QJsonObject { { "v", order["order_amount"] } }).toJson(QJsonDocument::Compact)),
             QStringLiteral("{\"v\":%1}").arg(orderAmount));
    // The shop has no freight and nothing is deducted, so the goods total and the order amount
    // must agree.
    QCOMPARE(order["payable_amount"], order["order_amount"]);
}

// Deductions are taken in turn from what is still owed: 100 less the coupon of 80 leaves 20, the
// balance of 30 is cut to 20, and pocket money finds 0 left although the line allows 5 and the
// account holds 12.34.
void tst_SubmitOrderRequest::deductionsInThePayObject()
{
    auto line = requestLine(100, 1, 10);
    line->virtual_amount = 5;
    MySubmitOrderAmounts amounts({ requestShop(1, { line }) }, 1);
    amounts.applyAccount({ { "new_balance", "30" }, { "virtual_amount", "12.34" }, { "coupons_count", 1 }, { "gold_count", 0 } });
    amounts.chooseCoupon(180001, Money::fromFen(8000));
    amounts.setBalanceOn(true);
    amounts.setPocketMoneyOn(true);
    const QVariantMap body = MySubmitOrderRequest::parameters(amounts, requestAddress(), 1002, nullptr);
    const QVariantMap pay = body["pay"].toMap();
    QCOMPARE(pay["coupon_id"].toString(), QStringLiteral("180001"));
    // Balance 30 after a coupon of 80 on 100: only 20 left.
    QCOMPARE(pay["new_balance"].toString(), QStringLiteral("20.00"));
    QVERIFY(!pay.contains("virtual_amount")); // nothing left for pocket money
    // Deductions that are not used have no key at all, not a zero value.
    QVERIFY(!pay.contains("golden_ticket"));
    QCOMPARE(body["order"].toMap()["order_amount"].toDouble(), 0.0);
}

// The order is 60.00 and the tickets are worth 30.00, 50.00 and 20.00. The first gives 30, the
// second is cut to the 30 still owed, and the third is still listed, with 0.
void tst_SubmitOrderRequest::goldTicketsAllocatedOnCopies()
{
    MySubmitOrderAmounts amounts({ requestShop(1, { requestLine(60, 1, 10) }) }, 1);
    amounts.applyAccount({ { "gold_count", 3 } });
    amounts.setGoldTickets({ { 1, Money::fromFen(3000) }, { 2, Money::fromFen(5000) }, { 3, Money::fromFen(2000) } });
    const QVariantList sent = MySubmitOrderRequest::payObject(amounts)["golden_ticket"].toList();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent[0].toMap()["amount"].toDouble(), 30.0);
    QCOMPARE(sent[1].toMap()["amount"].toDouble(), 30.0);
    QCOMPARE(sent[2].toMap()["amount"].toDouble(), 0.0);
    QCOMPARE(sent[1].toMap()["gid"].toInt(), 2);
    // The chosen tickets keep their own amounts for a second try.
    QCOMPARE(amounts.goldTickets()[1].amount, std::optional(Money::fromFen(5000)));
}

void tst_SubmitOrderRequest::installmentPlanId()
{
    MySubmitOrderAmounts amounts({ requestShop(1, { requestLine(1200, 1, 10) }) }, 1);
    auto plan = std::make_shared<GoodsStageModel>();
    plan->stage_num = 6;
    plan->funshareid = 77;
    // setPlan() alone turns installments on, as the next check shows. The plan object passed to
    // orderInfo() supplies the id.
    amounts.setPlan(6, Money::fromFen(3600), false);
    QVERIFY(amounts.installmentsOn());
    QCOMPARE(MySubmitOrderRequest::orderInfo(amounts, requestAddress(), 1002, plan).share_id.toInt(), 77);
    amounts.setInstallmentsOn(false);
    // The same plan is passed again, yet share_id falls back to 0: the switch in the amounts
    // decides, not the presence of a plan.
    QCOMPARE(MySubmitOrderRequest::orderInfo(amounts, requestAddress(), 1002, plan).share_id, QVariant(0));
}

// Ids are gathered across shops in line order and keep their type, so 501 stays a number and "502"
// stays text. Product 11 has no cart id and is skipped; a purchase with no cart line gives an
// empty list.
void tst_SubmitOrderRequest::cartLineIdsOnlyFromTheCart()
{
    const MyAllShopChatModelList groups { requestShop(1, { requestLine(1, 1, 10, 501), requestLine(1, 1, 11) }),
                                          requestShop(2, { requestLine(1, 1, 12, QStringLiteral("502")) }) };
    QCOMPARE(MySubmitOrderRequest::cartLineIds(groups), QVariantList({ 501, QStringLiteral("502") }));
    QVERIFY(MySubmitOrderRequest::cartLineIds({ requestShop(1, { requestLine(1, 1, 10) }) }).isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
MALL_TEST_GUILESS_MAIN(tst_SubmitOrderRequest)
#include "tst_SubmitOrderRequest.moc"
