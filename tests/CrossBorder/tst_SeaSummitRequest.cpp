// The cross-border order request: header, goods and deductions against the expected JSON, the
// checks before sending and the cart lines removed afterwards.
#include "TestMain.h"

#include "CrossBorder/SeaSummitRequest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Checks the order request without any page: amounts and a form go in, and the parameter map, the
// refusal text or the cart line ids come out. The small helpers build lines, an address and an
// account; SeaSummitAmounts does the sums, and SeaSummitRequest turns them into the order, goods
// and pay sections. One test compares a full order with literal JSON, and the others cover pocket
// money, a missing address and the refusals around an invoice or a coupon. The text must be a
// valid amount, since the result of fromText is dereferenced unchecked.
Money requestYuan(const char *text)
{
    return *Money::fromText(QString::fromLatin1(text));
}

// The goods id is one above the product id, so a request that swapped the two would not match. An
// empty cart id stands for a buy-now line.
SubProductInfo requestLine(int id, const char *price, int quantity, const QString &cartId = QString())
{
    SubProductInfo line;
    line.product_id = id;
    line.goods_id = id + 1;
    line.goods_price = requestYuan(price);
    line.real_price = requestYuan(price);
    line.goods_nums = quantity;
    line.gouWuCheId = cartId;
    return line;
}

AddressInfo requestAddress()
{
    AddressInfo address;
    address.address_id = 1070010;
    address.accept_name = QStringLiteral("王小二");
    address.zip = QStringLiteral("518000");
    // The region codes are numbers here but text in the expected JSON, so the conversion is
    // covered too.
    address.province = 440000;
    address.city = 440300;
    address.area = 440305;
    address.address = QStringLiteral("科技园一路1号");
    address.mobile = QStringLiteral("13800001210");
    address.card_no = QStringLiteral("440305199001011234");
    return address;
}

HBCountModel requestAccount(double balance, double pocket)
{
    HBCountModel account;
    // Both balance fields get the same figure, so the tests don't depend on which one the amounts
    // read.
    account.account_balance = balance;
    account.new_balance = balance;
    account.virtual_amount = pocket;
    return account;
}

QJsonObject requestJson(const QVariantMap &map)
{
    // Comparing as JSON objects leaves key order out and sets the values against the parsed
    // literal in the same types.
    return QJsonObject::fromVariantMap(map);
}

} // namespace

class tst_SeaSummitRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullOrderMatchesTheExpectedJson();
    void allPocketMoneySendsWhatIsUsed();
    void withoutAddressTheFieldsAreLeftOut();
    void submitRefusals_data();
    void submitRefusals();
};

void tst_SeaSummitRequest::fullOrderMatchesTheExpectedJson()
{
    SubProductInfo taxed = requestLine(1070001, "150.5", 2, QStringLiteral("77"));
    // Tax is for one piece: two pieces give the 50.02 in the sum below.
    taxed.Rate_Amount = 25.01;
    taxed.IsCashDough = true;
    taxed.CashDough = requestYuan("10");
    SeaSummitAmounts amounts({taxed, requestLine(1070003, "9.9", 1)}, 0);
    amounts.applyPostage(12);
    amounts.applyAccount(requestAccount(100, 30));
    amounts.chooseCoupon(1070020, requestYuan("5"));
    // Uncapped this would be 70.02, so the account's 30 decides and not the goods.
    amounts.setPocketOn(true); // takes M = 2 × (10 + 25.01) capped at 30
    amounts.typeBalance(QStringLiteral("40.5"));
    SeaSummitRequest::Form form;
    form.postscript = QStringLiteral("请尽快发货");
    form.invoiceOn = true;
    form.invoiceTitle = QStringLiteral("深圳某公司");
    form.invoiceType = QStringLiteral("明细");
    form.distributionMode = 1;
    QVERIFY(SeaSummitRequest::submitRefusal(amounts, form).isEmpty());

    // G 310.90 + postage 12 + tax 50.02 − coupon 5 − pocket 30 − balance 40.50 = 297.42.
    const auto expected = QJsonDocument::fromJson(R"({
        "order": {"user_id": 1210, "accept_name": "王小二", "pay_type": 1, "postcode": "518000",
                  "province": "440000", "city": "440300", "area": "440305", "address": "科技园一路1号",
                  "mobile": "13800001210", "card_no": "440305199001011234", "postscript": "请尽快发货",
                  "payable_amount": 310.9, "real_amount": 297.42, "payable_freight": 12, "real_freight": 12,
                  "order_amount": 297.42, "invoice": 1, "invoice_title": "深圳某公司", "invoice_type": "明细",
                  "distribution": 1, "takeself": 1, "zseller_id": 1210, "usertype": 0, "vendor_id": "1",
                  "integral_type": 0, "virtual_amount": 30},
        "goods": [{"product_id": "1070001", "goods_id": "1070002", "goods_price": "150.50", "real_price": "150.50", "goods_nums": "2"},
                  {"product_id": "1070003", "goods_id": "1070004", "goods_price": "9.90", "real_price": "9.90", "goods_nums": "1"}],
        "pay": {"account_balance": "40.50", "coupon_id": "1070020", "virtual_amount": "30.00"}
    })").object();
    QJsonObject actual = requestJson(SeaSummitRequest::parameters(amounts, requestAddress(), 1210, form));
    QJsonObject order = actual.value(QStringLiteral("order")).toObject();
    // take returns undefined only for a key that isn't there, so a share_id sent as null would
    // fail. It also changes the copy, which is why order is not const.
    QCOMPARE(order.take(QStringLiteral("share_id")).isUndefined(), true);
    QCOMPARE(order, expected.value(QStringLiteral("order")).toObject());
    // In goods and pay the figures are text with two decimals, such as "9.90", while order carries
    // numbers such as 310.9. A change of type in either place breaks the match.
    QCOMPARE(actual.value(QStringLiteral("goods")), expected.value(QStringLiteral("goods")));
    QCOMPARE(actual.value(QStringLiteral("pay")), expected.value(QStringLiteral("pay")));
    // No section beyond order, goods and pay may be sent.
    QCOMPARE(actual.size(), 3);
    // Only the first line has a cart id, so the second adds nothing to the list.
    QCOMPARE(SeaSummitRequest::cartLineIds(amounts.lines()), QVariantList{QStringLiteral("77")});
}

void tst_SeaSummitRequest::allPocketMoneySendsWhatIsUsed()
{
    SubProductInfo line = requestLine(1070001, "75", 2);
    // Pocket money pays here without setPocketOn being called: 2 × 75 takes 150 of the 400 held
    // and leaves 0 to pay. The request must carry the 150 used, not the 400.
    line.IsAllCashDough = true;
    SeaSummitAmounts amounts({line});
    amounts.applyAccount(requestAccount(0, 400));
    const QVariantMap parameters = SeaSummitRequest::parameters(amounts, requestAddress(), 1210, {});
    const QVariantMap order = parameters.value(QStringLiteral("order")).toMap();
    QCOMPARE(order.value(QStringLiteral("virtual_amount")).toDouble(), 150.0);
    QCOMPARE(order.value(QStringLiteral("order_amount")).toDouble(), 0.0);
    // The default form has no invoice, yet the type is still sent, as 无, with empty texts beside
    // it.
    QCOMPARE(order.value(QStringLiteral("invoice_type")).toString(), QStringLiteral("无"));
    QCOMPARE(order.value(QStringLiteral("invoice_title")).toString(), QStringLiteral(""));
    QCOMPARE(order.value(QStringLiteral("postscript")).toString(), QStringLiteral(""));
    // The whole map is compared, so a coupon or balance that wasn't used must be absent, not sent
    // as zero.
    QCOMPARE(parameters.value(QStringLiteral("pay")).toMap(),
             (QVariantMap{{QStringLiteral("virtual_amount"), QStringLiteral("150.00")}}));
    // Buy-now lines: no cart lines to remove.
    QVERIFY(SeaSummitRequest::cartLineIds(amounts.lines()).isEmpty());
}

void tst_SeaSummitRequest::withoutAddressTheFieldsAreLeftOut()
{
    SeaSummitAmounts amounts({requestLine(1070001, "20", 1, QString())});
    SeaSummitRequest::Form form;
    // The hint text counts as nothing written and must go out as an empty postscript.
    form.postscript = SeaSummitRequest::postscriptPlaceholder();
    const QVariantMap order =
        SeaSummitRequest::parameters(amounts, std::nullopt, 1210, form).value(QStringLiteral("order")).toMap();
    // The keys must be missing altogether; an empty value would fail as well. The key is the
    // failure message, so the log names the one that was sent.
    for (const char *key : {"accept_name", "postcode", "province", "card_no", "mobile", "address"})
        QVERIFY2(!order.contains(QLatin1String(key)), key);
    QCOMPARE(order.value(QStringLiteral("postscript")).toString(), QStringLiteral(""));
    QCOMPARE(order.value(QStringLiteral("real_amount")).toDouble(), 20.0);
    // No postage was applied to these amounts, so the freight is 0 and the total stays at the
    // 20.00 of the goods.
    QCOMPARE(order.value(QStringLiteral("payable_freight")).toDouble(), 0.0);
    QVERIFY(SeaSummitRequest::parameters(amounts, std::nullopt, 1210, form).value(QStringLiteral("pay")).toMap().isEmpty());
}

void tst_SeaSummitRequest::submitRefusals_data()
{
    QTest::addColumn<QString>("coupon");
    QTest::addColumn<bool>("invoiceOn");
    QTest::addColumn<QString>("title");
    // A QVariant, so that a row can tell no type at all (invalid) from a type that is only text.
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("plain") << "0" << false << QString() << QVariant() << QString();
    // One fen over the 20.00 of goods is refused, while the next row's 20 passes: the limit itself
    // is allowed.
    QTest::newRow("coupon above the total") << "20.01" << false << QString() << QVariant()
                                            << QStringLiteral("无法提交订单,实际支付金额大于货款总额");
    QTest::newRow("coupon equal to the total") << "20" << false << QString() << QVariant() << QString();
    QTest::newRow("invoice title left at its preset") << "0" << true << SeaSummitRequest::invoiceTitlePlaceholder()
                                                      << QVariant(QStringLiteral("明细")) << QStringLiteral("请填写发票抬头");
    // Blanks alone are no title, so a check for an empty string would not be enough.
    QTest::newRow("invoice title blank") << "0" << true << QStringLiteral("  ") << QVariant(QStringLiteral("明细"))
                                         << QStringLiteral("请填写发票抬头");
    QTest::newRow("invoice type without text") << "0" << true << QStringLiteral("某公司") << QVariant()
                                               << QStringLiteral("请选择发票类型");
    // 无 is text like any other and passes, unlike the missing type in the row above.
    QTest::newRow("invoice with no content buttons") << "0" << true << QStringLiteral("某公司")
                                                     << QVariant(QStringLiteral("无")) << QString();
}

void tst_SeaSummitRequest::submitRefusals()
{
    QFETCH(QString, coupon);
    QFETCH(bool, invoiceOn);
    QFETCH(QString, title);
    QFETCH(QVariant, type);
    QFETCH(QString, refusal);
    SeaSummitAmounts amounts({requestLine(1070001, "20", 1)});
    // Rows without a coupon also choose one, worth 0, which must not lead to a refusal.
    amounts.chooseCoupon(3, *Money::fromText(coupon));
    SeaSummitRequest::Form form;
    form.invoiceOn = invoiceOn;
    form.invoiceTitle = title;
    // An invalid QVariant becomes nullopt, the form's state for an invoice with no type chosen.
    form.invoiceType = type.isValid() ? std::optional(type.toString()) : std::nullopt;
    QCOMPARE(SeaSummitRequest::submitRefusal(amounts, form), refusal);
    // Only the last row gets in here: its title and its type 无 must be sent as they were entered.
    if (refusal.isEmpty() && invoiceOn) {
        const QVariantMap order =
            SeaSummitRequest::parameters(amounts, requestAddress(), 1210, form).value(QStringLiteral("order")).toMap();
        QCOMPARE(order.value(QStringLiteral("invoice_title")).toString(), title);
        QCOMPARE(order.value(QStringLiteral("invoice_type")).toString(), type.toString());
    }
}

MALL_TEST_GUILESS_MAIN(tst_SeaSummitRequest)
#include "tst_SeaSummitRequest.moc"
